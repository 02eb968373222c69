#include "steam/temperature.h"

#include <gtest/gtest.h>

#include <cmath>

#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/fun1.h"
#include "steam/region_ph.h"
#include "steam/saturation_line.h"
#include "steam/state.h"
#include "support/worksheet.h"

namespace {

using namespace steam;
using support::sig;

double P(double p) { return reducedPressure(p); }
double H(double h) { return h * 1000 / pvk1; }
double S(double s) { return s * 1000 / pvTk1; }
double celsius(double T) { return T * Tk1 - 273.15; }

// Reference temperatures of the temperature solver from pressure (MPa) and
// enthalpy (kJ/kg), with the state code of each.
TEST(Tph, ReferenceTemperatures) {
  const struct {
    double p, h;
    int code;
    const char* t;
    int digits;
  } cases[] = {
      {1, 3000, 22, "276.1487", 7},
      {1, 3700, 4, "601.16", 5},
      {15, 1700, 6, "342.13", 5},
      {1, 4150, 4, "798.22", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p << " MPa, " << c.h << " kJ/kg");
    const double T = Tph(P(c.p), H(c.h));
    EXPECT_EQ(PHcase, c.code);
    EXPECT_EQ(sig(celsius(T), c.digits), c.t);
  }
}

// Wet steam: the saturation temperature, with no evaluation beyond those of
// the state selection.
TEST(Tph, WetStateIsTheSaturationTemperature) {
  for (const double p : {0.01, 1.0, 15.0, 21.5}) {
    const double Pr = P(p);
    ASSERT_EQ(RegPH(Pr, 1e9), 4);
    const double h = (Hs1 + Hs2) / 2;
    const std::uint64_t start = evaluations();
    RegPH(Pr, h);
    const std::uint64_t selection = evaluations() - start;
    const double T = Tph(Pr, h);
    EXPECT_EQ(evaluations() - start, 2 * selection) << p;
    EXPECT_EQ(T, fTs(Pr)) << p;
    EXPECT_TRUE(PHcase == 5 || PHcase == 6 || PHcase == 7) << p;
  }
}

TEST(Tph, NoTemperatureOutsideTheEngine) {
  EXPECT_TRUE(std::isnan(Tph(P(1), H(-1))));
  EXPECT_EQ(PHcase, 0);
  EXPECT_TRUE(std::isnan(Tps(P(1), S(-0.01))));
  EXPECT_EQ(PScase, 0);
  EXPECT_TRUE(std::isnan(Tph(P(200), H(1000))));
  // Beyond the state at 800 C there is no temperature in the engine.
  EXPECT_TRUE(std::isnan(Tph(P(1), H(4160))));
  EXPECT_TRUE(std::isnan(Tps(P(1), S(9.5))));
}

// The liquid's bracket starts at 0.01 C with the value there taken as 0. A
// value below the state at 0.01 C has no state in the engine (the
// equation's root lies below 0.01 C: 100 MPa, 50 kJ/kg at -12.55 C), also
// h = 0, which lies below p v at every pressure; the state at 0.01 C itself
// and the values above it are solved.
TEST(Tph, NothingBelowTheStateAt001C) {
  const struct {
    double p, x;
    bool entropy;
  } below[] = {
      {100, 50, false},      {20, 1e-6, false}, {20, 0, false},
      {0.0006112, 0, false}, {20, 0, true},     {1, 1e-5, true},
  };
  for (const auto& c : below) {
    SCOPED_TRACE(testing::Message()
                 << c.p << " MPa, " << c.x << (c.entropy ? " kJ/(kg K)" : " kJ/kg"));
    EXPECT_TRUE(std::isnan(c.entropy ? Tps(P(c.p), S(c.x)) : Tph(P(c.p), H(c.x))));
    EXPECT_EQ(c.entropy ? PScase : PHcase,
              c.p > 14.6079 ? kLiquidBelowTh1 : kLiquidBelowSaturation);
  }
  for (const double p : {0.001, 1.0, 20.0, 100.0}) {
    SCOPED_TRACE(testing::Message() << p << " MPa");
    // The state at 0.01 C itself, within the iteration's tolerance.
    const double T = Tph(P(p), fun1(Tht, P(p), kEnthalpy));
    EXPECT_GE(T, Tht);
    EXPECT_LT(T, Tht + 0.65 / Tk1);
    EXPECT_GT(Tph(P(p), fun1(Tht, P(p), kEnthalpy) + H(0.5)), Tht);
  }
  // s = 0 lies above the entropy at 0.01 C at 50 MPa, where it is negative
  // (water below 4 C expands as it cools): the bracket's end at 0.01 C.
  EXPECT_LT(fun1(Tht, P(50), kEntropy), 0.0);
  EXPECT_EQ(Tps(P(50), 0.0), Tht);
}

}  // namespace
