// A number with its first derivatives in two variables, carried through an
// equation's own arithmetic (forward differentiation): an equation written
// once for double gives, evaluated on Dual, its value and its exact partial
// derivatives, with no difference quotient. Reduced units, as the equations.
#pragma once

#include <cmath>

#include "steam/constants.h"

namespace steam {

struct Dual {
  double v;   // the value
  double d1;  // its derivative in the first variable (theta)
  double d2;  // its derivative in the second variable (beta or chi)

  constexpr Dual(double value = 0.0, double first = 0.0, double second = 0.0)
      : v(value), d1(first), d2(second) {}

  Dual& operator+=(const Dual& b) { return *this = Dual(v + b.v, d1 + b.d1, d2 + b.d2); }
  Dual& operator-=(const Dual& b) { return *this = Dual(v - b.v, d1 - b.d1, d2 - b.d2); }
  Dual& operator*=(const Dual& b) {
    return *this = Dual(v * b.v, d1 * b.v + v * b.d1, d2 * b.v + v * b.d2);
  }
};

inline Dual operator-(const Dual& a) { return Dual(-a.v, -a.d1, -a.d2); }
inline Dual operator+(Dual a, const Dual& b) { return a += b; }
inline Dual operator-(Dual a, const Dual& b) { return a -= b; }
inline Dual operator*(Dual a, const Dual& b) { return a *= b; }
inline Dual operator/(const Dual& a, const Dual& b) {
  const double q = a.v / b.v;
  return Dual(q, (a.d1 - q * b.d1) / b.v, (a.d2 - q * b.d2) / b.v);
}
// With a plain number on either side (the equations' coefficients).
inline Dual operator+(const Dual& a, double b) { return Dual(a.v + b, a.d1, a.d2); }
inline Dual operator+(double a, const Dual& b) { return b + a; }
inline Dual operator-(const Dual& a, double b) { return Dual(a.v - b, a.d1, a.d2); }
inline Dual operator-(double a, const Dual& b) { return Dual(a - b.v, -b.d1, -b.d2); }
inline Dual operator*(const Dual& a, double b) { return Dual(a.v * b, a.d1 * b, a.d2 * b); }
inline Dual operator*(double a, const Dual& b) { return b * a; }
inline Dual operator/(const Dual& a, double b) { return Dual(a.v / b, a.d1 / b, a.d2 / b); }
inline Dual operator/(double a, const Dual& b) { return Dual(a) / b; }

inline Dual sqrt(const Dual& a) {
  const double r = std::sqrt(a.v);
  const double k = 0.5 / r;
  return Dual(r, k * a.d1, k * a.d2);
}
inline Dual log(const Dual& a) { return Dual(std::log(a.v), a.d1 / a.v, a.d2 / a.v); }
inline Dual pow(const Dual& a, double e) {
  const double r = std::pow(a.v, e);
  const double k = e * std::pow(a.v, e - 1.0);
  return Dual(r, k * a.d1, k * a.d2);
}

// a to the integer power x, as Po for a plain number.
inline Dual Po(const Dual& a, int x) {
  Dual f(1.0);
  for (int i = 0; i < (x < 0 ? -x : x); ++i) f *= a;
  return x < 0 ? 1.0 / f : f;
}

}  // namespace steam
