#include "properties/heat_capacity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "properties/saturated.h"
#include "properties/saturation.h"
#include "properties/tp.h"
#include "steam/constants.h"
#include "steam/fun1.h"
#include "steam/region.h"
#include "support/worksheet.h"

namespace {

using support::value;

using support::printed;

int region(double t, double p) {
  return steam::RegTP(steam::reducedTemperature(t), steam::reducedPressure(p));
}

// The differences of enthalpy over 0.1 K at constant pressure, J/(kg K).
double forward(double t, double p) { return (props::_H_TP(t + 0.1, p) - props::_H_TP(t, p)) / 0.1; }
double backward(double t, double p) {
  return (props::_H_TP(t, p) - props::_H_TP(t - 0.1, p)) / 0.1;
}

// Reference values of the heat capacity, five significant digits (four near
// the critical point): on both sides of the saturation line at 1 MPa, at
// the top of the range, across 550 C and of the saturated states.
TEST(HeatCapacity, ReferenceValues) {
  const struct {
    const char* name;
    double t, p;  // p unused by the saturated functions
    const char* cp;
    int digits;
  } rows[] = {
      {"Cp", 179.85, 1, "4.4069", 5},   {"Cp", 179.9, 1, "2.6132", 5},
      {"Cp", 800, 1, "2.3517", 5},      {"Cp", 550, 10, "2.4905", 5},
      {"Cp", 550.05, 10, "2.4989", 5},  {"Cp1Sat", 100, 0, "4.2156", 5},
      {"Cp2Sat", 100, 0, "2.0336", 5},  {"Cp1Sat", 374.0, 0, "512.9", 4},
      {"Cp2Sat", 374.0, 0, "816.2", 4},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.name << "(" << r.t << ", " << r.p << ")");
    const double cp = r.name[2] == '\0' ? value(r.name, {r.t, r.p}) : value(r.name, {r.t});
    EXPECT_EQ(printed(cp, r.digits), r.cp);
  }
}

// The difference goes forward unless the warmer state lies in another
// subregion (or outside the range at 800 C); then it goes backward.
TEST(HeatCapacity, SideOfTheDifference) {
  const struct {
    double t, p;
    bool forwards;
  } cases[] = {
      {179.85, 1, false},  // liquid within 0.1 K of the saturation line
      {179.9, 1, true},    // vapour
      {800, 1, false},     // 800.1 C is outside the engine
      {799.95, 50, false}, {799.8, 50, true},   {550, 10, false},  // the step crosses 550 C
      {550.05, 10, true},  {339.95, 20, false},                    // the step crosses 340 C
      {339.85, 20, true},  {20, 1, true},       {350, 18, true},
      {373.5, 22, true},   {450, 30, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t << " C, " << c.p << " MPa");
    EXPECT_EQ(region(c.t + 0.1, c.p) == region(c.t, c.p), c.forwards);
    const double expected = c.forwards ? forward(c.t, c.p) : backward(c.t, c.p);
    EXPECT_EQ(props::_Cp_T(c.t, c.p), expected);
    EXPECT_EQ(value("Cp", {c.t, c.p}), expected * 0.001);
  }
}

// Saturated liquid: backward at the saturation pressure from the saturated
// enthalpy; saturated vapour: forward to the saturated enthalpy.
TEST(HeatCapacity, SaturatedDifferencesFromTheSaturatedEnthalpies) {
  for (const double t : {0.11, 0.5, 25.0, 100.0, 250.0, 339.9, 345.0, 371.0, 372.0, 374.0}) {
    SCOPED_TRACE(testing::Message() << t << " C");
    const double ps = props::_Ps_T(t);
    const double cpf = (props::_Hf_T(t) - props::_H_TP(t - 0.1, ps)) / 0.1;
    const double cpg = (props::_H_TP(t + 0.1, ps) - props::_Hg_T(t)) / 0.1;
    EXPECT_EQ(props::_Cpf_T(t), cpf);
    EXPECT_EQ(props::_Cpg_T(t), cpg);
    EXPECT_EQ(value("Cp1Sat", {t}), cpf * 0.001);
    EXPECT_EQ(value("Cp2Sat", {t}), cpg * 0.001);
  }
}

