// Pressure, entropy and enthalpy of water and steam from temperature (C)
// and specific volume (m3/kg). Where the volume gives no positive pressure
// (the state lies outside the engine) the results are NaN. Pressures above
// 100 MPa are extrapolations of the equations beyond their range.
#pragma once

namespace props {

double _P_TV(double T_, double V_);  // MPa
double _S_TV(double T_, double V_);  // J/(kg K)
double _H_TV(double T_, double V_);  // J/kg

}  // namespace props
