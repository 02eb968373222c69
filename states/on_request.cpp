/*
 * Picks for each property the one-phase, saturated-liquid or saturated-vapour function by the
 * dryness, and fills only the requested fields of an all-NaN result. The derivatives come first
 * because the transport part reads their cp.
 */
#include "states/on_request.h"

#include "properties/conductivity.h"
#include "properties/derived.h"
#include "properties/viscosity.h"
#include "states/values.h"
#include "steam/evaluations.h"

namespace states {

namespace {

// One NaN for each field, in order: a field added to OnRequest without one here would start at
// zero instead of NaN.
constexpr OnRequest kNone{kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};

// Which phase's properties a state has: its own (one phase), the saturated
// liquid's (x = 0) or vapour's (x = 1), or none (0 < x < 1).
enum class Side { kOwn, kLiquid, kVapour, kMixture };
// The comparisons are exact, so a dryness of 1e-12, or NaN, counts as a mixture.
Side sideOf(const std::optional<double>& x) {
  if (!x) return Side::kOwn;
  if (*x == 0) return Side::kLiquid;
  if (*x == 1) return Side::kVapour;
  return Side::kMixture;
}

}  // namespace

OnRequest onRequest(double t, double p, double v, const std::optional<double>& x, unsigned parts) {
  const Side side = sideOf(x);
  if (side == Side::kMixture) return kNone;
  const steam::EvaluationBudget budget;
  OnRequest r = kNone;
  if ((parts & kDerivatives) != 0) {
    const props::Derived d = side == Side::kOwn      ? props::derivedTP(t, p, v)
                             : side == Side::kLiquid ? props::derivedLiquid(t, v)
                                                     : props::derivedVapour(t, v);
    r.cp = d.cp;
    r.cv = d.cv;
    r.w = d.w;
    r.kappa = d.kappa;
    r.expansion = d.expansion;
    r.compressibility = d.compressibility;
    r.jouleThomson = d.jouleThomson;
  }
  if ((parts & kTransport) != 0) {
    r.viscosity = side == Side::kOwn      ? props::_Visc(t, p)
                  : side == Side::kLiquid ? props::_Visc1(t)
                                          : props::_Visc2(t);
    r.conductivity = side == Side::kOwn      ? props::_Lambda(t, p)
                     : side == Side::kLiquid ? props::_Lambda1(t)
                                             : props::_Lambda2(t);
    // Multiplying by the volume divides by the density: 1e-3 Pa s at 0.001 m3/kg gives 1e-6 m2/s.
    r.kinematicViscosity = r.viscosity * v;
    if ((parts & kDerivatives) != 0) {
      // cp in J/(kg K) against the conductivity in W/(m K).
      r.prandtl = r.cp * 1000.0 * r.viscosity / r.conductivity;
      r.thermalDiffusivity = r.conductivity * v / (r.cp * 1000.0);
    }
  }
  // A spent budget also discards the values already filled in.
  return budget.spent() ? kNone : r;
}

}  // namespace states
