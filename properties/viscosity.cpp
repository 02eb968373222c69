#include "properties/viscosity.h"

#include <cmath>
#include <iterator>

#include "properties/saturated.h"
#include "properties/tp.h"
#include "steam/constants.h"

namespace props {

namespace {

constexpr double Tn = 647.27;    // reference temperature, K
constexpr double Vn = 0.003147;  // reference specific volume, m3/kg

// Dilute-gas term: a_k, the coefficients of (1/T*)^k.
constexpr double a[] = {
    0.0181583, 0.0177624, 0.0105287, -0.0036744,  // 0
};
static_assert(std::size(a) == 4);

// Density factor: b_ij, the coefficient of (1/T* - 1)^i (rho* - 1)^j, by rows
// j = 0 to 4 of six entries i = 0 to 5; entry 6 j + i.
constexpr double b[] = {
    0.501983,   0.162888,   -0.130356,  0.907919,  -0.551119,   // 0
    0.146543,   0.235622,   0.789393,   0.673665,  1.207552,    // 5
    0.0670665,  -0.084337,  -0.274637,  -0.743539, -0.959456,   // 10
    -0.687343,  -0.497089,  0.195289,   0.145831,  0.263129,    // 15
    0.347247,   0.213486,   0.100754,   -0.032932, -0.0270448,  // 20
    -0.0253093, -0.0267758, -0.0822904, 0.0602253, -0.0202595,  // 25
};
static_assert(std::size(b) == 30);

// Viscosity, Pa s, at T_ C and specific volume v m3/kg.
double viscosity(double T_, double v) {
  const double Ts = (T_ + 273.15) / Tn;
  const double Vs = v / Vn;
  const double rho = 1 / Vs;
  double S0 = 0.0;
  for (int k = 0; k <= 3; ++k) S0 += a[k] * steam::Po(1 / Ts, k);
  const double mu0 = std::sqrt(Ts) * (1 / S0);
  double S1 = 0.0;
  for (int i = 0; i <= 5; ++i) {
    for (int j = 0; j <= 4; ++j) {
      S1 += steam::Po(rho - 1, j) * (steam::Po(1 / Ts - 1, i) * b[6 * j + i]);
    }
  }
  return std::exp(S1 / Vs) * (1e-6 * mu0);
}

}  // namespace

double viscosityAt(double T_, double v) { return viscosity(T_, v); }

double _Visc1(double T_) { return viscosity(T_, _Vf_T(T_)); }
double _Visc2(double T_) { return viscosity(T_, _Vg_T(T_)); }
double _Visc(double T_, double P_) { return viscosity(T_, _V_TP(T_, P_)); }

}  // namespace props
