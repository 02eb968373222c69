// States on which a solver once returned a root outside its state's
// interval: found by round trips over random states and by the fuzzer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "steam/evaluations.h"
#include "support/worksheet.h"

namespace {

using support::value;

struct State {
  double t, p;
};

// Superheated steam just above the saturation line between 20.6 and 22 MPa,
// and supercritical fluid near 24.5 MPa: the temperature secant left its
// bracket (20.917 MPa and 2478.3 kJ/kg gave -12.3 C, v_ph -inf).
TEST(SolverRegressions, TemperatureStaysInTheStatesInterval) {
  const State states[] = {
      {372.6762659890033, 20.917395365678129}, {372.86775696834025, 21.128760016541431},
      {369.2305620210696, 20.661141529339982}, {380.56160193196206, 22.026177255833321},
      {389.71094152856784, 24.63750995781912}, {388.98907741586498, 24.375108096266732},
      {383.35835409550953, 24.794602585131738}};
  for (const State& s : states) {
    SCOPED_TRACE(testing::Message() << s.t << " C, " << s.p << " MPa");
    const double h = value("h_tp", {s.t, s.p});
    const double entropy = value("s_tp", {s.t, s.p});
    EXPECT_NEAR(value("t_ph", {s.p, h}), s.t, 0.5);
    EXPECT_NEAR(value("t_ps", {s.p, entropy}), s.t, 0.5);
    const double v = value("v_tp", {s.t, s.p});
    EXPECT_NEAR(value("v_ph", {s.p, h}) / v, 1.0, 0.1);
    EXPECT_NEAR(value("v_ps", {s.p, entropy}) / v, 1.0, 0.1);
  }
  // On either side of the failing enthalpy: the temperature is above the
  // saturation temperature and rises with the enthalpy.
  const double p = 20.917395365678129;
  const double ts = value("tSat", {p});
  double previous = ts;
  for (const double h : {2460.0, 2470.0, 2478.3443184580592, 2490.0}) {
    const double t = value("t_ph", {p, h});
    EXPECT_GT(t, previous) << h << " kJ/kg";
    previous = t;
  }
}

// Compressed liquid just above 340 C near 21 MPa: the volume solver's
// interval reaches into a loop of the subregion 3 isotherm, and it returned
// the root where the pressure rises with the volume (347 C, 21.29 MPa:
// 0.00192 m3/kg, lighter than the saturated liquid at 347 C).
TEST(SolverRegressions, CompressedLiquidIsDenserThanSaturatedLiquid) {
  const State states[] = {{347.04115828367026, 21.289041787335215},
                          {342.06509023179166, 21.377788515577251},
                          {341.20274458022868, 21.250978176123148},
                          {343.94255236099752, 20.760536418172538}};
  for (const State& s : states) {
    SCOPED_TRACE(testing::Message() << s.t << " C, " << s.p << " MPa");
    const double v = value("v_tp", {s.t, s.p});
    EXPECT_LT(v, value("v1Sat", {s.t}));
    EXPECT_NEAR(value("p_tv", {s.t, v}), s.p, 1e-4 * s.p);
    // The enthalpy goes back to its temperature.
    EXPECT_NEAR(value("t_ph", {s.p, value("h_tp", {s.t, s.p})}), s.t, 0.5);
  }
}

// One ulp above 340 C the subregion 3 equation takes over from the
// subregion 1 equation; the volume solver's interval from the subregion 1
// volume at 340 C did not bracket the root (16.5 MPa gave NaN, 18 and 100
// MPa the root of the rising branch). The volume is that of 340 C to 0.1 %.
TEST(SolverRegressions, VolumeJustAbove340C) {
  const double above = std::nextafter(340.0, 400.0);
  for (const double p : {14.7, 16.0, 16.5, 18.0, 20.0, 21.39, 21.4, 25.0, 50.0, 100.0}) {
    SCOPED_TRACE(testing::Message() << p << " MPa");
    const double v = value("v_tp", {above, p});
    EXPECT_NEAR(v / value("v_tp", {340.0, p}), 1.0, 1e-3);
    EXPECT_NEAR(value("p_tv", {above, v}), p, 1e-4 * p);
  }
}

// Dense fluid above the end of the saturation line on the flat isotherms
// near the critical point: the secant stopped on a small step far from the
// root (374 C and 22.12 MPa gave 0.00284 m3/kg, where the pressure is 22.08
// MPa). The volume now gives its pressure back.
TEST(SolverRegressions, DenseFluidNearTheCriticalPoint) {
  const State states[] = {{374.0, 22.12}, {374.00000000000017, 22.120000000000012},
                          {374.0, 22.15}, {373.5, 22.2},
                          {372.0, 22.5},  {374.1, 23.0}};
  for (const State& s : states) {
    SCOPED_TRACE(testing::Message() << s.t << " C, " << s.p << " MPa");
    const double v = value("v_tp", {s.t, s.p});
    EXPECT_LT(v, value("v1Sat", {s.t}));
    EXPECT_NEAR(value("p_tv", {s.t, v}), s.p, 1e-4 * s.p);
  }
}

// A volume denser than the state at 100 MPa has no state in the engine:
// no pressure, enthalpy or entropy (p_tv gave the equations' extrapolation,
// 1.7e108 MPa at 345 C and 1e-6 m3/kg, 2864 MPa at 100 C and 1e-300, and
// h_tv(100, 5e-324) 3427.75 kJ/kg), nor one beyond the pressure maximum of
// the subregion 4 isotherm (p_tv(753, 0.001091919) gave 0.0059 MPa). The
// states at 100 MPa themselves come back within the volume iteration's
// tolerance.
TEST(SolverRegressions, VolumeDenserThanAt100MPaHasNoState) {
  for (const double t :
       {0.01, 100.0, 300.0, 340.0, 345.0, 371.0, 400.0, 550.0, 551.0, 753.0, 800.0}) {
    SCOPED_TRACE(testing::Message() << t << " C");
    const double inside = value("v_tp", {t, 99.9});
    EXPECT_NEAR(value("p_tv", {t, inside}), 99.9, 1e-3);
    EXPECT_NEAR(value("h_tv", {t, inside}), value("h_tp", {t, 99.9}), 0.1);
    EXPECT_NEAR(value("p_tv", {t, value("v_tp", {t, 100.0})}), 100.0, 1e-4);
    for (const double v : {0.97 * value("v_tp", {t, 100.0}), 0.5 * inside, 1e-6, 1e-300, 5e-324}) {
      SCOPED_TRACE(testing::Message() << v << " m3/kg");
      EXPECT_TRUE(std::isnan(value("p_tv", {t, v})));
      EXPECT_TRUE(std::isnan(value("h_tv", {t, v})));
      EXPECT_TRUE(std::isnan(value("s_tv", {t, v})));
    }
  }
  EXPECT_TRUE(std::isnan(value("p_tv", {753.0, 0.001091919})));
}

// The state at 800 C itself: its enthalpy and entropy, converted to kJ and
// back, could lie a rounding above the value at 800 C and got no
// temperature (t_ph(1, h_tp(800, 1)) was NaN). Beyond it there is still none.
TEST(SolverRegressions, StateAt800CGetsItsTemperature) {
  for (const double p : {0.0006112, 0.1, 1.0, 10.0, 54.569466697184708, 100.0}) {
    SCOPED_TRACE(testing::Message() << p << " MPa");
    const double h = value("h_tp", {800.0, p});
    const double s = value("s_tp", {800.0, p});
    EXPECT_NEAR(value("t_ph", {p, h}), 800.0, 1e-6);
    EXPECT_NEAR(value("t_ps", {p, s}), 800.0, 1e-6);
    EXPECT_TRUE(std::isnan(value("t_ph", {p, h * (1 + 1e-9)})));
    EXPECT_TRUE(std::isnan(value("t_ps", {p, s * (1 + 1e-9)})));
  }
}

// Just below the end of the saturation line the saturated-liquid volume
// solver of the subregion 2 equation found no root on the flat isotherm and
// ran off to -inf (22.0185 MPa); the state selection then took steam at
// 2800 kJ/kg for compressed liquid, and t_ph gave 373.17 C after 78,000
// equation evaluations instead of 408.35 C.
TEST(SolverRegressions, SteamJustBelowTheEndOfTheSaturationLine) {
  double previous = 0;
  for (int i = 0; i <= 43; ++i) {
    // The grid in steps of 0.005 MPa, with the failing pressure in its place.
    const double p = i == 24 ? 22.018463416495003 : 21.9 + 0.005 * (i < 24 ? i : i - 1);
    SCOPED_TRACE(testing::Message() << p << " MPa");
    const std::uint64_t start = steam::evaluations();
    const double t = value("t_ph", {p, 2800.0});
    EXPECT_LT(steam::evaluations() - start, 5000u);
    EXPECT_GT(t, previous);
    EXPECT_NEAR(t, 408.3, 0.6);
    EXPECT_NEAR(value("h_tp", {t, p}), 2800.0, 1.0);
    // Above 22.10678 MPa the saturated states at tSat are one state: no
    // wet band, no dryness fraction.
    if (p <= 22.106782) {
      EXPECT_GT(value("x_ph", {p, 2800.0}), 1.0);
    } else {
      EXPECT_TRUE(std::isnan(value("x_ph", {p, 2800.0})));
    }
    previous = t;
  }
}

// Dense fluid at 22.13 MPa near the critical enthalpy: every volume of the
// temperature search ran its secant for thousands of steps on the flat
// isotherms before the search took over (t_ph(22.13, 2042) needed 63,000
// equation evaluations, found by the fuzzer's alarm).
TEST(SolverRegressions, NearCriticalDenseFluidIsCheap) {
  for (const double h : {2040.0, 2042.0, 2042.6031891355765, 2044.0, 2050.0}) {
    SCOPED_TRACE(testing::Message() << h << " kJ/kg");
    const std::uint64_t start = steam::evaluations();
    const double t = value("t_ph", {22.129999999999992, h});
    EXPECT_LT(steam::evaluations() - start, 10000u);
    EXPECT_NEAR(value("h_tp", {t, 22.129999999999992}), h, 0.01);
  }
}

}  // namespace
