#include "properties/conductivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "properties/saturated.h"
#include "properties/saturation.h"
#include "properties/tp.h"
#include "properties/tv.h"
#include "properties/viscosity.h"
#include "steam/constants.h"
#include "steam/region.h"
#include "steam/volume.h"
#include "support/worksheet.h"

namespace {

using support::sig;
using support::value;

// Reference values of the correlation.
constexpr double Pn = 22.115, Tn = 647.27, Vn = 0.003147, Rhon = 317.763;

using support::printed;

using props::inEngine;

// The critical enhancement from its inputs, in the published order of the
// factors.
double enhancement(double t, double v, double dPdT, double drdP, double mu) {
  const double Ts = (t + 273.15) / Tn, Vs = v / Vn;
  return (3.7711e-08 / mu) * steam::Po(Ts * Vs, 2) * dPdT * dPdT * std::pow(drdP / Vs, 0.4678) *
         std::sqrt(1 / Vs) *
         std::exp(-18.66 * (Ts - 1) * (Ts - 1) - steam::Po(1 / Vs - 1, 4) * 1.0);
}

// The enhancement of the saturated liquid with the published steps: 0.1 K
// at constant volume, then compression by the pressure rise.
double liquidEnhancement(double t) {
  const double P = props::_Ps_T(t), v = props::_Vf_T(t);
  const double dP = props::pressureTV(t + 0.1, v) - P;
  const double dPdT = (dP / Pn) / (0.1 / Tn);
  const double drdP = ((1 / props::_V_TP(t, P + dP) - 1 / v) / Rhon) / (dP / Pn);
  return enhancement(t, v, dPdT, drdP, props::_Visc1(t));
}

// The same for the saturated vapour: 1 K at constant volume, then expansion
// by the pressure rise, or, with `up`, compression on the vapour branch.
double vapourEnhancement(double t, bool up) {
  const double P = props::_Ps_T(t), v = props::_Vg_T(t);
  const double dP = props::pressureTV(t + 1, v) - P;
  const double dPdT = (dP / Pn) / (1 / Tn);
  const double step = up ? dP : -dP;
  const double v1 =
      up ? steam::VgIn(steam::reducedTemperature(t), steam::reducedPressure(P + dP), 22) *
               steam::vk1
         : props::_V_TP(t, P - dP);
  const double drdP = ((1 / v1 - 1 / v) / Rhon) / (step / Pn);
  return enhancement(t, v, dPdT, drdP, props::_Visc2(t));
}

// The same at (t, p) with a temperature step dT and a pressure step of
// `sign` times the pressure rise.
double stateEnhancement(double t, double p, double dT, double sign) {
  const double v = props::_V_TP(t, p);
  const double dP = props::pressureTV(t + dT, v) - props::pressureTV(t, v);
  const double dPdT = (dP / Pn) / (dT / Tn);
  const double step = sign * dP;
  const double rho1 = 1 / (props::_V_TP(t, p + step) / Vn), rho0 = 1 / (props::_V_TP(t, p) / Vn);
  const double drdP = (rho1 - rho0) / (step / Pn);
  return enhancement(t, v, dPdT, drdP, props::_Visc(t, p));
}

// Reference values of the conductivity, six significant digits; the last one
// near the critical point, where the enhancement makes up half of it.
TEST(Conductivity, ReferenceValues) {
  const struct {
    const char* name;
    double t, p;  // p unused by the saturated functions
    const char* lambda;
  } rows[] = {
      {"Lambda1Sat", 100, 0, "0.678804"},  {"Lambda1Sat", 300, 0, "0.547509"},
      {"Lambda2Sat", 100, 0, "0.0250932"}, {"Lambda2Sat", 300, 0, "0.0695982"},
      {"Lambda", 25, 10, "0.611742"},      {"Lambda", 200, 1, "0.0372113"},
      {"Lambda", 500, 10, "0.0756149"},    {"Lambda", 400, 25, "0.168543"},
      {"Lambda1Sat", 373, 0, "0.491529"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.name << "(" << r.t << ", " << r.p << ")");
    const double lambda = r.name[6] == '\0' ? value(r.name, {r.t, r.p}) : value(r.name, {r.t});
    EXPECT_EQ(printed(lambda, 6), r.lambda);
  }
}

// Far from the critical point the enhancement is negligible; near it, it
// makes up half of the conductivity of the saturated liquid.
TEST(Conductivity, CriticalEnhancement) {
  const props::LambdaTerms near = props::_Lambda1Terms(373);
  EXPECT_EQ(printed(near.enhancement, 6), "0.248025");
  EXPECT_EQ(printed(near.background + near.enhancement, 6), "0.491529");
  EXPECT_LT(props::_Lambda1Terms(100).enhancement, 1e-10);
  EXPECT_GT(props::_Lambda1Terms(100).enhancement, 0);
  EXPECT_EQ(sig(props::_Lambda2Terms(100).enhancement, 1), "4e-07");
  // The conductivity is the sum of its terms.
  for (const double t : {0.01, 100.0, 373.0, 374.0}) {
    const props::LambdaTerms l = props::_Lambda1Terms(t), g = props::_Lambda2Terms(t);
    EXPECT_EQ(props::_Lambda1(t), l.background + l.enhancement) << t;
    EXPECT_EQ(props::_Lambda2(t), g.background + g.enhancement) << t;
    EXPECT_EQ(value("Lambda1Sat", {t}), props::_Lambda1(t)) << t;
    EXPECT_EQ(value("Lambda2Sat", {t}), props::_Lambda2(t)) << t;
  }
  const props::LambdaTerms s = props::_LambdaTerms(400, 25);
  EXPECT_EQ(value("Lambda", {400, 25}), s.background + s.enhancement);
}

// Where the published steps stay inside the engine, the enhancement is the
// one they give.
TEST(Conductivity, PublishedStepsInsideTheEngine) {
  for (const double t : {0.01, 2.0, 25.0, 100.0, 300.0, 345.0, 372.0, 373.0, 374.0}) {
    SCOPED_TRACE(testing::Message() << t << " C, saturated liquid");
    const double P = props::_Ps_T(t);
    const double dP = props::pressureTV(t + 0.1, props::_Vf_T(t)) - P;
    ASSERT_GT(dP, 0);
    ASSERT_TRUE(inEngine(t, P + dP));
    EXPECT_DOUBLE_EQ(props::_Lambda1Terms(t).enhancement, liquidEnhancement(t));
  }
  for (const double t : {1.0, 25.0, 100.0, 300.0, 345.0, 372.0, 374.0}) {
    SCOPED_TRACE(testing::Message() << t << " C, saturated vapour");
    const double P = props::_Ps_T(t);
    ASSERT_TRUE(inEngine(t, P - (props::pressureTV(t + 1, props::_Vg_T(t)) - P)));
    EXPECT_DOUBLE_EQ(props::_Lambda2Terms(t).enhancement, vapourEnhancement(t, false));
  }
  const struct {
    double t, p;
  } states[] = {{25, 10},  {200, 1},     {500, 10}, {400, 25},    {0.01, 0.0006112},
                {799, 50}, {799, 0.001}, {700, 99}, {380, 22.12}, {100, 98}};
  for (const auto& s : states) {
    SCOPED_TRACE(testing::Message() << s.t << " C, " << s.p << " MPa");
    EXPECT_DOUBLE_EQ(props::_LambdaTerms(s.t, s.p).enhancement,
                     stateEnhancement(s.t, s.p, 1.0, 1.0));
  }
}

// Near 0.01 C the expanded vapour lies below 611.19 Pa, outside the engine:
// the vapour is compressed instead, on its own branch (at the higher
// pressure the region selection names the liquid). The compressed and the
// expanded vapour give the same slope where both exist.
TEST(Conductivity, VapourStepAtTheTriplePoint) {
  const double t = 0.01;
  const double P = props::_Ps_T(t);
  const double dP = props::pressureTV(t + 1, props::_Vg_T(t)) - P;
  EXPECT_FALSE(inEngine(t, P - dP));
  EXPECT_TRUE(std::isnan(props::_V_TP(t, P - dP)));
  EXPECT_DOUBLE_EQ(props::_Lambda2Terms(t).enhancement, vapourEnhancement(t, true));
  EXPECT_TRUE(std::isfinite(value("Lambda2Sat", {t})));
  for (const double warmer : {1.0, 5.0, 100.0}) {
    EXPECT_NEAR(vapourEnhancement(warmer, true) / vapourEnhancement(warmer, false), 1.0, 5e-3)
        << warmer;
  }
  EXPECT_NEAR(value("Lambda2Sat", {0.01}) / value("Lambda2Sat", {0.11}), 1.0, 1e-3);
}

// At 100 MPa the compressed state lies above the engine and the pressure
// step goes down instead; within 1 K of 800 C the temperature step goes down,
// and at the lowest pressure the pressure step then goes up again.
TEST(Conductivity, StepsAtTheEndsOfTheRange) {
  const struct {
    double t, p, dT, sign;
  } cases[] = {
      {0.01, 100, 1, -1},         {25, 100, 1, -1},     {400, 100, 1, -1},
      {700, 100, 1, -1},          {799.5, 10, -1, 1},   {800, 1, -1, 1},
      {800, 100, -1, 1},          {799.01, 100, -1, 1}, {800, 0.0006112, -1, -1},
      {799.5, 0.0006112, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t << " C, " << c.p << " MPa");
    EXPECT_TRUE(std::isnan(stateEnhancement(c.t, c.p, 1, 1)));
    const double mended = stateEnhancement(c.t, c.p, c.dT, c.sign);
    ASSERT_TRUE(std::isfinite(mended) && mended > 0);
    EXPECT_DOUBLE_EQ(props::_LambdaTerms(c.t, c.p).enhancement, mended);
  }
  // The values on the two sides of each switch agree: at 799 C, where t + 1
  // reaches 800 C, and at the pressure where p + dP reaches 100 MPa.
  for (const double p : {0.0006112, 0.1, 10.0, 100.0}) {
    EXPECT_NEAR(value("Lambda", {799 + 1e-9, p}) / value("Lambda", {799, p}), 1.0, 1e-4) << p;
  }
  for (const double t : {0.01, 25.0, 200.0, 400.0, 700.0, 799.0}) {
    // Bisection for the pressure above which p + dP lies above 100 MPa.
    double lo = 90, hi = 100;
    for (int i = 0; i < 50; ++i) {
      const double p = 0.5 * (lo + hi), v = props::_V_TP(t, p);
      (p + props::pressureTV(t + 1, v) - props::pressureTV(t, v) <= 100 ? lo : hi) = p;
    }
    SCOPED_TRACE(testing::Message() << t << " C, " << lo << " MPa");
    ASSERT_LT(lo, 99.999);
    EXPECT_NEAR(value("Lambda", {t, hi}) / value("Lambda", {t, lo}), 1.0, 1e-4);
  }
}

// The saturated liquid at 374.0 C: its compressed state lies at 22.1117 MPa,
// just below the top of the saturation line that the engine covers.
TEST(Conductivity, SaturatedLiquidAtTheTopOfTheRange) {
  const double P = props::_Ps_T(374.0);
  const double dP = props::pressureTV(374.1, props::_Vf_T(374.0)) - P;
  EXPECT_EQ(printed(P + dP, 6), "22.1117");
  const double l = value("Lambda1Sat", {374.0}), g = value("Lambda2Sat", {374.0});
  ASSERT_TRUE(std::isfinite(l) && std::isfinite(g));
  EXPECT_NEAR(l / value("Lambda1Sat", {373.99}), 1.0, 0.02);
  EXPECT_NEAR(g / value("Lambda2Sat", {373.99}), 1.0, 0.02);
}

// Away from the critical point the liquid just above the saturation pressure
// has the conductivity of the saturated liquid.
TEST(Conductivity, CompressedLiquidMeetsSaturation) {
  for (const double t : {0.5, 50.0, 150.0, 250.0}) {
    const double ps = props::_Ps_T(t);
    EXPECT_NEAR(props::_Lambda(t, ps * (1 + 1e-9)) / props::_Lambda1(t), 1.0, 1e-6) << t;
  }
}

// Steam just above its saturation temperature: the pressure step would
// compress it into the liquid; the conductivity follows the vapour's
// instead of jumping to several times its value.
TEST(Conductivity, SteamBesideTheSaturationLine) {
  EXPECT_LT(value("Lambda", {311.27, 10.0}), 0.08);
  for (const double p : {0.1, 1.0, 10.0, 20.0}) {
    SCOPED_TRACE(testing::Message() << p << " MPa");
    const double ts = value("tSat", {p});
    double previous = value("Lambda", {ts + 2.0, p});
    for (const double dt : {1.0, 0.5, 0.2, 0.1, 0.05}) {
      const double lambda = value("Lambda", {ts + dt, p});
      // Near the critical point the enhancement grows steeply towards the
      // saturation line, but never by a factor: the liquid density gave 3.7.
      EXPECT_GT(lambda, previous * 0.95) << dt;
      EXPECT_LT(lambda, previous * 1.2) << dt;
      previous = lambda;
    }
  }
}

}  // namespace
