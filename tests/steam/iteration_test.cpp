#include "steam/iteration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace steam;

// x^3 - 2: one root, 2^(1/3), rising through it.
double cubic(double x) { return x * x * x - 2.0; }
const double kCubeRoot = std::cbrt(2.0);

// A residual that counts its evaluations.
struct Counted {
  int* calls;
  double operator()(double x) const {
    ++*calls;
    return cubic(x);
  }
};

TEST(Secant, ConvergesAndReportsTheLastStep) {
  for (const Stop stop : {Stop::kRelative, Stop::kAbsolute}) {
    SCOPED_TRACE(stop == Stop::kRelative ? "relative" : "absolute");
    const Secant s = secant(cubic, 1.0, cubic(1.0), 1.5, cubic(1.5), 1e-12, stop, 100);
    EXPECT_EQ(s.ending, Ending::kConverged);
    EXPECT_NEAR(s.x, kCubeRoot, 1e-14);
    EXPECT_EQ(s.F, cubic(s.x));
    // The slope of the last step, over a step of a few roundings of x.
    EXPECT_NEAR(s.slope, 3.0 * kCubeRoot * kCubeRoot, 0.1);
  }
}

// The stopping test compares the step with the tolerance, relative to the
// previous iterate or not. On a triple root the secant converges linearly,
// so the tolerance decides how close it comes: near x = 1000 a relative
// tolerance of 1e-6 is met by steps below 1e-3, an absolute one only by
// steps below 1e-6.
TEST(Secant, StepIsMeasuredAsAsked) {
  auto f = [](double x) { return (x - 1000.0) * (x - 1000.0) * (x - 1000.0); };
  const Secant relative = secant(f, 990.0, f(990.0), 1011.0, f(1011.0), 1e-6, Stop::kRelative, 500);
  const Secant absolute = secant(f, 990.0, f(990.0), 1011.0, f(1011.0), 1e-6, Stop::kAbsolute, 500);
  ASSERT_EQ(relative.ending, Ending::kConverged);
  ASSERT_EQ(absolute.ending, Ending::kConverged);
  EXPECT_GT(std::fabs(relative.x - 1000.0), 1e-4);
  EXPECT_LT(std::fabs(relative.x - 1000.0), 1e-2);
  EXPECT_LT(std::fabs(absolute.x - 1000.0), 1e-5);
}

// At least one step is taken, also from two points on the root, and a step
// that is not a number ends the iteration (on a NaN iterate).
TEST(Secant, TakesOneStepAtLeastAndStopsOnNaN) {
  int calls = 0;
  const Secant s =
      secant(Counted{&calls}, 1.0, cubic(1.0), 2.0, cubic(2.0), 1e300, Stop::kAbsolute, 100);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(s.ending, Ending::kConverged);
  EXPECT_EQ(s.x, secantStep(1.0, cubic(1.0), 2.0, cubic(2.0)));

  calls = 0;
  auto nan = [&calls](double) {
    ++calls;
    return kNaN;
  };
  const Secant n = secant(nan, 1.0, -1.0, 2.0, 1.0, 1e-12, Stop::kRelative, 100);
  EXPECT_EQ(calls, 2);  // the first step is a number, the second is not
  EXPECT_EQ(n.ending, Ending::kConverged);
  EXPECT_TRUE(std::isnan(n.x));
}

TEST(Secant, CappedEndsOnNaN) {
  int calls = 0;
  const Secant s =
      secant(Counted{&calls}, 1.0, cubic(1.0), 1.5, cubic(1.5), 0.0, Stop::kAbsolute, 3);
  EXPECT_EQ(s.ending, Ending::kCapped);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(std::isnan(s.x) && std::isnan(s.F) && std::isnan(s.slope));
}

TEST(Bisect, NarrowsTheBracketToTheTolerance) {
  for (const Stop stop : {Stop::kRelative, Stop::kAbsolute}) {
    SCOPED_TRACE(stop == Stop::kRelative ? "relative" : "absolute");
    double x1 = 1.0, F1 = cubic(x1), x2 = 2.0, F2 = cubic(x2);
    EXPECT_EQ(bisect(cubic, x1, F1, x2, F2, 1e-10, stop, 100), Ending::kConverged);
    EXPECT_LE(x1, kCubeRoot);
    EXPECT_GE(x2, kCubeRoot);
    EXPECT_LE(x2 - x1, 1e-10 * (stop == Stop::kRelative ? x1 : 1.0));
    EXPECT_GT(x2 - x1, 0.5e-10);  // no halving more than needed
    EXPECT_EQ(F1, cubic(x1));
    EXPECT_EQ(F2, cubic(x2));
  }
}

// A halving is taken even where the bracket is already narrow enough; the
// cap ends the halvings with kCapped.
TEST(Bisect, OneHalvingAtLeastAndCapped) {
  int calls = 0;
  double x1 = 1.0, F1 = cubic(x1), x2 = 2.0, F2 = cubic(x2);
  EXPECT_EQ(bisect(Counted{&calls}, x1, F1, x2, F2, 10.0, Stop::kAbsolute, 100),
            Ending::kConverged);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(x1, 1.0);
  EXPECT_EQ(x2, 1.5);

  calls = 0;
  x1 = 1.0, F1 = cubic(x1), x2 = 2.0, F2 = cubic(x2);
  EXPECT_EQ(bisect(Counted{&calls}, x1, F1, x2, F2, 1e-12, Stop::kAbsolute, 5), Ending::kCapped);
  EXPECT_EQ(calls, 5);
  EXPECT_EQ(x2 - x1, 1.0 / 32);
}

