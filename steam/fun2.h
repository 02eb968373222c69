// Subregion 2: steam up to 550 C and near-critical fluid of at most
// 430 kg/m3. A reduced Helmholtz function psi(theta, chi).
#pragma once

namespace steam {

// Property of subregion 2 at reduced temperature T and reduced volume V:
// icase kPressure (1) reduced pressure beta, kEntropy (2) reduced entropy
// sigma, kEnthalpy (3) reduced enthalpy epsilon (codes.h). Other selectors:
// NaN.
double fun2(double T, double V, int icase);

}  // namespace steam
