#include "steam/fun4.h"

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

// Coefficients d_ij (rows i = 1..5 of theta^(1-j), j = 0..6) and a_k, b_k of
// the Gaussian term, written out again for the Helmholtz function below.
constexpr double kD[5][7] = {
    {-0.98613754, 7.11480757, -16.991457, 16.482607, -9.3798707, 2.84375142, -0.511505362},
    {-3.50186965, 24.259049, -61.778352, 69.754276, -28.669649, 0.0, 0.0},
    {5.39244859, -39.386948, 107.380414, -128.497035, 56.765034, 0.0, 0.0},
    {1.3547137, -0.73946733, -17.405995, 38.84376, -23.435256, 0.0, 0.0},
    {-1.3386967, 6.3189108, -9.5033438, 3.9194043, 0.93855805, 0.0, 0.0},
};
constexpr double kA[7] = {0.00525332123, -0.025698874, -0.0703929203, 0.434243663,
                          -0.67033791,   0.423388412,  -0.0962131792};
constexpr double kB[7] = {13.1894562, -131.075538, 432.155156, -720.563169,
                          670.289741, -329.365658, 65.977829};
constexpr double kD0 = 0.001732515;
constexpr double kD1 = 6.473;
constexpr double kD2 = -8.2315;

// The reduced Helmholtz function psi4(theta, chi), written term by term with
// a general power, to check the three derived quantities against it.
double psi4(double th, double chi) {
  const double E[5] = {0.658496, -9.42826, 30.71788, -35.66832, -2.264825};
  const double X = kD1 * th + kD2;
  const double G = std::exp(-X * X);
  const double psi0 =
      E[0] * std::log(th) + E[1] * th * std::log(th) + E[2] + E[3] * th + E[4] * th * th;
  double virial = 0.0;
  for (int i = 1; i <= 5; ++i) {
    double s = 0.0;
    for (int j = 0; j <= 6; ++j) s += kD[i - 1][j] * std::pow(th, 1.0 - j);
    virial += std::pow(chi, -i) / i * s;
  }
  double sa = 0.0;
  double sb = 0.0;
  for (int k = 1; k <= 7; ++k) {
    sa += kA[k - 1] * std::pow(chi, -k) / k;
    sb += kB[k - 1] * std::pow(chi, -k);
  }
  return psi0 - I_1 * th * std::log(chi) + I_1 * virial + G * (I_1 * th * sa - kD0 * X * sb);
}

// Steps of the central differences. With these the quotients meet the exact
// first and second derivatives to a few 1e-10 relative; the tolerance leaves
// a wide margin for rounding at other states.
constexpr double kStepTheta = 1e-5;
constexpr double kStepChi = 1e-5;  // relative to chi
constexpr double kTolerance = 1e-7;

// Reference values of the subregion 4 equation, ten significant digits.
const std::vector<support::HelmholtzReference> kReferences = {
    // 900 K, 150 kg/m3
    {900.0 / 647.3, 1.0 / (150.0 * vk1), 2.235421461, 54.91387501, 47.89625972},
    {1.4, 5.0, 1.074998514, 60.01030351, 51.29351674},    // 906.2 K, 63.1 kg/m3
    {1.6, 20.0, 0.3351350721, 68.92279745, 57.51334663},  // 1035.7 K, 15.8 kg/m3
    {1.3, 2.0, 2.033370878, 53.21792105, 45.20199713},    // 841.5 K, 158 kg/m3
};

// The first of them in worksheet units.
constexpr support::DimensionalReference k900K{
    900.0, 150.0, {6, "49.4475"}, {6, "5.94868"}, {7, "3358.505"}};

// States of the subregion from 550 to 800 C, from 100 MPa (chi about 1.3)
// to low pressures; near 550 C the Gaussian term is at its strongest.
const std::vector<support::ReducedState> kStates = {
    {Th3, 1.3}, {Th3, 2.5},   {1.3, 2.0},  {900.0 / 647.3, 1.0 / (150.0 * 0.00317)},
    {1.4, 5.0}, {1.45, 1.6},  {1.5, 50.0}, {1.6, 20.0},
    {Th4, 1.9}, {Th4, 300.0},
};

// The pressure is small at large chi: it is compared on the scale of
// theta/chi, and Maxwell's relation relative to the larger of dbeta/dtheta
// and I_1/chi, to which dbeta/dtheta tends at large chi.
double idealPressure(const support::ReducedState& s, double) { return I_1 * s.theta / s.chi; }
double maxwell(const support::ReducedState& s, double dBetaDtheta) {
  return std::max(std::fabs(dBetaDtheta), I_1 / s.chi);
}

const support::HelmholtzEquation kFun4{"fun4",     fun4,          psi4,       kReferences,
                                       k900K,      kStates,       kStepTheta, kStepChi,
                                       kTolerance, idealPressure, maxwell};

INSTANTIATE_TEST_SUITE_P(, EquationOfState, testing::Values(&kFun4), support::equationName);

// Virial coefficient of chi^-(i+1) in beta/theta: I_1 sum_j d_ij theta^-j
// + G (I_1 a_i - D0 X i b_i/theta).
double virialCoefficient(int i, double theta) {
  const double X = kD1 * theta + kD2;
  const double G = std::exp(-X * X);
  double s = 0.0;
  for (int j = 0; j <= 6; ++j) s += kD[i - 1][j] * std::pow(theta, -j);
  return I_1 * s + G * (I_1 * kA[i - 1] - kD0 * X * i * kB[i - 1] / theta);
}

// At large volume the pressure tends to the ideal gas, beta chi/theta -> I_1,
// and the deviation times chi to the second virial coefficient, the rest
// falling off as the third coefficient over chi.
TEST(Fun4, IdealGasLimitAtLargeVolume) {
  for (const double theta : {Th3, 1.4, 1.5, Th4}) {
    const double second = virialCoefficient(1, theta);
    const double third = virialCoefficient(2, theta);
    for (const double chi : {1e2, 1e3, 1e4, 1e5}) {
      SCOPED_TRACE(testing::Message() << "theta = " << theta << ", chi = " << chi);
      const double z = fun4(theta, chi, kPressure) * chi / theta;
      EXPECT_NEAR(z, I_1, 2.0 * std::fabs(second) / chi);
      // Rounding of z (a few 1e-16 of I_1) is magnified by chi.
      EXPECT_NEAR((z - I_1) * chi, second, 2.0 * std::fabs(third) / chi + 1e-14 * chi);
    }
  }
}

}  // namespace
