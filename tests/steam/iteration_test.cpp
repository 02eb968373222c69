#include "steam/iteration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "steam/iteration_newton.h"
#include "steam/iteration_search.h"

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

// The options of falsePosition: the width tested before the first step, a
// residual that is not a number narrowing towards a, the end taken on a
// tie, and the better end at the cap.
TEST(FalsePosition, OptionsOfTheIllinoisSteps) {
  int calls = 0;
  FalsePosition first{1e-3};
  first.widthFirst = true;
  const Root narrow = falsePosition(Counted{&calls}, 1.0, -1.0, 1.0005, 1.0, first);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(narrow.ending, Ending::kConverged);
  EXPECT_EQ(narrow.x, 1.0005);  // a tie goes to b
  first.tieToA = true;
  EXPECT_EQ(falsePosition(Counted{&calls}, 1.0, -1.0, 1.0005, 1.0, first).x, 1.0);
  EXPECT_EQ(calls, 0);
  // Without the test before the first step, one step at least.
  EXPECT_EQ(falsePosition(Counted{&calls}, 1.0, -1.0, 1.0005, 1.0, FalsePosition{1e-3}).ending,
            Ending::kConverged);
  EXPECT_EQ(calls, 1);

  // No value above 1.5: with nanNarrowsB those points narrow towards a, and
  // an upper end without a value is a bracket; otherwise that end is lost.
  auto nanAbove = [](double x) { return x > 1.5 ? kNaN : cubic(x); };
  FalsePosition nan{1e-15};
  nan.nanNarrowsB = true;
  const Root r = falsePosition(nanAbove, 0.0, cubic(0.0), 4.0, kNaN, nan);
  EXPECT_EQ(r.ending, Ending::kConverged);
  EXPECT_NEAR(r.x, kCubeRoot, 1e-14);
  EXPECT_EQ(falsePosition(nanAbove, 0.0, cubic(0.0), 4.0, kNaN, FalsePosition{1e-15}).ending,
            Ending::kBracketLost);

  // At the cap the better end of the last bracket, not NaN.
  FalsePosition capped{0.0};
  capped.cap = 3;
  const Root c = falsePosition(cubic, 0.0, cubic(0.0), 4.0, cubic(4.0), capped);
  EXPECT_EQ(c.ending, Ending::kCapped);
  EXPECT_TRUE(c.x == c.a || c.x == c.b);
  EXPECT_LE(c.a, kCubeRoot);
  EXPECT_GE(c.b, kCubeRoot);
}

// 2 - x^3: positive below its root, negative above.
double falling(double x) { return 2.0 - x * x * x; }
NewtonPoint fallingPoint(double x) { return {falling(x), -3.0 * x * x}; }
bool never(double, double, double) { return false; }

TEST(BracketedNewton, ConvergesNarrowsAndBisects) {
  const BracketedNewton r = bracketedNewton(fallingPoint, never, 1.0, 0.0, 4.0, 4e-16, 1e-15, 100);
  EXPECT_EQ(r.ending, Ending::kConverged);
  EXPECT_NEAR(r.x, kCubeRoot, 1e-15);
  EXPECT_LT(r.points, 10);
  EXPECT_LE(r.lo, kCubeRoot);
  EXPECT_GE(r.hi, kCubeRoot);

  // Points beyond 1.5 have no value: they narrow from above without a
  // residual, and the next point is the bracket's midpoint. A start there
  // leaves fhi NaN until a residual narrows the top.
  int beyond = 0;
  auto limited = [&beyond](double x) {
    if (x > 1.5) return ++beyond, NewtonPoint{kNaN, kNaN, true};
    return fallingPoint(x);
  };
  const BracketedNewton b = bracketedNewton(limited, never, 3.0, 0.0, 4.0, 4e-16, 1e-15, 100);
  EXPECT_EQ(b.ending, Ending::kConverged);
  EXPECT_NEAR(b.x, kCubeRoot, 1e-15);
  EXPECT_EQ(beyond, 1);  // 3, then the midpoint 1.5, then Newton
  const BracketedNewton none = bracketedNewton(limited, never, 3.0, 1.6, 4.0, 4e-16, 1e-3, 100);
  EXPECT_TRUE(std::isnan(none.fhi));

  // A slope that sends every step out of the bracket: bisection to the
  // bracket's width.
  auto wrongSlope = [](double x) { return NewtonPoint{falling(x), 1e-9}; };
  const BracketedNewton w = bracketedNewton(wrongSlope, never, 1.0, 0.0, 4.0, 4e-16, 1e-12, 100);
  EXPECT_EQ(w.ending, Ending::kConverged);
  EXPECT_NEAR(w.x, kCubeRoot, 1e-11);
  EXPECT_FALSE(std::isnan(w.fhi));

  // The caller's test ends it; the cap ends it with kCapped.
  int points = 0;
  auto counted = [&points](double x) { return ++points, fallingPoint(x); };
  bracketedNewton(
      counted, [](double, double, double) { return true; }, 1.0, 0.0, 4.0, 4e-16, 1e-15, 100);
  EXPECT_EQ(points, 1);
  EXPECT_EQ(bracketedNewton(wrongSlope, never, 1.0, 0.0, 4.0, 4e-16, 1e-15, 5).ending,
            Ending::kCapped);
}

