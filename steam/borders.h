// The temperatures at a given pressure where the region selection RegTP
// changes its code, to the last bit: the saturation line by fPs and the
// isochore of 430 kg/m3 by the subregion 2 equation. Reduced units.
#pragma once

namespace steam {

// The smallest reduced temperature T from Tht on with fPs(T) >= P: below it
// RegTP puts a state at P on the liquid side, from it on the vapour side. For
// P from fPs(Tht) to fPs(Thm1) (to a rounding), the pressures of the
// saturation states that the engine covers; otherwise NaN.
double saturationTemperature(double P);

// The smallest reduced temperature T from Th2 to Th3 with
// fun2(T, V_L, 1) >= P: from Th2 up to it (not included) RegTP gives the
// dense code 32 at P. Th2 when fun2(Th2, V_L, 1) >= P already; NaN when
// fun2(Th3, V_L, 1) < P (subregion 3 up to Th3) or P is not a number.
double isochoreTemperature(double P);

// isochoreTemperature(P) without evaluating the equation: the same Th2 and
// NaN at the ends, and within them a parabola through three of 513 nodes of
// the isochore (formed on first use) around P, which lies within
// kIsochoreEstimateError of it. For a caller that only needs to know on
// which side of the isochore a state lies away from it.
double isochoreTemperatureEstimate(double P);

// Bound of |isochoreTemperatureEstimate(P) - isochoreTemperature(P)|, reduced
// temperature (about 6.5e-4 K; the largest measured is about a tenth of it).
inline constexpr double kIsochoreEstimateError = 1e-6;

}  // namespace steam
