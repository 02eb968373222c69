// Isobaric heat capacity of water and steam, J/(kg K), as a difference of
// enthalpies over a temperature step of 0.1 K at constant pressure. Where the
// engine has no enthalpy for a state of the difference, the result is NaN.
#pragma once

namespace props {

double _Cpf_T(double T_);            // saturated liquid at T_ C
double _Cpg_T(double T_);            // saturated vapour at T_ C
double _Cp_T(double T_, double P_);  // at T_ C and P_ MPa

}  // namespace props
