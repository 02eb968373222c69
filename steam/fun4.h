// Subregion 4: steam from 550 to 800 C at every pressure of the engine. A
// reduced Helmholtz function psi4(theta, chi): a virial expansion in 1/chi
// plus a correction weighted by a Gaussian in temperature.
#pragma once

namespace steam {

// Property of subregion 4 at reduced temperature T and reduced volume V:
// icase kPressure (1) reduced pressure beta, kEntropy (2) reduced entropy
// sigma, kEnthalpy (3) reduced enthalpy epsilon (codes.h). Other selectors:
// NaN.
double fun4(double T, double V, int icase);

}  // namespace steam
