// State selection from pressure and enthalpy (RegPH) or entropy (RegPS), in
// reduced units. Codes (codes.h): kOutside out of range;
// kLiquidBelowSaturation, kLiquidBelowTh1 subregion 1 (below the saturation
// temperature Ts__, below Th1); kCompressedLiquid3, kDenseFluid subregion 3
// (below Ts__, below TL); kNearCriticalLiquid, kSteam, kSupercriticalSteam
// subregion 2 (liquid side, vapour, above the critical pressure);
// kHighTemperatureSteam subregion 4; kWet1, kWet3, kWet2 wet steam with the
// liquid by fun1, fun3, fun2. On the way the boundary values of every step
// reached are left in the variables of state.h.
//
// The wet band at P is bounded by the saturated liquid and vapour that the
// saturated-state functions give at the saturation temperature Ts__ = fTs(P)
// (fTsCovered(P) at the top of the line): Hs1, Hs2 (Ss1, Ss2) and VS1, VS2
// are those states, and the dryness fraction of the same states is in
// (0, 1] exactly for the wet codes, up to the rounding of the units of the
// given enthalpy or entropy. For a one-phase code the end of its bracket at
// Ts__ (Hs1 for a liquid, Hs2 for steam) is the state's own equation at
// (Ts__, P) instead, as the temperature solvers take it.
#pragma once

#include <cmath>

#include "steam/codes.h"
#include "steam/iteration.h"
#include "steam/iteration_search.h"

namespace steam {

int RegPH(double P, double H);
int RegPS(double P, double S);

// The temperature of the saturated states of the saturation temperature Ts:
// Ts in degrees Celsius and back, as the saturated-state functions receive
// tSat. For about a sixth of the pressures this is one ulp beside Ts.
double saturatedStateTemperature(double Ts);

// Property icase (kEntropy, kEnthalpy) of the saturated liquid at the
// temperature T of a saturated state, its pressure Psat = fPs(T) and its
// volume V = Vfs(T, Psat), by the equation that holds the saturated liquid
// at T (RegTs): the subregion 1 equation at Psat up to Th1 (V is not used),
// the subregion 3 equation at V up to Th2, the subregion 2 equation at V
// above. NaN where T has no saturation state.
double saturatedLiquid(double T, double Psat, double V, int icase);

// True where the saturated liquid and vapour at the temperature T of a
// saturated state are two states, so that a two-phase region exists: up to
// kTwoPhasesEnd (374.1058 C, where fPs gives 22.1117 MPa and fTs reaches it
// at 22.10678 MPa; loop2.h). Above, the isotherm of the subregion 2 equation
// has one root at fPs(T), and the saturated liquid and vapour are one state.
bool twoPhases(double T);

// True where the region selection RegTP puts a state at (T, P) on the side
// of steam rather than of the liquid: fPs(T) >= P, or T >= Thm1.
bool steamSide(double T, double P);

// The two temperatures beside a border of the region selection in [lo, hi]
// as the (t,p) functions receive a temperature, in degrees Celsius and back
// (saturatedStateTemperature): the highest on the colder side and the
// lowest on the warmer one. `warmer(T)` is false at lo, true at hi and
// changes once (the conversion keeps the order).
struct Border {
  double below;
  double above;
};
template <typename Pred>
Border borderOf(Pred warmer, double lo, double hi) {
  auto at = [&warmer](double T) { return warmer(saturatedStateTemperature(T)); };
  constexpr int kHalvings = 100;
  const double border = bisectPredicate(at, lo, hi, 1e-15, kHalvings).hi;
  // The last bits: the lowest temperature on the warmer side.
  const double above =
      ulpSteps([&at](double T) { return at(std::nextafter(T, 0.0)); }, border, 0.0, 64).x;
  return {std::nextafter(above, 0.0), above};
}

// The border in [lo, hi] at which RegTP changes phase at P, from the liquid
// (below) to steam (above).
Border phaseEdge(double P, double lo, double hi);

}  // namespace steam
