// Every worksheet call runs under the evaluation budget, which ends with the
// call: an iteration that does not converge gets NaN from the equations, the
// call still returns 0 with a value, and the next call is unaffected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host/contract.h"
#include "host/worksheet.h"
#include "steam/evaluations.h"
#include "support/worksheet.h"

namespace {

// Evaluations that the call may still make, as seen from inside it.
double remaining(double) {
  return static_cast<double>(steam::evaluationLimit() - steam::evaluations());
}
constexpr host::Worksheet<1> kRemaining{remaining, {host::kUntested}, {1.0}, 1.0, nullptr};

TEST(WorksheetBudget, EachCallHasTheBudgetAndNoLimitRemainsAfterIt) {
  const COMPLEXSCALAR a{1.0, 0.0};
  COMPLEXSCALAR r{0.0, 0.0};
  ASSERT_EQ(steam::evaluationLimit(), steam::kNoEvaluationLimit);
  EXPECT_EQ(host::evaluate(kRemaining, &r, &a), 0);
  EXPECT_EQ(r.real, static_cast<double>(steam::kEvaluationBudget));
  EXPECT_EQ(steam::evaluationLimit(), steam::kNoEvaluationLimit);
  support::value("t_ps", {25.0, 4.5});
  EXPECT_EQ(steam::evaluationLimit(), steam::kNoEvaluationLimit);
}

// The saturation line, the gas and the cross-flow functions evaluate no
// equation of state (the sweep checks it on every call) and run without a
// budget: the caller's limit stays as it is during the call.
static_assert(!host::kWorksheet<host::indexOf("ViscGas")>.budgeted);
static_assert(!host::kWorksheet<host::indexOf("CpAir")>.budgeted);
static_assert(!host::kWorksheet<host::indexOf("FiCross")>.budgeted);
static_assert(!host::kWorksheet<host::indexOf("pSat")>.budgeted);
static_assert(host::kWorksheet<host::indexOf("h1Sat")>.budgeted);
static_assert(host::kWorksheet<host::indexOf("h_tp")>.budgeted);

TEST(WorksheetBudget, AFunctionWithoutBudgetLeavesTheCallersLimit) {
  constexpr host::Worksheet<1> kUnbudgeted{remaining, {host::kUntested}, {1.0},
                                           1.0,       nullptr,           false};
  const COMPLEXSCALAR a{1.0, 0.0};
  COMPLEXSCALAR r{0.0, 0.0};
  EXPECT_EQ(host::evaluate(kUnbudgeted, &r, &a), 0);
  EXPECT_EQ(r.real, static_cast<double>(steam::kNoEvaluationLimit - steam::evaluations()));
  {
    const steam::EvaluationBudget outer(7);
    EXPECT_EQ(host::evaluate(kUnbudgeted, &r, &a), 0);
    EXPECT_EQ(r.real, 7.0);
  }
  EXPECT_EQ(steam::evaluationLimit(), steam::kNoEvaluationLimit);
}

// A call whose iterations are cut off by the budget (here a tighter one that
// the caller opened) ends at once with NaN and leaves no trace; a budget that
// covers the call changes nothing.
TEST(WorksheetBudget, ACutOffCallEndsWithNaNAndLeavesNoTrace) {
  struct Case {
    const char* name;
    double a, b;
  } cases[] = {{"t_ps", 25.0, 4.5},
               {"t_ph", 22.1146, 2200.0},
               {"v_tp", 600.0, 100.0},
               {"h_tv", 372.0, 0.004},
               {"v1Sat", 373.9, 0.0}};
  std::uint64_t most = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool one = std::strstr(c.name, "Sat") != nullptr;
    auto call = [&] {
      return one ? support::value(c.name, {c.a}) : support::value(c.name, {c.a, c.b});
    };
    const std::uint64_t start = steam::evaluations();
    const double fresh = call();
    const std::uint64_t needed = steam::evaluations() - start;
    ASSERT_TRUE(std::isfinite(fresh));
    ASSERT_GT(needed, 4u);
    for (const std::uint64_t budget :
         {std::uint64_t{0}, std::uint64_t{1}, needed / 2, needed - 1, needed, needed + 1}) {
      SCOPED_TRACE(testing::Message() << "budget " << budget << " of " << needed);
      const std::uint64_t before = steam::evaluations();
      double cut;
      {
        const steam::EvaluationBudget tight(budget);
        cut = call();
      }
      const std::uint64_t used = steam::evaluations() - before;
      if (budget < needed) {
        EXPECT_TRUE(std::isnan(cut)) << cut;
        // The evaluations refused after the limit end every loop quickly.
        EXPECT_LT(used, budget + 10000);
        most = std::max(most, used - budget);
      } else {
        EXPECT_EQ(std::memcmp(&cut, &fresh, sizeof fresh), 0) << cut;
        EXPECT_EQ(used, needed);
      }
      const double again = call();
      EXPECT_EQ(std::memcmp(&again, &fresh, sizeof fresh), 0) << again;
    }
  }
  std::printf("most evaluations refused after the limit: %llu\n",
              static_cast<unsigned long long>(most));
}

}  // namespace
