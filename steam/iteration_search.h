// The searches of the engine's toolkit (steam/iteration.h): the
// golden-section search, the march that looks for a bracket, the steps by
// single doubles and the fixed-point iteration. Each is capped and says how
// it ended; the operations of each, and their order, are fixed.
#pragma once

#include <cmath>

#include "steam/constants.h"
#include "steam/iteration.h"

namespace steam {

// Golden-section search of [u, w] for the least value of f: each round
// takes the inner points c = w - g (w - u) and d = u + g (w - u), g the
// golden ratio's inverse, evaluates f at both anew, and keeps [u, d] where
// f(c) < f(d), [c, w] otherwise (also where either is not a number). It
// ends after `rounds` rounds (kCapped), or sooner once the bracket is no
// wider than `width` (kConverged); the middle of the last bracket. For the
// greatest value, the least of -f.
struct Minimum {
  double x;
  Ending ending;
  double lo, hi;
};

inline constexpr double kGolden = 0.6180339887498949;

template <typename Fn>
Minimum goldenSection(Fn f, double u, double w, int rounds, double width = 0.0) {
  for (int i = 0; i < rounds; ++i) {
    if (!(w - u > width)) return {0.5 * (u + w), Ending::kConverged, u, w};
    const double c = w - kGolden * (w - u), d = u + kGolden * (w - u);
    const double fc = f(c);
    const double fd = f(d);
    if (fc < fd) {
      w = d;
    } else {
      u = c;
    }
  }
  return {0.5 * (u + w), Ending::kCapped, u, w};
}

// A sample of a march: a point and its residual.
struct Sample {
  double x;
  double f;
};

// What a march does after a step.
enum class Course {
  kOn,       // another step
  kArrived,  // it ends (kConverged): the last two samples bracket what it looked for
  kLost,     // it ends (kBracketLost): nothing to find this way
};

// A march from the sample `at` in steps x' = next(x): each step first tests
// within(x') (kBracketLost where that fails, the samples as they were),
// then evaluates f(x'); `before` takes the previous sample, `at` the new
// one, and judge(before, at) says whether the march goes on. At most `cap`
// steps (kCapped). The caller tests the start itself: a march takes one
// step at least.
template <typename Fn, typename Next, typename Judge, typename Within = Unbounded>
Ending march(Fn f, Next next, Judge judge, Sample& before, Sample& at, int cap,
             Within within = {}) {
  for (int i = 0; i < cap; ++i) {
    const double x = next(at.x);
    if (!within(x)) return Ending::kBracketLost;
    before = at;
    at = {x, f(x)};
    switch (judge(before, at)) {
      case Course::kArrived:
        return Ending::kConverged;
      case Course::kLost:
        return Ending::kBracketLost;
      case Course::kOn:
        break;
    }
  }
  return Ending::kCapped;
}

// Judges of the marches that look for a sign change to a negative
// residual: arriving at a negative one or one that is not a number, or at a
// negative one only.
inline Course arriveNegativeOrNaN(const Sample&, const Sample& at) {
  return at.f >= 0 ? Course::kOn : Course::kArrived;
}
inline Course arriveNegative(const Sample&, const Sample& at) {
  return !(at.f < 0) ? Course::kOn : Course::kArrived;
}

// x moved by single doubles toward `toward` while moveOn(x) holds: kConverged
// at the first x where it does not; kCapped after `cap` steps (moveOn not
// tested at the last x).
template <typename Pred>
Root ulpSteps(Pred moveOn, double x, double toward, int cap) {
  for (int i = 0; i < cap; ++i) {
    if (!moveOn(x)) return {x, Ending::kConverged};
    x = std::nextafter(x, toward);
  }
  return {x, Ending::kCapped};
}

// The end of a fixed-point iteration: the last value, how it ended and the
// rounds it took.
struct FixedPoint {
  double x;
  Ending ending;
  int rounds;
};

// Fixed-point iteration x = g(x) from x, a round at least: it ends once a
// round changes x by at most tol (kConverged), on a value that is not a
// number (kFailed: every later round gives NaN again), or after `cap`
// rounds (kCapped).
template <typename G>
FixedPoint fixedPoint(G g, double x, double tol, int cap) {
  for (int round = 1; round <= cap; ++round) {
    const double old = x;
    x = g(x);
    if (std::fabs(x - old) <= tol) return {x, Ending::kConverged, round};
    if (std::isnan(x)) return {x, Ending::kFailed, round};
  }
  return {x, Ending::kCapped, cap};
}

}  // namespace steam
