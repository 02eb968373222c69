// Newton iterations on the engine's equations of state, to the last bits:
// the roots that the worksheet functions' own iterations approach only to
// their tolerances. The states of equations 2 to 4 at a pressure take the
// equations' own derivatives (fun2Slopes to fun4Slopes); the other routines
// difference quotients of fun1 to fun4 (good to about 1e-7, which makes each
// step gain about seven digits). Every residual is the equation itself. Reduced units; each routine
// is capped and says whether it converged.
#pragma once

#include "steam/codes.h"
#include "steam/slopes.h"

namespace steam {

// fun1(T, X, icase) for equation 1 (X a reduced pressure), fun2 to fun4
// (T, X, icase) for equations 2 to 4 (X a reduced volume); NaN for others.
double evaluate(int equation, double T, double X, int icase);

// The values of equation 2, 3 or 4 (kByFun2 to kByFun4; another counts as
// 4) at (T, V) with their derivatives: the pressure and the property
// `icase` (kEntropy, kEnthalpy).
Slopes slopesOf(int equation, double T, double V, int icase);

// The state (T, V) of equation 2, 3 or 4 at which the pressure is P and the
// property `icase` (kEntropy, kEnthalpy) is Y, by Newton from (T, V), the
// temperature kept within [Tlo, Thi]. On success T and V hold the root and
// the slope dY/dT at constant pressure is returned through `slope`. Newton
// on the equation's derivatives: one evaluation of its values and
// derivatives a step. With `near` > 0 it ends at the first step below that
// fraction of T and V (the root is then within about its square), for a
// caller that goes on from there on another function; with 0, on the root
// to a few roundings.
bool stateAtPressure(int equation, double P, double Y, int icase, double Tlo, double Thi, double& T,
                     double& V, double& slope, double near = 0);

// The temperature T in [Tlo, Thi] at which fun1(T, P, icase) is Y, by
// Newton from T; the slope dY/dT through `slope`. With `near` > 0 it ends at
// the first step below that fraction of T (the root then within about its
// square), for a caller that goes on from there; with 0, on the root to a
// few roundings.
bool temperature1(double P, double Y, int icase, double Tlo, double Thi, double& T, double& slope,
                  double near = 0);

// The pressure P in [Plo, Phi] at which fun1(T, P, kVolume) is the volume V, by
// Newton from P.
bool pressure1(double T, double V, double Plo, double Phi, double& P);

// Derivative of the pressure of equation 2, 3 or 4 in the volume at (T, V).
double pressureSlope(int equation, double T, double V);

}  // namespace steam
