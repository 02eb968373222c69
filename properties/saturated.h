// Saturated liquid (dryness 0) and saturated vapour (dryness 1) at a
// temperature in C, in SI units. Where the engine has no saturation state
// (above 374.1165481 C) the result is NaN.
#pragma once

namespace props {

double _Vf_T(double T_);  // m3/kg, saturated liquid
double _Vg_T(double T_);  // m3/kg, saturated vapour
double _Hf_T(double T_);  // J/kg, saturated liquid
double _Hg_T(double T_);  // J/kg, saturated vapour
double _Sf_T(double T_);  // J/(kg K), saturated liquid
double _Sg_T(double T_);  // J/(kg K), saturated vapour

}  // namespace props
