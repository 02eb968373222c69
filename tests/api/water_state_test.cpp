#include "steamcalc/water_state.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "properties/conductivity.h"
#include "properties/heat_capacity.h"
#include "properties/saturated.h"
#include "properties/tp.h"
#include "properties/viscosity.h"
#include "steam/borders.h"
#include "steam/constants.h"
#include "steam/fun2.h"
#include "steam/region.h"
#include "steamcalc/error.hpp"
#include "support/worksheet.h"

namespace {

using steamcalc::water::Phase;
using steamcalc::water::State;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Tolerance of an inverse: 1e-9 of the value, and 1e-9 kJ/kg (kJ/(kg K),
// m3/kg) near zero.
bool reproduces(double got, double want, double floor = 1.0) {
  return std::fabs(got - want) <= 1e-9 * std::max(std::fabs(want), floor);
}
bool reproducesVolume(double got, double want) { return reproduces(got, want, 0.0); }

// The values that the forward functions give at a state: the worksheet's
// v_tp, h_tp, s_tp at (t, p), or for a wet state the mixing of the
// saturated states at t by x.
struct Forward {
  double v, h, s;
};
Forward forward(const State& st) {
  if (st.x()) {
    const double x = *st.x();
    const double t = st.t();
    auto mix = [x](double a, double b) { return a + x * (b - a); };
    return {mix(props::_Vf_T(t), props::_Vg_T(t)), mix(props::_Hf_T(t), props::_Hg_T(t)) * 0.001,
            mix(props::_Sf_T(t), props::_Sg_T(t)) * 0.001};
  }
  return {props::_V_TP(st.t(), st.p()), props::_H_TP(st.t(), st.p()) * 0.001,
          props::_S_TP(st.t(), st.p()) * 0.001};
}

// The temperatures at pressure p where the equations of two subregions meet
// or the one-phase states meet the saturated ones; a state that an inverse
// returns away from its origin must lie beside one of them.
std::vector<double> seams(double p) {
  std::vector<double> s = {340.0, 371.35, 550.0, steamcalc::water::kSaturationEndTemperature};
  const double P = steam::reducedPressure(p);
  const double tL = steam::isochoreTemperature(P) * steam::Tk1 - 273.15;
  if (std::isfinite(tL)) s.push_back(tL);
  const double ts = steam::saturationTemperature(P) * steam::Tk1 - 273.15;
  if (std::isfinite(ts)) s.push_back(ts);
  return s;
}

// Width of the stretch beside a seam over which two equations overlap or
// leave a gap, K: the largest is at 340 C and 100 MPa, about 0.02 K.
constexpr double kSeamWindow = 0.05;

bool besideSeam(double t1, double t2, double p) {
  for (const double s : seams(p)) {
    if (std::fabs(t1 - s) <= kSeamWindow && std::fabs(t2 - s) <= kSeamWindow) return true;
  }
  return false;
}

// A (t, p) grid over the whole range, pressures spaced in ln p, with extra
// temperatures beside the seams and the critical point.
std::vector<double> gridTemperatures(int n) {
  std::vector<double> t;
  t.push_back(0.01);
  for (int i = 1; i < n; ++i) t.push_back(0.01 + (800.0 - 0.01) * i / n);
  t.push_back(800.0);
  for (const double c : {340.0, 371.35, 374.1, 374.15, 375.0, 380.0, 550.0}) {
    for (const double d : {-0.3, -1e-3, 1e-3, 0.3}) t.push_back(c + d);
  }
  // Either side of where the solves on one equation give way to the search.
  for (const double c : {339.79, 339.81, 399.99, 400.01, 549.79, 549.81, 550.19, 550.21}) {
    t.push_back(c);
  }
  return t;
}

std::vector<double> gridPressures(int n) {
  std::vector<double> p;
  const double lo = std::log(0.0006112), hi = std::log(100.0);
  p.push_back(0.0006112);
  for (int i = 1; i < n; ++i) p.push_back(std::exp(lo + (hi - lo) * i / n));
  p.push_back(100.0);
  for (const double c : {14.6, 21.39, 22.0, 22.1, 22.114, 22.12, 22.2, 22.5, 25.0}) p.push_back(c);
  return p;
}

TEST(WaterState, FromTemperatureAndPressureIsTheWorksheetsBitForBit) {
  for (const double t : gridTemperatures(24)) {
    for (const double p : gridPressures(16)) {
      SCOPED_TRACE("t = " + std::to_string(t) + ", p = " + std::to_string(p));
      const State st = State::from_tp(t, p);
      EXPECT_EQ(st.v(), support::value("v_tp", {t, p}));
      EXPECT_EQ(st.h(), support::value("h_tp", {t, p}));
      EXPECT_EQ(st.s(), support::value("s_tp", {t, p}));
      EXPECT_EQ(st.t(), t);
      EXPECT_EQ(st.p(), p);
      EXPECT_FALSE(st.x());
    }
  }
}

// The phase of a one-phase state follows the saturation line pSat and the
// end of the line, and agrees with the region selection.
TEST(WaterState, PhaseOfOnePhaseStates) {
  const double tc = steamcalc::water::kSaturationEndTemperature;
  const double pc = steamcalc::water::kSaturationEndPressure;
  for (const double t : gridTemperatures(40)) {
    for (const double p : gridPressures(30)) {
      const State st = State::from_tp(t, p);
      Phase want;
      if (t < tc) {
        want = p > support::value("pSat", {std::min(t, 374.12)}) ? Phase::compressed_liquid
                                                                 : Phase::superheated_steam;
      } else {
        want = p > pc ? Phase::supercritical_fluid : Phase::superheated_steam;
      }
      EXPECT_EQ(st.phase(), want) << "t = " << t << ", p = " << p;
    }
  }
  EXPECT_EQ(State::from_tp(100, 0.1).phase(), Phase::superheated_steam);
  EXPECT_EQ(State::from_tp(99, 0.1).phase(), Phase::compressed_liquid);
  EXPECT_EQ(State::from_tp(400, 30).phase(), Phase::supercritical_fluid);
  EXPECT_EQ(State::from_tp(400, 20).phase(), Phase::superheated_steam);
}

// Round trips from (t, p) through (p, h) and (p, s): the forward function
// gives back the value, and the temperature comes back to 1e-6 K except
// beside a seam, where the colder state of an overlap is returned.
TEST(WaterState, RoundTripsThroughPressureAndEnthalpyOrEntropy) {
  int seamStates = 0;
  for (const double t : gridTemperatures(60)) {
    for (const double p : gridPressures(30)) {
      const State a = State::from_tp(t, p);
      for (const bool byEnthalpy : {true, false}) {
        SCOPED_TRACE((byEnthalpy ? "(p,h) from t = " : "(p,s) from t = ") + std::to_string(t) +
                     ", p = " + std::to_string(p));
        const State b = byEnthalpy ? State::from_ph(p, a.h()) : State::from_ps(p, a.s());
        EXPECT_EQ(b.p(), p);
        EXPECT_EQ(byEnthalpy ? b.h() : b.s(), byEnthalpy ? a.h() : a.s());
        const Forward f = forward(b);
        EXPECT_TRUE(reproduces(byEnthalpy ? f.h : f.s, byEnthalpy ? a.h() : a.s()))
            << (byEnthalpy ? f.h : f.s) << " for " << (byEnthalpy ? a.h() : a.s());
        if (std::fabs(b.t() - t) > 1e-6) {
          ++seamStates;
          EXPECT_TRUE(besideSeam(b.t(), t, p)) << b.t();
        } else {
          EXPECT_EQ(b.phase(), a.phase());
          EXPECT_TRUE(reproducesVolume(b.v(), a.v()));
          EXPECT_TRUE(reproduces(byEnthalpy ? b.s() : b.h(), byEnthalpy ? a.s() : a.h()));
        }
      }
    }
  }
  // Only a few of the states lie in the overlaps beside the seams.
  EXPECT_LT(seamStates, 60);
}

// Beside the saturation line, within and beyond the 0.2 K within which the
// liquid and the steam are left to the search along the isobar, (p, h) and
// (p, s) give the state back with its phase.
TEST(WaterState, PressurePairsBesideTheSaturationLine) {
  for (const double p : {0.001, 0.01, 0.1, 1.0, 5.0, 10.0, 14.5, 14.7, 18.0, 21.0}) {
    const double ts = support::value("tSat", {p});
    for (const double d : {-5.0, -0.21, -0.19, -0.01, 0.01, 0.19, 0.21, 5.0}) {
      const State a = State::from_tp(ts + d, p);
      for (const bool byEnthalpy : {true, false}) {
        SCOPED_TRACE((byEnthalpy ? "(p,h) from t = " : "(p,s) from t = ") + std::to_string(ts + d) +
                     ", p = " + std::to_string(p));
        const State b = byEnthalpy ? State::from_ph(p, a.h()) : State::from_ps(p, a.s());
        EXPECT_NEAR(b.t(), a.t(), 1e-6);
        EXPECT_EQ(b.phase(), a.phase());
        EXPECT_TRUE(reproducesVolume(b.v(), a.v()));
      }
    }
  }
}

TEST(WaterState, RoundTripsThroughTemperatureAndVolume) {
  for (const double t : gridTemperatures(60)) {
    for (const double p : gridPressures(30)) {
      SCOPED_TRACE("(t,v) from t = " + std::to_string(t) + ", p = " + std::to_string(p));
      const State a = State::from_tp(t, p);
      const State b = State::from_tv(t, a.v());
      EXPECT_EQ(b.t(), t);
      EXPECT_EQ(b.v(), a.v());
      EXPECT_TRUE(reproducesVolume(forward(b).v, a.v())) << forward(b).v;
      if (b.x()) {
        // A compressed liquid at the lowest pressures has the saturated
        // liquid's volume to within a few roundings: the wet band comes
        // first.
        EXPECT_EQ(*b.x(), 0.0);
      } else {
        // The pressure is ill conditioned in the liquid (a rounding of the
        // volume is a change of pressure of 1e-9 of it at 0.01 MPa).
        EXPECT_NEAR(b.p(), p, 1e-7 * p);
      }
    }
  }
}

TEST(WaterState, RoundTripsThroughEnthalpyAndEntropy) {
  for (const double t : gridTemperatures(16)) {
    for (const double p : gridPressures(10)) {
      SCOPED_TRACE("(h,s) from t = " + std::to_string(t) + ", p = " + std::to_string(p));
      const State a = State::from_tp(t, p);
      const State b = State::from_hs(a.h(), a.s());
      EXPECT_EQ(b.h(), a.h());
      EXPECT_EQ(b.s(), a.s());
      const Forward f = forward(b);
      EXPECT_TRUE(reproduces(f.h, a.h())) << f.h;
      EXPECT_TRUE(reproduces(f.s, a.s())) << f.s;
      if (std::fabs(b.t() - t) > 1e-6) {
        EXPECT_TRUE(besideSeam(b.t(), t, p)) << b.t();
      }
    }
  }
}

// The borders of the (h, s) pairs that have a state: at each enthalpy the
// entropy of the state at the lowest pressure and the least one (of the
// state at 100 MPa, or at 800 C where the line of h leaves the range
// there). A pair a little inside a border has a state that reproduces it, a
// little outside it is refused with the border's message, whichever way the
// refusal is reached.
TEST(WaterState, MollierPairsBesideTheBordersOfTheStates) {
  const double step = 2e-3;  // kJ/(kg K) from the border
  const auto expectState = [](double h, double s) {
    SCOPED_TRACE("state for h = " + std::to_string(h) + ", s = " + std::to_string(s));
    const Forward f = forward(State::from_hs(h, s));
    EXPECT_TRUE(reproduces(f.h, h)) << f.h;
    EXPECT_TRUE(reproduces(f.s, s)) << f.s;
  };
  const auto expectRefused = [](double h, double s, const char* why) {
    SCOPED_TRACE("refusal for h = " + std::to_string(h) + ", s = " + std::to_string(s));
    try {
      State::from_hs(h, s);
      ADD_FAILURE() << "a state";
    } catch (const steamcalc::range_error& e) {
      EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
    }
  };
  int tops = 0, hot = 0;
  for (double h = 100.0; h < 4150.0; h += 23.7) {
    // The lowest pressure of the worksheet, a few 1e-6 kJ/(kg K) below the
    // engine's own in entropy.
    const double sLowest = State::from_ph(0.0006112, h).s();
    expectState(h, sLowest - step);
    expectRefused(h, sLowest + step, "above the entropy at");
    double sLeast;
    const char* why;
    try {
      sLeast = State::from_ph(100.0, h).s();
      why = "below the entropy at 100 MPa";
      ++tops;
    } catch (const steamcalc::range_error&) {
      sLeast = State::from_th(800.0, h).s();
      why = "below the entropy at 800 °C";
      ++hot;
    }
    expectState(h, sLeast + step);
    expectRefused(h, sLeast - step, why);
  }
  EXPECT_GT(tops, 150);
  EXPECT_GT(hot, 5);
}

// Saturated and wet states from (t, x) are those of the worksheet's
// saturated-state functions, mixed by x; x = 0 and x = 1 are the saturated
// states themselves.
TEST(WaterState, WetStatesFromTemperatureAndDryness) {
  for (const double t :
       {0.01, 1.0, 50.0, 100.0, 200.0, 300.0, 340.0, 345.0, 371.35, 372.0, 374.0}) {
    for (const double x : {0.0, 0.25, 0.5, 1.0}) {
      SCOPED_TRACE("t = " + std::to_string(t) + ", x = " + std::to_string(x));
      const State st = State::from_tx(t, x);
      ASSERT_TRUE(st.x());
      EXPECT_EQ(*st.x(), x);
      EXPECT_EQ(st.phase(), Phase::wet);
      EXPECT_EQ(st.t(), t);
      EXPECT_EQ(st.p(), support::value("pSat", {t}));
      const double h1 = support::value("h1Sat", {t}), h2 = support::value("h2Sat", {t});
      const double v1 = support::value("v1Sat", {t}), v2 = support::value("v2Sat", {t});
      const double s1 = support::value("s1Sat", {t}), s2 = support::value("s2Sat", {t});
      if (x == 1) {
        EXPECT_EQ(st.h(), h2);
        EXPECT_EQ(st.v(), v2);
        EXPECT_EQ(st.s(), s2);
      } else {
        EXPECT_EQ(st.h(), h1 + x * (h2 - h1));
        EXPECT_EQ(st.v(), v1 + x * (v2 - v1));
        EXPECT_EQ(st.s(), s1 + x * (s2 - s1));
      }
    }
  }
}

// The saturation temperature of a pressure is where pSat gives that
// pressure (tSat is a separate fit a few mK away).
TEST(WaterState, WetStatesFromPressureAndDryness) {
  for (const double p : {0.0006112, 0.01, 0.101325, 1.0, 10.0, 14.6, 15.0, 21.0, 21.5, 22.0}) {
    SCOPED_TRACE("p = " + std::to_string(p));
    const State st = State::from_px(p, 0.3);
    EXPECT_EQ(st.p(), p);
    EXPECT_NEAR(support::value("pSat", {st.t()}), p, 1e-14 * p);
    const State same = State::from_tx(st.t(), 0.3);
    EXPECT_TRUE(reproduces(st.h(), same.h()));
    EXPECT_TRUE(reproduces(st.s(), same.s()));
    EXPECT_TRUE(reproducesVolume(st.v(), same.v()));
  }
  // At 100 C: pSat(100) = 0.1013245 MPa; tSat of it differs by 1.2 mK.
  const State st = State::from_px(support::value("pSat", {100.0}), 1.0);
  EXPECT_NEAR(st.t(), 100.0, 1e-12);
  EXPECT_NEAR(support::value("tSat", {st.p()}) - st.t(), 0.0012, 0.0001);
}

// Wet states come back as wet, with the same temperature and dryness, from
// every pair that determines them; the saturated states included.
TEST(WaterState, WetRoundTrips) {
  for (double t = 0.01; t <= 374.0; t += 7.3) {
    for (const double x : {0.0, 1e-6, 0.1, 0.5, 0.9, 1.0}) {
      SCOPED_TRACE("t = " + std::to_string(t) + ", x = " + std::to_string(x));
      const State a = State::from_tx(t, x);
      const State ph = State::from_ph(a.p(), a.h());
      const State ps = State::from_ps(a.p(), a.s());
      const State tv = State::from_tv(t, a.v());
      // From 340 to 371.35 C the saturated liquid's volume comes from
      // another iteration than the compressed liquid's, and their h and s
      // differ by a few 1e-6: the saturated states lie on a seam of the
      // Mollier pair, which refuses them.
      std::optional<State> mollier;
      try {
        mollier = State::from_hs(a.h(), a.s());
      } catch (const steamcalc::range_error& e) {
        EXPECT_TRUE(t > 340 && t < 371.35 && (x == 0 || x == 1)) << e.what();
        EXPECT_NE(std::string(e.what()).find("jump over"), std::string::npos) << e.what();
      }
      const char* names[] = {"(p,h)", "(p,s)", "(t,v)", "(h,s)"};
      const State* pairs[] = {&ph, &ps, &tv, mollier ? &*mollier : nullptr};
      for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(names[k]);
        const State* b = pairs[k];
        if (!b) continue;
        if (k == 3 && (x == 0 || x == 1) && !b->x()) {
          // The saturated liquid and the liquid compressed a little above it
          // (the saturated vapour and the steam a little below it) have the
          // same h and s to within 1e-9: either may come back.
          EXPECT_EQ(b->phase(), x == 0 ? Phase::compressed_liquid : Phase::superheated_steam);
          EXPECT_NEAR(b->t(), t, 1e-6);
          EXPECT_TRUE(reproduces(forward(*b).h, a.h()));
          EXPECT_TRUE(reproduces(forward(*b).s, a.s()));
          continue;
        }
        ASSERT_TRUE(b->x());
        EXPECT_EQ(b->phase(), Phase::wet);
        EXPECT_NEAR(b->t(), t, 1e-6);
        // The Mollier pair fixes the pressure of a wet state poorly at low
        // pressures (at a fixed enthalpy the entropy changes with the
        // pressure by v/T), and with it x.
        EXPECT_NEAR(*b->x(), x, k == 3 ? 1e-8 : 1e-9);
        const Forward f = forward(*b);
        if (k == 0 || k == 3) {
          EXPECT_TRUE(reproduces(f.h, a.h())) << f.h;
        }
        if (k == 1 || k == 3) {
          EXPECT_TRUE(reproduces(f.s, a.s())) << f.s;
        }
        if (k == 2) {
          EXPECT_TRUE(reproducesVolume(f.v, a.v())) << f.v;
        }
      }
      EXPECT_EQ(*ph.x(), x == 0 || x == 1 ? x : *ph.x());
      EXPECT_EQ(*tv.x(), x == 0 || x == 1 ? x : *tv.x());
    }
  }
}

// Wet states from the Mollier pair below the saturation line of a turbine
// expansion: steam at 16.5 MPa and 3404.75 kJ/kg expanded at constant
// entropy to a wet state at 0.005 MPa.
TEST(WaterState, MollierPairGivesWetStatesBelowTheSaturationLine) {
  const State inlet = State::from_ph(16.5, 3404.75);
  const State outlet = State::from_ps(0.005, inlet.s());
  ASSERT_TRUE(outlet.x());
  const State back = State::from_hs(outlet.h(), outlet.s());
  ASSERT_TRUE(back.x());
  EXPECT_NEAR(back.p(), 0.005, 1e-11);
  EXPECT_NEAR(*back.x(), *outlet.x(), 1e-9);
  EXPECT_EQ(back.phase(), Phase::wet);
  EXPECT_GT(*back.x(), 0.7);
  EXPECT_LT(*back.x(), 0.8);
}

// Two neighbouring doubles where the region selection changes its code: a
// temperature (C) at pressure p, or a pressure (MPa) at temperature t.
struct Switch {
  double below, above;
};
std::optional<Switch> switchNear(double u0, double fixed, bool alongPressure) {
  auto code = [&](double u) {
    return alongPressure
               ? steam::RegTP(steam::reducedTemperature(fixed), steam::reducedPressure(u))
               : steam::RegTP(steam::reducedTemperature(u), steam::reducedPressure(fixed));
  };
  const int c0 = code(u0);
  for (const double dir : {INFINITY, -INFINITY}) {
    double u = u0;
    for (int i = 0; i < 200; ++i) {
      const double next = std::nextafter(u, dir);
      if (code(next) != c0) return dir > 0 ? Switch{u, next} : Switch{next, u};
      u = next;
    }
  }
  return std::nullopt;
}

// At a seam the equations on the two sides give different values; a value
// in the gap between them returns the state at the temperature of the jump
// (its warmer side), one in an overlap the colder state. 340 C, 550 C and
// the isochore of 430 kg/m3, in h and in s: a value in a gap has no state
// and is refused, naming the temperature of the jump; one reached on both
// sides is the colder state.
TEST(WaterState, SeamsRefuseTheirGapsAndTakeTheColderOfAnOverlap) {
  int gaps = 0, overlaps = 0;
  for (const double p : {0.5, 5.0, 15.0, 20.0, 21.394, 25.0, 30.0, 50.0, 80.0, 100.0}) {
    const double tL = steam::isochoreTemperature(steam::reducedPressure(p)) * steam::Tk1 - 273.15;
    for (const double seam : {340.0, 371.35, 550.0, tL}) {
      if (!std::isfinite(seam)) continue;
      const std::optional<Switch> sw = switchNear(seam, p, false);
      if (!sw || sw->below < seam - 1e-6 || sw->above > seam + 1e-6) continue;
      const State cold = State::from_tp(sw->below, p);
      const State warm = State::from_tp(sw->above, p);
      if (cold.phase() != warm.phase()) continue;  // the saturation line
      for (const bool byEnthalpy : {true, false}) {
        SCOPED_TRACE("seam " + std::to_string(seam) + " °C, p = " + std::to_string(p) +
                     (byEnthalpy ? ", (p,h)" : ", (p,s)"));
        const double a = byEnthalpy ? cold.h() : cold.s();
        const double b = byEnthalpy ? warm.h() : warm.s();
        if (a == b) continue;
        const double mid = 0.5 * (a + b);
        const auto make = [&] {
          return byEnthalpy ? State::from_ph(p, mid) : State::from_ps(p, mid);
        };
        if (b > a) {
          ++gaps;
          try {
            make();
            ADD_FAILURE() << "a state in the gap";
          } catch (const steamcalc::range_error& e) {
            EXPECT_EQ(e.code(), 0);
            EXPECT_NE(std::string(e.what()).find("jump over that"), std::string::npos) << e.what();
          }
        } else {
          ++overlaps;
          const State st = make();
          EXPECT_LE(st.t(), sw->below);
          EXPECT_GT(st.t(), seam - kSeamWindow);
          const Forward f = forward(st);
          EXPECT_TRUE(reproduces(byEnthalpy ? f.h : f.s, mid));
        }
      }
    }
  }
  EXPECT_GT(gaps, 5);
  EXPECT_GT(overlaps, 5);
}

// The isochore of 430 kg/m3 in (t, v): above 371.35 C the subregion 2 volume
// just below the pressure of the isochore and the subregion 3 volume just
// above it differ; a volume between them has no state and is refused, one
// in an overlap is the state at the lower pressure.
TEST(WaterState, IsochoreSeamInVolume) {
  int seamsSeen = 0;
  for (const double t : {372.0, 375.0, 380.0, 400.0, 450.0, 500.0, 549.0}) {
    SCOPED_TRACE("t = " + std::to_string(t));
    const double T = steam::reducedTemperature(t);
    const double pL = steam::fun2(T, steam::V_L, 1) * steam::pk1 * 1e-6;
    const std::optional<Switch> sw = switchNear(pL, t, true);
    ASSERT_TRUE(sw);
    const State lower = State::from_tp(t, sw->below);
    const State upper = State::from_tp(t, sw->above);
    if (reproducesVolume(lower.v(), upper.v())) continue;  // no jump to speak of
    ++seamsSeen;
    const double mid = 0.5 * (lower.v() + upper.v());
    if (upper.v() < lower.v()) {
      EXPECT_THROW(State::from_tv(t, mid), steamcalc::range_error);
    } else {
      // On the lower pressure's side; where the worksheet's volume itself
      // jumps there (its iteration ends early just below the isochore), the
      // pair is refused.
      try {
        const State st = State::from_tv(t, mid);
        EXPECT_LE(st.p(), sw->below);
        EXPECT_TRUE(reproducesVolume(forward(st).v, mid));
      } catch (const steamcalc::range_error& e) {
        EXPECT_NE(std::string(e.what()).find("jump over"), std::string::npos) << e.what();
      }
    }
  }
  EXPECT_GT(seamsSeen, 3);
}

struct BadCase {
  const char* name;
  State (*make)();
  int code;
  const char* message;
};

TEST(WaterState, OutOfRange) {
  const BadCase cases[] = {
      {"t above 800", [] { return State::from_tp(800.5, 1); }, 3, "t = 800.5 °C lies outside"},
      {"t NaN", [] { return State::from_tp(kNan, 1); }, 3, "lies outside 0.01 to 800 °C"},
      {"p above 100", [] { return State::from_tp(20, 100.5); }, 4, "p = 100.5 MPa lies outside"},
      {"p below", [] { return State::from_ph(0.0006, 100); }, 4, "lies outside 0.000611191"},
      {"h above 800 °C", [] { return State::from_ph(1, 5000); }, 0,
       "no state of water for h = 5000 kJ/kg at p = 1 MPa: above the enthalpy at 800 °C (4154.19 "
       "kJ/kg)"},
      {"h negative", [] { return State::from_ph(1, -10); }, 0, "below the enthalpy at 0.01 °C"},
      {"h NaN", [] { return State::from_ph(1, kNan); }, 0, "h is not a finite number"},
      {"s above", [] { return State::from_ps(1, 9.5); }, 0, "above the entropy at 800 °C"},
      {"s negative", [] { return State::from_ps(50, -0.01); }, 0, "below the entropy at 0.01 °C"},
      {"v too large", [] { return State::from_tv(100, 1e4); }, 0, "above the volume at"},
      {"v too small", [] { return State::from_tv(20, 0.0009); }, 0, "below the volume at 100 MPa"},
      {"v zero", [] { return State::from_tv(20, 0); }, 0, "v must be a positive"},
      {"x above 1", [] { return State::from_tx(100, 1.5); }, 0, "x lies outside 0 to 1"},
      {"t above the line", [] { return State::from_tx(374.12, 0.5); }, 1,
       "t lies outside the two-phase region"},
      {"p above the line", [] { return State::from_px(22.115, 0.5); }, 2,
       "p lies outside the two-phase region"},
      {"h, s apart", [] { return State::from_hs(3000, 12); }, 0, "above the entropy at"},
      {"h, s below", [] { return State::from_hs(3000, 4.0); }, 0, "below the entropy"},
      {"h too large", [] { return State::from_hs(5000, 8); }, 0, "at every pressure"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.make();
      ADD_FAILURE() << "no error";
    } catch (const steamcalc::range_error& e) {
      EXPECT_EQ(e.code(), c.code);
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_EQ(e.host_message().empty(), c.code == 0);
    }
  }
}

// Heat capacity, viscosity and conductivity on request: the worksheet's Cp,
// Visc, Lambda at (t, p); the saturated ones at x = 0 and 1; none inside the
// two-phase region.
// The transport properties are the worksheet's; the state's cp is the
// equation's own, which the worksheet's difference quotient over 0.1 K
// approaches to within its error (near 1 % at 380 C and 25 MPa, where cp
// changes fast with the temperature).
TEST(WaterState, TransportAndHeatCapacityOnRequest) {
  const struct {
    double t, p, cpTolerance;
  } cases[] = {{20.0, 1.0, 1e-4}, {300.0, 1.0, 1e-4}, {380.0, 25.0, 1e-2}, {600.0, 20.0, 1e-4}};
  for (const auto& c : cases) {
    const State st = State::from_tp(c.t, c.p);
    const double cp = support::value("Cp", {c.t, c.p});
    EXPECT_NEAR(st.cp(), cp, c.cpTolerance * cp) << c.t << " C " << c.p << " MPa";
    EXPECT_EQ(st.viscosity(), support::value("Visc", {c.t, c.p}));
    EXPECT_EQ(st.conductivity(), support::value("Lambda", {c.t, c.p}));
  }
  const State liquid = State::from_tx(150, 0), vapour = State::from_tx(150, 1);
  EXPECT_NEAR(liquid.cp(), support::value("Cp1Sat", {150.0}), 1e-3);
  EXPECT_EQ(liquid.viscosity(), support::value("Visc1Sat", {150.0}));
  EXPECT_EQ(liquid.conductivity(), support::value("Lambda1Sat", {150.0}));
  EXPECT_NEAR(vapour.cp(), support::value("Cp2Sat", {150.0}), 2e-3);
  EXPECT_EQ(vapour.viscosity(), support::value("Visc2Sat", {150.0}));
  EXPECT_EQ(vapour.conductivity(), support::value("Lambda2Sat", {150.0}));
  const State mixture = State::from_tx(150, 0.5);
  EXPECT_TRUE(std::isnan(mixture.cp()));
  EXPECT_TRUE(std::isnan(mixture.viscosity()));
  EXPECT_TRUE(std::isnan(mixture.conductivity()));
}

// States computed in several threads at once are those of one thread.
TEST(WaterState, Threads) {
  std::vector<double> hs;
  for (double h = 100; h < 4000; h += 37) hs.push_back(h);
  std::vector<double> want;
  for (const double h : hs) want.push_back(State::from_ph(10, h).t());
  std::vector<std::vector<double>> got(4);
  std::vector<std::thread> threads;
  for (auto& g : got) {
    threads.emplace_back([&g, &hs] {
      for (const double h : hs) g.push_back(State::from_ph(10, h).t());
    });
  }
  for (auto& th : threads) th.join();
  for (const auto& g : got) EXPECT_EQ(g, want);
}

}  // namespace

