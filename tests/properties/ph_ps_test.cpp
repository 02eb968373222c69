#include "properties/ph_ps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "properties/saturated.h"
#include "properties/tp.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/saturation_line.h"
#include "steam/state.h"
#include "support/worksheet.h"

namespace {

using support::call;
using support::sig;
using support::value;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(PropertiesPH, PressureRange) {
  for (const char* name : {"t_ps", "h_ps", "v_ps", "x_ps", "t_ph", "v_ph", "s_ph", "x_ph"}) {
    for (const double p : {0.00061, 100.1, kNan, -1.0}) {
      const support::Outcome o = call(name, {p, 1.0});
      EXPECT_EQ(o.code, 4) << name << "(" << p << ")";
      EXPECT_TRUE(support::untouched(o.result)) << name << "(" << p << ")";
    }
    EXPECT_EQ(call(name, {0.0006112, 1.0}).code, 0) << name;
    EXPECT_EQ(call(name, {100.0, 1.0}).code, 0) << name;
    // The second argument is not tested: a NaN reaches the property function.
    EXPECT_EQ(call(name, {1.0, kNan}).code, 0) << name;
  }
}

TEST(PropertiesPH, WetSteamMixesLinearly) {
  const double p = 1.0;
  EXPECT_EQ(sig(value("t_ph", {p, 1500.0}), 5), "179.88");
  // Across the wet band the temperature stays, and v and s are linear in h.
  const double ts = value("t_ph", {p, 1500.0});
  for (const double h : {900.0, 1500.0, 2600.0}) {
    SCOPED_TRACE(h);
    EXPECT_EQ(value("t_ph", {p, h}), ts);
    const double dh = 100.0;
    const double v0 = value("v_ph", {p, h - dh}), v1 = value("v_ph", {p, h}),
                 v2 = value("v_ph", {p, h + dh});
    EXPECT_NEAR((v0 + v2) / 2 / v1, 1.0, 1e-12);
    const double s0 = value("s_ph", {p, h - dh}), s1 = value("s_ph", {p, h}),
                 s2 = value("s_ph", {p, h + dh});
    EXPECT_NEAR((s0 + s2) / 2 / s1, 1.0, 1e-12);
    EXPECT_NEAR(value("x_ph", {p, h}) - value("x_ph", {p, h - dh}),
                value("x_ph", {p, h + dh}) - value("x_ph", {p, h}), 1e-12);
  }
  // At the ends of the band the mixture is the saturated liquid and vapour.
  const double h1 = value("h1Sat", {ts}), h2 = value("h2Sat", {ts});
  EXPECT_NEAR(value("v_ph", {p, h1 + 1e-9}) / value("v1Sat", {ts}), 1.0, 1e-4);
  EXPECT_NEAR(value("v_ph", {p, h2 - 1e-9}) / value("v2Sat", {ts}), 1.0, 1e-4);
  EXPECT_NEAR(value("s_ph", {p, h2 - 1e-9}) / value("s2Sat", {ts}), 1.0, 1e-4);
  // Dryness 0 and 1 at the saturated states, beyond [0, 1] outside.
  for (const double pp : {0.01, 1.0, 10.0, 20.0}) {
    const double t = value("tSat", {pp});
    EXPECT_NEAR(value("x_ph", {pp, value("h1Sat", {t})}), 0.0, 1e-12) << pp;
    EXPECT_NEAR(value("x_ph", {pp, value("h2Sat", {t})}), 1.0, 1e-12) << pp;
    EXPECT_NEAR(value("x_ps", {pp, value("s1Sat", {t})}), 0.0, 1e-12) << pp;
    EXPECT_NEAR(value("x_ps", {pp, value("s2Sat", {t})}), 1.0, 1e-12) << pp;
  }
  EXPECT_LT(value("x_ph", {1.0, 100.0}), 0.0);
  EXPECT_GT(value("x_ph", {1.0, 3000.0}), 1.0);
  EXPECT_EQ(value("x_ph", {22.12, 2000.0}), -999.0);
  EXPECT_EQ(value("x_ps", {50.0, 4.0}), -999.0);
}

// Near the top of the saturation line the dryness fraction has a value
// exactly where the pressure has a wet band: up to 22.106782 MPa, where tSat
// reaches 374.1058 C and the saturated liquid and vapour there become one
// state. Above, up to 22.12 MPa, there is none (x_ph at 22.113872 MPa and
// 2084 kJ/kg was about -7.8e7, a quotient of the solvers' disagreement, and
// from 22.1096 to 22.1117 MPa it reported wet states whose t_ph was not
// tSat).
TEST(PropertiesPH, DrynessAtTheTopOfTheSaturationLine) {
  int withValue = 0, without = 0;
  for (double p = 22.1; p <= 22.1145; p += 0.0001) {
    SCOPED_TRACE(p);
    const double x = value("x_ph", {p, 2080.0});
    // A state halfway between the saturated states of tSat (above
    // 22.1105 MPa tSat lies beyond the saturated functions' 374.12 C).
    const double ts = value("tSat", {p});
    if (ts > 374.12) {
      EXPECT_FALSE(std::isfinite(x));
      ++without;
      continue;
    }
    const double h = 0.5 * (value("h1Sat", {ts}) + value("h2Sat", {ts}));
    const double s = 0.5 * (value("s1Sat", {ts}) + value("s2Sat", {ts}));
    value("t_ph", {p, h});
    const bool wetBand = steam::PHcase == 5;
    value("t_ps", {p, s});
    EXPECT_EQ(steam::PScase == 5, wetBand);
    EXPECT_EQ(std::isfinite(x), wetBand);
    EXPECT_EQ(std::isfinite(value("x_ps", {p, 4.4})), wetBand);
    EXPECT_EQ(wetBand, p <= 22.106782);
    if (wetBand) {
      EXPECT_NEAR(value("x_ph", {p, h}), 0.5, 1e-9);
      ++withValue;
    } else {
      ++without;
    }
  }
  EXPECT_GT(withValue, 40);
  EXPECT_GT(without, 40);
  for (const double p : {22.108, 22.1105, 22.113872, 22.1145, 22.118}) {
    EXPECT_TRUE(std::isnan(value("x_ph", {p, 2084.0}))) << p;
    EXPECT_TRUE(std::isnan(value("x_ps", {p, 4.405}))) << p;
  }
}

TEST(PropertiesPH, CompressedLiquidByTheSubregion1Equation) {
  const double t = value("t_ps", {50.0, 1.5});
  EXPECT_EQ(sig(t, 5), "121.37");
  EXPECT_EQ(sig(value("h_ps", {50.0, 1.5}), 5), "545.03");
  EXPECT_NEAR(value("h_ps", {50.0, 1.5}), props::_H_TP(t, 50.0) * 0.001, 1e-9);
  const double t2 = value("t_ph", {50.0, 545.03});
  EXPECT_NEAR(value("s_ph", {50.0, 545.03}), props::_S_TP(t2, 50.0) * 0.001, 1e-12);
  EXPECT_NEAR(value("v_ph", {50.0, 545.03}), props::_V_TP(t2, 50.0), 1e-15);
}

TEST(PropertiesPH, NegativeEnthalpyOrEntropyHasNoState) {
  for (const char* name : {"t_ph", "v_ph", "s_ph"})
    EXPECT_TRUE(std::isnan(value(name, {1.0, -1.0})));
  for (const char* name : {"t_ps", "v_ps", "h_ps"})
    EXPECT_TRUE(std::isnan(value(name, {1.0, -0.1})));
}

// The residual of the solved temperature: the enthalpy (entropy) at the
// solved temperature and the given pressure, by the (t,p) functions, against
// the given value, expressed as a temperature error through cp (or T/cp).
double temperatureErrorPH(double p, double h) {
  const double t = value("t_ph", {p, h});
  const double dt = 0.01;
  const double cp = (props::_H_TP(t + dt, p) - props::_H_TP(t - dt, p)) / (2 * dt) * 1e-3;
  return (props::_H_TP(t, p) * 1e-3 - h) / cp;
}

double temperatureErrorPS(double p, double s) {
  const double t = value("t_ps", {p, s});
  const double dt = 0.01;
  const double dsdt = (props::_S_TP(t + dt, p) - props::_S_TP(t - dt, p)) / (2 * dt) * 1e-3;
  return (props::_S_TP(t, p) * 1e-3 - s) / dsdt;
}

// States where a plain secant on the temperature leaves its bracket, cycles
// or stops far from the root: each gets the temperature of its enthalpy or
// entropy.
TEST(PropertiesPH, HardStatesGetTheirTemperature) {
  const struct {
    double p, h;
  } ph[] = {{25, 2300},    {23, 2450},    {21.5, 2500},    {21.3924, 2500}, {25, 2100},
            {22, 2400},    {100, 2600},   {100, 2700},     {100, 2800},     {100, 2900},
            {95, 2650},    {90, 2625},    {22.1146, 1950}, {22.1146, 2200}, {22.1146, 2400},
            {22.12, 1950}, {22.12, 2200}, {22.12, 2400}};
  for (const auto& c : ph) {
    SCOPED_TRACE(testing::Message() << "t_ph(" << c.p << ", " << c.h << ")");
    const std::uint64_t start = steam::evaluations();
    EXPECT_LT(std::fabs(temperatureErrorPH(c.p, c.h)), 0.5);
    EXPECT_LT(steam::evaluations() - start, 20000u);
    EXPECT_TRUE(std::isfinite(value("v_ph", {c.p, c.h})));
    EXPECT_TRUE(std::isfinite(value("s_ph", {c.p, c.h})));
  }
  const struct {
    double p, s;
  } ps[] = {{22.1146, 4.3}, {22.1146, 4.5}, {22.1146, 4.75}, {22.12, 4.3}, {22.12, 4.5},
            {22.12, 4.75},  {25, 4.3},      {25, 4.5},       {25, 4.75},   {21.5, 4.75}};
  for (const auto& c : ps) {
    SCOPED_TRACE(testing::Message() << "t_ps(" << c.p << ", " << c.s << ")");
    EXPECT_LT(std::fabs(temperatureErrorPS(c.p, c.s)), 0.5);
    EXPECT_TRUE(std::isfinite(value("v_ps", {c.p, c.s})));
    EXPECT_TRUE(std::isfinite(value("h_ps", {c.p, c.s})));
  }
}

bool nearSeam(double t, double p) {
  const double ts = p < 22.11 ? value("tSat", {std::min(p, 22.115)}) : -1000;
  const bool critical = t > 355 && t < 400 && p > 16 && p < 35;
  return critical || std::fabs(t - ts) < 2 || std::fabs(t - 340) < 2 || std::fabs(t - 371.35) < 2 ||
         std::fabs(t - 550) < 2;
}

// Round trips from (t, p): back within what the stopping test of the
// temperature secant allows, away from the critical region and the seams.
TEST(PropertiesPH, RoundTripsFromTemperatureAndPressure) {
  double worstH = 0, worstS = 0;
  for (double t = 1; t <= 799; t += 6.1) {
    for (double p = 0.001; p <= 100; p *= 1.8) {
      if (nearSeam(t, p)) continue;
      SCOPED_TRACE(testing::Message() << t << " C, " << p << " MPa");
      const double eh = value("t_ph", {p, value("h_tp", {t, p})}) - t;
      const double es = value("t_ps", {p, value("s_tp", {t, p})}) - t;
      if (value("s_tp", {t, p}) >= 0) {
        EXPECT_LT(std::fabs(es), 0.5);
        worstS = std::max(worstS, std::fabs(es));
      }
      EXPECT_LT(std::fabs(eh), 0.5);
      worstH = std::max(worstH, std::fabs(eh));
    }
  }
  std::printf("largest round-trip error: t_ph %.4f K, t_ps %.4f K\n", worstH, worstS);
}

// Every state with h or s between the values at 0.01 C and at 800 C gets a
// finite temperature with a bounded number of equation evaluations.
TEST(PropertiesPH, FiniteOverTheWholeRange) {
  std::uint64_t most = 0;
  for (double p = 0.0006112; p <= 100; p *= 1.5) {
    const double hlo = std::max(0.0, props::_H_TP(0.01, p) * 1e-3);
    const double hhi = props::_H_TP(800, p) * 1e-3;
    for (double h = hlo; h <= hhi; h += (hhi - hlo) / 97) {
      SCOPED_TRACE(testing::Message() << p << " MPa, " << h << " kJ/kg");
      const std::uint64_t start = steam::evaluations();
      ASSERT_TRUE(std::isfinite(value("t_ph", {p, h})));
      most = std::max(most, steam::evaluations() - start);
    }
    const double slo = std::max(0.0, props::_S_TP(0.01, p) * 1e-3);
    const double shi = props::_S_TP(800, p) * 1e-3;
    for (double s = slo; s <= shi; s += (shi - slo) / 97) {
      SCOPED_TRACE(testing::Message() << p << " MPa, " << s << " kJ/(kg K)");
      const std::uint64_t start = steam::evaluations();
      ASSERT_TRUE(std::isfinite(value("t_ps", {p, s})));
      most = std::max(most, steam::evaluations() - start);
    }
  }
  std::printf("most equation evaluations in one call: %llu\n",
              static_cast<unsigned long long>(most));
  EXPECT_LT(most, 20000u);
}

}  // namespace
