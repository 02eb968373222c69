// Accepted argument ranges of the water and steam worksheet functions, with
// the error code each returns.
#pragma once

#include "host/contract.h"
#include "host/errors.h"

namespace props {

// Saturation temperature, C.
inline constexpr host::Range kSatTemperature{0.01, 374.12, host::kTemperatureSat};
// Saturation temperature of the heat-capacity and transport functions, C. The
// message of code 1 still names 374.12.
inline constexpr host::Range kSatTemperatureTransport{0.01, 374.0, host::kTemperatureSat};
// Saturation pressure, MPa.
inline constexpr host::Range kSatPressure{0.0006112, 22.115, host::kPressureSat};
// Temperature of the one-phase functions, C.
inline constexpr host::Range kTemperature{0.01, 800.0, host::kTemperature};
// Pressure of the one-phase functions, MPa.
inline constexpr host::Range kPressure{0.0006112, 100.0, host::kPressure};

using host::kJoulesPerKilojoule;
using host::kKilojoulesPerJoule;
using host::kUnscaled;

}  // namespace props
