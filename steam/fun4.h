// Subregion 4: steam from 550 to 800 C at every pressure of the engine. A
// reduced Helmholtz function psi4(theta, chi): a virial expansion in 1/chi
// plus a correction weighted by a Gaussian in temperature.
#pragma once

#include "steam/slopes.h"

namespace steam {

// Property of subregion 4 at reduced temperature T and reduced volume V:
// icase kPressure (1) reduced pressure beta, kEntropy (2) reduced entropy
// sigma, kEnthalpy (3) reduced enthalpy epsilon (codes.h). Other selectors:
// NaN.
double fun4(double T, double V, int icase);

// fun4(T, V, kPressure) and fun4(T, V, icase) for icase kEntropy or
// kEnthalpy, bit for bit, with their derivatives in theta and chi from the
// equation's own second derivatives. Counts as two evaluations.
Slopes fun4Slopes(double T, double V, int icase);

}  // namespace steam
