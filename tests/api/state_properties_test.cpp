// The properties of a precise state that come from the equations' second
// derivatives, checked against what the states themselves give: central
// differences of the states' own values along an isobar, an isotherm, an
// isochore, an isenthalp and an isentrope, and the identities that tie the
// properties together.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "steamcalc/error.hpp"
#include "steamcalc/water_state.hpp"

namespace {

using steamcalc::water::Phase;
using steamcalc::water::State;

// A central difference of f at x over the steps d and 2 d, and whether the
// two agree to `agree` of their value: where they do not, a seam of the
// equations or the saturation line lies within reach, and the point says
// nothing about the derivative.
struct Quotient {
  double value;
  bool smooth;
};
Quotient central(const std::function<double(double)>& f, double x, double d, double agree) {
  const double q1 = (f(x + d) - f(x - d)) / (2 * d);
  const double q2 = (f(x + 2 * d) - f(x - 2 * d)) / (4 * d);
  return {q1, std::isfinite(q1) && std::fabs(q1 - q2) <= agree * std::fabs(q1)};
}

// A property of the state of a pair, NaN where the pair has none or where
// its state is of another phase than `phase` (a path from a liquid near
// the line may end in the wet region).
double stateValue(const std::function<State()>& make, double (State::*get)() const, Phase phase) {
  try {
    const State st = make();
    return st.phase() == phase ? (st.*get)() : std::nan("");
  } catch (const steamcalc::range_error&) {
    return std::nan("");
  }
}

struct Counts {
  int tested = 0;
  int skipped = 0;
};

// Over a grid of one-phase states from the triple point to 800 C and from
// 0.001 to 100 MPa: cp from the enthalpy along the isobar, the expansion
// coefficient from the volume along the isobar, the compressibility from
// the volume along the isotherm, cv from the internal energy along the
// isochore, the Joule-Thomson coefficient from the temperature along the
// isenthalp and the speed of sound from the volume along the isentrope (w^2
// = -v^2 dp/dv). The steps are small enough that the quotients' error of
// second order stays below the tolerances, large enough that the 1e-9 to
// which a precise state reproduces its pair does not show.
TEST(StateProperties, AreTheSlopesOfTheStatesOwnValues) {
  Counts c;
  for (double t = 1.0; t <= 799.0; t += 13.7) {
    for (double p = 0.001; p <= 99.0; p *= 1.43) {
      const State st = State::from_tp(t, p);
      SCOPED_TRACE(testing::Message() << "t " << t << " p " << p);
      const double v = st.v();
      const double dt = 0.02, dp = 2e-3 * p;
      const Quotient dh = central([&](double x) { return State::from_tp(x, p).h(); }, t, dt, 1e-4);
      const Quotient dv = central([&](double x) { return State::from_tp(x, p).v(); }, t, dt, 1e-3);
      const Quotient dvp = central([&](double x) { return State::from_tp(t, x).v(); }, p, dp, 1e-3);
      const Quotient du = central(
          [&](double x) {
            return stateValue([&] { return State::from_tv(x, v); }, &State::u, st.phase());
          },
          t, dt, 1e-3);
      const Quotient dT = central(
          [&](double x) {
            return stateValue([&] { return State::from_ph(x, st.h()); }, &State::t, st.phase());
          },
          p, dp, 1e-2);
      const Quotient dvs = central(
          [&](double x) {
            return stateValue([&] { return State::from_ps(x, st.s()); }, &State::v, st.phase());
          },
          p, dp, 1e-2);
      if (!(dh.smooth && dv.smooth && dvp.smooth && du.smooth && dT.smooth && dvs.smooth)) {
        ++c.skipped;
        continue;
      }
      ++c.tested;
      const State::on_request_values r = st.on_request(State::kDerivatives);
      EXPECT_NEAR(r.cp, dh.value, 2e-4 * r.cp);
      EXPECT_NEAR(r.expansion, dv.value / v, 2e-3 * std::fabs(r.expansion) + 1e-8);
      EXPECT_NEAR(r.compressibility, -dvp.value / v, 2e-3 * r.compressibility);
      EXPECT_NEAR(r.cv, du.value, 2e-3 * r.cv);
      EXPECT_NEAR(r.joule_thomson, dT.value, 1e-2 * std::fabs(r.joule_thomson) + 1e-4);
      const double w2 = -v * v / dvs.value * 1e6;  // dv/dp in m3/kg per MPa
      EXPECT_NEAR(r.w, std::sqrt(w2), 1e-2 * r.w);
    }
  }
  EXPECT_GT(c.tested, 900);
  EXPECT_LT(c.skipped, c.tested / 4);
}

// The identities of the properties, in the units they are given in: cp -
// cv = T v alpha^2 / kT, w^2 = cp / (cv rho kT), kappa = w^2 rho / p, u = h
// - p v, and the transport properties combined with cp and v.
TEST(StateProperties, HoldTheirIdentities) {
  for (double t = 5.0; t <= 800.0; t += 31.0) {
    for (double p = 0.002; p <= 100.0; p *= 2.1) {
      const State st = State::from_tp(t, p);
      SCOPED_TRACE(testing::Message() << "t " << t << " p " << p);
      const State::on_request_values r = st.on_request();
      const double T = t + 273.15, v = st.v();
      // alpha^2 T v / kT in kJ/(kg K): 1/K^2 K m3/kg MPa.
      EXPECT_NEAR(r.cp - r.cv, T * v * r.expansion * r.expansion / r.compressibility * 1e3,
                  1e-9 * r.cp);
      EXPECT_NEAR(r.w * r.w, r.cp / (r.cv * st.rho() * r.compressibility) * 1e6, 1e-9 * r.w * r.w);
      EXPECT_NEAR(r.kappa, r.w * r.w * st.rho() / (p * 1e6), 1e-9 * r.kappa);
      EXPECT_DOUBLE_EQ(st.u(), st.h() - p * v * 1e3);
      EXPECT_DOUBLE_EQ(st.rho(), 1 / v);
      EXPECT_NEAR(r.prandtl, r.cp * 1e3 * r.viscosity / r.conductivity, 1e-12 * r.prandtl);
      EXPECT_DOUBLE_EQ(r.kinematic_viscosity, r.viscosity * v);
      EXPECT_NEAR(r.thermal_diffusivity, r.conductivity * v / (r.cp * 1e3),
                  1e-12 * r.thermal_diffusivity);
      // Each getter gives the value of the set.
      EXPECT_EQ(st.w(), r.w);
      EXPECT_EQ(st.cp(), r.cp);
      EXPECT_EQ(st.joule_thomson(), r.joule_thomson);
      EXPECT_EQ(st.prandtl(), r.prandtl);
    }
  }
}

// The saturated liquid and vapour of a wet state are the limits of the
// one-phase states beside the line: a compressed liquid a hair above the
// saturation pressure, a steam a hair below it, by the same equation.
TEST(StateProperties, SaturatedPhasesAreTheLimitsOfTheirSides) {
  for (double t = 1.0; t < 374.0; t += 7.9) {
    SCOPED_TRACE(testing::Message() << "t " << t);
    const State wet = State::from_tx(t, 0.3);
    const std::optional<State> liquid = wet.liquid(), vapour = wet.vapour();
    ASSERT_TRUE(liquid && vapour);
    EXPECT_EQ(liquid->x(), 0.0);
    EXPECT_EQ(vapour->x(), 1.0);
    EXPECT_EQ(liquid->p(), wet.p());
    // Beside the line, on the side of each phase (the steam a little below
    // the saturation pressure, where the volume iteration gives it).
    const State dense = State::from_tp(t, wet.p() * (1 + 1e-9));
    const State light = State::from_tp(t, wet.p() * (1 - 1e-7));
    for (auto get : {&State::cp, &State::cv, &State::w, &State::expansion}) {
      EXPECT_NEAR((*liquid.*get)(), (dense.*get)(), 1e-4 * std::fabs((dense.*get)()));
      EXPECT_NEAR((*vapour.*get)(), (light.*get)(), 1e-4 * std::fabs((light.*get)()));
    }
    // The mixture has none; its u and rho are the mixture's.
    EXPECT_TRUE(std::isnan(wet.w()) && std::isnan(wet.cv()) && std::isnan(wet.prandtl()));
    EXPECT_NEAR(wet.u(), liquid->u() + 0.3 * (vapour->u() - liquid->u()), 1e-9 * wet.u() + 1e-9);
  }
  EXPECT_FALSE(State::from_tp(300, 10).liquid().has_value());
  EXPECT_FALSE(State::from_tp(300, 1).vapour().has_value());
}

}  // namespace
