// Thermal conductivity of water and steam, W/(m K): a background term in
// temperature and density plus a critical-enhancement term built from the
// viscosity and from difference quotients of the engine's pressure and
// density. Where the engine has no value for a state that the differences
// need, the result is NaN.
#pragma once

namespace props {

double _Lambda1(double T_);            // saturated liquid at T_ C
double _Lambda2(double T_);            // saturated vapour at T_ C
double _Lambda(double T_, double P_);  // at T_ C and P_ MPa

// The two terms of a conductivity, W/(m K); the conductivity is their sum.
struct LambdaTerms {
  double background;   // lambda0 lambda1, in temperature and density
  double enhancement;  // lambda2, the critical enhancement
};

LambdaTerms _Lambda1Terms(double T_);
LambdaTerms _Lambda2Terms(double T_);
LambdaTerms _LambdaTerms(double T_, double P_);

}  // namespace props
