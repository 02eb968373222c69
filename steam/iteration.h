// The engine's iteration toolkit: here the secant, the bisections and the
// bracketed solve by regula falsi; in steam/iteration_newton.h the Newton
// iterations (in a bracket, within bounds, with a fixed slope); in
// steam/iteration_search.h the golden-section search, the marches that
// look for a bracket, the steps by single doubles that settle a border's
// last bit and the fixed-point iteration. Every iteration of the engine and
// of the precise states runs in one of them, each capped and each saying
// how it ended. A state that converges
// needs far fewer steps than the caps (the slowest ordinary one, the
// saturated-liquid volume at 373.9 C, about 250 secant steps), and a loop
// that reaches its cap ends with NaN or with the caller's fallback.
//
// The operations of each routine, and their order, are fixed: the solvers'
// results, and through them the worksheet functions' numbers, depend on
// them to the last bit. Where callers differ in a detail (a test before the
// first step, what a residual that is not a number does), the routine takes
// it as a parameter.
#pragma once

#include <cmath>
#include <limits>

#include "steam/constants.h"

namespace steam {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Cap of every secant and bisection loop.
inline constexpr int kMaxSteps = 5000;

// Cap of the secant of the subregion 4 volume. Where the iteration reaches
// the root it does so within 13 evaluations; where it does not, the steps
// wander past the pressure maximum of the isotherm and a bracketed solve
// takes over.
inline constexpr int kMaxSteps4 = 200;

// How an iteration ended.
enum class Ending {
  kConverged,    // its stopping test was met
  kCapped,       // it reached its cap of steps first
  kBracketLost,  // the ends it was given do not bracket a sign change, or it left its bounds
  kFailed,       // a step found no way on (a slope of the wrong sign, zero or not a number)
};

// What a step or a bracket is measured by against its tolerance: relative to
// the previous iterate (the colder end of a bracket), or absolute.
enum class Stop { kRelative, kAbsolute };

// What a product of two residuals that is not a number counts as in a
// bisection: the same sign (the bracket's colder end moves) or a sign change
// (the warmer end moves).
enum class NanProduct { kSameSign, kSignChange };

// One secant step from (x1, F1), (x2, F2), as all secant loops take it.
constexpr double secantStep(double x1, double F1, double x2, double F2) {
  return x2 - (x2 - x1) * F2 / (F2 - F1);
}

// The end of a secant iteration: its last iterate x, the residual there and
// the slope of its last step (F(x) - F(x1)) / (x - x1), x1 the iterate before
// x. All three are NaN when the cap was reached.
struct Secant {
  double x;
  double F;
  double slope;
  Ending ending;
};

// Secant iteration on f from (x1, F1), (x2, F2): a step, at least one, then
// another while the step |x - x1| (relative to x1 for Stop::kRelative)
// exceeds tol; a step that is not a number ends the iteration. At most `cap`
// steps.
template <typename Fn>
Secant secant(Fn f, double x1, double F1, double x2, double F2, double tol, Stop stop, int cap) {
  for (int i = 0; i < cap; ++i) {
    const double x = secantStep(x1, F1, x2, F2);
    F1 = F2;
    F2 = f(x);
    x1 = x2;
    x2 = x;
    const double step = stop == Stop::kRelative ? dabs((x - x1) / x1) : dabs(x - x1);
    if (!(step > tol)) return {x, F2, (F2 - F1) / (x2 - x1), Ending::kConverged};
  }
  return {kNaN, kNaN, kNaN, Ending::kCapped};
}

// Bisection of the bracket [x1, x2] of f, with F1 = f(x1), F2 = f(x2): a
// halving, at least one, then another while the width |x2 - x1| (relative to
// x1 for Stop::kRelative) exceeds tol. The midpoint replaces x2 where its
// residual and F1 differ in sign (a zero product is no sign change; a NaN
// product as `nan` says), x1 otherwise. The bracket is left in x1, F1, x2,
// F2. At most `cap` halvings.
template <typename Fn>
Ending bisect(Fn f, double& x1, double& F1, double& x2, double& F2, double tol, Stop stop, int cap,
              NanProduct nan = NanProduct::kSameSign) {
  for (int i = 0; i < cap; ++i) {
    const double x = (x1 + x2) * 0.5;
    const double Fx = f(x);
    const double product = F1 * Fx;
    if (product < 0 || (nan == NanProduct::kSignChange && std::isnan(product))) {
      x2 = x;
      F2 = Fx;
    } else {
      x1 = x;
      F1 = Fx;
    }
    const double width = stop == Stop::kRelative ? dabs((x2 - x1) / x1) : dabs(x2 - x1);
    if (!(width > tol)) return Ending::kConverged;
  }
  return Ending::kCapped;
}

// A root and how its search ended; a bisection also leaves the ends of its
// last bracket (a below x, b above; NaN where it has none).
struct Root {
  double x;
  Ending ending;
  double a = kNaN;
  double b = kNaN;
};

// Bisection of [x1, x2], where f(x1) = F1 and f(x2) has the opposite sign
// (a NaN residual counts as a sign change), while |x2 - x1| exceeds `width`:
// none where the bracket is already that narrow. A residual of exactly zero
// ends it at that point; otherwise the result is the midpoint of the last
// bracket, also after `cap` halvings (then kCapped). Where the function
// jumps over zero instead of passing it, the last bracket holds the jump.
template <typename Fn>
Root bisectToWidth(Fn f, double x1, double F1, double x2, double width, int cap) {
  const auto ends = [](double u, double w, double x, Ending e) {
    return Root{x, e, dmin(u, w), dmax(u, w)};
  };
  for (int i = 0; i < cap; ++i) {
    if (!(dabs(x2 - x1) > width)) return ends(x1, x2, (x1 + x2) * 0.5, Ending::kConverged);
    const double x = (x1 + x2) * 0.5;
    const double Fx = f(x);
    if (Fx == 0) return {x, Ending::kConverged, x, x};
    const double product = F1 * Fx;
    if (product < 0 || std::isnan(product)) {
      x2 = x;
    } else {
      x1 = x;
      F1 = Fx;
    }
  }
  return ends(x1, x2, (x1 + x2) * 0.5,
              dabs(x2 - x1) > width ? Ending::kCapped : Ending::kConverged);
}

// The ends of a bisection on a predicate or a judge: lo and hi are x1 and
// x2 as the halvings left them (in either order for bisectBy).
struct Interval {
  double lo;
  double hi;
  Ending ending;
};

// What the midpoint of a bisection does.
enum class Half {
  kFirst,   // it replaces x1
  kSecond,  // it replaces x2
  kDone,    // the search ends at it (kConverged)
  kLost,    // the search ends, the bracket as it was (kBracketLost): no value there
};

// Bisection of [x1, x2] (x1 on either side of x2) by a judge of its
// midpoints: while |x2 - x1| exceeds `width` (none where it is already that
// narrow), the midpoint 0.5 (x1 + x2) goes to judge(mid), which says what it
// does to the bracket; the judge keeps whatever it needs of the values it
// computes. At most `cap` halvings.
template <typename Judge>
Interval bisectBy(Judge judge, double x1, double x2, double width, int cap) {
  for (int i = 0; i < cap; ++i) {
    if (!(dabs(x2 - x1) > width)) return {x1, x2, Ending::kConverged};
    const double mid = 0.5 * (x1 + x2);
    switch (judge(mid)) {
      case Half::kFirst:
        x1 = mid;
        break;
      case Half::kSecond:
        x2 = mid;
        break;
      case Half::kDone:
        return {x1, x2, Ending::kConverged};
      case Half::kLost:
        return {x1, x2, Ending::kBracketLost};
    }
  }
  return {x1, x2, dabs(x2 - x1) > width ? Ending::kCapped : Ending::kConverged};
}

// Bisection of [lo, hi] on a predicate that is false at lo and below some
// point and true from it on up to hi: the midpoint replaces hi where the
// predicate holds there, lo otherwise, while hi - lo exceeds `width` (none
// where it is already that narrow, or where hi lies below lo). At most `cap`
// halvings.
template <typename Pred>
Interval bisectPredicate(Pred holds, double lo, double hi, double width, int cap) {
  if (!(hi - lo > width)) return {lo, hi, Ending::kConverged};
  return bisectBy([&holds](double mid) { return holds(mid) ? Half::kSecond : Half::kFirst; }, lo,
                  hi, width, cap);
}

// Options of the Illinois variant of regula falsi (falsePosition).
struct FalsePosition {
  double tol;  // relative width of the bracket at which it ends
  int cap = kMaxSteps;
  // The width is also tested before the first step.
  bool widthFirst = false;
  // A residual that is not a number moves b there and keeps fb (a bracket
  // [a, b] with a below b: no value inside, narrow towards a), and an fb
  // that is not a number is no lost bracket; otherwise such a residual
  // counts as a sign opposite to fa's and becomes fb.
  bool nanNarrowsB = false;
  // Of two ends whose residuals are as large, a; otherwise b.
  bool tieToA = false;
};

// Root of f in [a, b] where f(a) and f(b) differ in sign (fa, fb given), by
// the Illinois variant of regula falsi, ending when the bracket is narrower
// than `tol` relative to its ends (then the end with the smaller residual)
// or the residual is exactly zero (that point). NaN, with kBracketLost,
// where the ends do not bracket a sign change; the end with the smaller
// residual, with kCapped, after the cap. The last bracket (a, b) holds a
// jump of f over zero.
template <typename F>
Root falsePosition(F f, double a, double fa, double b, double fb, const FalsePosition& o) {
  if (!(fa * fb <= 0.0) && !(o.nanNarrowsB && fb != fb)) return {kNaN, Ending::kBracketLost};
  if (fa == 0.0) return {a, Ending::kConverged};
  if (fb == 0.0) return {b, Ending::kConverged};
  const auto narrow = [&a, &b, &o] {
    return std::fabs(b - a) <= o.tol * std::fmax(std::fabs(a), std::fabs(b));
  };
  const auto ends = [&a, &fa, &b, &fb, &o](Ending e) {
    const bool first = o.tieToA ? std::fabs(fa) <= std::fabs(fb) : std::fabs(fa) < std::fabs(fb);
    return Root{first ? a : b, e, std::fmin(a, b), std::fmax(a, b)};
  };
  if (o.widthFirst && narrow()) return ends(Ending::kConverged);
  int side = 0;
  for (int i = 0; i < o.cap; ++i) {
    double x = (a * fb - b * fa) / (fb - fa);
    // Regula falsi can stall at one end; fall back to the midpoint then.
    if (!(x > std::fmin(a, b) && x < std::fmax(a, b))) x = 0.5 * (a + b);
    const double fx = f(x);
    if (fx == 0.0) return {x, Ending::kConverged};
    if (o.nanNarrowsB && !(fx == fx)) {
      b = x;
    } else if ((fx < 0.0) == (fa < 0.0)) {
      a = x;
      fa = fx;
      if (side == -1) fb *= 0.5;
      side = -1;
    } else {
      b = x;
      fb = fx;
      if (side == 1) fa *= 0.5;
      side = 1;
    }
    if (narrow()) return ends(Ending::kConverged);
  }
  return ends(Ending::kCapped);
}

// falsePosition to the relative width `tol` within kMaxSteps steps, NaN
// (kCapped) where the cap is reached.
template <typename F>
Root bracketedRoot(F f, double a, double fa, double b, double fb, double tol) {
  const Root r = falsePosition(f, a, fa, b, fb, FalsePosition{tol});
  if (r.ending == Ending::kCapped) return {kNaN, Ending::kCapped};
  return r;
}

// Every point is within the bounds (of chordSteps, march).
struct Unbounded {
  constexpr bool operator()(double) const { return true; }
};

// True when a secant of a volume on a pressure residual f ended on a root
// where the pressure falls with the volume: the slope there, by a difference over
// 1e-7 of the volume, is negative, and the Newton step that remains is below
// 1e-4 of the volume (ten times the secant's own tolerance; converged states
// stay below 1e-5). A secant that stalled on a flat isotherm near the
// critical point, or one that ended on the middle root of a loop of the
// isotherm, fails the test. The slope of the secant's own last step is not
// used: where the secant revisits a volume it is meaningless.
template <typename Fn>
bool fallingRoot(Fn f, const Secant& s) {
  if (!(s.x > 0)) return false;
  const double h = 1e-7 * s.x;
  const double slope = (f(s.x + h) - s.F) / h;
  return slope < 0 && dabs(s.F) <= -slope * 1e-4 * s.x;
}

}  // namespace steam
