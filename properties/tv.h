// Pressure, entropy and enthalpy of water and steam from temperature (C)
// and specific volume (m3/kg). Where no state of the engine has the volume
// (denser than the state at 100 MPa, or a volume at which the equation
// gives no positive pressure or lies beyond its pressure maximum) the
// results are NaN.
#pragma once

namespace props {

double _P_TV(double T_, double V_);  // MPa
// The pressure the equations give at (T_, V_), MPa, also a little beyond
// 100 MPa (for the difference quotients at the edge of the range); NaN only
// where it is not positive.
double pressureTV(double T_, double V_);
double _S_TV(double T_, double V_);  // J/(kg K)
double _H_TV(double T_, double V_);  // J/kg

// The internal energy h - p v, kJ/kg, of _H_TV and pressureTV at (T_ C, V_
// m3/kg), bit for bit, from one region selection and one pressure (the
// compressed liquid's is iterated); NaN where either is.
double energyTV(double T_, double V_);

}  // namespace props
