// The values of an equation of subregions 2 to 4 at (theta, chi) with their
// first derivatives, as a Newton iteration in (theta, chi) needs them: the
// reduced pressure beta and one caloric property y (sigma or epsilon).
// Reduced units.
#pragma once

#include <limits>

#include "steam/codes.h"

namespace steam {

struct Slopes {
  double beta, betaT, betaV;  // beta and its derivatives in theta and chi
  double y, yT, yV;           // the property and its derivatives
};

// The slopes from the values and the second derivatives of the reduced
// Helmholtz function psi (ptt, ptv, pvv in theta and chi): beta = -psi_chi,
// sigma = -psi_theta and epsilon = psi - theta psi_theta - chi psi_chi, so
// that beta_theta = sigma_chi = -psi_theta_chi, beta_chi = -psi_chi_chi,
// sigma_theta = -psi_theta_theta, epsilon_theta = -theta psi_theta_theta -
// chi psi_theta_chi and epsilon_chi = -theta psi_theta_chi - chi
// psi_chi_chi.
inline Slopes slopesFromCurvature(double T, double V, int icase, double beta, double y, double ptt,
                                  double ptv, double pvv) {
  Slopes s;
  s.beta = beta;
  s.betaT = -ptv;
  s.betaV = -pvv;
  s.y = y;
  if (icase == kEntropy) {
    s.yT = -ptt;
    s.yV = -ptv;
  } else {
    s.yT = -T * ptt - V * ptv;
    s.yV = -T * ptv - V * pvv;
  }
  return s;
}

// No value (past the budget, or a selector other than kEntropy and
// kEnthalpy).
inline Slopes noSlopes() {
  const double n = std::numeric_limits<double>::quiet_NaN();
  return {n, n, n, n, n, n};
}

}  // namespace steam
