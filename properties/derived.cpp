#include "properties/derived.h"

#include <cmath>
#include <limits>

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/derivatives.h"

namespace props {

Derived derivedAt(int equation, double T, double P, double V) {
  using namespace steam;
  const Derivatives d = derivativesOf(equation, T, equation == kByFun1 ? P : V);
  // SI units: J/(kg K), 1/K, 1/Pa, K, Pa, m3/kg.
  const double cp = d.cp * pvTk1;
  const double cv = d.cv * pvTk1;
  const double alpha = d.expansion / Tk1;
  const double kT = d.compressibility / pk1;
  const double t = T * Tk1, p = P * pk1, v = V * vk1;
  // w^2 = (cp/cv) v / kT: the isentropic slope of the pressure, without the
  // cancellation of v / (kT - T v alpha^2 / cp) where cp is large.
  const double w2 = (cp / cv) * v / kT;
  Derived r;
  r.cp = cp * 0.001;
  r.cv = cv * 0.001;
  r.w = w2 > 0 ? std::sqrt(w2) : std::numeric_limits<double>::quiet_NaN();
  // kappa = w^2 / (p v), from w^2 itself (NaN with w).
  r.kappa = w2 > 0 ? w2 / (p * v) : r.w;
  r.expansion = alpha;
  r.compressibility = kT * 1e6;
  r.jouleThomson = (t * v * alpha - v) / cp * 1e6;
  return r;
}

}  // namespace props
