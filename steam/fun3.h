// Subregion 3: compressed water from 340 to 371.35 C and the dense fluid up
// to 550 C. A reduced Helmholtz function psi3(theta, chi).
#pragma once

namespace steam {

// Property of subregion 3 at reduced temperature T and reduced volume V:
// icase kPressure (1) reduced pressure beta, kEntropy (2) reduced entropy
// sigma, kEnthalpy (3) reduced enthalpy epsilon (codes.h). Other selectors:
// NaN.
double fun3(double T, double V, int icase);

}  // namespace steam
