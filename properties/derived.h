// Properties of a one-phase state of water and steam that follow from the
// equations' exact second derivatives (steam/derivatives.h), in engineering
// units.
#pragma once

namespace props {

struct Derived {
  double cp;               // isobaric heat capacity, kJ/(kg K)
  double cv;               // isochoric heat capacity, kJ/(kg K)
  double w;                // speed of sound, m/s
  double kappa;            // isentropic exponent -(v/p)(dp/dv) at constant s
  double expansion;        // isobaric cubic expansion coefficient, 1/K
  double compressibility;  // isothermal compressibility, 1/MPa
  double jouleThomson;     // Joule-Thomson coefficient (dT/dp) at constant h, K/MPa
};

// At the state of equation `equation` (kByFun1 to kByFun4) at reduced
// temperature T, reduced pressure P and reduced volume V (the equation's
// own pressure and volume at the state). All NaN for another equation, and
// where the state lies inside the loop of a near-critical isotherm (the
// pressure rising with the volume: no stable state); cv alone is then
// still the equation's.
Derived derivedAt(int equation, double T, double P, double V);

// Of the one-phase state at T_ C and P_ MPa whose specific volume is v
// m3/kg (that of the (t,p) functions there), by the equation the (t,p)
// functions take there. NaN outside the engine.
Derived derivedTP(double T_, double P_, double v);

// Of the saturated liquid and of the saturated vapour at T_ C, by the
// equations of the saturated-state functions, at their volumes vf and vg
// m3/kg (_Vf_T and _Vg_T). Where those are one state (saturated.h), that of
// derivedTP at (T_, pSat(T_)). NaN off the saturation line.
Derived derivedLiquid(double T_, double vf);
Derived derivedVapour(double T_, double vg);

}  // namespace props
