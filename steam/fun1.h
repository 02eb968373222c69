// Subregion 1: compressed liquid water up to 340 C. A reduced Gibbs function
// zeta(theta, beta): the IFC-67 subregion 1 equation with one added term.
#pragma once

namespace steam {

// Property of subregion 1 at reduced temperature T and reduced pressure P:
// icase kVolume (1) reduced volume chi, kEntropy (2) reduced entropy sigma,
// kEnthalpy (3) reduced enthalpy epsilon (codes.h). Other selectors: NaN.
double fun1(double T, double P, int icase);

}  // namespace steam