// The frame ends on the step after a small one, on a final step or a
// failed one, or at the cap.
TEST(IterateSteps, SettlingFinalFailedAndCapped) {
  const Step small[] = {Step::kOn, Step::kSmall, Step::kOn};
  int n = 0;
  bool settled = false;
  EXPECT_EQ(iterateSteps(
                [&](bool settling) {
                  settled = settling;
                  return small[n++];
                },
                10),
            Ending::kConverged);
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(settled);
  n = 0;
  EXPECT_EQ(iterateSteps([&](bool) { return ++n == 2 ? Step::kFinal : Step::kOn; }, 10),
            Ending::kConverged);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(iterateSteps([](bool settling) { return settling ? Step::kFailed : Step::kSmall; }, 10),
            Ending::kFailed);
  n = 0;
  EXPECT_EQ(iterateSteps([&](bool) { return ++n, Step::kOn; }, 4), Ending::kCapped);
  EXPECT_EQ(n, 4);
}

TEST(ClampedNewton, ConvergesWithinItsBounds) {
  auto cubicSlope = [](double x) { return Slope{cubic(x), 3.0 * x * x}; };
  const Newton r = clampedNewton(cubicSlope, 2.0, 1.0, 3.0, 1e-11, true, 16);
  EXPECT_EQ(r.ending, Ending::kConverged);
  EXPECT_NEAR(r.x, kCubeRoot, 1e-15);
  EXPECT_EQ(r.slope, 3.0 * r.x * r.x);

  // A root beyond the upper bound: the steps stay on the bound and end
  // there.
  const Newton clamped = clampedNewton(cubicSlope, 1.0, 0.5, 1.2, 1e-11, true, 16);
  EXPECT_EQ(clamped.ending, Ending::kConverged);
  EXPECT_EQ(clamped.x, 1.2);

  // A slope of the other sign, a start outside the bounds, the cap.
  EXPECT_EQ(clampedNewton(cubicSlope, 2.0, 1.0, 3.0, 1e-11, false, 16).ending, Ending::kFailed);
  EXPECT_EQ(clampedNewton(cubicSlope, 4.0, 1.0, 3.0, 1e-11, true, 16).ending, Ending::kBracketLost);
  EXPECT_EQ(clampedNewton(cubicSlope, 3.0, 1.0, 3.0, 0.0, true, 3).ending, Ending::kCapped);

  // Without the settling step it ends on the first small step: fewer
  // evaluations, the root then within about the square of that step.
  int settled = 0, unsettled = 0;
  const auto counting = [&cubicSlope](int& n) {
    return [&cubicSlope, &n](double x) {
      ++n;
      return cubicSlope(x);
    };
  };
  clampedNewton(counting(settled), 2.0, 1.0, 3.0, 1e-5, true, 16);
  const Newton early = clampedNewton(counting(unsettled), 2.0, 1.0, 3.0, 1e-5, true, 16, false);
  EXPECT_EQ(early.ending, Ending::kConverged);
  EXPECT_EQ(unsettled, settled - 1);
  EXPECT_NEAR(early.x, kCubeRoot, 1e-9);
  EXPECT_EQ(early.slope, early.slope);
}

