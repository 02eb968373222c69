// Polynomials of the gas fits.
#pragma once

#include <cstddef>

namespace gas {

// a[0] + a[1] x + ... + a[N-1] x^(N-1) by Horner's scheme, from the highest
// coefficient down.
template <std::size_t N>
constexpr double horner(const double (&a)[N], double x) {
  double y = a[N - 1];
  for (std::size_t i = N - 1; i-- > 0;) y = y * x + a[i];
  return y;
}

}  // namespace gas
