// The properties of a precise state computed on request (states/on_request.h),
// in the calls' floating-point state.
#include <optional>

#include "host/floating_point.h"
#include "states/on_request.h"
#include "steamcalc/water_state.hpp"

namespace steamcalc::water {

// The caller's mask goes to the solver as it is, so the bits of both sides must agree.
static_assert(State::kDerivatives == states::kDerivatives &&
              State::kTransport == states::kTransport);

State::on_request_values State::on_request(unsigned parts) const {
  const host::FloatingPointGuard guard;
  const states::OnRequest r = states::onRequest(t_, p_, v_, x_, parts);
  // The values are matched to the fields by position. All are doubles, so two in the wrong order
  // would still compile.
  return {r.cp,
          r.cv,
          r.w,
          r.kappa,
          r.expansion,
          r.compressibility,
          r.jouleThomson,
          r.viscosity,
          r.conductivity,
          r.prandtl,
          r.kinematicViscosity,
          r.thermalDiffusivity};
}

// Each of these getters runs a computation of its own and keeps nothing; for several properties,
// one on_request with the masks joined does the work once.
double State::cp() const { return on_request(kDerivatives).cp; }
double State::cv() const { return on_request(kDerivatives).cv; }
double State::w() const { return on_request(kDerivatives).w; }
double State::kappa() const { return on_request(kDerivatives).kappa; }
double State::expansion() const { return on_request(kDerivatives).expansion; }
double State::compressibility() const { return on_request(kDerivatives).compressibility; }
double State::joule_thomson() const { return on_request(kDerivatives).joule_thomson; }
double State::viscosity() const { return on_request(kTransport).viscosity; }
double State::conductivity() const { return on_request(kTransport).conductivity; }
// The Prandtl number joins the heat capacity with viscosity and conductivity, hence both parts.
double State::prandtl() const { return on_request(kDerivatives | kTransport).prandtl; }
double State::kinematic_viscosity() const { return on_request(kTransport).kinematic_viscosity; }
double State::thermal_diffusivity() const {
  return on_request(kDerivatives | kTransport).thermal_diffusivity;
}

std::optional<State> State::liquid() const {
  // Tests whether a dryness exists, not its value: a state with x = 0 passes. A state without one
  // has no saturated liquid to give.
  if (!x_) return std::nullopt;
  return from_tx(t_, 0.0);
}

std::optional<State> State::vapour() const {
  if (!x_) return std::nullopt;
  return from_tx(t_, 1.0);
}

}  // namespace steamcalc::water
