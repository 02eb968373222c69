// The tables that the Helmholtz functions of subregions 2, 3 and 4 share:
// the ideal-gas part (all three) and the volume series and temperature
// functions of subregions 2 and 3 (fun2, fun3), and the sums of their
// polynomials in the density variable.
#pragma once

#include <iterator>
#include <utility>

namespace steam::terms {

// Ideal-gas part psi0(theta) = E[0] ln(theta) + E[1] theta ln(theta) + E[2]
// + E[3] theta + E[4] theta^2 (+ Alfa1 theta + Alfa0). E[0] and E[1] are
// also named E00 and E10; ie holds the exponents of theta of the terms
// E[2], E[3], E[4], which are read as E[ie[2]], E[ie[2] + 1], E[ie[2] + 2].
inline constexpr double E[] = {
    0.658496, -9.42826, 30.71788, -35.66832, -2.264825,  // 0
};
static_assert(std::size(E) == 5);
inline constexpr int ie[] = {0, 1, 2};
static_assert(std::size(ie) == 3);
inline constexpr double E00 = 0.658496;
inline constexpr double E10 = -9.42826;
static_assert(E00 == E[0] && E10 == E[1]);

// F[0] to F[3]: the coefficients of the volume series in chi^-1 to chi^-4;
// F[4] = F20 and F[k2 + i], i = 1 to 7: the temperature function of group 4
// (F[k2 + i] multiplies theta^(2 - i)); F30 to F33: that of group 5; F40,
// F41: that of group 6.
inline constexpr double F[] = {
    0.343922679, 0.041560867, 0.0047403416, 0.00098267234, -0.065231876,  // 0
    1.9419,      -1.87,       454.98995,    -2370.615,     4544.9462,     // 5
    -3795.8482,  1166.534,    1.7,          -3.0153273,    0.3,           // 10
    1.0102442,   0.00213843,  -3.98559e-05,                               // 15
};
static_assert(std::size(F) == 18);
inline constexpr int k2 = 4;
inline constexpr double F20 = -0.065231876;
inline constexpr double F30 = 1.7;
inline constexpr double F31 = -3.0153273;
inline constexpr double F32 = 0.3;
inline constexpr double F33 = 1.0102442;
inline constexpr double F40 = 0.00213843;
inline constexpr double F41 = -3.98559e-05;
static_assert(F20 == F[4] && F30 == F[12] && F31 == F[13] && F32 == F[14] && F33 == F[15]);
static_assert(F40 == F[16] && F41 == F[17]);

// The polynomial of degree `degree` whose coefficients are a[start] to
// a[start + degree]: the sum of a[start + i] x^i for i = 0 to degree, in
// that order, from the powers Po[i] = x^i. The sums are unrolled at compile
// time (their bounds and coefficients are constants); the terms and their
// order are those of the loop over i. The group polynomials of fun2 in y
// and the polynomials Y_i of fun3 in omega.
template <const auto& a, int start, int... i>
double powerTerms(const double* Po, std::integer_sequence<int, i...>) {
  double s = 0.0;
  ((s += a[start + i] * Po[i]), ...);
  return s;
}
template <const auto& a, int start, int degree>
double powerSum(const double* Po) {
  return powerTerms<a, start>(Po, std::make_integer_sequence<int, degree + 1>{});
}

// Its derivative in x: the sum of i a[start + i] x^(i-1) for i = 1 to
// degree (zero for a constant).
template <const auto& a, int start, int... i>
double powerSlopeTerms(const double* Po, std::integer_sequence<int, i...>) {
  double s = 0.0;
  ((s += (i + 1) * a[start + i + 1] * Po[i]), ...);
  return s;
}
template <const auto& a, int start, int degree>
double powerSumSlope(const double* Po) {
  return powerSlopeTerms<a, start>(Po, std::make_integer_sequence<int, degree>{});
}

// Its second derivative in x: the sum of i (i-1) a[start + i] x^(i-2) for
// i = 2 to degree (zero below degree 2).
template <const auto& a, int start, int... i>
double powerCurvatureTerms(const double* Po, std::integer_sequence<int, i...>) {
  double s = 0.0;
  ((s += (i + 2) * (i + 1) * a[start + i + 2] * Po[i]), ...);
  return s;
}
template <const auto& a, int start, int degree>
double powerSumCurvature(const double* Po) {
  if constexpr (degree < 2) {
    return 0.0;
  } else {
    return powerCurvatureTerms<a, start>(Po, std::make_integer_sequence<int, degree - 1>{});
  }
}

}  // namespace steam::terms
