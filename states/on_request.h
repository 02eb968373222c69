// The properties of a precise state computed on request: those of the
// equation's second derivatives (properties/derived.h) and the transport
// properties, in worksheet units.
#pragma once

#include <optional>

namespace states {

struct OnRequest {
  double cp, cv, w, kappa, expansion, compressibility, jouleThomson;  // derived.h's units
  double viscosity;                                                   // Pa s
  double conductivity;                                                // W/(m K)
  double prandtl;                                                     // -
  double kinematicViscosity;                                          // m2/s
  double thermalDiffusivity;                                          // m2/s
};

// The parts of OnRequest to compute.
inline constexpr unsigned kDerivatives = 1;  // cp to jouleThomson
inline constexpr unsigned kTransport = 2;    // viscosity, conductivity, kinematicViscosity
// prandtl and thermalDiffusivity need both.

// Of the state at t C, p MPa of volume v m3/kg and dryness x (a wet state
// with x = 0 or 1 has the saturated liquid's or vapour's properties, 0 < x
// < 1 none): what `parts` asks for, NaN for the rest, and all NaN past the
// evaluation budget.
OnRequest onRequest(double t, double p, double v, const std::optional<double>& x, unsigned parts);

}  // namespace states
