// The engine's iteration toolkit: the secant, the bisections, the bracketed
// solves (regula falsi, Newton in a bracket), Newton within bounds and with
// a fixed slope, the golden-section search, the marches that look for a
// bracket and the steps by single doubles that settle a border's last bit.
// Every iteration of the engine and of the precise states runs in one of
// them, each capped and each saying how it ended. A state that converges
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

// A point of a bracketed Newton iteration: the residual and its slope, or
// no value (beyond: the point lies beyond the range of the variable, above
// the root).
struct NewtonPoint {
  double f;
  double slope;
  bool beyond = false;
};

// The end of a bracketed Newton iteration: the last point, how it ended, the
// last bracket and the residual at its upper end (NaN where no residual
// narrowed it), and the points evaluated.
struct BracketedNewton {
  double x;
  Ending ending;
  double lo, hi;
  double fhi;
  int points;
};

// Newton in the bracket [lo, hi] of a residual that is positive below the
// root and negative above it (one that is not a number counts as negative):
// at(x) gives the residual and its slope at x. A residual narrows the
// bracket by its sign, a point beyond narrows it from above. From a point
// with a residual the step goes to next = x - f / slope; the iteration ends
// on a zero residual, where done(x, f, next) holds, or on a step |next - x|
// not above stepTol |x|. A step that leaves the bracket (or is not finite),
// and a point beyond, take the bracket's midpoint instead, once the bracket
// is still wider than widthTol relative to its ends (otherwise it ends
// there). At most `cap` points.
template <typename At, typename Done>
BracketedNewton bracketedNewton(At at, Done done, double x, double lo, double hi, double stepTol,
                                double widthTol, int cap) {
  double fhi = kNaN;
  for (int i = 0; i < cap; ++i) {
    const NewtonPoint p = at(x);
    if (p.beyond) {
      hi = x;
    } else {
      if (p.f == 0) return {x, Ending::kConverged, lo, hi, fhi, i + 1};
      if (p.f > 0) {
        lo = x;
      } else {
        hi = x;
        fhi = p.f;
      }
      const double next = x - p.f / p.slope;
      if (done(x, p.f, next) || !(dabs(next - x) > stepTol * dabs(x))) {
        return {x, Ending::kConverged, lo, hi, fhi, i + 1};
      }
      if (next > lo && next < hi && std::isfinite(next)) {
        x = next;
        continue;
      }
    }
    if (!(hi - lo > widthTol * std::fmax(std::fabs(lo), std::fabs(hi)))) {
      return {x, Ending::kConverged, lo, hi, fhi, i + 1};
    }
    x = 0.5 * (lo + hi);
  }
  return {x, Ending::kCapped, lo, hi, fhi, cap};
}

// How one step of an iteration went (iterateSteps).
enum class Step {
  kOn,      // it goes on
  kSmall,   // a small step: one more settles the last bits
  kFinal,   // it ends here (kConverged)
  kFailed,  // no way on (kFailed)
};

// The frame of the Newton and secant iterations that carry their own step:
// step(settling) takes one step and says how it went; `settling` tells it
// that it is the step after a small one, which ends the iteration
// (kConverged) whatever it says but kFailed. At most `cap` steps.
template <typename StepFn>
Ending iterateSteps(StepFn step, int cap) {
  bool settling = false;
  for (int i = 0; i < cap; ++i) {
    const Step s = step(settling);
    if (s == Step::kFailed) return Ending::kFailed;
    if (s == Step::kFinal || settling) return Ending::kConverged;
    settling = s == Step::kSmall;
  }
  return Ending::kCapped;
}

// A residual and its slope at a point.
struct Slope {
  double F;
  double D;
};

// The end of a Newton iteration: the root, the slope there (that of the
// last step) and how it ended.
struct Newton {
  double x;
  double slope;
  Ending ending;
};

// Newton within [lo, hi] from x in it: at(x) gives the residual F and the
// slope D there, and the step goes to x - F / D, clamped to [lo, hi]. A
// slope that is not positive (`rising`) or not negative (otherwise) ends it
// (kFailed); a step is small once |x' - x| is at most tol x, and the step
// after the first small one ends it. kBracketLost for a start outside
// [lo, hi]. At most `cap` steps.
template <typename At>
Newton clampedNewton(At at, double x, double lo, double hi, double tol, bool rising, int cap) {
  if (!(x >= lo && x <= hi)) return {x, kNaN, Ending::kBracketLost};
  double slope = kNaN;
  const Ending e = iterateSteps(
      [&](bool settling) {
        const Slope s = at(x);
        if (rising ? !(s.D > 0) : !(s.D < 0)) return Step::kFailed;
        const double xn = dmin(dmax(x - s.F / s.D, lo), hi);
        const bool small = dabs(xn - x) <= tol * x;
        x = xn;
        if (settling) {
          slope = s.D;
          return Step::kFinal;
        }
        return small ? Step::kSmall : Step::kOn;
      },
      cap);
  return {x, slope, e};
}

// Newton steps with a fixed slope (a chord iteration) from x: the residual
// f(x), the step f(x) / slope; the iteration ends where done(x, f, step)
// holds (kConverged), or where x - step, the next point, fails within(x -
// step) (kBracketLost). At most `cap` steps; the last point in x.
template <typename Fn, typename Done, typename Within>
Root chordSteps(Fn f, double x, double slope, Done done, Within within, int cap) {
  for (int i = 0; i < cap; ++i) {
    const double r = f(x);
    const double step = r / slope;
    if (done(x, r, step)) return {x, Ending::kConverged};
    const double next = x - step;
    if (!within(next)) return {x, Ending::kBracketLost};
    x = next;
  }
  return {x, Ending::kCapped};
}

// Every point is within a chord iteration's bounds (chordSteps, march).
struct Unbounded {
  constexpr bool operator()(double) const { return true; }
};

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
