// Water and steam near the critical point, by invariants over dense grids:
// the wet band of the (p,h) and (p,s) functions against the dryness
// fraction and the saturated states, the temperature from enthalpy and
// entropy against its own equation, the conductivity of steam up to its
// saturation pressure, and the conductivity of the saturated liquid across
// 340 C; with the states where each of these once failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "properties/saturation.h"
#include "properties/tp.h"
#include "properties/tv.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/saturation_line.h"
#include "steam/state.h"
#include "support/worksheet.h"

namespace {

using support::value;

// Top of the saturation line, MPa (Btm1, rounded down).
constexpr double kTopOfLine = 22.1145643;
// Lowest pressure of the band where liquid and vapour are both by the
// subregion 2 equation (Bt2), MPa.
constexpr double kBand = 0.9671049999 * 22.12;

// The saturation temperature of the wet states at p MPa, C: tSat, or at the
// top of the line, where tSat lies above its end, the temperature of the
// end of the line that has the saturation pressure p.
double wetTemperature(double p) {
  return steam::fTsCovered(steam::reducedPressure(p)) * steam::Tk1 - 273.15;
}

bool wetCode(int code) { return code == 5 || code == 6 || code == 7; }

// One side of the (p,h) and (p,s) functions: the names of its worksheet
// functions, of the saturated values of the given property and of the
// other property that it mixes, and the code its solver leaves.
struct Side {
  const char *t, *x, *v, *y;    // t_ph, x_ph, v_ph, s_ph
  const char *given1, *given2;  // h1Sat, h2Sat
  const char *mixed1, *mixed2;  // s1Sat, s2Sat
  const int& code;
};

const Side kPH{"t_ph", "x_ph", "v_ph", "s_ph", "h1Sat", "h2Sat", "s1Sat", "s2Sat", steam::PHcase};
const Side kPS{"t_ps", "x_ps", "v_ps", "h_ps", "s1Sat", "s2Sat", "h1Sat", "h2Sat", steam::PScase};

// Values of the given property at p: beside each end of the wet band, in it
// and beyond it.
std::vector<double> acrossTheBand(double y1, double y2, double scale) {
  std::vector<double> y;
  for (const double d : {1e-6, 1e-3, 0.03, 0.3, 3.0, 30.0}) {
    for (const double end : {y1, y2}) {
      y.push_back(end - d * scale);
      y.push_back(end + d * scale);
    }
  }
  for (int i = 1; i < 12; ++i) y.push_back(y1 + (y2 - y1) * i / 12);
  y.push_back(y1);
  y.push_back(y2);
  return y;
}

// Checks the wet band of one side at p: a state is reported wet exactly when
// its dryness fraction lies in (0, 1), up to `slack`; then its temperature
// is the saturation temperature and its volume and other property mix the
// saturated values by that fraction, to `mixing` relative.
void checkWetBand(const Side& s, double p, double slack, double mixing) {
  const double ts = wetTemperature(p);
  if (p <= 22.109) {
    ASSERT_EQ(ts, value("tSat", {p}));
  }
  const double g1 = value(s.given1, {ts}), g2 = value(s.given2, {ts});
  const double v1 = value("v1Sat", {ts}), v2 = value("v2Sat", {ts});
  const double m1 = value(s.mixed1, {ts}), m2 = value(s.mixed2, {ts});
  ASSERT_TRUE(std::isfinite(g1) && std::isfinite(g2) && std::isfinite(v1) && std::isfinite(v2));
  const double scale = s.t[3] == 'h' ? 1.0 : 0.001;  // kJ/kg, kJ/(kg K)
  // Above about 374.106 C (22.1121 MPa) the saturated liquid and vapour are
  // one state, found by two solvers to some parts in 1e12, so that the band
  // has no width or is inverted by a rounding: the dryness fraction is then
  // no measure of it.
  const bool degenerate = !(g2 - g1 > 1e-9 * scale * 1000);
  for (const double y : acrossTheBand(g1, g2, scale)) {
    SCOPED_TRACE(testing::Message() << s.t << "(" << p << ", " << y << ")");
    const double t = value(s.t, {p, y});
    const bool wet = wetCode(s.code);
    const double x = value(s.x, {p, y});
    ASSERT_TRUE(std::isfinite(t));
    // At the ends themselves a rounding of the units decides the side; a
    // band of no width holds no state.
    const bool atAnEnd = std::fabs(x) < 1e-12 || std::fabs(x - 1) < 1e-12;
    if (!atAnEnd && degenerate) {
      EXPECT_FALSE(wet) << "x " << x;
    } else if (!atAnEnd) {
      if (x > slack && x < 1 - slack) {
        EXPECT_TRUE(wet) << "x " << x;
      }
      if (x < -slack || x > 1 + slack) {
        EXPECT_FALSE(wet) << "x " << x;
      }
    }
    if (!wet) continue;
    EXPECT_EQ(t, ts);
    EXPECT_NEAR(value(s.v, {p, y}) / (v1 + x * (v2 - v1)), 1.0, mixing);
    EXPECT_NEAR(value(s.y, {p, y}) / (m1 + x * (m2 - m1)), 1.0, mixing);
  }
}

// From the band where liquid and vapour are both by the subregion 2
// equation up to the top of the line, the ends of the wet band are the
// saturated states of its saturation temperature: the dryness fraction and
// the state agree exactly. The wet band at 21.84 MPa once started 106 kJ/kg
// above the saturated liquid (the liquid's volume was the middle root of
// the isotherm), and at 22.05 MPa steam up to x = 1.18 came back wet.
TEST(NearCritical, WetExactlyWhereTheDrynessFractionLiesInTheBand) {
  std::vector<double> pressures = {kBand + 1e-6, 21.84,   22.0,      22.05,   22.105,
                                   22.1096,      22.1121, 22.113872, 22.1145, kTopOfLine};
  for (double p = 21.4; p < 22.11; p += 0.015) pressures.push_back(p);
  for (const double p : pressures) {
    checkWetBand(kPH, p, 0, 1e-9);
    checkWetBand(kPS, p, 0, 1e-9);
  }
}

// Below that band too the ends are the saturated states. The liquid and
// vapour at the saturation temperature and the given pressure lay beside
// them, as the two fits of the saturation line disagree by some parts in
// 1e4 of the pressure, and the dryness fraction once met the state
// selection only to within 0.0021 (at 20.69 MPa).
TEST(NearCritical, WetBandBelowTheSubregion2Band) {
  for (double p = 20.0; p < kBand; p += 0.1) {
    checkWetBand(kPH, p, 0, 1e-9);
    checkWetBand(kPS, p, 0, 1e-9);
  }
  checkWetBand(kPH, 20.687, 0, 1e-9);
  checkWetBand(kPS, 20.687, 0, 1e-9);
}

// x = 1 at 22.105 MPa, x = 0.4 at 21.84 MPa and x = 0.5 at 22.05 MPa are
// wet. Steam at 22 MPa and 2200 kJ/kg (x = 1.048) is not: the two fits of
// the saturation line disagree, and the steam whose enthalpy it is lies
// 0.015 K below tSat, where the region selection already names the steam.
// Above tSat the steam starts at 2207.6 kJ/kg: the state lies in the gap
// between the saturated vapour and it, just above tSat, and is the mixture
// of the two (t_ph never falls through the wet band).
TEST(NearCritical, StatesOnEitherSideOfTheWetBand) {
  // The saturated vapour itself, where a rounding of the units decides
  // between the wet band and the steam beside it: either way the state of
  // tSat, not the liquid some 0.1 K below (373.98886 C, v 0.0025844 m3/kg).
  const double t105 = value("tSat", {22.105});
  EXPECT_NEAR(value("t_ph", {22.105, 2115.3919345236345}), t105, 0.02);
  EXPECT_NEAR(value("v_ph", {22.105, 2115.3919345236345}) / value("v2Sat", {t105}), 1.0, 0.03);
  EXPECT_EQ(value("t_ph", {21.84, 2080.23}), value("tSat", {21.84}));
  EXPECT_TRUE(wetCode(steam::PHcase));
  EXPECT_EQ(value("t_ps", {22.05, 4.42701}), value("tSat", {22.05}));
  const double ts = value("tSat", {22.05});
  const double mixed = value("h1Sat", {ts}) + value("x_ps", {22.05, 4.42701}) *
                                                  (value("h2Sat", {ts}) - value("h1Sat", {ts}));
  EXPECT_NEAR(value("h_ps", {22.05, 4.42701}) / mixed, 1.0, 1e-12);
  const double t = value("t_ph", {22.0, 2200.0});
  EXPECT_EQ(steam::PHcase, steam::kJumpMixture);
  EXPECT_GT(t, value("tSat", {22.0}));
  EXPECT_NEAR(t, value("tSat", {22.0}), 1e-9);
  const double vg = value("v2Sat", {value("tSat", {22.0})}), vSteam = value("v_tp", {t, 22.0});
  const double v = value("v_ph", {22.0, 2200.0});
  EXPECT_GT(v, vg);
  EXPECT_LT(v, vSteam);
}

// The temperature from enthalpy or entropy at 14 to 25 MPa: along every
// isobar it never falls by more than 0.5 K as h or s rises, and a one-phase
// answer lies within 0.5 K of the temperature at which the (t,p) functions
// give the h or s back. At 22.05 MPa the answer once fell by 0.52 K between
// 2296.0 and 2296.5 kJ/kg, at 21.3924 MPa by 1.5 K.
TEST(NearCritical, TemperatureRisesWithEnthalpyAndEntropy) {
  std::vector<double> pressures = {19.45, 19.67, 20.73, 21.06, 21.3924, 21.48, 22.04, 22.05};
  for (double p = 14; p <= 25; p += 0.5) pressures.push_back(p);
  for (const double p : pressures) {
    const double ts = p < kTopOfLine ? wetTemperature(p) : -1000;
    for (const bool enthalpy : {true, false}) {
      const char* name = enthalpy ? "t_ph" : "t_ps";
      const char* forward = enthalpy ? "h_tp" : "s_tp";
      const double lo = enthalpy ? 1700 : 3.9, hi = enthalpy ? 2900 : 5.6;
      const double step = enthalpy ? 2.0 : 0.003;
      double previous = -1000;
      for (double y = lo; y <= hi; y += step) {
        SCOPED_TRACE(testing::Message() << name << "(" << p << ", " << y << ")");
        const double t = value(name, {p, y});
        ASSERT_GT(t, previous - 0.5);
        previous = t;
        if (std::fabs(t - ts) < 0.6) continue;  // the forward functions change phase there
        const double below = value(forward, {t - 0.5, p}) - y;
        const double above = value(forward, {t + 0.5, p}) - y;
        EXPECT_LE(below * above, 0.0);
      }
    }
  }
  EXPECT_GT(value("t_ph", {22.05, 2296.5}), value("t_ph", {22.05, 2296.0}) - 0.5);
  const double t = value("t_ph", {21.3924, 2413.7603389264928});
  EXPECT_NEAR(t, value("t_ph", {21.3924, 2413.571920368757}), 0.5);
  EXPECT_LE((value("h_tp", {t - 0.5, 21.3924}) - 2413.7603389264928) *
                (value("h_tp", {t + 0.5, 21.3924}) - 2413.7603389264928),
            0.0);
}

// The pressure rise dP of steam at t C and p MPa heated by 1 K at its volume,
// the step of the conductivity's density difference.
double pressureStep(double t, double p) {
  const double v = props::_V_TP(t, p);
  return props::pressureTV(t + 1, v) - props::pressureTV(t, v);
}

// Along the isotherms of steam from 300 to 374 C the conductivity runs on up
// to the saturation pressure, and there meets that of the saturated vapour.
// Where the pressure step would carry the steam across its saturation
// pressure, it once went the other way instead (a 92 % jump at 374 C,
// between 21.9178 and 21.9179 MPa).
TEST(NearCritical, ConductivityOfSteamUpToSaturation) {
  for (double t = 300; t <= 374.0; t += (t < 370 ? 2.0 : 0.5)) {
    SCOPED_TRACE(testing::Message() << t << " C");
    const double ps = props::_Ps_T(t);
    // The pressure above which p + dP lies beyond saturation.
    double lo = ps - 1.0, hi = ps;
    for (int i = 0; i < 40; ++i) {
      const double mid = 0.5 * (lo + hi);
      (mid + pressureStep(t, mid) < ps ? lo : hi) = mid;
    }
    std::vector<double> pressures;
    for (int k = -5; k <= 5; ++k) pressures.push_back(lo + k * 1e-4);
    for (int k = 1; k <= 40; ++k) pressures.push_back(ps - 0.5 + 0.5 * k / 41);
    for (const double p : pressures) {
      if (p + 1e-4 >= ps) continue;
      const double a = value("Lambda", {t, p}), b = value("Lambda", {t, p + 1e-4});
      EXPECT_NEAR(b / a, 1.0, 0.03) << p << " MPa";
    }
    const double last = value("Lambda", {t, ps * (1 - 1e-12)});
    EXPECT_NEAR(last / value("Lambda2Sat", {t}), 1.0, 2e-3);
  }
  EXPECT_NEAR(value("Lambda", {374, 21.9179}) / value("Lambda", {374, 21.9178}), 1.0, 1e-3);
}

// The saturated liquid heated by 0.1 K for the conductivity's pressure rise
// stays on its own equation: on (339.90, 340] C the step once took the
// pressure from the subregion 3 equation, 5.4 % too high.
TEST(NearCritical, ConductivityOfSaturatedLiquidAcross340C) {
  double previous = value("Lambda1Sat", {339.5});
  for (double t = 339.5; t <= 340.5; t += 0.002) {
    const double l = value("Lambda1Sat", {t});
    EXPECT_NEAR(l / previous, 1.0, 0.005) << t << " C";
    previous = l;
  }
  for (const double t : {339.90, 339.91, 340.0, 340.01}) {
    EXPECT_NEAR(value("Lambda1Sat", {t}) / value("Lambda1Sat", {339.8}), 1.0, 0.005) << t;
  }
  EXPECT_NEAR(value("Lambda1Sat", {371.34}) / value("Lambda1Sat", {371.3}), 1.0, 0.005);
}

// The saturated vapour to the end of the line: above about 374.106 C the
// isotherm of the subregion 2 equation has no vapour root, and the secant
// cycled to no volume at some temperatures (374.11264596079724 C and the
// two below gave NaN). The vapour is the liquid there (to the tolerance of
// the two solvers on the flat isotherm, up to 0.6 % in the last
// thousandth of a kelvin).
TEST(NearCritical, SaturatedVapourUpToTheEndOfTheLine) {
  EXPECT_TRUE(std::isfinite(value("h2Sat", {374.11264596079724})));
  EXPECT_TRUE(std::isfinite(value("v2Sat", {374.11391710176366})));
  EXPECT_TRUE(std::isfinite(value("s2Sat", {374.11393058951461})));
  for (double t = 374.11; t <= 374.1165481; t += 2e-6) {
    SCOPED_TRACE(testing::Message() << t << " C");
    const double v1 = value("v1Sat", {t}), v2 = value("v2Sat", {t});
    ASSERT_TRUE(std::isfinite(v1) && std::isfinite(v2));
    ASSERT_TRUE(std::isfinite(value("h2Sat", {t})) && std::isfinite(value("s2Sat", {t})));
    EXPECT_GE(v2 / v1, 1 - 1e-4);
    EXPECT_LE(v2 / v1, 1.01);
  }
  EXPECT_TRUE(std::isfinite(value("v2Sat", {374.1165481})));
}

// States from enthalpy and entropy at 22.10 to 22.12 MPa all have a value,
// with at most some thousand evaluations of the equations (the most, about
// 8,500, where the near-critical answer is solved to the root beside the
// 430 kg/m3 isochore just above the critical pressure): the wet states
// built on the saturated vapour at the top of the line were NaN, and
// s_ph(22.113868225940408, 2085.9008911410606) needed 51,314 evaluations
// for NaN. The dryness fraction has a value wherever the pressure has wet
// states; at 22.113872 MPa the saturated liquid and vapour are one state,
// there are none, and it has no value.
TEST(NearCritical, TopOfTheLineHasValuesAtModestCost) {
  for (const char* name : {"s_ph", "v_ph", "t_ph"}) {
    EXPECT_TRUE(std::isfinite(value(name, {22.113872, 2084.0}))) << name;
  }
  EXPECT_FALSE(wetCode(steam::PHcase));
  EXPECT_TRUE(std::isnan(value("x_ph", {22.113872, 2084.0})));
  for (const char* name : {"h_ps", "v_ps", "t_ps"}) {
    EXPECT_TRUE(std::isfinite(value(name, {22.113872, 4.405}))) << name;
  }
  EXPECT_FALSE(wetCode(steam::PScase));
  EXPECT_TRUE(std::isnan(value("x_ps", {22.113872, 4.405})));
  std::uint64_t start = steam::evaluations();
  EXPECT_TRUE(std::isfinite(value("s_ph", {22.113868225940408, 2085.9008911410606})));
  EXPECT_LT(steam::evaluations() - start, 10000u);
  std::uint64_t most = 0;
  for (double p = 22.10; p <= 22.12; p += 0.0008) {
    for (double h = 1950; h <= 2300; h += 7) {
      SCOPED_TRACE(testing::Message() << p << " MPa, " << h << " kJ/kg");
      start = steam::evaluations();
      ASSERT_TRUE(std::isfinite(value("s_ph", {p, h})));
      most = std::max(most, steam::evaluations() - start);
      if (wetCode(steam::PHcase)) {
        ASSERT_TRUE(std::isfinite(value("x_ph", {p, h})));
      }
    }
    for (double s = 4.15; s <= 4.75; s += 0.012) {
      SCOPED_TRACE(testing::Message() << p << " MPa, " << s << " kJ/(kg K)");
      start = steam::evaluations();
      ASSERT_TRUE(std::isfinite(value("h_ps", {p, s})));
      most = std::max(most, steam::evaluations() - start);
      if (wetCode(steam::PScase)) {
        ASSERT_TRUE(std::isfinite(value("x_ps", {p, s})));
      }
    }
  }
  EXPECT_LT(most, 10000u);
}

// An infinite enthalpy or entropy, or one that overflows in the conversion
// from kJ, lies beyond every state, as a finite one beyond the state at
// 800 C does: no value (t_ph(1, inf) was 800 C).
TEST(NearCritical, InfiniteEnthalpyOrEntropyHasNoState) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const char* name : {"t_ph", "v_ph", "s_ph"}) {
    for (const double p : {1.0, 10.0, 100.0}) {
      EXPECT_TRUE(std::isnan(value(name, {p, inf}))) << name << " " << p;
      EXPECT_TRUE(std::isnan(value(name, {p, 1e300}))) << name << " " << p;
    }
  }
  for (const char* name : {"t_ps", "v_ps", "h_ps"}) {
    for (const double p : {1.0, 10.0, 100.0}) {
      EXPECT_TRUE(std::isnan(value(name, {p, inf}))) << name << " " << p;
      EXPECT_TRUE(std::isnan(value(name, {p, 1.8e305}))) << name << " " << p;
    }
  }
}

}  // namespace
