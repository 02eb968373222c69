#include "steam/fun1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/saturation_line.h"
#include "support/worksheet.h"

namespace {

using namespace steam;

using support::printed;

struct Reference {
  double celsius;
  double megapascal;
  int icase;
  int digits;
  const char* value;
};

// Reference values of the subregion 1 equation: compressed water at 100 C,
// 1 MPa and at 300 C, 50 MPa.
TEST(Fun1, ReproducesTheReferenceValues) {
  const Reference table[] = {
      {100.0, 1.0, 1, 6, "0.329097"}, {100.0, 1.0, 2, 6, "12.0575"},
      {100.0, 1.0, 3, 6, "5.98597"},  {300.0, 50.0, 1, 6, "0.406078"},
      {300.0, 50.0, 2, 6, "28.8200"}, {300.0, 50.0, 3, 6, "18.8830"},
  };
  for (const Reference& r : table) {
    const double T = (r.celsius + 273.15) / Tk1;
    const double P = r.megapascal / 22.12;
    EXPECT_EQ(printed(fun1(T, P, r.icase), r.digits), r.value)
        << "t = " << r.celsius << " C, p = " << r.megapascal << " MPa, icase " << r.icase;
  }
}

// The first of them in worksheet units: v in m3/kg, s in kJ/(kg K), h in
// kJ/kg.
TEST(Fun1, ReferenceStateInSiUnits) {
  const double T = 373.15 / Tk1;
  const double P = 1.0 / 22.12;
  EXPECT_EQ(printed(fun1(T, P, 1) * vk1, 6), "0.00104324");
  EXPECT_EQ(printed(fun1(T, P, 2) * pvTk1 * 0.001, 6), "1.30616");
  EXPECT_EQ(printed(fun1(T, P, 3) * pvk1 * 0.001, 6), "419.739");
}

// Coefficients of the reduced Gibbs function, written out once more so that
// the potential below is independent of the routine under test.
constexpr double kA[] = {
    6824.687741,  -542.2063673,    -20966.66205,    39412.86787,    -67332.77739,     // 0
    99023.81028,  -109391.1774,    85908.41667,     -45111.68742,   14181.38926,      // 5
    -2017.271113, 7.982692717,     -0.02616571843,  0.00152241179,  0.02284279054,    // 10
    242.1647003,  1.269716088e-10, 2.074838328e-07, 2.17402035e-08, 1.105710498e-09,  // 15
    12.93441934,  1.308119072e-05, 6.047626338e-14, 0.00275137215,  3.45815825e-05,   // 20
};
static_assert(std::size(kA) == 25);

constexpr double kAm[] = {
    0.0,          0.8438375405,    0.0005362162162, 1.72,       0.07342278489,  // 0
    0.0497585887, 0.65371543,      1.15e-06,        1.5108e-05, 0.14188,        // 5
    7.002753165,  0.0002995284926, 0.204,                                       // 10
};
static_assert(std::size(kAm) == 13);

// The reduced Gibbs function zeta(theta, beta) of compressed water, in the
// widest floating type so that the difference quotients below lose little
// to rounding.
using Wide = long double;
Wide zeta(Wide t, Wide b) {
  const double* a = kA;
  const double* am = kAm;
  const Wide Y = 1 - am[1] * t * t - am[2] * std::pow(t, -6);
  const Wide Z = Y + std::sqrt(am[3] * Y * Y - 2 * am[4] * t + 2 * am[5] * b);
  Wide sum = 0;
  for (int nu = 1; nu <= 10; ++nu) sum += a[nu] * std::pow(t, nu - 1);
  return a[0] * t * (1 - std::log(t)) + sum +
         a[11] * std::pow(Z, Wide(12) / 17) * (Wide(17) / 29 * Z - Wide(17) / 12 * Y) +
         b * (a[12] + a[13] * t + a[14] * t * t + a[15] * std::pow(am[6] - t, 10) +
              a[16] / (am[7] + std::pow(t, 19))) -
         (a[17] * b + a[18] * b * b + a[19] * b * b * b) / (am[8] + std::pow(t, 11)) -
         a[20] * std::pow(t, 18) * (am[9] + t * t) * (std::pow(am[10] + b, -3) + am[11] * b) +
         a[21] * (am[12] - t) * b * b * b + a[22] * std::pow(t, -20) * std::pow(b, 4) -
         std::pow(t, 19) * (a[23] + a[24] * b * b * b) + Alfa0 + Alfa1 * t;
}

// First derivative of f at x by the central difference of fourth order,
// (8 (f(x+h) - f(x-h)) - (f(x+2h) - f(x-2h))) / 12h, in the type Real.
template <class Real, class F>
double derivative(F f, Real x, Real h) {
  const Real d = (8 * (f(x + h) - f(x - h)) - (f(x + 2 * h) - f(x - 2 * h))) / (12 * h);
  return static_cast<double>(d);
}

// Agreement to kTol relative to the larger of |expected| and `floor`. The
// floor serves quantities that pass through zero in the liquid: entropy and
// enthalpy at the triple point, the thermal expansion near 4 C. The
// difference quotients agree to 2e-10 or better (to some 5e-9 where long
// double is no wider than double); a wrong sign or a wrong factor of any
// term shows far above 1e-7.
constexpr double kTol = 1e-7;
void expectClose(double actual, double expected, double floor, const char* what) {
  const double scale = std::fmax(floor, std::fabs(expected));
  EXPECT_LE(std::fabs(actual - expected), kTol * scale)
      << what << ": " << actual << " against " << expected;
}

struct State {
  double celsius;
  double megapascal;
};

// States across subregion 1: from the triple point to 340 C, from just above
// saturation to 100 MPa.
constexpr State kStates[] = {
    {0.01, 0.1},  {0.01, 100.0}, {20.0, 5.0},  {100.0, 1.0},  {150.0, 0.5},   {200.0, 30.0},
    {250.0, 4.5}, {300.0, 50.0}, {300.0, 8.7}, {340.0, 14.7}, {340.0, 100.0},
};

TEST(Fun1, IsConsistentWithItsGibbsFunction) {
  for (const State& s : kStates) {
    const double T = (s.celsius + 273.15) / Tk1;
    const double P = s.megapascal / 22.12;
    SCOPED_TRACE(testing::Message() << "t = " << s.celsius << " C, p = " << s.megapascal
                                    << " MPa (theta " << T << ", beta " << P << ")");
    ASSERT_GT(P, fPs(T)) << "state not compressed liquid";
    const double chi = fun1(T, P, 1);
    const double sigma = fun1(T, P, 2);
    const double eps = fun1(T, P, 3);
    const double dzdb = derivative<Wide>([T](Wide b) { return zeta(T, b); }, P, 1e-3);
    const double dzdt = derivative<Wide>([P](Wide t) { return zeta(t, P); }, T, 1e-4);
    expectClose(chi, dzdb, 0.0, "chi = d(zeta)/d(beta)");
    expectClose(sigma, -dzdt, 1.0, "sigma = -d(zeta)/d(theta)");
    expectClose(eps, static_cast<double>(zeta(T, P)) + T * sigma, 1.0,
                "epsilon = zeta + theta sigma");
    // The mixed second derivative of zeta, taken both ways.
    const double dchidt = derivative<double>([P](double t) { return fun1(t, P, 1); }, T, 1e-4);
    const double dsigmadb = derivative<double>([T](double b) { return fun1(T, b, 2); }, P, 1e-3);
    expectClose(dchidt, -dsigmadb, 0.1, "d(chi)/d(theta) = -d(sigma)/d(beta)");
  }
}

// A first derivative of f at x in long double, fourth order as above.
template <class F>
Wide slope(F f, Wide x, Wide h) {
  return (8 * (f(x + h) - f(x - h)) - (f(x + 2 * h) - f(x - 2 * h))) / (12 * h);
}

// fun1Slopes: the values of fun1 bit for bit, and the second derivatives of
// the Gibbs function, taken here by nested differences of zeta.
TEST(Fun1, SlopesAreTheSecondDerivativesOfTheGibbsFunction) {
  for (const State& s : kStates) {
    const double T = (s.celsius + 273.15) / Tk1;
    const double P = s.megapascal / 22.12;
    SCOPED_TRACE(testing::Message() << "t = " << s.celsius << " C, p = " << s.megapascal << " MPa");
    const Slopes1 d = fun1Slopes(T, P);
    EXPECT_EQ(d.chi.v, fun1(T, P, 1));
    EXPECT_EQ(d.sigma.v, fun1(T, P, 2));
    const Wide t = T, b = P, ht = 1e-4, hb = 1e-3;
    const Wide zbb =
        slope([&](Wide y) { return slope([&](Wide z) { return zeta(t, z); }, y, hb); }, b, hb);
    const Wide ztb =
        slope([&](Wide x) { return slope([&](Wide z) { return zeta(x, z); }, b, hb); }, t, ht);
    const Wide ztt =
        slope([&](Wide x) { return slope([&](Wide z) { return zeta(z, b); }, x, ht); }, t, ht);
    expectClose(d.chi.d2, static_cast<double>(zbb), 0.0, "chi_beta = zeta_beta_beta");
    expectClose(d.chi.d1, static_cast<double>(ztb), 0.1, "chi_theta = zeta_theta_beta");
    expectClose(d.sigma.d1, static_cast<double>(-ztt), 0.0, "sigma_theta = -zeta_theta_theta");
    expectClose(d.sigma.d2, -d.chi.d1, 0.1, "sigma_beta = -chi_theta");
  }
}

TEST(Fun1, OtherSelectorsGiveNaN) {
  const double T = 373.15 / Tk1;
  const double P = 1.0 / 22.12;
  for (const int icase : {0, 4, -1, 100}) EXPECT_TRUE(std::isnan(fun1(T, P, icase))) << icase;
}

TEST(Fun1, CountsOneEvaluationPerCall) {
  for (const int icase : {1, 2, 3, 0}) {
    const std::uint64_t before = evaluations();
    fun1(373.15 / Tk1, 1.0 / 22.12, icase);
    EXPECT_EQ(evaluations() - before, 1u) << "icase " << icase;
  }
  const std::uint64_t before = evaluations();
  fun1Slopes(373.15 / Tk1, 1.0 / 22.12);
  EXPECT_EQ(evaluations() - before, 2u) << "fun1Slopes";
}

}  // namespace
