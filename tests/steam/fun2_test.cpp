#include "steam/fun2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "steam/constants.h"
#include "steam/evaluations.h"
#include "support/worksheet.h"

namespace {

using namespace steam;

using support::printed;

struct Reference {
  double theta;
  double chi;
  int icase;
  int digits;
  const char* value;
};

// Reference values of the subregion 2 equation: steam at 300 C, 1 MPa and
// at 150 C, 0.1 MPa, the near-critical fluid at theta = chi = 1 and the
// supercritical fluid at theta = 1.2, chi = 3.
TEST(Fun2, ReproducesTheReferenceValues) {
  const double t300 = 573.15 / Tk1;
  const double t150 = 423.15 / Tk1;
  const Reference table[] = {
      {t300, 81.3753853983536, 1, 9, "0.0452079566"},
      {t300, 81.3753853983536, 2, 6, "65.7627"},
      {t300, 81.3753853983536, 3, 6, "43.5157"},
      {t150, 610.9297091880718, 1, 9, "0.00452079566"},
      {t150, 610.9297091880718, 2, 6, "70.2898"},
      {t150, 610.9297091880718, 3, 6, "39.5956"},
      {1.0, 1.0, 1, 7, "1.000155"},
      {1.0, 1.0, 2, 6, "40.8953"},
      {1.0, 1.0, 3, 6, "29.9390"},
      {1.2, 3.0, 1, 7, "1.282010"},
      {1.2, 3.0, 2, 6, "54.1769"},
      {1.2, 3.0, 3, 6, "44.5796"},
  };
  for (const Reference& r : table) {
    EXPECT_EQ(printed(fun2(r.theta, r.chi, r.icase), r.digits), r.value)
        << "theta " << r.theta << ", chi " << r.chi << ", icase " << r.icase;
  }
}

// The reference state of the subregion 2 equation at 300 C, 1 MPa in
// worksheet units: p in MPa, s in kJ/(kg K), h in kJ/kg.
TEST(Fun2, ReferenceStateInSiUnits) {
  const double T = 573.15 / Tk1;
  const double V = 81.3753853983536;
  EXPECT_EQ(printed(fun2(T, V, 1) * pk1 * 1e-6, 5), "1.0000");
  EXPECT_EQ(printed(fun2(T, V, 2) * pvTk1 * 0.001, 6), "7.12391");
  EXPECT_EQ(printed(fun2(T, V, 3) * pvk1 * 0.001, 6), "3051.34");
}

// Coefficients of the reduced Helmholtz function, written out once more so
// that the potential below is independent of the routine under test.
// clang-format off
constexpr double kB[] = {
    -2.001373,      5.12720975,   -0.781512938, 0.109002991,    -27.2167229,     // 0
    485.714855,     -2709.98168,  1651.40998,   38289.9929,     -150485.553,     // 5
    225304.747,     -123194.248,  -6.06014666,  11.5852903,     6.30307794,      // 10
    -3.12801635,    37.9042814,   -653.891955,  3469.19458,     -843.519602,     // 15
    -54072.448,     195687.685,   -274108.988,  139140.275,     -0.123276953,    // 20
    -1.8646787,     -0.685599838, 9.70503113,   11.179275,      228.402154,      // 25
    -1933.83549,    7494.93063,   -17623.3383,  32904.1941,     -50498.8558,     // 30
    36230.2407,     -0.010805751, 0.0,          0.0,            0.0,             // 35
    1.4467652,      -44.0796694,  553.955573,   -3577.05388,    13998.4392,      // 40
    -33182.6969,    43101.936,    -23335.4536,  0.0007376,      -0.00536639835,  // 45
    -0.00535101053, -0.490200663, 7.49288364,   -37.7423117,    70.5626796,      // 50
    50.4850024,     -425.722577,  674.611412,   -449.740873,    136.28507,       // 55
    -0.00613230955, 0.014261185,  -0.000144,    -0.00440328348, -0.0467109427,   // 60
    -0.224091862,   22.5432968,   -472.941148,  5790.05393,     -42167.0974,     // 65
    187559.461,     -516953.394,  864604.791,   -805926.247,    321860.137,      // 70
    0.02382955,     -0.315457413, 0.43,                                          // 75
};
// clang-format on
static_assert(std::size(kB) == 78);
constexpr int kStart[9] = {0, 0, 12, 24, 36, 48, 60, 62, 75};
constexpr int kDegree[8] = {0, 11, 11, 11, 11, 11, 1, 12};

constexpr double kE[] = {
    0.658496, -9.42826, 30.71788, -35.66832, -2.264825,  // 0
};
static_assert(std::size(kE) == 5);

constexpr double kF[] = {
    0.343922679, 0.041560867, 0.0047403416, 0.00098267234, -0.065231876,  // 0
    1.9419,      -1.87,       454.98995,    -2370.615,     4544.9462,     // 5
    -3795.8482,  1166.534,    1.7,          -3.0153273,    0.3,           // 10
    1.0102442,   0.00213843,  -3.98559e-05,                               // 15
};
static_assert(std::size(kF) == 18);

// The reduced Helmholtz function psi(theta, chi) of steam, in the widest
// floating type so that the difference quotients below lose little to
// rounding.
using Wide = long double;
Wide psi(Wide t, Wide v) {
  const double* F = kF;
  const double* E = kE;
  const double b80 = kB[75], b81 = kB[76], b82 = kB[77];
  const Wide y = b82 + b81 / v;
  Wide X[8];
  for (int j = 1; j <= 7; ++j) {
    X[j] = 0;
    for (int i = 0; i <= kDegree[j]; ++i) X[j] += kB[kStart[j] + i] * std::pow(y, i);
  }
  Wide g4 = F[4] * std::pow(t, 7);
  for (int i = 1; i <= 7; ++i) g4 += F[4 + i] * std::pow(t, 2 - i);
  const Wide g5 = (F[12] + F[13] * std::pow(t, 22)) / (F[14] + F[15] * std::pow(t, 44));
  const Wide g6 = F[16] * std::pow(t, 24) + F[17] * std::pow(t, 36);
  const Wide g7 = 1 / (b80 + std::pow(t, 207));
  const Wide Phi =
      X[1] + X[2] / t + X[3] / std::pow(t, 5) + X[4] * g4 + X[5] * g5 + X[6] * g6 + X[7] * g7;
  Wide series = -std::log(v);
  for (int i = 0; i <= 3; ++i) series += F[i] * std::pow(v, -(i + 1));
  return E[0] * std::log(t) + E[1] * t * std::log(t) + E[2] + E[3] * t + E[4] * t * t + Alfa0 +
         Alfa1 * t + I_1 * t * series + Phi;
}

// First derivative of f at x by the central difference of fourth order,
// (8 (f(x+h) - f(x-h)) - (f(x+2h) - f(x-2h))) / 12h, in the type Real.
template <class Real, class F>
double derivative(F f, Real x, Real h) {
  const Real d = (8 * (f(x + h) - f(x - h)) - (f(x + 2 * h) - f(x - 2 * h))) / (12 * h);
  return static_cast<double>(d);
}

// Relative agreement. Pressure, entropy and enthalpy of steam are all well
// away from zero, and so is the pressure's rise with temperature. The
// difference quotients agree to 1e-9 or better (to some 2e-8 where long
// double is no wider than double); a wrong sign or a wrong factor of any
// term shows far above 1e-7.
constexpr double kTol = 1e-7;
void expectClose(double actual, double expected, const char* what) {
  EXPECT_LE(std::fabs(actual - expected), kTol * std::fabs(expected))
      << what << ": " << actual << " against " << expected;
}

struct State {
  double theta;
  double chi;
  bool mixed;  // compare the mixed derivatives too
};

// Steam from the triple point to 550 C, the near-critical fluid of at most
// 430 kg/m3 on both sides of the saturation line, and the switch of group 7
// around theta = 0.98. In the dilute steam at low temperature the entropy
// carries a rounding error of about 1e-11 of its value (the group terms
// cancel there against temperature functions of order 1e5), which swamps its
// small change with volume; the mixed derivatives are compared where the
// group terms carry weight.
const State kStates[] = {
    {Tht, 65000.0, false},  // saturated vapour at the triple point, about 206 m3/kg
    {283.15 / Tk1, 40000.0, false},
    {373.15 / Tk1, 600.0, false},
    {423.15 / Tk1, 610.9297091880718, false},
    {573.15 / Tk1, 81.3753853983536, true},
    {623.15 / Tk1, 3.0, true},
    {0.98, 3.0, true},
    {0.998, 0.8, true},
    {0.9999, 0.74, true},
    {1.0, 1.0, true},
    {1.02, 0.9, true},
    {1.2, 3.0, true},
    {Th3, 1.5, true},
    {Th3, 30.0, true},
};

TEST(Fun2, IsConsistentWithItsHelmholtzFunction) {
  for (const State& s : kStates) {
    const double T = s.theta;
    const double V = s.chi;
    SCOPED_TRACE(testing::Message() << "theta " << T << ", chi " << V);
    const double beta = fun2(T, V, 1);
    const double sigma = fun2(T, V, 2);
    const double eps = fun2(T, V, 3);
    const double hv = 1e-3 * V;  // steps for the scale of each variable
    const double ht = 1e-4;
    const double dpdv = derivative<Wide>([T](Wide v) { return psi(T, v); }, V, hv);
    const double dpdt = derivative<Wide>([V](Wide t) { return psi(t, V); }, T, ht);
    expectClose(beta, -dpdv, "beta = -d(psi)/d(chi)");
    expectClose(sigma, -dpdt, "sigma = -d(psi)/d(theta)");
    expectClose(eps, static_cast<double>(psi(T, V)) + T * sigma + beta * V,
                "epsilon = psi + theta sigma + beta chi");
    if (!s.mixed) continue;
    // The mixed second derivative of psi, taken both ways.
    const double dsdv = derivative<double>([T](double v) { return fun2(T, v, 2); }, V, hv);
    const double dbdt = derivative<double>([V](double t) { return fun2(t, V, 1); }, T, ht);
    expectClose(dsdv, dbdt, "d(sigma)/d(chi) = d(beta)/d(theta)");
  }
}

TEST(Fun2, OtherSelectorsGiveNaN) {
  for (const int icase : {0, 4, -1, 100}) EXPECT_TRUE(std::isnan(fun2(1.0, 1.0, icase))) << icase;
}

TEST(Fun2, CountsOneEvaluationPerCall) {
  for (const int icase : {1, 2, 3, 0}) {
    const std::uint64_t before = evaluations();
    fun2(1.0, 1.0, icase);
    EXPECT_EQ(evaluations() - before, 1u) << "icase " << icase;
  }
}

}  // namespace
