#include "steam/derivatives.h"

#include <limits>

#include "steam/codes.h"
#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/fun4.h"

namespace steam {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Equations 2 to 4: cv from sigma_theta at constant chi, and the pressure's
// slopes give the rest (dchi/dtheta at constant beta = -beta_theta /
// beta_chi).
Derivatives ofHelmholtz(double T, double V, const Slopes& s) {
  Derivatives d;
  d.cv = T * s.yT;
  if (!(s.betaV < 0)) {
    d.cp = d.expansion = d.compressibility = kNaN;
    return d;
  }
  d.cp = d.cv - T * s.betaT * s.betaT / s.betaV;
  d.expansion = -s.betaT / (V * s.betaV);
  d.compressibility = -1.0 / (V * s.betaV);
  return d;
}

// Equation 1: cp from sigma_theta at constant beta; cv = cp + theta
// chi_theta^2 / chi_beta.
Derivatives ofGibbs(double T, const Slopes1& s) {
  Derivatives d;
  d.cp = T * s.sigma.d1;
  d.cv = d.cp + T * s.chi.d1 * s.chi.d1 / s.chi.d2;
  d.expansion = s.chi.d1 / s.chi.v;
  d.compressibility = -s.chi.d2 / s.chi.v;
  return d;
}

}  // namespace

Derivatives derivativesOf(int equation, double T, double X) {
  switch (equation) {
    case kByFun1:
      return ofGibbs(T, fun1Slopes(T, X));
    case kByFun2:
      return ofHelmholtz(T, X, fun2Slopes(T, X, kEntropy));
    case kByFun3:
      return ofHelmholtz(T, X, fun3Slopes(T, X, kEntropy));
    case kByFun4:
      return ofHelmholtz(T, X, fun4Slopes(T, X, kEntropy));
    default:
      return {kNaN, kNaN, kNaN, kNaN};
  }
}

}  // namespace steam
