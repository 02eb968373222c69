#include "steam/newton.h"

#include <cmath>

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/fun4.h"
#include "steam/iteration.h"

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

bool stateAtPressure(int equation, double P, double Y, int icase, double Tlo, double Thi, double& T,
                     double& V, double& slope) {
  if (equation < kByFun2 || equation > kByFun4 || !(V > 0) || !(T >= Tlo && T <= Thi)) return false;
  // Newton with the Jacobian by difference quotients at the start and then
  // Broyden's updates from the steps taken (two evaluations a step instead
  // of six), in the relative variables dT/T and dV/V.
  double b = evaluate(equation, T, V, kPressure), y = evaluate(equation, T, V, icase);
  const double hT = kDelta * T, hV = kDelta * V;
  double bT = (evaluate(equation, T + hT, V, kPressure) - b) / kDelta;  // d(beta)/d(ln T)
  double yT = (evaluate(equation, T + hT, V, icase) - y) / kDelta;
  double bV = (evaluate(equation, T, V + hV, kPressure) - b) / kDelta;  // d(beta)/d(ln V)
  double yV = (evaluate(equation, T, V + hV, icase) - y) / kDelta;
  // A start on a branch where the pressure rises with the volume is no
  // state.
  if (!(bV < 0)) return false;
  bool last = false;
  for (int i = 0; i < kNewtonSteps; ++i) {
    const double det = bT * yV - bV * yT;
    if (!(det != 0) || !std::isfinite(det)) return false;
    const double F1 = b - P, F2 = y - Y;
    double dt = (-F1 * yV + F2 * bV) / det;  // relative steps
    double dv = (-F2 * bT + F1 * yT) / det;
    // Damped to keep the volume positive and within a factor of two.
    const double damp = dmin(1.0, 0.5 / (dabs(dv) + 1e-300));
    dt *= damp;
    dv *= damp;
    const double Tn = dmin(dmax(T * (1 + dt), Tlo), Thi);
    const double Vn = V * (1 + dv);
    const bool small = dabs(Tn - T) <= kStepTolerance * T && dabs(dv) <= kStepTolerance;
    const double st = (Tn - T) / T, sv = dv;
    T = Tn;
    V = Vn;
    const double bn = evaluate(equation, T, V, kPressure), yn = evaluate(equation, T, V, icase);
    if (last) {
      // The root must lie where the pressure falls with the volume; the
      // slope at constant pressure from difference quotients there (the
      // updated Jacobian is good for the steps, not for the slope).
      const double gT = kDelta * T, gV = kDelta * V;
      const double cT = (evaluate(equation, T + gT, V, kPressure) - bn) / gT;
      const double zT = (evaluate(equation, T + gT, V, icase) - yn) / gT;
      const double cV = (evaluate(equation, T, V + gV, kPressure) - bn) / gV;
      const double zV = (evaluate(equation, T, V + gV, icase) - yn) / gV;
      if (!(cV < 0)) return false;
      slope = zT - zV * cT / cV;
      return true;
    }
    last = small;
    // Broyden's update: the Jacobian that maps the step taken onto the
    // change of the residuals.
    const double ss = st * st + sv * sv;
    if (ss > 0) {
      const double r1 = (bn - b) - (bT * st + bV * sv);
      const double r2 = (yn - y) - (yT * st + yV * sv);
      bT += r1 * st / ss;
      bV += r1 * sv / ss;
      yT += r2 * st / ss;
      yV += r2 * sv / ss;
    }
    b = bn;
    y = yn;
  }
  return false;
}

bool temperature1(double P, double Y, int icase, double Tlo, double Thi, double& T, double& slope) {
  if (!(T >= Tlo && T <= Thi)) return false;
  bool last = false;
  for (int i = 0; i < kNewtonSteps; ++i) {
    const double h = kDelta * T;
    const double y = fun1(T, P, icase);
    const double d = (fun1(T + h, P, icase) - y) / h;
    if (!(d > 0)) return false;
    const double Tn = dmin(dmax(T - (y - Y) / d, Tlo), Thi);
    const bool small = dabs(Tn - T) <= kStepTolerance * T;
    T = Tn;
    if (last) {
      slope = d;
      return true;
    }
    last = small;
  }
  return false;
}

bool pressure1(double T, double V, double Plo, double Phi, double& P) {
  if (!(P >= Plo && P <= Phi)) return false;
  bool last = false;
  for (int i = 0; i < kNewtonSteps; ++i) {
    const double h = kDelta * P;
    const double v = fun1(T, P, kVolume);
    const double d = (fun1(T, P + h, kVolume) - v) / h;
    if (!(d < 0)) return false;
    const double Pn = dmin(dmax(P - (v - V) / d, Plo), Phi);
    const bool small = dabs(Pn - P) <= kStepTolerance * P;
    P = Pn;
    if (last) return true;
    last = small;
  }
  return false;
}

}  // namespace steam
