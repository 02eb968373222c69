#include "properties/tp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "steam/constants.h"
#include "steam/region.h"
#include "support/worksheet.h"

namespace {

using support::call;
using support::sig;
using support::value;

// code is what RegTP returns for the state; v, h and s are text, compared after rounding to six
// significant digits, so trailing zeros are absent (350 C, 18 MPa: "1660.9").
struct Row {
  double t, p;
  int code;
  const char* v;
  const char* h;
  const char* s;
};

// The reference table of the properties from temperature and pressure, six
// significant digits, with the region code of each state.
TEST(PropertiesTP, ReferenceTable) {
  const Row rows[] = {
      {20, 1, 1, "0.00100127", "84.8001", "0.29609"},
      {300, 1, 22, "0.25796", "3051.34", "7.12391"},
      {150, 0.1, 22, "1.93665", "2776.46", "7.61432"},
      {350, 18, 31, "0.00170354", "1660.9", "3.75825"},
      {380, 25, 32, "0.00221765", "1939.46", "4.17299"},
      {450, 30, 23, "0.00673038", "2823.13", "5.44585"},
      {373.5, 22, 21, "0.002464", "1965.53", "4.22382"},
      {500, 10, 22, "0.0327654", "3374.14", "6.59841"},
      {600, 20, 4, "0.0181649", "3536.91", "6.50552"},
      {800, 100, 4, "0.00434488", "3711.2", "6.03597"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.t << " C, " << r.p << " MPa");
    EXPECT_EQ(steam::RegTP(steam::reducedTemperature(r.t), steam::reducedPressure(r.p)), r.code);
    EXPECT_EQ(sig(value("v_tp", {r.t, r.p}), 6), r.v);
    EXPECT_EQ(sig(value("h_tp", {r.t, r.p}), 6), r.h);
    EXPECT_EQ(sig(value("s_tp", {r.t, r.p}), 6), r.s);
  }
}

// Temperature errors give 3 and pressure errors 4. With both out of range, as in (900, 200) or
// (NaN, NaN), the answer must be 3, which fixes the order of the checks. The limits themselves are
// accepted.
TEST(PropertiesTP, RangeChecksTemperatureFirst) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double t, p;
    int code;
  } cases[] = {{800.001, 1, 3}, {1, 100.001, 4},     {900, 200, 3},  {100, 200, 4},
               {nan, nan, 3},   {100, nan, 4},       {0.0099, 1, 3}, {1, 0.00061, 4},
               {800, 100, 0},   {0.01, 0.0006112, 0}};
  for (const char* name : {"h_tp", "v_tp", "s_tp"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << name << "(" << c.t << ", " << c.p << ")");
      const support::Outcome o = call(name, {c.t, c.p});
      EXPECT_EQ(o.code, c.code);
      if (c.code != 0) {
        EXPECT_TRUE(support::untouched(o.result));
      } else {
        EXPECT_TRUE(std::isfinite(o.result.real));
      }
    }
  }
}

TEST(PropertiesTP, WorksheetScalesThePropertyFunction) {
  for (const double t : {20.0, 350.0, 600.0}) {
    // Exact equality holds for the product with 0.001; dividing by 1000 can round to a
    // neighbouring double. Volume has the same unit on both sides and takes no factor.
    EXPECT_EQ(value("h_tp", {t, 20.0}), props::_H_TP(t, 20.0) * 0.001);
    EXPECT_EQ(value("s_tp", {t, 20.0}), props::_S_TP(t, 20.0) * 0.001);
    EXPECT_EQ(value("v_tp", {t, 20.0}), props::_V_TP(t, 20.0));
  }
}

// Gibbs relations on one-phase states of every subregion, by central
// differences: (dh/ds) at constant p is T, and (dh/dp) at constant s is v;
// here in the form dh = T ds + v dp along an isotherm and an isobar.
TEST(PropertiesTP, GibbsRelationsHold) {
  const struct {
    double t, p;
  } states[] = {{50, 10},    {250, 30}, {200, 1},  {345, 20}, {380, 30},
                {373.5, 22}, {450, 30}, {600, 20}, {700, 90}, {500, 0.01}};
  for (const auto& s : states) {
    SCOPED_TRACE(testing::Message() << s.t << " C, " << s.p << " MPa");
    // The pressure step is relative, 1e-6 MPa at 0.01 MPa and 0.009 MPa at 90 MPa, so it stays
    // small beside the pressure in every row.
    const double dt = 0.01, dp = 1e-4 * s.p;
    // Along the isobar: dh = T ds.
    const double dh = props::_H_TP(s.t + dt, s.p) - props::_H_TP(s.t - dt, s.p);
    const double ds = props::_S_TP(s.t + dt, s.p) - props::_S_TP(s.t - dt, s.p);
    EXPECT_NEAR(dh / ds / (s.t + 273.15), 1.0, 1e-5);
    // Along the isotherm: dh = T ds + v dp.
    const double dhp = props::_H_TP(s.t, s.p + dp) - props::_H_TP(s.t, s.p - dp);
    const double dsp = props::_S_TP(s.t, s.p + dp) - props::_S_TP(s.t, s.p - dp);
    const double v = props::_V_TP(s.t, s.p);
    // The central difference spans 2 * dp, and 1e6 turns MPa into Pa so that v dp comes out in
    // J/kg like dh. At 10 MPa dp is 0.001 MPa, a span of 2000 Pa.
    EXPECT_NEAR((dhp - (s.t + 273.15) * dsp) / (v * 2 * dp * 1e6), 1.0, 1e-4);
  }
}

// Every state of the worksheet range has finite values.
TEST(PropertiesTP, FiniteOverTheWholeRange) {
  // ASSERT ends the test at the first state that is not finite, instead of reporting a whole bad
  // area state by state.
  for (double t = 0.01; t <= 800; t += 19.99) {
    for (double p = 0.0006112; p <= 100; p *= 1.9) {
      SCOPED_TRACE(testing::Message() << t << " C, " << p << " MPa");
      ASSERT_TRUE(std::isfinite(value("h_tp", {t, p})));
      ASSERT_TRUE(std::isfinite(value("s_tp", {t, p})));
      ASSERT_TRUE(std::isfinite(value("v_tp", {t, p})));
    }
  }
  // The grid above stops near 63.6 MPa (0.0006112 * 1.9^18), since one more factor passes 100.
  // This one covers the hot corner from 80 to 100 MPa.
  for (double t = 550; t <= 800; t += 5) {
    for (double p = 80; p <= 100; p += 2) {
      SCOPED_TRACE(testing::Message() << t << " C, " << p << " MPa");
      ASSERT_TRUE(std::isfinite(value("h_tp", {t, p})));
    }
  }
}

}  // namespace
