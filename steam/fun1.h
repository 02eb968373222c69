// Subregion 1: compressed liquid water up to 340 C. A reduced Gibbs function
// zeta(theta, beta): the IFC-67 subregion 1 equation with one added term.
#pragma once

#include "steam/dual.h"

namespace steam {

// Property of subregion 1 at reduced temperature T and reduced pressure P:
// icase kVolume (1) reduced volume chi, kEntropy (2) reduced entropy sigma,
// kEnthalpy (3) reduced enthalpy epsilon (codes.h). Other selectors: NaN.
double fun1(double T, double P, int icase);

// The reduced volume chi and entropy sigma of subregion 1 at (theta, beta),
// the same doubles as fun1, with their exact derivatives in theta (d1) and
// beta (d2): the second derivatives of the Gibbs function, chi_theta =
// zeta_theta_beta, chi_beta = zeta_beta_beta, sigma_theta =
// -zeta_theta_theta. Counts as two evaluations.
struct Slopes1 {
  Dual chi, sigma;
};
Slopes1 fun1Slopes(double T, double P);

}  // namespace steam
