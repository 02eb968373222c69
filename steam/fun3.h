// Subregion 3: compressed water from 340 to 371.35 C and the dense fluid up
// to 550 C. A reduced Helmholtz function psi3(theta, chi).
#pragma once

#include "steam/slopes.h"

namespace steam {

// The terms of the subregion 3 equation that depend on the temperature
// alone, for evaluations at one temperature and many volumes (see
// Isotherm2): fun3(t, V, icase) is fun3(t.T, V, icase) to the last bit.
struct Isotherm3 {
  double T;  // reduced temperature theta
  double T2, T4, T8, T16, T32, T64, T128;
  double Tm200;  // theta^-200
  double T22, T24, T36, T44;
  double D;           // F33 theta^44 + F32
  double rT;          // 1/theta
  double g4, g5, g6;  // temperature functions of groups 4 to 6
  double Tm5;         // theta^-5
  double I1T;         // I_1 theta
};

Isotherm3 isotherm3(double T);

// Property of subregion 3 at reduced temperature T and reduced volume V:
// icase kPressure (1) reduced pressure beta, kEntropy (2) reduced entropy
// sigma, kEnthalpy (3) reduced enthalpy epsilon (codes.h). Other selectors:
// NaN.
double fun3(double T, double V, int icase);

// fun3(t.T, V, icase), with the terms of t.
double fun3(const Isotherm3& t, double V, int icase);

// fun3(T, V, kPressure) and fun3(T, V, icase) for icase kEntropy or
// kEnthalpy, bit for bit, with their derivatives in theta and chi from the
// equation's own second derivatives. Counts as two evaluations.
Slopes fun3Slopes(double T, double V, int icase);

}  // namespace steam
