// Dynamic viscosity of water and steam, Pa s, from temperature (C) and the
// density that the engine gives: a dilute-gas term in temperature times an
// exponential density factor (no critical enhancement). Where the engine
// has no volume, the result is NaN.
#pragma once

namespace props {

double _Visc1(double T_);            // saturated liquid at T_
double _Visc2(double T_);            // saturated vapour at T_
double _Visc(double T_, double P_);  // at T_ and P_ MPa

// At T_ and the specific volume v m3/kg: _Visc1, _Visc2 and _Visc are this
// at the volume of their state.
double viscosityAt(double T_, double v);

}  // namespace props
