// The loop of the subregion 2 equation's isotherms near the end of the
// saturation line. The equation's own critical point lies there (at 374.1165
// C and 22.1146 MPa, within 1.4e-7 K of Thm1): from Th2 up to it the
// pressure of an isotherm falls with the volume to a minimum (pmin at vmin),
// rises to a maximum (pmax at vmax) and falls again. A pressure between pmin
// and pmax has three volumes on the isotherm: the dense root (below vmin),
// the light root (above vmax) and between them a root where the pressure
// rises with the volume, which is no state. The saturation pressure fPs(T)
// lies within the loop up to kTwoPhasesEnd and above it from there to Thm1.
//
// The one rule by which the engine picks a root there: a state on the liquid
// side (code kNearCriticalLiquid, the saturated liquid) takes the densest
// root, a state on the vapour side (code kSteam, the saturated vapour) the
// least dense one, the roots that continue the liquid branch of the isotherm
// from high pressures and the vapour branch from low pressures. Along an
// isobar or an isotherm the volume, enthalpy and entropy of a branch are
// then continuous and monotone; where a pressure leaves one of the branches
// without a root (beyond the loop) the other branch's root is the only one.
// Reduced units.
#pragma once

#include "steam/constants.h"
#include "steam/fun2.h"

namespace steam {

// The highest temperature of the subregion 2 equation with a loop: 1.38e-7
// K above Thm1, where the loop closes at 22.11456441 MPa.
inline constexpr double kLoopEnd = 0.99994832108410037;

// The highest temperature at which the saturated liquid and vapour of the
// saturation pressure fPs(T) are two states, 374.1057998758 C (fPs gives
// 22.1117217 MPa there): up to it fPs(T) lies within the loop of the
// isotherm, whose dense and light roots are the liquid and the vapour;
// above it fPs(T) lies above the loop's maximum, and the isotherm has one
// root at fPs(T), the one state of the saturated liquid and vapour.
inline constexpr double kTwoPhasesEnd = reducedTemperature(374.1057998758);

// A volume within the loop of the isotherm T (Th2 < T <= kLoopEnd), between
// vmin and vmax: the dense roots lie below it, the light ones above. From a
// table of the loop's middle at 17 temperatures (evenly spaced in the square
// root of the distance from Thm1), linearly interpolated; it lies within
// 0.5 % of the loop's width of the middle.
double loopMiddle(double T);

// True where the pressure P may lie within the loop of the isotherm T, so
// that the pressure can have more than one root there: Th2 < T <= kLoopEnd
// and P within 0.06 MPa of fPs(T) (the loop's pressures lie from 0.056 MPa
// below to 0.040 MPa above it at Th2, and closer as T rises).
bool mayHaveLoop(double T, double P);

// The root of fun2(T, V, kPressure) = P that the rule above names at the
// isotherm iso (dense: the densest root of at most 430 kg/m3; otherwise
// the least dense), given the root x that an iteration found: x itself
// where it is a root on that branch (the pressure falling through P there)
// or where the branch has no root at P and x is the other one; otherwise
// the root of the branch, to a few roundings. x itself where P has no
// loop at T (mayHaveLoop). NaN where no root is found.
double onBranch(const Isotherm2& iso, double P, double x, bool dense);

// The root of fun2(T, V, kPressure) = P nearest to x, on the branch of x,
// to a few roundings, for (T, P) within 0.01 K and 0.005 MPa of the
// equation's critical point (Thm1, Btm1): there the isotherms are so flat
// that the volume iterations' step tests (1e-5 of the volume) leave the
// volume up to 2e-4 off the root, which moves the enthalpy by 0.1 kJ/kg.
// Elsewhere x itself.
double nearCriticalRoot(const Isotherm2& iso, double P, double x);

}  // namespace steam
