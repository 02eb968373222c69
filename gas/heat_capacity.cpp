#include "gas/heat_capacity.h"

#include <cstddef>
#include <iterator>

#include "gas/polynomial.h"

namespace gas {

namespace {

// The gas fits are cubics in the temperature in K that give J/(kg K); Fac,
// the normal density in kg per normal m3 (molar mass over normal molar
// volume), turns them into J/(m3 K) per normal m3.
template <std::size_t N>
constexpr double perNormalCubicMetre(const double (&a)[N], double Fac, double T_) {
  const double T = T_ + 273.15;
  return horner(a, T) * Fac;
}

}  // namespace

double _CpCO2(double T_) {
  constexpr double a[] = {647.48, 0.70181, -0.00032833, 5.8576e-08};  // 0
  static_assert(std::size(a) == 4);
  constexpr double Fac = 44.01 / 22.26;
  static_assert(Fac == 1.9770889487870618);
  return perNormalCubicMetre(a, Fac, T_);
}

double _CpN2(double T_) {
  constexpr double a[] = {1043.5, -0.053981, 0.00012784, -3.3472e-08};  // 0
  static_assert(std::size(a) == 4);
  constexpr double Fac = 28.016 / 22.4;
  static_assert(Fac == 1.2507142857142857);
  return perNormalCubicMetre(a, Fac, T_);
}

double _CpO2(double T_) {
  constexpr double a[] = {870.61, 0.158, -2.1869e-05, -1.3947e-09};  // 0
  static_assert(std::size(a) == 4);
  constexpr double Fac = 32.0 / 22.39;
  static_assert(Fac == 1.4292094685127288);
  return perNormalCubicMetre(a, Fac, T_);
}

double _CpH2O(double T_) {
  constexpr double a[] = {1834.3, 0.00019232, 0.000277, -7.2523e-08};  // 0
  static_assert(std::size(a) == 4);
  constexpr double Fac = 18.0162 / 22.4;
  static_assert(Fac == 0.8042946428571429);
  return perNormalCubicMetre(a, Fac, T_);
}

double _CpAir(double T) {
  const double O2 = _CpO2(T);
  const double N2 = _CpN2(T);
  const double H2O = _CpH2O(T);
  return 0.21 * O2 + 0.79 * N2 + 0.0161 * H2O;
}

double _CpAsh(double T) {
  // kcal/(kg K) as a polynomial in t in C (not in K).
  constexpr double a[] = {
      0.17661723,     0.00017788785, -2.6438212e-07, 1.7199313e-10, -2.0249676e-14,  // 0
      -7.1330819e-18,                                                                // 5
  };
  static_assert(std::size(a) == 6);
  constexpr double kJoulesPerKilocalorie = 4187.0;
  return horner(a, T) * kJoulesPerKilocalorie;
}

}  // namespace gas
