/*
 * Checks the saturation pressure and temperature functions through the worksheet interface:
 * printed reference values, limits and error codes, then agreement with the property functions and
 * with each other. The two are separate fits, so a round trip is held to a tolerance, while
 * worksheet and property function must match exactly.
 */
#include "properties/saturation.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/worksheet.h"

namespace {

using support::call;
using support::sig;
using support::value;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

struct Ref {
  const char* name;
  double x;
  // Must equal the significant digits in printed, since the comparison is of text: 179.88 needs 5.
  int digits;
  const char* printed;
};

// Reference values of the saturation pressure and temperature functions.
TEST(Saturation, ReferenceValues) {
  const Ref table[] = {
      {"pSat", 100.0, 7, "0.1013245"},  {"pSat", 0.01, 5, "0.00061119"},
      {"pSat", 374.12, 7, "22.11548"},  {"tSat", 22.115, 7, "374.1371"},
      {"tSat", 0.0006112, 3, "0.0157"}, {"tSat", 0.101325, 7, "100.0013"},
      {"tSat", 1.0, 5, "179.88"},
  };
  for (const Ref& r : table) {
    EXPECT_EQ(sig(value(r.name, {r.x}), r.digits), r.printed) << r.name << "(" << r.x << ")";
  }
}

struct Bound {
  const char* name;
  double x;
  int code;
};

TEST(Saturation, RangesAreInclusiveAndFailuresLeaveTheRecord) {
  // Both ends are accepted; outside them, and for NaN, pSat reports 1 and tSat 2.
  const Bound table[] = {
      {"pSat", 0.01, 0},       {"pSat", 374.12, 0}, {"pSat", 0.005, 1},
      {"pSat", 375.0, 1},      {"pSat", kNan, 1},   {"pSat", 374.12000001, 1},
      {"tSat", 0.0006112, 0},  {"tSat", 22.115, 0}, {"tSat", 0.00061119, 2},
      {"tSat", 22.1150001, 2}, {"tSat", kNan, 2},   {"tSat", -1.0, 2},
  };
  for (const Bound& b : table) {
    SCOPED_TRACE(testing::Message() << b.name << "(" << b.x << ")");
    const support::Outcome o = call(b.name, {b.x});
    EXPECT_EQ(o.code, b.code);
    if (b.code != 0) {
      EXPECT_TRUE(support::untouched(o.result));
    } else {
      // Success leaves the imaginary part as it was before the call.
      EXPECT_EQ(o.result.imag, support::kUntouchedImag);
    }
  }
}

// pSat at the lowest temperature gives a pressure just below tSat's lower
// limit, and at 374.12 C one just above its upper limit.
TEST(Saturation, PSatResultsAtTheEndsFallOutsideTSat) {
  EXPECT_EQ(call("tSat", {value("pSat", {0.01})}).code, 2);
  EXPECT_EQ(call("tSat", {value("pSat", {374.12})}).code, 2);
}

TEST(Saturation, WorksheetEqualsPropertyFunction) {
  for (double t = 0.01; t <= 374.12; t += 7.3) {
    EXPECT_EQ(value("pSat", {t}), props::_Ps_T(t)) << t;
  }
  // Steps by a factor, as the range spans more than four decades of pressure.
  for (double p = 0.0006112; p <= 22.115; p *= 1.7) {
    EXPECT_EQ(value("tSat", {p}), props::_Ts_P(p)) << p;
  }
}

TEST(Saturation, RoundTripWithinTheFitsAgreement) {
  // Starts at 1 C and ends at 373 C, clear of the end pressures that tSat refuses.
  for (double t = 1.0; t <= 374.0; t += 3.0) {
    EXPECT_NEAR(value("tSat", {value("pSat", {t})}), t, 0.02) << t;
  }
}

}  // namespace