// A residual that is not a number moves the colder end (kSameSign) or the
// warmer one (kSignChange); a zero product is no sign change.
TEST(Bisect, NaNAndZeroProducts) {
  auto nanAbove = [](double x) { return x > 2.0 ? kNaN : cubic(x); };
  double x1 = 1.0, F1 = cubic(x1), x2 = 4.0, F2 = cubic(x2);
  bisect(nanAbove, x1, F1, x2, F2, 2.0, Stop::kAbsolute, 100, NanProduct::kSignChange);
  EXPECT_EQ(x1, 1.0);
  EXPECT_EQ(x2, 2.5);
  EXPECT_TRUE(std::isnan(F2));
  x1 = 1.0, F1 = cubic(x1), x2 = 4.0, F2 = cubic(x2);
  bisect(nanAbove, x1, F1, x2, F2, 2.0, Stop::kAbsolute, 100, NanProduct::kSameSign);
  EXPECT_EQ(x1, 2.5);
  EXPECT_EQ(x2, 4.0);
  EXPECT_TRUE(std::isnan(F1));

  auto zeroAt = [](double x) { return x - 1.5; };
  x1 = 1.0, F1 = -0.5, x2 = 2.0, F2 = 0.5;
  bisect(zeroAt, x1, F1, x2, F2, 0.6, Stop::kAbsolute, 100);
  EXPECT_EQ(x1, 1.5);
  EXPECT_EQ(F1, 0.0);
}

TEST(BisectToWidth, MidpointOfTheLastBracketOrAnExactZero) {
  const Root r = bisectToWidth(cubic, 1.0, cubic(1.0), 2.0, 1e-13, 200);
  EXPECT_EQ(r.ending, Ending::kConverged);
  EXPECT_NEAR(r.x, kCubeRoot, 1e-13);

  // An exact zero at a midpoint ends there.
  int calls = 0;
  auto f = [&calls](double x) {
    ++calls;
    return x - 1.75;
  };
  const Root z = bisectToWidth(f, 1.0, -0.75, 2.0, 1e-13, 200);
  EXPECT_EQ(z.x, 1.75);
  EXPECT_EQ(calls, 2);

  // No halving where the bracket is already narrow; kCapped after the cap.
  calls = 0;
  EXPECT_EQ(bisectToWidth(Counted{&calls}, 1.0, cubic(1.0), 2.0, 1.0, 200).x, 1.5);
  EXPECT_EQ(calls, 0);
  const Root capped = bisectToWidth(Counted{&calls}, 1.0, cubic(1.0), 2.0, 1e-13, 3);
  EXPECT_EQ(capped.ending, Ending::kCapped);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(capped.x, 1.25 + 0.0625);  // [1.25, 1.375]

  // A NaN residual counts as a sign change: the warmer end moves.
  const Root n = bisectToWidth([](double x) { return x > 1.2 ? kNaN : cubic(x); }, 1.0, cubic(1.0),
                               2.0, 1e-13, 200);
  EXPECT_NEAR(n.x, 1.2, 1e-12);
}

TEST(BisectPredicate, KeepsFalseBelowAndTrueAbove) {
  const Interval i = bisectPredicate([](double x) { return x >= 0.3; }, 0.0, 1.0, 1e-15, 100);
  EXPECT_EQ(i.ending, Ending::kConverged);
  EXPECT_LT(i.lo, 0.3);
  EXPECT_GE(i.hi, 0.3);
  EXPECT_LE(i.hi - i.lo, 1e-15);
  const Interval capped = bisectPredicate([](double x) { return x >= 0.3; }, 0.0, 1.0, 1e-15, 2);
  EXPECT_EQ(capped.ending, Ending::kCapped);
  EXPECT_EQ(capped.lo, 0.25);
  EXPECT_EQ(capped.hi, 0.5);
  // An empty interval needs no halving.
  const Interval none = bisectPredicate([](double) { return true; }, 0.5, 0.5, 1e-15, 100);
  EXPECT_EQ(none.lo, 0.5);
  EXPECT_EQ(none.hi, 0.5);
}

TEST(BracketedRoot, ConvergedLostAndCapped) {
  const Root r = bracketedRoot(cubic, 0.0, cubic(0.0), 4.0, cubic(4.0), 1e-14);
  EXPECT_EQ(r.ending, Ending::kConverged);
  EXPECT_NEAR(r.x, kCubeRoot, 1e-13);

  const Root lost = bracketedRoot(cubic, 2.0, cubic(2.0), 4.0, cubic(4.0), 1e-14);
  EXPECT_EQ(lost.ending, Ending::kBracketLost);
  EXPECT_TRUE(std::isnan(lost.x));
  EXPECT_EQ(bracketedRoot(cubic, 0.0, kNaN, 4.0, 1.0, 1e-14).ending, Ending::kBracketLost);

  // A zero residual at an end is the root.
  EXPECT_EQ(bracketedRoot(cubic, 0.0, 0.0, 4.0, 1.0, 1e-14).x, 0.0);
  EXPECT_EQ(bracketedRoot(cubic, 0.0, -1.0, 4.0, 0.0, 1e-14).x, 4.0);

  // A tolerance that no bracket meets, on a residual without a zero: the cap.
  auto step = [](double x) { return x > 1.0 ? 1.0 : -1.0; };
  const Root capped = bracketedRoot(step, 0.0, -1.0, 4.0, 1.0, -1.0);
  EXPECT_EQ(capped.ending, Ending::kCapped);
  EXPECT_TRUE(std::isnan(capped.x));
}

}  // namespace
