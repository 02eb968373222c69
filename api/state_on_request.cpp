// The properties of a precise state computed on request: those of the
// equation's second derivatives and the transport properties.
#include <limits>
#include <optional>

#include "host/floating_point.h"
#include "properties/conductivity.h"
#include "properties/derived.h"
#include "properties/viscosity.h"
#include "steam/evaluations.h"
#include "steamcalc/water_state.hpp"

namespace steamcalc::water {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Which phase's properties a state has: its own (one phase), the saturated
// liquid's (x = 0) or vapour's (x = 1), or none (0 < x < 1).
enum class Side { kNone, kLiquid, kVapour, kMixture };
Side sideOf(const std::optional<double>& x) {
  if (!x) return Side::kNone;
  if (*x == 0) return Side::kLiquid;
  if (*x == 1) return Side::kVapour;
  return Side::kMixture;
}

}  // namespace

State::on_request_values State::on_request(unsigned parts) const {
  on_request_values r{kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
  const Side side = sideOf(x_);
  if (side == Side::kMixture) return r;
  const host::FloatingPointGuard guard;
  const steam::EvaluationBudget budget;
  if ((parts & kDerivatives) != 0) {
    const props::Derived d = side == Side::kNone     ? props::derivedTP(t_, p_, v_)
                             : side == Side::kLiquid ? props::derivedLiquid(t_, v_)
                                                     : props::derivedVapour(t_, v_);
    r.cp = d.cp;
    r.cv = d.cv;
    r.w = d.w;
    r.kappa = d.kappa;
    r.expansion = d.expansion;
    r.compressibility = d.compressibility;
    r.joule_thomson = d.jouleThomson;
  }
  if ((parts & kTransport) != 0) {
    r.viscosity = side == Side::kNone     ? props::_Visc(t_, p_)
                  : side == Side::kLiquid ? props::_Visc1(t_)
                                          : props::_Visc2(t_);
    r.conductivity = side == Side::kNone     ? props::_Lambda(t_, p_)
                     : side == Side::kLiquid ? props::_Lambda1(t_)
                                             : props::_Lambda2(t_);
    r.kinematic_viscosity = r.viscosity * v_;
    if ((parts & kDerivatives) != 0) {
      // cp in J/(kg K) against the conductivity in W/(m K).
      r.prandtl = r.cp * 1000.0 * r.viscosity / r.conductivity;
      r.thermal_diffusivity = r.conductivity * v_ / (r.cp * 1000.0);
    }
  }
  if (budget.spent()) {
    return {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
  }
  return r;
}

double State::cp() const { return on_request(kDerivatives).cp; }
double State::cv() const { return on_request(kDerivatives).cv; }
double State::w() const { return on_request(kDerivatives).w; }
double State::kappa() const { return on_request(kDerivatives).kappa; }
double State::expansion() const { return on_request(kDerivatives).expansion; }
double State::compressibility() const { return on_request(kDerivatives).compressibility; }
double State::joule_thomson() const { return on_request(kDerivatives).joule_thomson; }
double State::viscosity() const { return on_request(kTransport).viscosity; }
double State::conductivity() const { return on_request(kTransport).conductivity; }
double State::prandtl() const { return on_request(kDerivatives | kTransport).prandtl; }
double State::kinematic_viscosity() const { return on_request(kTransport).kinematic_viscosity; }
double State::thermal_diffusivity() const {
  return on_request(kDerivatives | kTransport).thermal_diffusivity;
}

std::optional<State> State::liquid() const {
  if (!x_) return std::nullopt;
  return from_tx(t_, 0.0);
}

std::optional<State> State::vapour() const {
  if (!x_) return std::nullopt;
  return from_tx(t_, 1.0);
}

}  // namespace steamcalc::water