// Below 0.11 C the liquid 0.1 K colder lies below the triple point, where
// the engine has no state. The step then goes 0.1 K warmer on the liquid's
// own equation, and the value joins the backward differences above 0.11 C.
TEST(HeatCapacity, SaturatedLiquidAtTheTriplePoint) {
  for (const double t : {0.01, 0.05, 0.1, 0.109}) {
    SCOPED_TRACE(testing::Message() << t << " C");
    const double ps = props::_Ps_T(t);
    EXPECT_TRUE(std::isnan(props::_H_TP(t - 0.1, ps)));
    const double warmer =
        steam::fun1(steam::reducedTemperature(t + 0.1), steam::reducedPressure(ps), 3) *
        steam::pvk1;
    EXPECT_EQ(props::_Cpf_T(t), (warmer - props::_Hf_T(t)) / 0.1);
    // A forward step is the backward step of the state 0.1 K warmer.
    EXPECT_NEAR(props::_Cpf_T(t) / props::_Cpf_T(t + 0.1), 1.0, 2e-8);
  }
  EXPECT_EQ(printed(value("Cp1Sat", {0.01}), 5), "4.2172");
  EXPECT_NEAR(value("Cp1Sat", {0.01}) / value("Cp1Sat", {0.11}), 1.0, 1e-4);
  // Compressed liquid at 0.01 C and the lowest pressure: the forward step is
  // vapour, the backward one outside the engine.
  ASSERT_EQ(region(0.01, 0.0006112), 1);
  ASSERT_EQ(region(0.11, 0.0006112), 22);
  EXPECT_NEAR(value("Cp", {0.01, 0.0006112}) / value("Cp1Sat", {0.01}), 1.0, 1e-6);
  EXPECT_NEAR(value("Cp", {0.05, 0.000615}) / value("Cp", {0.05, 0.01}), 1.0, 1e-4);
}

// Just off the saturation line the one-phase heat capacity meets the
// saturated one of its side.
TEST(HeatCapacity, OnePhaseMeetsSaturation) {
  for (const double t : {1.0, 50.0, 150.0, 250.0, 330.0}) {
    SCOPED_TRACE(testing::Message() << t << " C");
    const double ps = props::_Ps_T(t);
    EXPECT_NEAR(value("Cp", {t, ps * (1 + 1e-9)}) / value("Cp1Sat", {t}), 1.0, 1e-6);
    EXPECT_NEAR(value("Cp", {t, ps * (1 - 1e-9)}) / value("Cp2Sat", {t}), 1.0, 1e-3);
  }
}

// Away from the borders the 0.1 K difference agrees with a central difference
// of the enthalpy over 1 K.
TEST(HeatCapacity, AgreesWithTheSlopeOfTheEnthalpy) {
  const struct {
    double t, p;
  } states[] = {{20, 1},   {150, 50}, {300, 1},  {350, 18},
                {400, 40}, {450, 30}, {600, 20}, {750, 100}};
  for (const auto& s : states) {
    SCOPED_TRACE(testing::Message() << s.t << " C, " << s.p << " MPa");
    const double slope = (props::_H_TP(s.t + 0.5, s.p) - props::_H_TP(s.t - 0.5, s.p)) / 1.0;
    EXPECT_NEAR(props::_Cp_T(s.t, s.p) / slope, 1.0, 2e-3);
  }
}

// A backward step across the border of two equations (340 C, 371.35 C)
// takes the colder state on the state's own equation: the heat capacity
// stays close to its neighbours instead of jumping by 15 %.
TEST(HeatCapacity, BackwardStepAcrossAnEquationBorder) {
  for (const double t : {340.01, 340.05, 340.09, 371.36, 371.4, 371.44}) {
    SCOPED_TRACE(t);
    const double cp = value("Cp1Sat", {t});
    const double below = value("Cp1Sat", {t - 0.2});
    const double above = value("Cp1Sat", {t + 0.2});
    EXPECT_GT(cp, 0.97 * std::min(below, above));
    EXPECT_LT(cp, 1.03 * std::max(below, above));
  }
  // Compressed liquid just above 340 C and within 0.1 K of saturation.
  const double cp = value("Cp", {340.05, 14.62});
  EXPECT_NEAR(cp / value("Cp", {339.95, 14.62}), 1.0, 0.02);
}

}  // namespace
