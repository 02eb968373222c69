// Temperature, entropy or enthalpy, volume and dryness fraction of water and
// steam from pressure (MPa) and enthalpy (J/kg) or entropy (J/(kg K)).
// Wet steam is mixed linearly from the saturated states by the dryness
// fraction. Where the engine has no state (a negative enthalpy or entropy,
// a value beyond the state at 800 C): NaN.
#pragma once

namespace props {

double _T_PH(double P_, double H_);  // C
double _S_PH(double P_, double H_);  // J/(kg K)
double _V_PH(double P_, double H_);  // m3/kg
double _X_PH(double P_, double H_);  // dryness; -999 at and above 22.12 MPa

double _T_PS(double P_, double S_);  // C
double _H_PS(double P_, double S_);  // J/kg
double _V_PS(double P_, double S_);  // m3/kg
double _X_PS(double P_, double S_);  // dryness; -999 at and above 22.12 MPa

}  // namespace props