TEST(ChordSteps, FixedSlopeWithinBounds) {
  // With the slope at the root the steps converge fast; the caller's test
  // ends them.
  const double slope = 3.0 * kCubeRoot * kCubeRoot;
  const auto done = [](double, double r, double) { return std::fabs(r) <= 1e-14; };
  const Root r = chordSteps(cubic, 1.3, slope, done, Unbounded{}, 10);
  EXPECT_EQ(r.ending, Ending::kConverged);
  EXPECT_NEAR(r.x, kCubeRoot, 1e-14);
  // A next point outside the bounds ends them on the last point inside.
  const Root out = chordSteps(
      cubic, 1.3, slope, done, [](double x) { return x >= 1.29; }, 10);
  EXPECT_EQ(out.ending, Ending::kBracketLost);
  EXPECT_EQ(out.x, 1.3);
  EXPECT_EQ(chordSteps(cubic, 1.3, slope, done, Unbounded{}, 1).ending, Ending::kCapped);
}

TEST(BisectBy, TheJudgeMovesEitherEndOrEndsTheSearch) {
  // x1 above x2: the midpoints still halve the bracket.
  std::vector<double> mids;
  const Interval i = bisectBy(
      [&mids](double mid) {
        mids.push_back(mid);
        return mid >= 0.3 ? Half::kFirst : Half::kSecond;
      },
      1.0, 0.0, 1e-12, 100);
  EXPECT_EQ(i.ending, Ending::kConverged);
  EXPECT_GE(i.lo, 0.3);
  EXPECT_LT(i.hi, 0.3);
  EXPECT_LE(i.lo - i.hi, 1e-12);
  EXPECT_EQ(mids[0], 0.5);
  EXPECT_EQ(mids[1], 0.25);

  int calls = 0;
  const Interval done = bisectBy(
      [&calls](double) { return ++calls == 2 ? Half::kDone : Half::kFirst; }, 0.0, 1.0, 1e-12, 100);
  EXPECT_EQ(done.ending, Ending::kConverged);
  EXPECT_EQ(done.lo, 0.5);  // the second midpoint ended it, the bracket as it was
  const Interval lost = bisectBy([](double) { return Half::kLost; }, 0.0, 1.0, 1e-12, 100);
  EXPECT_EQ(lost.ending, Ending::kBracketLost);
  EXPECT_EQ(lost.lo, 0.0);
  EXPECT_EQ(lost.hi, 1.0);
  EXPECT_EQ(bisectBy([](double) { return Half::kFirst; }, 0.0, 1.0, 1e-12, 3).ending,
            Ending::kCapped);
}

TEST(GoldenSection, LeastValueWithinItsRounds) {
  int calls = 0;
  auto parabola = [&calls](double x) { return ++calls, (x - 1.0) * (x - 1.0); };
  const Minimum m = goldenSection(parabola, 0.0, 3.0, 60);
  EXPECT_EQ(m.ending, Ending::kCapped);  // the rounds it was given
  EXPECT_EQ(calls, 120);                 // both inner points anew each round
  EXPECT_NEAR(m.x, 1.0, 1e-7);           // a flat minimum: x to the root of the roundings
  EXPECT_LE(m.hi - m.lo, 3.0 * std::pow(kGolden, 60) * 1.0001);
  // A width ends it sooner.
  calls = 0;
  const Minimum w = goldenSection(parabola, 0.0, 3.0, 60, 1e-3);
  EXPECT_EQ(w.ending, Ending::kConverged);
  EXPECT_LT(calls, 40);
  // A value that is not a number is no less: the search keeps [c, w].
  const Minimum n = goldenSection([](double x) { return x < 1.5 ? kNaN : -x; }, 0.0, 3.0, 60);
  EXPECT_NEAR(n.x, 3.0, 1e-9);
  // The greatest value as the least of -f.
  EXPECT_NEAR(goldenSection([](double x) { return -std::sin(x); }, 0.0, 3.0, 60).x,
              std::acos(-1.0) / 2, 1e-7);
}

