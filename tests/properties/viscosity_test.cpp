#include "properties/viscosity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "properties/saturation.h"
#include "support/worksheet.h"

namespace {

using support::sig;
using support::value;

using support::printed;

// Reference values of the viscosity, six significant digits.
TEST(Viscosity, ReferenceValues) {
  const struct {
    const char* name;
    double t, p;  // p unused by the saturated functions
    const char* mu;
  } rows[] = {
      {"Visc1Sat", 20, 0, "0.00100294"},     {"Visc1Sat", 100, 0, "0.000282205"},
      {"Visc2Sat", 100, 0, "1.22755e-05"},   {"Visc1Sat", 300, 0, "8.58233e-05"},
      {"Visc2Sat", 300, 0, "1.97355e-05"},   {"Visc", 20, 0.101325, "0.00100290"},
      {"Visc", 500, 10, "2.88958e-05"},      {"Visc1Sat", 374.0, 0, "4.18678e-05"},
      {"Visc2Sat", 374.0, 0, "3.59632e-05"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.name << "(" << r.t << ", " << r.p << ")");
    // "Visc" ends at index 4, where the longer names have a digit, so this character tells the
    // two-argument function from the one-argument ones.
    const double mu = r.name[4] == '\0' ? value(r.name, {r.t, r.p}) : value(r.name, {r.t});
    EXPECT_EQ(printed(mu, 6), r.mu);
  }
}

// The worksheet functions store the property functions' values unscaled.
TEST(Viscosity, WorksheetStoresThePropertyFunction) {
  for (const double t : {0.01, 150.0, 345.0, 372.0, 374.0}) {
    EXPECT_EQ(value("Visc1Sat", {t}), props::_Visc1(t)) << t;
    EXPECT_EQ(value("Visc2Sat", {t}), props::_Visc2(t)) << t;
    EXPECT_EQ(value("Visc", {t, 30.0}), props::_Visc(t, 30.0)) << t;
  }
}

// The one-phase viscosity meets the saturated one of its side: at 100 C and
// 0.101325 MPa, just above the saturation pressure, to nine digits; on both
// sides of the saturation pressure to the precision of the saturated volumes.
TEST(Viscosity, OnePhaseMeetsSaturation) {
  // 0.101325 MPa lies slightly above the saturation pressure at 100 C, so Visc is on the liquid
  // side and is compared with Visc1Sat.
  EXPECT_EQ(sig(value("Visc", {100, 0.101325}), 9), sig(value("Visc1Sat", {100}), 9));
  for (const double t : {0.5, 50.0, 200.0, 330.0, 345.0, 365.0}) {
    SCOPED_TRACE(testing::Message() << t << " C");
    const double ps = props::_Ps_T(t);
    // A relative shift of 1e-9 picks the phase: above the saturation pressure the state is liquid,
    // below it steam. Steam is allowed ten times the deviation.
    EXPECT_NEAR(props::_Visc(t, ps * (1 + 1e-9)) / props::_Visc1(t), 1.0, 1e-6);
    EXPECT_NEAR(props::_Visc(t, ps * (1 - 1e-9)) / props::_Visc2(t), 1.0, 1e-5);
  }
}

// Liquid viscosity falls with temperature, steam viscosity rises with it at
// low density; both rise with pressure in the liquid.
TEST(Viscosity, Trends) {
  // Infinity lets the first value pass the falling check; the rising check below starts from 0 for
  // the same reason.
  double previous = INFINITY;
  for (double t = 0.01; t <= 374.0; t += 11.0) {
    const double mu = props::_Visc1(t);
    EXPECT_LT(mu, previous) << t;
    previous = mu;
  }
  previous = 0;
  for (double t = 100; t <= 800; t += 25) {
    // 0.01 MPa is below the saturation pressure from 100 C up (0.1013 MPa there), so the whole
    // loop stays in steam.
    const double mu = props::_Visc(t, 0.01);
    EXPECT_GT(mu, previous) << t;
    previous = mu;
  }
  // Both pressures exceed the saturation pressure at 100 C, so this compares liquid with liquid.
  EXPECT_GT(props::_Visc(100, 50), props::_Visc(100, 1));
}

}  // namespace
