// Subregion 2: steam up to 550 C and near-critical fluid of at most
// 430 kg/m3. A reduced Helmholtz function psi(theta, chi).
#pragma once

#include "steam/slopes.h"

namespace steam {

// The terms of the subregion 2 equation that depend on the temperature
// alone: a solver that evaluates the equation at one temperature and many
// volumes forms them once (isotherm2) and evaluates with them. The results
// are those of fun2(T, V, icase) to the last bit.
struct Isotherm2 {
  double T;       // reduced temperature theta
  double PoT[9];  // PoT[k] = theta^(2^(k-1)), k = 1 to 8
  double T2, T5, T7, T22, T24, T36, T44, T207;
  double g4, g5, g6, g7;  // temperature functions of groups 4 to 7
  double I1T;             // I_1 theta
};

Isotherm2 isotherm2(double T);

// Property of subregion 2 at reduced temperature T and reduced volume V:
// icase kPressure (1) reduced pressure beta, kEntropy (2) reduced entropy
// sigma, kEnthalpy (3) reduced enthalpy epsilon (codes.h). Other selectors:
// NaN.
double fun2(double T, double V, int icase);

// fun2(t.T, V, icase), with the terms of t.
double fun2(const Isotherm2& t, double V, int icase);

// fun2(T, V, kPressure) and fun2(T, V, icase) for icase kEntropy or
// kEnthalpy, bit for bit, with their derivatives in theta and chi from the
// equation's own second derivatives. Counts as two evaluations.
Slopes fun2Slopes(double T, double V, int icase);

}  // namespace steam
