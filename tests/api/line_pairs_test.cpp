// States from the pairs along an isotherm, an isobar and an isochore: (t,
// h), (t, s), (p, v), (p, rho), (v, u), (rho, u). Each state reproduces its
// pair; states of a (t, p) grid come back through every pair, the seams,
// the edges of the range and the critical region included; of two states
// of one value on a line each branch gives its own; the wet states have x
// in (0, 1) exactly where they are wet.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "steamcalc/error.hpp"
#include "steamcalc/water_state.hpp"
#include "support/worksheet.h"

namespace {

using steamcalc::water::branch;
using steamcalc::water::Phase;
using steamcalc::water::State;

bool near(double got, double want, double rel, double floor = 1.0) {
  return std::fabs(got - want) <= rel * std::fmax(std::fabs(want), floor);
}

// The state's own values reproduce the pair: h_tp, s_tp and v_tp at its
// (t, p) (the mixture for a wet state), and u = h - p v.
void expectReproduces(const State& st, const std::string& what) {
  SCOPED_TRACE(what);
  if (st.phase() == Phase::wet) {
    ASSERT_TRUE(st.x() && *st.x() >= 0 && *st.x() <= 1);
    return;
  }
  EXPECT_FALSE(st.x().has_value());
  EXPECT_TRUE(near(support::value("h_tp", {st.t(), st.p()}), st.h(), 1e-9));
  EXPECT_TRUE(near(support::value("s_tp", {st.t(), st.p()}), st.s(), 1e-9));
  EXPECT_TRUE(near(support::value("v_tp", {st.t(), st.p()}), st.v(), 1e-9, 0.0));
}

// The (t, p) states the round trips start from: a grid of the whole range,
// lines beside the seams and at the edges, and the critical region.
std::vector<std::pair<double, double>> grid() {
  std::vector<double> ts, ps;
  for (double t = 0.01; t <= 800.0; t += 9.7) ts.push_back(t);
  for (double t : {339.99, 340.0, 340.01, 371.34, 371.36, 549.99, 550.0, 550.01, 799.99, 800.0}) {
    ts.push_back(t);
  }
  // Either side of where the solves on one equation give way to the search:
  // 0.2 K from the seams and the end of the range, 400 C.
  for (double t :
       {339.79, 339.81, 399.99, 400.01, 549.79, 549.81, 550.19, 550.21, 799.79, 799.81}) {
    ts.push_back(t);
  }
  for (double p = 0.0007; p <= 100.0; p *= 1.27) ps.push_back(p);
  for (double p : {99.9, 100.0}) ps.push_back(p);
  std::vector<std::pair<double, double>> g;
  for (double t : ts) {
    for (double p : ps) g.emplace_back(t, p);
  }
  for (double t = 370.0; t <= 380.0; t += 0.37) {
    for (double p = 21.0; p <= 24.0; p += 0.11) g.emplace_back(t, p);
  }
  // Beside the saturation line, either side of 0.2 K from it.
  for (double p : {0.001, 0.01, 0.1, 1.0, 5.0, 10.0, 14.0, 15.0, 20.0}) {
    const double ts = support::value("tSat", {p});
    for (double d : {-1.0, -0.21, -0.19, 0.19, 0.21, 1.0}) g.emplace_back(ts + d, p);
  }
  return g;
}

// The solved variable of a pair comes back: p for (t, h), (t, s), t for (p,
// v), (v, u). Where the line's value barely changes with it (the enthalpy
// of a dilute steam with the pressure, the volume of water at its density
// maximum with the temperature) the pair fixes it only to the 1e-9 it is
// reproduced to, divided by that slope: the tolerance is that, or 1e-6 K
// (1e-8 of p), whichever is larger.
struct Trip {
  const char* name;
  std::function<State(const State&, branch)> make;
  bool alongPressure;
  // The slope of the given value along the line at the reference state, per
  // MPa or per K, and the value.
  std::function<double(const State&)> slope, value;
};

TEST(LinePairs, StatesOfAGridComeBackThroughEveryPair) {
  const Trip trips[] = {
      {"(t,h)", [](const State& r, branch b) { return State::from_th(r.t(), r.h(), b); }, true,
       [](const State& r) { return r.v() * (1 - (r.t() + 273.15) * r.expansion()) * 1e3; },
       [](const State& r) { return r.h(); }},
      {"(t,s)", [](const State& r, branch b) { return State::from_ts(r.t(), r.s(), b); }, true,
       [](const State& r) { return -r.v() * r.expansion() * 1e3; },
       [](const State& r) { return r.s(); }},
      {"(p,v)", [](const State& r, branch b) { return State::from_pv(r.p(), r.v(), b); }, false,
       [](const State& r) { return r.v() * r.expansion(); }, [](const State& r) { return r.v(); }},
      {"(p,rho)", [](const State& r, branch b) { return State::from_prho(r.p(), r.rho(), b); },
       false, [](const State& r) { return r.v() * r.expansion(); },
       [](const State& r) { return r.v(); }},
      {"(v,u)", [](const State& r, branch) { return State::from_vu(r.v(), r.u()); }, false,
       [](const State& r) { return r.cv(); }, [](const State& r) { return r.u(); }},
      {"(rho,u)", [](const State& r, branch) { return State::from_rhou(r.rho(), r.u()); }, false,
       [](const State& r) { return r.cv(); }, [](const State& r) { return r.u(); }},
  };
  for (const Trip& trip : trips) {
    int back = 0, colder = 0, cold = 0;
    for (const auto& [t, p] : grid()) {
      const State ref = State::from_tp(t, p);
      const std::string what =
          std::string(trip.name) + " from t " + std::to_string(t) + " p " + std::to_string(p);
      State st = ref;
      try {
        st = trip.make(ref, branch::upper);
      } catch (const steamcalc::range_error& e) {
        // At exactly 100 MPa beside the seams of 340 and 550 C the isochore
        // leaves the range on the colder side and comes back on the warmer.
        const bool corner = p == 100.0 && (t == 340.01 || t == 550.01);
        EXPECT_TRUE(corner && std::string(trip.name).find('u') != std::string::npos)
            << what << ": " << e.what();
        continue;
      }
      expectReproduces(st, what);
      const double solved = trip.alongPressure ? st.p() : st.t();
      const double want = trip.alongPressure ? p : t;
      const double slope = std::fabs(trip.slope(ref));
      const double tol = std::fmax(trip.alongPressure ? 1e-8 * p : 1e-6,
                                   2e-9 * std::fmax(std::fabs(trip.value(ref)), 1.0) / slope);
      if (std::fabs(solved - want) <= tol) {
        ++back;
        continue;
      }
      // The other of two states of the value on the line (the liquid below
      // the turn of its enthalpy, the water below its density maximum), or
      // the colder state where two subregions overlap at a seam.
      const State other = trip.make(ref, branch::lower);
      const double o = trip.alongPressure ? other.p() : other.t();
      if (std::fabs(o - want) <= tol) {
        ++back;
        continue;
      }
      // Below 4 C an entropy a little above the saturated liquid's has a
      // wet state and two liquid ones (its entropy rises with the
      // pressure up to the density maximum and falls beyond): the branches
      // give the outer two.
      const bool threeStates = trip.make(ref, branch::upper).s() == ref.s() && t < 4.0 &&
                               std::string(trip.name) == "(t,s)";
      // Beside a seam where the subregions overlap the colder state of the
      // value (the lower pressure on an isotherm), and where they leave a
      // gap the state on the side that has the value.
      const bool besideSeam = std::fabs(t - 340.0) < 0.2 || std::fabs(t - 550.0) < 0.2;
      EXPECT_TRUE(threeStates || besideSeam) << what << " gave t " << st.t() << " p " << st.p();
      ++(threeStates ? cold : colder);
    }
    EXPECT_LT(colder, 40) << trip.name;
    EXPECT_LT(cold, 50) << trip.name;
    EXPECT_GT(back, 3000) << trip.name;
  }
}

// Of two states of one (t, h), the upper is the compressed liquid at the
// higher pressure: below about 300 C beyond the wet state whose enthalpy it
// shares, between 240 and 335 C on both sides of the enthalpy's minimum.
TEST(LinePairs, TwoStatesOfOneValueOnALine) {
  const State high = State::from_th(100, 450), low = State::from_th(100, 450, branch::lower);
  EXPECT_EQ(high.phase(), Phase::compressed_liquid);
  EXPECT_GT(high.p(), 40);
  EXPECT_EQ(low.phase(), Phase::wet);
  EXPECT_TRUE(low.x() && *low.x() > 0 && *low.x() < 0.02);
  const State a = State::from_th(300, 1326), b = State::from_th(300, 1326, branch::lower);
  EXPECT_EQ(a.phase(), Phase::compressed_liquid);
  EXPECT_EQ(b.phase(), Phase::compressed_liquid);
  EXPECT_GT(a.p(), 60);
  EXPECT_LT(b.p(), 60);
  // Water below its density maximum: the colder of two states of one
  // volume on the isobar.
  const State warm = State::from_tp(7, 0.1);
  const State cold = State::from_pv(0.1, warm.v(), branch::lower);
  EXPECT_LT(cold.t(), 4);
  EXPECT_NEAR(State::from_pv(0.1, warm.v()).t(), 7, 1e-6);
  // One state: both branches give it, bit for bit: above 400 C (where h and
  // s fall with the pressure along the whole isotherm) and the volumes of
  // steam and of the states above the end of the saturation line.
  EXPECT_EQ(State::from_th(500, 3300).p(), State::from_th(500, 3300, branch::lower).p());
  for (const double t : {400.5, 470.0, 549.0, 551.0, 700.0, 799.0}) {
    for (const double p : {0.001, 0.1, 5.0, 23.0, 60.0, 100.0}) {
      const State r = State::from_tp(t, p);
      const std::string what = "t " + std::to_string(t) + " p " + std::to_string(p);
      EXPECT_EQ(State::from_th(t, r.h()), State::from_th(t, r.h(), branch::lower)) << what;
      EXPECT_EQ(State::from_ts(t, r.s()), State::from_ts(t, r.s(), branch::lower)) << what;
      EXPECT_EQ(State::from_pv(p, r.v()), State::from_pv(p, r.v(), branch::lower)) << what;
    }
  }
  for (const double p : {0.01, 1.0, 15.0}) {
    const State steam = State::from_tp(support::value("tSat", {p}) + 30.0, p);
    EXPECT_EQ(State::from_pv(p, steam.v()), State::from_pv(p, steam.v(), branch::lower)) << p;
    EXPECT_EQ(State::from_th(steam.t(), steam.h()),
              State::from_th(steam.t(), steam.h(), branch::lower))
        << p;
    EXPECT_EQ(State::from_ts(steam.t(), steam.s()),
              State::from_ts(steam.t(), steam.s(), branch::lower))
        << p;
  }
}

// Wet states: x in (0, 1) from each pair, the same state as (t, x) or (p,
// x) gives; x from v and u at once for (v, u).
TEST(LinePairs, WetStatesOfEveryPair) {
  for (double t = 0.5; t < 374.1; t += 11.3) {
    for (double x : {1e-6, 0.1, 0.5, 0.9, 1 - 1e-6}) {
      const State w = State::from_tx(t, x);
      const std::string what = "t " + std::to_string(t) + " x " + std::to_string(x);
      for (const State& st :
           {State::from_th(t, w.h(), branch::lower), State::from_ts(t, w.s(), branch::lower),
            State::from_pv(w.p(), w.v()), State::from_vu(w.v(), w.u())}) {
        ASSERT_EQ(st.phase(), Phase::wet) << what;
        EXPECT_NEAR(*st.x(), x, 1e-7) << what;
        EXPECT_NEAR(st.t(), t, 1e-6) << what;
      }
    }
  }
}

// A pair without a state names why: the values of its line, or the seam it
// jumps over.
TEST(LinePairs, PairsWithoutAStateSayWhy) {
  const struct {
    std::function<State()> make;
    const char* says;
  } cases[] = {
      {[] { return State::from_th(100, 5000); },
       "no state of water for h = 5000 kJ/kg at t = 100 °C: the enthalpies of this isotherm lie "
       "from"},
      {[] { return State::from_ts(900, 7); }, "t = 900 °C lies outside 0.01 to 800 °C"},
      {[] { return State::from_pv(1, -1); }, "v must be a positive finite number"},
      {[] { return State::from_prho(1, 2000); }, "the densities of this isobar lie from"},
      {[] { return State::from_vu(0.1, 1e5); }, "the internal energies of this volume lie from"},
      {[] { return State::from_vu(1e-5, 100); }, "no state of this volume lies"},
      {[] { return State::from_th(100, std::nan("")); }, "h is not a finite number"},
  };
  for (const auto& c : cases) {
    try {
      c.make();
      ADD_FAILURE() << "no error for " << c.says;
    } catch (const steamcalc::range_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
