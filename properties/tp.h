// Specific volume, entropy and enthalpy of water and steam from temperature
// (C) and pressure (MPa), in SI units; NaN outside the engine.
#pragma once

namespace props {

double _V_TP(double T_, double P_);  // m3/kg
double _S_TP(double T_, double P_);  // J/(kg K)
double _H_TP(double T_, double P_);  // J/kg

// True when the engine has a state at T_ C and P_ MPa (the ranges of
// temperature and pressure of the engine, both limits included).
bool inEngine(double T_, double P_);

}  // namespace props
