// Saturation pressure and temperature in worksheet units.
#pragma once

namespace props {

// Saturation pressure, MPa, at T_ degrees Celsius.
double _Ps_T(double T_);

// Saturation temperature, C, at P_ MPa.
double _Ts_P(double P_);

}  // namespace props
