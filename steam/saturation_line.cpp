#include "steam/saturation_line.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "steam/constants.h"
#include "steam/iteration.h"

namespace steam {

namespace {

// Transformation of the temperature into the Chebyshev variable.
constexpr double G0 = 2.0;
constexpr double G1 = 0.95;
constexpr double G2 = 1.45220717;
constexpr double G3 = -0.84878953;

// Chebyshev coefficients k0 to k11 of ln(beta).
constexpr double k[] = {
    -4.0596821,    5.1322555,     -1.1842407,    0.11779592,     -0.005157642,   // 0
    -0.0014689537, 0.00053622818, 0.00012455399, -4.9154288e-05, 4.6302565e-05,  // 5
    1.5301334e-05, -2.095453e-05,                                                // 10
};
static_assert(std::size(k) == 12);

// Coefficients of (T - 273.15 K)/Tk1 as a polynomial in y = -ln(beta);
// A[0] multiplies y^11, A[11] is the constant term.
constexpr double A[] = {
    2.528084026e-10, -1.557203045e-08, 4.196304894e-07, -6.502261324e-06, 6.406685324e-05,  // 0
    -0.000419276419, 0.001847273054,   -0.005381994299, 0.009005176734,   0.00465961996,    // 5
    -0.1302648849,   0.578025954,                                                           // 10
};
static_assert(std::size(A) == 12);

// 273.15 K in reduced form.
constexpr double kCelsiusZero = 0.4219836242854936;
static_assert(kCelsiusZero == 273.15 / Tk1);

}  // namespace

double fPs(double T) {
  const double u = (G0 * std::pow(1.0 / T - G1, 0.4) - G2) / G3;
  double Tprev2 = 1.0;  // T_{i-2}
  double Tprev = u;     // T_{i-1}
  double S = k[0] + k[1] * u;
  for (int i = 2; i <= 11; ++i) {
    const double Ti = 2.0 * u * Tprev - Tprev2;
    S += k[i] * Ti;
    Tprev2 = Tprev;
    Tprev = Ti;
  }
  return std::exp(S);
}

double lnfPs(double T, double& slope) {
  // u(T) and its derivative: du/dT = -0.4 G0 (1/T - G1)^-0.6 / (G3 T^2).
  const double w = 1.0 / T - G1;
  const double q = std::pow(w, 0.4);
  const double u = (G0 * q - G2) / G3;
  const double du = -0.4 * G0 * q / (w * T * T * G3);
  // The Chebyshev polynomials T_i(u) and their derivatives, T_i' = 2 T_{i-1}
  // + 2 u T_{i-1}' - T_{i-2}'.
  double Tprev2 = 1.0, Tprev = u;    // T_{i-2}, T_{i-1}
  double Dprev2 = 0.0, Dprev = 1.0;  // their derivatives
  double S = k[0] + k[1] * u;
  double dS = k[1];
  for (int i = 2; i <= 11; ++i) {
    const double Ti = 2.0 * u * Tprev - Tprev2;
    const double Di = 2.0 * Tprev + 2.0 * u * Dprev - Dprev2;
    S += k[i] * Ti;
    dS += k[i] * Di;
    Tprev2 = Tprev;
    Tprev = Ti;
    Dprev2 = Dprev;
    Dprev = Di;
  }
  slope = dS * du;
  return S;
}

double fTs(double P) {
  const double y = -std::log(P);
  double R = A[0];
  for (int i = 1; i <= 11; ++i) R = R * y + A[i];
  return R + kCelsiusZero;
}

double fPsInverse(double P, double lo, double hi) {
  if (fPs(hi) <= P) return hi;
  constexpr int kHalvings = 100;
  return bisectPredicate([P](double T) { return !(fPs(T) < P); }, lo, hi, 1e-15, kHalvings).hi;
}

double fTsCovered(double P) {
  if (!(P <= Btm1)) return std::numeric_limits<double>::quiet_NaN();
  const double T = fTs(P);
  if (T <= Thm1) return T;
  // At the very top fPs(Thm1) lies a little below Btm1: there the end of the
  // line is the answer.
  return fPsInverse(P, Th2, Thm1);
}

}  // namespace steam
