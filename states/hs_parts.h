// The parts of the states of (h, s) beside the search in the pressure of
// states/hs.cpp: the tables of the borders and starts (states/hs_tables.cpp)
// and the one-phase states on their own equations (states/hs_newton.cpp).
#pragma once

#include <optional>

#include "states/states.h"

namespace states {

// Entropy, kJ/(kg K), by which a pair lies beyond a border of the states
// of its enthalpy when it is refused without a search.
inline constexpr double kBelowTopMargin = 1e-3;

// True where s lies below the least entropy of h by more than
// kBelowTopMargin: no state has the pair.
bool belowLeastEntropy(double h, double s);

// A start, ln p with p in MPa, of the search for a liquid or a wet state
// below 350 C; NaN elsewhere. For a liquid also its temperature, C, in
// *liquidT where that is given.
double liquidOrWetStart(double h, double s, double* liquidT = nullptr);

// The saturation pressure at 0.01 C, MPa, where the liquid and the wet
// states begin (a little above the engine's lowest pressure).
double lowestWetPressure();

// The entropy of the wet state of h at 0.01 C, kJ/(kg K), where h lies
// within its wet states by 1 kJ/kg; NaN elsewhere.
double tripleEntropy(double h);

// The entropy of the steam of h at the lowest pressure, kJ/(kg K), and its
// temperature, C, in *t where that is given; NaN outside the table.
double lowestSteamEntropy(double h, double* t = nullptr);

// The compressed liquid below 340 C by Newton on its equation from (t0 C,
// p0 MPa); none near the seam and the saturation line or where it does not
// settle.
std::optional<Point> liquidByNewton(double h, double s, double t0, double p0);

// Steam and the dense fluid by Newton on their Helmholtz equation from (t0
// C, p0 MPa), polished on the worksheet functions; none near the seams,
// the saturation line, the isochore and in the near-critical box, or where
// it does not settle.
std::optional<Point> onePhaseByNewton(double h, double s, double t0, double p0);

}  // namespace states
