// The evaluation budget: past its limit every equation answers NaN without
// computing, a tighter budget already open keeps its limit, and the limit
// is restored when the budget ends.
#include "steam/evaluations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/fun4.h"

namespace {

using namespace steam;

// A state inside the domain of each equation, and the equation at it.
double equation(int k) {
  switch (k) {
    case 1:
      return fun1(0.6, 0.1, 3);
    case 2:
      return fun2(0.9, 20.0, 3);
    case 3:
      return fun3(0.99, 1.0, 3);
    default:
      return fun4(1.2, 3.0, 3);
  }
}

TEST(EvaluationBudget, EquationsAnswerNaNPastTheLimit) {
  ASSERT_EQ(evaluationLimit(), kNoEvaluationLimit);
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(testing::Message() << "fun" << k);
    const double free = equation(k);
    ASSERT_TRUE(std::isfinite(free));
    {
      const EvaluationBudget budget(3);
      for (int i = 0; i < 3; ++i) EXPECT_EQ(equation(k), free) << "evaluation " << i + 1;
      const std::uint64_t before = evaluations();
      EXPECT_TRUE(std::isnan(equation(k)));
      EXPECT_TRUE(std::isnan(equation(k)));
      EXPECT_EQ(evaluations(), before + 2);  // refused evaluations still count
    }
    EXPECT_EQ(evaluationLimit(), kNoEvaluationLimit);
    EXPECT_EQ(equation(k), free);
  }
}

TEST(EvaluationBudget, ATighterOpenBudgetKeepsItsLimit) {
  const EvaluationBudget outer(5);
  const std::uint64_t outerLimit = evaluationLimit();
  EXPECT_EQ(outerLimit, evaluations() + 5);
  {
    const EvaluationBudget inner(1000);
    EXPECT_EQ(evaluationLimit(), outerLimit);
  }
  {
    const EvaluationBudget inner(2);
    EXPECT_EQ(evaluationLimit(), evaluations() + 2);
    equation(2);
    equation(2);
    EXPECT_TRUE(std::isnan(equation(2)));
  }
  EXPECT_EQ(evaluationLimit(), outerLimit);
  EXPECT_TRUE(std::isfinite(equation(2)));
}

}  // namespace
