#include "properties/derived.h"

#include <cmath>
#include <limits>

#include "properties/saturation.h"
#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/derivatives.h"
#include "steam/loop2.h"
#include "steam/newton.h"
#include "steam/region.h"
#include "steam/saturation_line.h"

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

Derived derivedTP(double T_, double P_, double v) {
  const double T = steam::reducedTemperature(T_), P = steam::reducedPressure(P_);
  const int equation = steam::equationOf(steam::RegTP(T, P));
  return derivedAt(equation, T, P, v / steam::vk1);
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr Derived kNone = {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};

// The saturated liquid and vapour are one state from the end of the
// two-phase region on (saturated.h).
bool oneState(double T) { return T > steam::kTwoPhasesEnd; }

// At the saturated phase of reduced temperature T of equation `equation`
// and reduced volume V, at the saturation pressure.
Derived saturated(int equation, double T, double V) {
  const double P = steam::fPs(T);
  return derivedAt(
      equation, T,
      equation == steam::kByFun1 ? P : steam::evaluate(equation, T, V, steam::kPressure), V);
}

}  // namespace

Derived derivedLiquid(double T_, double vf) {
  const double T = steam::reducedTemperature(T_);
  if (oneState(T)) return derivedTP(T_, _Ps_T(T_), vf);
  switch (steam::RegTs(T)) {
    case steam::kWet1:
      return saturated(steam::kByFun1, T, vf / steam::vk1);
    case steam::kWet3:
      return saturated(steam::kByFun3, T, vf / steam::vk1);
    case steam::kWet2:
      return saturated(steam::kByFun2, T, vf / steam::vk1);
    default:
      return kNone;
  }
}

Derived derivedVapour(double T_, double vg) {
  const double T = steam::reducedTemperature(T_);
  if (oneState(T)) return derivedTP(T_, _Ps_T(T_), vg);
  if (steam::RegTs(T) == steam::kOutside) return kNone;
  return saturated(steam::kByFun2, T, vg / steam::vk1);
}

}  // namespace props