TEST(March, StepsUntilTheJudgeArrives) {
  auto down = [](double x) { return 10.0 - x; };
  Sample before{1.0, down(1.0)}, at = before;
  EXPECT_EQ(march(
                down, [](double x) { return 2.0 * x; }, arriveNegative, before, at, 60),
            Ending::kConverged);
  EXPECT_EQ(before.x, 8.0);
  EXPECT_EQ(at.x, 16.0);
  EXPECT_EQ(at.f, -6.0);

  // A bound on the next point ends the march before it is evaluated.
  int calls = 0;
  auto counted = [&calls, &down](double x) { return ++calls, down(x); };
  before = at = {1.0, down(1.0)};
  EXPECT_EQ(march(
                counted, [](double x) { return 2.0 * x; }, arriveNegative, before, at, 60,
                [](double x) { return x <= 4.0; }),
            Ending::kBracketLost);
  EXPECT_EQ(calls, 2);  // 2 and 4
  EXPECT_EQ(at.x, 4.0);

  // The judge is lost; the cap.
  before = at = {1.0, down(1.0)};
  EXPECT_EQ(
      march(
          down, [](double x) { return x + 1.0; },
          [](const Sample& b, const Sample& a) { return a.f < b.f ? Course::kLost : Course::kOn; },
          before, at, 60),
      Ending::kBracketLost);
  EXPECT_EQ(at.x, 2.0);
  EXPECT_EQ(march(
                down, [](double x) { return x + 1.0; }, arriveNegative, before, at, 3),
            Ending::kCapped);
  // NaN goes on for arriveNegative, arrives for arriveNegativeOrNaN.
  const Sample nan{1.0, kNaN};
  EXPECT_EQ(arriveNegative(nan, nan), Course::kOn);
  EXPECT_EQ(arriveNegativeOrNaN(nan, nan), Course::kArrived);
}

TEST(UlpSteps, ToTheFirstDoubleWherePredicateFails) {
  const double x0 = 1.0, limit = std::nextafter(std::nextafter(1.0, 2.0), 2.0);
  const Root r = ulpSteps([limit](double x) { return x < limit; }, x0, 2.0, 8);
  EXPECT_EQ(r.ending, Ending::kConverged);
  EXPECT_EQ(r.x, limit);
  const Root capped = ulpSteps([](double) { return true; }, x0, 0.0, 3);
  EXPECT_EQ(capped.ending, Ending::kCapped);
  EXPECT_EQ(capped.x, std::nextafter(std::nextafter(std::nextafter(1.0, 0.0), 0.0), 0.0));
  EXPECT_EQ(ulpSteps([](double) { return false; }, x0, 2.0, 8).x, x0);
}

TEST(FixedPoint, RoundsUntilTheChangeIsSmall) {
  const FixedPoint r = fixedPoint([](double x) { return std::cos(x); }, 1.0, 1e-12, 500);
  EXPECT_EQ(r.ending, Ending::kConverged);
  EXPECT_NEAR(r.x, 0.7390851332151607, 1e-11);
  EXPECT_GT(r.rounds, 10);
  const FixedPoint nan =
      fixedPoint([](double x) { return x > 2.0 ? kNaN : x + 1.0; }, 0.0, 0.5, 500);
  EXPECT_EQ(nan.ending, Ending::kFailed);
  EXPECT_EQ(nan.rounds, 4);  // 1, 2, 3, then NaN
  const FixedPoint capped = fixedPoint([](double x) { return x + 1.0; }, 0.0, 0.5, 4);
  EXPECT_EQ(capped.ending, Ending::kCapped);
  EXPECT_EQ(capped.rounds, 4);
  EXPECT_EQ(capped.x, 4.0);
}

}  // namespace
