#include "steam/newton.h"

#include <cmath>

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/fun4.h"
#include "steam/iteration.h"
#include "steam/iteration_newton.h"
#include "steam/slopes.h"

namespace steam {

namespace {

// Cap of the Newton steps. From a start in the right branch a few steps
// (at most about ten from the starts of the precise states) reach the last
// bits; more means the start was poor, and the caller solves otherwise.
constexpr int kNewtonSteps = 16;

// Relative step of the difference quotients.
constexpr double kDelta = 1e-7;

// Converged once a step is below this fraction of the variable; one more
// step then settles the last bits (the error after it is below the
// rounding of the residual).
constexpr double kStepTolerance = 1e-11;

// The same for Newton on the equations' own derivatives, whose error squares
// with each step: after a step below this fraction the error is of the
// order of its square, and the one more step that follows lands within
// the roundings.
constexpr double kQuadraticStep = 1e-7;

}  // namespace

double evaluate(int equation, double T, double X, int icase) {
  switch (equation) {
    case kByFun1:
      return fun1(T, X, icase);
    case kByFun2:
      return fun2(T, X, icase);
    case kByFun3:
      return fun3(T, X, icase);
    case kByFun4:
      return fun4(T, X, icase);
    default:
      return kNaN;
  }
}

double pressureSlope(int equation, double T, double V) {
  const double h = kDelta * V;
  return (evaluate(equation, T, V + h, kPressure) - evaluate(equation, T, V, kPressure)) / h;
}

Slopes slopesOf(int equation, double T, double V, int icase) {
  switch (equation) {
    case kByFun2:
      return fun2Slopes(T, V, icase);
    case kByFun3:
      return fun3Slopes(T, V, icase);
    default:
      return fun4Slopes(T, V, icase);
  }
}

bool stateAtPressure(int equation, double P, double Y, int icase, double Tlo, double Thi, double& T,
                     double& V, double& slope, double near) {
  if (equation < kByFun2 || equation > kByFun4 || !(V > 0) || !(T >= Tlo && T <= Thi)) return false;
  // Newton on the equation's own derivatives, in the relative variables
  // dT/T and dV/V; one evaluation of the values and the derivatives a step.
  Slopes s = slopesOf(equation, T, V, icase);
  // A start on a branch where the pressure rises with the volume is no
  // state.
  if (!(s.betaV < 0)) return false;
  const auto step = [&](bool settling) {
    const double bT = s.betaT * T, bV = s.betaV * V;  // d(beta)/d(ln T), d(beta)/d(ln V)
    const double yT = s.yT * T, yV = s.yV * V;
    const double det = bT * yV - bV * yT;
    if (!(det != 0) || !std::isfinite(det)) return Step::kFailed;
    const double F1 = s.beta - P, F2 = s.y - Y;
    double dt = (-F1 * yV + F2 * bV) / det;  // relative steps
    double dv = (-F2 * bT + F1 * yT) / det;
    // Damped to keep the volume positive and within a factor of two.
    const double damp = dmin(1.0, 0.5 / (dabs(dv) + 1e-300));
    dt *= damp;
    dv *= damp;
    const double Tn = dmin(dmax(T * (1 + dt), Tlo), Thi);
    const double Vn = V * (1 + dv);
    const bool small = dabs(Tn - T) <= kQuadraticStep * T && dabs(dv) <= kQuadraticStep;
    T = Tn;
    V = Vn;
    // The end: the step after a small one, which moves by a few roundings,
    // or a step below `near`, whose own size bounds the error left (of the
    // order of its square). The derivatives where it starts are then those
    // of the root, where the pressure must fall with the volume; the slope
    // at constant pressure from them.
    if (settling || (near > 0 && dabs(dt) <= near && dabs(dv) <= near)) {
      if (!(s.betaV < 0)) return Step::kFailed;
      slope = s.yT - s.yV * s.betaT / s.betaV;
      return Step::kFinal;
    }
    s = slopesOf(equation, T, V, icase);
    return small ? Step::kSmall : Step::kOn;
  };
  return iterateSteps(step, kNewtonSteps) == Ending::kConverged;
}

bool temperature1(double P, double Y, int icase, double Tlo, double Thi, double& T, double& slope,
                  double near) {
  const Newton n = clampedNewton(
      [P, Y, icase](double x) {
        const double h = kDelta * x;
        const double y = fun1(x, P, icase);
        return Slope{y - Y, (fun1(x + h, P, icase) - y) / h};
      },
      T, Tlo, Thi, near > 0 ? near : kStepTolerance, true, kNewtonSteps, !(near > 0));
  T = n.x;
  if (n.ending != Ending::kConverged) return false;
  slope = n.slope;
  return true;
}

bool pressure1(double T, double V, double Plo, double Phi, double& P) {
  const Newton n = clampedNewton(
      [T, V](double x) {
        const double h = kDelta * x;
        const double v = fun1(T, x, kVolume);
        return Slope{v - V, (fun1(T, x + h, kVolume) - v) / h};
      },
      P, Plo, Phi, kStepTolerance, false, kNewtonSteps);
  P = n.x;
  return n.ending == Ending::kConverged;
}

}  // namespace steam
