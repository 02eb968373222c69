#include "steam/slopes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/fun4.h"
#include "steam/newton.h"
#include "steam/region.h"
#include "steam/volume.h"

namespace {

using namespace steam;

Slopes slopesOf(int equation, double T, double V, int icase) {
  switch (equation) {
    case kByFun2:
      return fun2Slopes(T, V, icase);
    case kByFun3:
      return fun3Slopes(T, V, icase);
    default:
      return fun4Slopes(T, V, icase);
  }
}

// Derivative of the equation's property in theta (inT) or chi by central
// difference quotients over 2e-4 and 1e-4 of the variable, extrapolated
// (Richardson): the error falls with the fourth power of the step, and the
// step is wide enough that the rounding of the equations (whose terms
// cancel to a few 1e-12 of the result at low temperatures) stays below
// 1e-8 of the derivative.
double quotient(int equation, double T, double V, int icase, bool inT) {
  auto central = [&](double rel) {
    const double h = rel * (inT ? T : V);
    const double up =
        inT ? evaluate(equation, T + h, V, icase) : evaluate(equation, T, V + h, icase);
    const double down =
        inT ? evaluate(equation, T - h, V, icase) : evaluate(equation, T, V - h, icase);
    return (up - down) / (2.0 * h);
  };
  return (4.0 * central(1e-4) - central(2e-4)) / 3.0;
}

// Over a grid of states of every code that subregions 2 to 4 hold (from
// 0.01 to 800 C and 0.001 to 100 MPa, at the volume of each state): the
// values are those of fun2 to fun4 bit for bit, and the derivatives agree
// with difference quotients of the equations. The tolerance is relative to
// the derivative's scale, the value over its variable: 3e-7 of it, above the
// quotients' own error at the coldest steam (about 1e-7 at 10 C and
// 0.001 MPa) and far below what a wrong or missing term of the equations
// changes.
TEST(Slopes, AgreeWithDifferenceQuotientsInEverySubregion) {
  constexpr double tol = 3e-7;
  int tested[5] = {0, 0, 0, 0, 0};
  for (double t = 0.5; t <= 800.0; t += 9.7) {
    for (double p = 0.001; p <= 100.0; p *= 1.37) {
      const double T = reducedTemperature(t), P = reducedPressure(p);
      const int code = RegTP(T, P);
      const int eq = equationOf(code);
      if (eq < kByFun2 || eq > kByFun4) continue;
      const double V = Vg(T, P);
      ++tested[eq];
      for (int icase : {kEntropy, kEnthalpy}) {
        SCOPED_TRACE(testing::Message()
                     << "t " << t << " p " << p << " code " << code << " icase " << icase);
        const Slopes s = slopesOf(eq, T, V, icase);
        EXPECT_EQ(s.beta, evaluate(eq, T, V, kPressure));
        EXPECT_EQ(s.y, evaluate(eq, T, V, icase));
        const double bs = std::fabs(s.beta), ys = std::fabs(s.y) + 1.0;
        EXPECT_NEAR(s.betaT, quotient(eq, T, V, kPressure, true), tol * bs / T);
        EXPECT_NEAR(s.betaV, quotient(eq, T, V, kPressure, false), tol * bs / V);
        EXPECT_NEAR(s.yT, quotient(eq, T, V, icase, true), tol * ys / T);
        EXPECT_NEAR(s.yV, quotient(eq, T, V, icase, false), tol * ys / V);
      }
    }
  }
  EXPECT_GT(tested[kByFun2], 100);
  EXPECT_GT(tested[kByFun3], 20);
  EXPECT_GT(tested[kByFun4], 100);
}

// Selectors other than the entropy and the enthalpy have no slopes.
TEST(Slopes, OtherSelectorsGiveNaN) {
  for (int icase : {0, kPressure, 4}) {
    EXPECT_TRUE(std::isnan(fun2Slopes(1.2, 5.0, icase).yT)) << icase;
    EXPECT_TRUE(std::isnan(fun3Slopes(1.0, 1.0, icase).betaV)) << icase;
    EXPECT_TRUE(std::isnan(fun4Slopes(1.4, 5.0, icase).y)) << icase;
  }
}

}  // namespace
