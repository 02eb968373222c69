// Specific volume, entropy and enthalpy of water and steam from temperature
// (C) and pressure (MPa), in SI units; NaN outside the engine.
#pragma once

namespace props {

double _V_TP(double T_, double P_);  // m3/kg
double _S_TP(double T_, double P_);  // J/(kg K)
double _H_TP(double T_, double P_);  // J/kg

}  // namespace props
