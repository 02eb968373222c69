#include "steam/borders.h"

#include <gtest/gtest.h>

#include <cmath>

#include "steam/constants.h"
#include "steam/fun2.h"
#include "steam/newton.h"
#include "steam/region.h"
#include "steam/saturation_line.h"
#include "steam/volume.h"

namespace {

using namespace steam;

// The saturation temperature is the region selection's own border to the
// last bit: liquid just below it, steam from it on.
TEST(Borders, SaturationTemperatureIsTheBorderOfTheRegionSelection) {
  for (double P = fPs(Tht); P <= fPs(Thm1); P *= 1.0137) {
    SCOPED_TRACE(P);
    const double T = saturationTemperature(P);
    ASSERT_TRUE(T >= Tht && T <= Thm1);
    EXPECT_GE(fPs(T), P);
    if (T > Tht) {
      EXPECT_LT(fPs(std::nextafter(T, 0.0)), P);
      EXPECT_NE(RegTP(std::nextafter(T, 0.0), P), 22);
    }
    EXPECT_EQ(RegTP(T, P), 22);
    EXPECT_NEAR(T, fTs(P), 1e-4);  // the other fit, a few 1e-5 away
  }
  EXPECT_TRUE(std::isnan(saturationTemperature(fPs(Thm1) * 1.001)));
  EXPECT_TRUE(std::isnan(saturationTemperature(Btt * 0.99)));
  EXPECT_TRUE(std::isnan(saturationTemperature(std::nan(""))));
}

// The series of the saturation line before its exponential, and its slope
// (the saturation temperature's Newton steps), over the whole line.
TEST(Borders, LogarithmOfTheSaturationPressureAndItsSlope) {
  for (double T = Tht; T <= Thm1; T += 0.0013) {
    SCOPED_TRACE(T);
    double slope = 0;
    const double S = lnfPs(T, slope);
    EXPECT_NEAR(S, std::log(fPs(T)), 1e-14 * (1.0 + std::fabs(S)));
    const double h = 1e-5 * T;
    const double quotient = (std::log(fPs(T + h)) - std::log(fPs(T - h))) / (2.0 * h);
    EXPECT_NEAR(slope, quotient, 1e-8 * slope);
  }
}

// At the top of the line, from about 22.109 MPa on, the other fit fTs lies
// above the end of the line and cannot start the search; the border is
// still the one of fPs there, to the last bit, up to the line's end.
TEST(Borders, SaturationTemperatureAtTheTopOfTheLine) {
  const double top = fPs(Thm1);
  for (double P = 0.9994; P <= top; P += 2.5e-7) {
    SCOPED_TRACE(P);
    const double T = saturationTemperature(P);
    ASSERT_TRUE(T >= Tht && T <= Thm1);
    EXPECT_GE(fPs(T), P);
    EXPECT_LT(fPs(std::nextafter(T, 0.0)), P);
  }
  EXPECT_EQ(saturationTemperature(top), Thm1);
}

// The isochore of 430 kg/m3 by the subregion 2 equation: below its
// temperature RegTP gives the dense code 32, from it on the others.
TEST(Borders, IsochoreTemperatureIsTheBorderOfTheDenseCode) {
  for (double P = Bt2 * 1.001; P <= Bt3; P *= 1.05) {
    SCOPED_TRACE(P);
    const double T = isochoreTemperature(P);
    if (std::isnan(T)) {
      EXPECT_LT(fun2(Th3, V_L, 1), P);  // subregion 3 up to 550 C
      continue;
    }
    ASSERT_TRUE(T >= Th2 && T <= Th3);
    EXPECT_NE(RegTP(T, P), 32);
    if (T > Th2) {
      EXPECT_EQ(RegTP(std::nextafter(T, 0.0), P), 32);
    }
  }
  EXPECT_EQ(isochoreTemperature(0.5), Th2);
}

// The estimate of the isochore's temperature from its nodes: the same ends,
// and within kIsochoreEstimateError of the border everywhere between, over
// a dense sweep of the pressures where the isochore crosses 371.35-550 C.
TEST(Borders, IsochoreEstimateLiesWithinItsErrorOfTheBorder) {
  const double lo = fun2(Th2, V_L, 1), hi = fun2(Th3, V_L, 1);
  double worst = 0;
  for (int i = -20; i <= 20020; ++i) {
    const double P = lo + (hi - lo) * i / 20000.0;
    SCOPED_TRACE(P);
    const double exact = isochoreTemperature(P), estimate = isochoreTemperatureEstimate(P);
    if (!(P >= lo) || !(P <= hi) || exact == Th2 || std::isnan(exact)) {
      EXPECT_TRUE(estimate == exact || (std::isnan(estimate) && std::isnan(exact)));
      continue;
    }
    worst = std::fmax(worst, std::fabs(estimate - exact));
  }
  EXPECT_LE(worst, kIsochoreEstimateError);
  EXPECT_EQ(isochoreTemperatureEstimate(0.5), Th2);
  EXPECT_TRUE(std::isnan(isochoreTemperatureEstimate(std::nan(""))));
}

// Newton on the equations ends on their roots: the pressure and the
// enthalpy of the state found are the ones asked for, to a few roundings.
TEST(Newton, StateAtPressureReachesTheRootOfTheEquation) {
  struct Case {
    int code;
    double T, P;
  };
  const Case cases[] = {{22, 0.885, 0.0452}, {22, 1.2, 0.5}, {23, 1.05, 1.2},
                        {32, 1.0, 1.3},      {4, 1.4, 2.0},  {4, 1.6, 0.001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const int eq = equationOf(c.code);
    const double V0 = VgIn(c.T, c.P, c.code);
    const double H = evaluate(eq, c.T, V0, 3);
    // From a start 20 K and 10 % away.
    double T = c.T + 20.0 / Tk1, V = V0 * 1.1, slope = 0;
    ASSERT_TRUE(stateAtPressure(eq, c.P, H, 3, Tht, Th4, T, V, slope));
    EXPECT_NEAR(evaluate(eq, T, V, 1), c.P, 1e-13 * c.P);
    EXPECT_NEAR(evaluate(eq, T, V, 3), H, 1e-13 * H);
    EXPECT_NEAR(T, c.T, 1e-6 * c.T);  // the worksheet's volume is good to about 1e-8
    EXPECT_GT(slope, 0);              // the enthalpy rises with temperature
  }
}

}  // namespace
