#include "steam/newton.h"

#include <cmath>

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

int equationOf(int code) {
  if (code == 1) return 1;
  if (code >= 21 && code <= 23) return 2;
  if (code == 31 || code == 32) return 3;
  if (code == 4) return 4;
  return 0;
}

double evaluate(int equation, double T, double X, int icase) {
  switch (equation) {
    case 1:
      return fun1(T, X, icase);
    case 2:
      return fun2(T, X, icase);
    case 3:
      return fun3(T, X, icase);
    case 4:
      return fun4(T, X, icase);
    default:
      return kNaN;
  }
}

double pressureSlope(int equation, double T, double V) {
  const double h = kDelta * V;
  return (evaluate(equation, T, V + h, 1) - evaluate(equation, T, V, 1)) / h;
}

bool stateAtPressure(int equation, double P, double Y, int icase, double Tlo, double Thi, double& T,
                     double& V, double& slope) {
  if (equation < 2 || equation > 4 || !(V > 0) || !(T >= Tlo && T <= Thi)) return false;
  bool last = false;
  for (int i = 0; i < kNewtonSteps; ++i) {
    const double hT = kDelta * T, hV = kDelta * V;
    const double b = evaluate(equation, T, V, 1), y = evaluate(equation, T, V, icase);
    const double bT = (evaluate(equation, T + hT, V, 1) - b) / hT;
    const double yT = (evaluate(equation, T + hT, V, icase) - y) / hT;
    const double bV = (evaluate(equation, T, V + hV, 1) - b) / hV;
    const double yV = (evaluate(equation, T, V + hV, icase) - y) / hV;
    // A root on a branch where the pressure rises with the volume is no
    // state; nor is a Jacobian without an inverse.
    const double det = bT * yV - bV * yT;
    if (!(bV < 0) || !(det != 0) || !std::isfinite(det)) return false;
    const double F1 = b - P, F2 = y - Y;
    double dT = (-F1 * yV + F2 * bV) / det;
    double dV = (-F2 * bT + F1 * yT) / det;
    // Damped to keep the volume positive and within a factor of two.
    const double damp = dmin(1.0, 0.5 * V / (dabs(dV) + 1e-300));
    dT *= damp;
    dV *= damp;
    const double Tn = dmin(dmax(T + dT, Tlo), Thi);
    const double Vn = V + dV;
    const bool small = dabs(Tn - T) <= kStepTolerance * T && dabs(dV) <= kStepTolerance * V;
    T = Tn;
    V = Vn;
    if (last) {
      slope = yT - yV * bT / bV;
      return true;
    }
    last = small;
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
    const double v = fun1(T, P, 1);
    const double d = (fun1(T, P + h, 1) - v) / h;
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
