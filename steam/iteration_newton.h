// The Newton iterations of the engine's toolkit (steam/iteration.h): Newton
// in a bracket that bisects where a step leaves it, the frame of the
// iterations that carry their own step, Newton within bounds and Newton
// with a fixed slope. Each is capped and says how it ended; the operations
// of each, and their order, are fixed.
#pragma once

#include <cmath>

#include "steam/constants.h"
#include "steam/iteration.h"

namespace steam {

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
// after the first small one ends it (with `settle` false, the small step
// itself, for a caller that goes on from there). kBracketLost for a start
// outside [lo, hi]. At most `cap` steps.
template <typename At>
Newton clampedNewton(At at, double x, double lo, double hi, double tol, bool rising, int cap,
                     bool settle = true) {
  if (!(x >= lo && x <= hi)) return {x, kNaN, Ending::kBracketLost};
  double slope = kNaN;
  const Ending e = iterateSteps(
      [&](bool settling) {
        const Slope s = at(x);
        if (rising ? !(s.D > 0) : !(s.D < 0)) return Step::kFailed;
        const double xn = dmin(dmax(x - s.F / s.D, lo), hi);
        const bool small = dabs(xn - x) <= tol * x;
        x = xn;
        if (settling || (small && !settle)) {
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

}  // namespace steam
