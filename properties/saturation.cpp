/*
 * Scales Celsius and MPa to the engine's reduced saturation line and back.
 */
#include "properties/saturation.h"

#include "steam/constants.h"
#include "steam/saturation_line.h"

namespace props {

// pk1 is in pascals, so 1e-6 gives MPa.
double _Ps_T(double T_) { return steam::fPs(steam::reducedTemperature(T_)) * steam::pk1 * 1e-6; }

double _Ts_P(double P_) { return steam::fTs(steam::reducedPressure(P_)) * steam::Tk1 - 273.15; }

}  // namespace props