namespace {

// Along the isobars of the top of the saturation line every pair has a
// state that gives it back or is refused: a wet state mixes the saturated
// states of its temperature by its x, a one-phase state is the (t,p)
// functions' at its t and p. Pairs are refused only above the two-phase
// region, in the steam's root switch of its isotherm's loop (some 30 kJ/kg
// wide at 22.1125 MPa, closing at the end of the line) and at the isochore's
// seam. Before, a pair in the root switch at 22.1125 MPa came back at the
// jump, s = 4.4356 with an s_tp of 4.3933.
TEST(WaterState, TopOfTheLineReproducesOrRefuses) {
  int refused = 0, returned = 0;
  for (const double p : {22.0, 22.05, 22.1, 22.1068, 22.1095, 22.111, 22.1117217, 22.1125, 22.114,
                         22.11456438, 22.1146, 22.12}) {
    for (int byEntropy = 0; byEntropy < 2; ++byEntropy) {
      const double from = byEntropy ? 4.2 : 1980.0, step = byEntropy ? 1.7e-4 : 0.13;
      for (int i = 0; i <= 2000; ++i) {
        const double y = from + step * i;
        SCOPED_TRACE(testing::Message() << p << " MPa, " << (byEntropy ? "s = " : "h = ") << y);
        try {
          const State st = byEntropy ? State::from_ps(p, y) : State::from_ph(p, y);
          ++returned;
          const Forward f = forward(st);
          ASSERT_TRUE(reproduces(byEntropy ? f.s : f.h, y)) << (byEntropy ? f.s : f.h);
          ASSERT_EQ(st.x().has_value(), st.phase() == Phase::wet);
        } catch (const steamcalc::range_error& e) {
          ++refused;
          ASSERT_NE(std::string(e.what()).find("jump over"), std::string::npos) << e.what();
          ASSERT_GT(p, steamcalc::water::kTwoPhaseEndPressure);
        }
      }
    }
  }
  EXPECT_GT(returned, 40000);
  EXPECT_LT(refused, 1000);
}

// Where two states have the pair (h, s), the colder one: beside 550 C the
// (p,h) states of one enthalpy overlap in entropy, and the warmer state
// (550.0223 C, 78.682 MPa) once came back for the state at 550 C and
// 78.674 MPa. Near 550 C no state comes back warmer than the one whose
// pair it is.
TEST(WaterState, MollierPairTakesTheColderStateBesideASeam) {
  const State st = State::from_hs(2718.8463909398947, 5.05543251469668);
  EXPECT_LE(st.t(), 550.0);
  EXPECT_NEAR(st.p(), 78.674, 1e-3);
  int refused = 0;
  for (double t = 549.98; t <= 550.03; t += 0.0037) {
    for (double p = 30; p <= 100; p += 1.3) {
      SCOPED_TRACE(testing::Message() << t << " C, " << p << " MPa");
      const State a = State::from_tp(t, p);
      try {
        const State b = State::from_hs(a.h(), a.s());
        EXPECT_LE(b.t(), t + 1e-6);
        const Forward f = forward(b);
        EXPECT_TRUE(reproduces(f.h, a.h()) && reproduces(f.s, a.s()));
      } catch (const steamcalc::range_error&) {
        // A warmer state hidden by the colder one at its own pressure.
        ++refused;
        EXPECT_GT(t, 550.0);
      }
    }
  }
  EXPECT_LT(refused, 60);
}

// Wet states end where the saturated liquid and vapour become one state,
// at kTwoPhaseEndTemperature and kTwoPhaseEndPressure, both accepted to the
// last digit of the constants; the messages name the limits so.
TEST(WaterState, WetStatesEndWithTheTwoPhaseRegion) {
  using steamcalc::water::kTwoPhaseEndPressure;
  using steamcalc::water::kTwoPhaseEndTemperature;
  EXPECT_EQ(State::from_px(kTwoPhaseEndPressure, 0.5).phase(), Phase::wet);
  EXPECT_EQ(State::from_tx(kTwoPhaseEndTemperature, 0.5).phase(), Phase::wet);
  EXPECT_NEAR(support::value("pSat", {kTwoPhaseEndTemperature}), kTwoPhaseEndPressure, 1e-9);
  for (const double p : {22.1117218, 22.1145643, 22.11456438}) {
    try {
      State::from_px(p, 0.5);
      ADD_FAILURE() << p;
    } catch (const steamcalc::range_error& e) {
      EXPECT_EQ(e.code(), 2);
      EXPECT_NE(std::string(e.what()).find("to 22.1117217335 MPa"), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(State::from_tx(374.1058, 0.5), steamcalc::range_error);
}

}  // namespace
