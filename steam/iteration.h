// Limits and shared pieces of the engine's iterations. Every loop of the
// engine is capped: a state that converges needs far fewer steps (the slowest
// ordinary one, the saturated-liquid volume at 373.9 C, about 250 secant
// steps), and a loop that reaches its cap ends with NaN.
#pragma once

#include <cmath>
#include <limits>

namespace steam {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Cap of every secant and bisection loop.
inline constexpr int kMaxSteps = 5000;

// Cap of the secant of the subregion 4 volume. Where the iteration reaches
// the root it does so within 13 evaluations; where it does not, the steps
// wander past the pressure maximum of the isotherm and a bracketed solve
// takes over.
inline constexpr int kMaxSteps4 = 200;

// One secant step from (x1, F1), (x2, F2), as all secant loops take it.
constexpr double secantStep(double x1, double F1, double x2, double F2) {
  return x2 - (x2 - x1) * F2 / (F2 - F1);
}

// Root of f in [a, b] where f(a) and f(b) differ in sign (fa, fb given), by
// the Illinois variant of regula falsi, ending when the bracket is narrower
// than `tol` relative to its ends or the residual is exactly zero. Returns NaN
// if the ends do not bracket a sign change or the cap is reached.
template <typename F>
double bracketedRoot(F f, double a, double fa, double b, double fb, double tol) {
  if (!(fa * fb <= 0.0)) return kNaN;
  if (fa == 0.0) return a;
  if (fb == 0.0) return b;
  int side = 0;
  for (int i = 0; i < kMaxSteps; ++i) {
    double x = (a * fb - b * fa) / (fb - fa);
    // Regula falsi can stall at one end; fall back to the midpoint then.
    if (!(x > std::fmin(a, b) && x < std::fmax(a, b))) x = 0.5 * (a + b);
    const double fx = f(x);
    if (fx == 0.0) return x;
    if ((fx < 0.0) == (fa < 0.0)) {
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
    if (std::fabs(b - a) <= tol * std::fmax(std::fabs(a), std::fabs(b))) {
      return std::fabs(fa) < std::fabs(fb) ? a : b;
    }
  }
  return kNaN;
}

}  // namespace steam
