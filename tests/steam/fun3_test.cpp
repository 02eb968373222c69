#include "steam/fun3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "steam/codes.h"
#include "steam/constants.h"
#include "support/helmholtz.h"

namespace {

using namespace steam;
using support::EquationOfState;

// The reduced Helmholtz function psi3(theta, chi), written term by term with
// a general power, to check the three derived quantities against it.
double psi3(double th, double chi) {
  const double c[59] = {
      0.000352566925, -0.000580755,   0.000313346,  -5.00201e-05,   2.82961e-06,     // 0
      -2.001373,      5.12720975,     -0.781512938, 0.109002991,    1.30013163,      // 5
      -0.553633463,   0.86696121,     -1.10293967,  0.641218531,    -0.165746658,    // 10
      -6.06014666,    11.5852903,     6.30307794,   -3.12801635,    0.811521009,     // 15
      51.4202185,     509.763768,     1950.43788,   955.457518,     -11998.4527,     // 20
      -26821.9044,    -9133.31914,    14074.2816,   -0.123276953,   -1.8646787,      // 25
      -0.685599838,   10.3381802,     18.4937016,   -3.42323664,    -25.3346092,     // 30
      -74.9698732,    -346.352237,    560.013868,   6489.5633,      13563.4764,      // 35
      9077.68095,     -0.010805751,   0.0007376,    -0.00536639835, -0.00535101053,  // 40
      0.143688208,    0.860200773,    2.31298326,   3.39832202,     2.69708101,      // 45
      0.936486383,    -0.00613230955, 0.014261185,  -24034.1897,    25326566.8,      // 50
      -84444612100.0, 0.73,           -0.315457413, 0.43,                            // 55
  };
  const int ic[7] = {0, 5, 15, 28, 41, 42, 51};
  const int n[7] = {0, 9, 12, 12, 0, 8, 1};
  const double F[18] = {
      0.343922679, 0.041560867, 0.0047403416, 0.00098267234, -0.065231876,  // 0
      1.9419,      -1.87,       454.98995,    -2370.615,     4544.9462,     // 5
      -3795.8482,  1166.534,    1.7,          -3.0153273,    0.3,           // 10
      1.0102442,   0.00213843,  -3.98559e-05,                               // 15
  };
  const double E[5] = {0.658496, -9.42826, 30.71788, -35.66832, -2.264825};
  const double omega = 0.43 - 0.315457413 / chi;
  const double z = 0.73 - 0.315457413 / chi;

  const double psi0 = E[0] * std::log(th) + E[1] * th * std::log(th) + E[2] + E[3] * th +
                      E[4] * th * th + Alfa1 * th + Alfa0;
  double B = 0.0;
  for (int k = 1; k <= 4; ++k) B += F[k - 1] * std::pow(chi, -k);
  double c25 = 0.0;
  for (int j = 1; j <= 5; ++j) c25 += c[j - 1] * std::pow(th, -25.0 * j);
  double g[7] = {0.0, 1.0, 1.0 / th, std::pow(th, -5.0), F[4] * std::pow(th, 7.0), 0.0, 0.0};
  for (int j = 1; j <= 7; ++j) g[4] += F[4 + j] * std::pow(th, 2.0 - j);
  g[5] = (F[13] * std::pow(th, 22.0) + F[12]) / (F[15] * std::pow(th, 44.0) + F[14]);
  g[6] = F[16] * std::pow(th, 24.0) + F[17] * std::pow(th, 36.0);
  double Ysum = 0.0;
  for (int i = 1; i <= 6; ++i) {
    double Y = 0.0;
    for (int j = 0; j <= n[i]; ++j) Y += c[ic[i] + j] * std::pow(omega, j);
    Ysum += Y * g[i];
  }
  const double Z = c[53] * std::pow(z, 15) + c[54] * std::pow(z, 21) + c[55] * std::pow(z, 29);
  return psi0 - I_1 * th * std::log(chi) + I_1 * th * B + c25 + Ysum + Z * std::pow(th, -200.0);
}

// Steps of the central differences. With these the quotients meet the exact
// first derivatives to about 1e-9 relative and the second derivatives to
// about 4e-9; the steep terms (theta^-200, z^29) make the truncation error
// grow fast with the step (about 4e-7 at a theta step of 1e-5), while smaller
// steps only add rounding noise. The tolerance leaves a margin of some 30.
constexpr double kStepTheta = 2e-6;
constexpr double kStepChi = 1e-5;  // relative to chi
constexpr double kTolerance = 1e-7;

// Reference values of the subregion 3 equation, ten significant digits.
const std::vector<support::HelmholtzReference> kReferences = {
    // 650 K, 500 kg/m3
    {650.0 / 647.3, 1.0 / (500.0 * vk1), 1.155724181, 37.47516898, 26.62190885},
    {0.96, 0.5, 1.135125223, 33.82448894, 23.01701319},  // 621.4 K, 631 kg/m3
    {1.1, V_L, 2.184972304, 41.41561389, 31.46133596},   // 712.0 K, 430 kg/m3
    {1.2, 1.0, 2.585725619, 46.28368514, 37.38816140},   // 776.8 K, 315 kg/m3
};

// The first of them in worksheet units.
constexpr support::DimensionalReference k650K{
    650.0, 500.0, {6, "25.5646"}, {6, "4.05959"}, {7, "1866.739"}};

// States of the subregion: compressed water at 340 to 371 C, near-critical
// fluid (where the z-sum, weighted by theta^-200, counts most), dense fluid
// up to 550 C; the last three with omega < 0, two of them also z < 0.
const std::vector<support::ReducedState> kStates = {
    {0.96, 0.5},  {650.0 / 647.3, 1.0 / (500.0 * 0.00317)},
    {0.99, 0.65}, {0.995, 0.75},
    {1.0, 0.8},   {1.05, 0.9},
    {1.1, V_L},   {1.2, 1.0},
    {1.26, 0.8},  {0.96, 0.45},
    {0.95, 0.42}, {Th1, 0.43},
};

// The pressure, and Maxwell's relation, compared relative to the larger of
// the value and 1.
double atLeastOne(const support::ReducedState&, double exact) {
  return std::max(1.0, std::fabs(exact));
}

const support::HelmholtzEquation kFun3{"fun3",     fun3,       psi3,       kReferences,
                                       k650K,      kStates,    kStepTheta, kStepChi,
                                       kTolerance, atLeastOne, atLeastOne};

INSTANTIATE_TEST_SUITE_P(, EquationOfState, testing::Values(&kFun3), support::equationName);

// Above 430 and 730 kg/m3 omega and z are negative; the integer powers take
// negative bases, so the results stay finite and smooth there.
TEST(Fun3, NegativeDensityVariablesEvaluateFinitely) {
  const support::ReducedState dense[] = {{0.96, 0.45}, {0.95, 0.42}, {0.99, 0.44}, {Th1, 0.40}};
  for (const support::ReducedState& s : dense) {
    SCOPED_TRACE(testing::Message() << "theta = " << s.theta << ", chi = " << s.chi);
    ASSERT_LT(0.43 - 0.315457413 / s.chi, 0.0);
    for (int icase = 1; icase <= 3; ++icase) {
      EXPECT_TRUE(std::isfinite(fun3(s.theta, s.chi, icase))) << "icase = " << icase;
    }
    // Compressed liquid: the pressure rises as the volume shrinks.
    EXPECT_GT(fun3(s.theta, 0.99 * s.chi, kPressure), fun3(s.theta, s.chi, kPressure));
  }
  EXPECT_LT(0.73 - 0.315457413 / 0.42, 0.0);
}

}  // namespace
