// What the heat capacity, the viscosity and the conductivity share: the
// worksheet functions of the saturated liquid and vapour (Cp1Sat, Cp2Sat,
// ...) test t from 0.01 to 374.0 C (code 1), the one-phase one (Cp, ...)
// t from 0.01 to 800 C (code 3), then p from 0.0006112 to 100 MPa (code 4);
// over these ranges each value is finite and positive.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "support/sweep.h"
#include "support/worksheet.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A property by the stem of its functions' names: "Cp" for Cp1Sat, Cp2Sat
// and Cp.
class HeatCapacityAndTransport : public testing::TestWithParam<const char*> {
 protected:
  std::string liquid() const { return std::string(GetParam()) + "1Sat"; }
  std::string vapour() const { return std::string(GetParam()) + "2Sat"; }
  std::string onePhase() const { return GetParam(); }
};

std::string callText(const std::string& name, const std::vector<double>& x) {
  std::ostringstream s;
  s << name << "(";
  for (std::size_t k = 0; k < x.size(); ++k) s << (k ? ", " : "") << x[k];
  return s.str() + ")";
}

support::Outcome callWith(const std::string& name, const std::vector<double>& x) {
  return x.size() == 1 ? support::call(name, {x[0]}) : support::call(name, {x[0], x[1]});
}

struct RangeCase {
  std::vector<double> x;
  int code;  // 0: accepted
};

// The saturated liquid's and vapour's: both ends are accepted, 374.0 C
// itself but nothing above it, although the host's message of code 1 names
// 374.12.
const RangeCase kSaturatedCases[] = {
    {{374.05}, 1}, {{374.0000001}, 1}, {{374.1}, 1}, {{374.12}, 1},
    {{0.0099}, 1}, {{kNaN}, 1},        {{374.0}, 0}, {{0.01}, 0},
};

// The one-phase function's: the temperature is tested first.
const RangeCase kOnePhaseCases[] = {
    {{800.001, 1}, 3},     {{0.0099, 1}, 3},       {{kNaN, 1}, 3},      {{kNaN, kNaN}, 3},
    {{900, 200}, 3},       {{100, 200}, 4},        {{100, 100.001}, 4}, {{100, 0.0006111}, 4},
    {{100, kNaN}, 4},      {{0.01, 0.0006112}, 0}, {{800, 100}, 0},     {{0.01, 100}, 0},
    {{800, 0.0006112}, 0},
};

// A refused call leaves the result record as it was; an accepted one
// stores a finite positive value.
void expectRange(const std::string& name, const RangeCase& c) {
  SCOPED_TRACE(callText(name, c.x));
  const support::Outcome o = callWith(name, c.x);
  EXPECT_EQ(o.code, c.code);
  if (c.code != 0) {
    EXPECT_TRUE(support::untouched(o.result));
  } else {
    EXPECT_TRUE(std::isfinite(o.result.real) && o.result.real > 0) << o.result.real;
  }
}

TEST_P(HeatCapacityAndTransport, RangeChecks) {
  for (const RangeCase& c : kSaturatedCases) {
    expectRange(liquid(), c);
    expectRange(vapour(), c);
  }
  for (const RangeCase& c : kOnePhaseCases) expectRange(onePhase(), c);
}

TEST_P(HeatCapacityAndTransport, FiniteAndPositiveOverTheRange) {
  for (const double t : support::sweepTemperatures(374.0, 0.37)) {
    SCOPED_TRACE(testing::Message() << t << " C");
    const double l = support::value(liquid(), {t}), g = support::value(vapour(), {t});
    ASSERT_TRUE(std::isfinite(l) && l > 0) << liquid() << " " << l;
    ASSERT_TRUE(std::isfinite(g) && g > 0) << vapour() << " " << g;
  }
  for (const double t : support::sweepTemperatures(800.0, 3.7)) {
    for (const double p : support::sweepPressures(t)) {
      SCOPED_TRACE(testing::Message() << t << " C, " << p << " MPa");
      const double x = support::value(onePhase(), {t, p});
      ASSERT_TRUE(std::isfinite(x) && x > 0) << x;
    }
  }
  // Near the critical point, where the engine's isotherms are flat.
  for (double t = 373.3; t <= 375.2; t += 0.1) {
    for (double p = 22.0; p <= 22.5; p += 0.01) {
      SCOPED_TRACE(testing::Message() << t << " C, " << p << " MPa");
      const double x = support::value(onePhase(), {t, p});
      ASSERT_TRUE(std::isfinite(x) && x > 0) << x;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, HeatCapacityAndTransport, testing::Values("Cp", "Visc", "Lambda"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
