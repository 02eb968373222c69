// State selection and pressure from temperature and volume, reduced units.
// RegTV codes (codes.h): kOutside temperature out of range; kByFun1 to
// kByFun4 the equation (fun1 to fun4) that holds the state; kWet1, kWet3,
// kWet2 wet steam. It leaves the saturated volumes it computes in VS1 and
// VS2 (state.h).
#pragma once

#include "steam/codes.h"

namespace steam {

int RegTV(double T, double V);

// Reduced pressure of the state (T, V); sets TVcase. For compressed liquid
// (kByFun1) the pressure at which fun1 gives V, by the secant; for wet steam
// the saturation pressure. NaN for kOutside and where the secant finds no
// pressure.
double PTV(double T, double V);

// The pressure of PTV for a state whose RegTV code is already known; it
// neither classifies the state again nor sets TVcase.
double PTVIn(double T, double V, int code);

}  // namespace steam
