#include "gas/transport.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>

#include "gas/polynomial.h"

namespace gas {

namespace {

// The conductivity fits give kcal/(m h K); this turns them into W/(m K).
constexpr double kKcalPerHour = 1.163;

}  // namespace

double _ViscAir(double T) {
  constexpr double a[] = {
      1.3334426e-05, 8.6303219e-08, 1.1379092e-10, -5.6219934e-14, 2.3531342e-17,  // 0
  };
  static_assert(std::size(a) == 5);
  return horner(a, T);
}

double _ViscGas(double T) {
  constexpr double a[] = {
      1.222359e-05, 7.4345639e-08, 1.1242939e-10, -4.0384652e-14, 8.2038929e-18,  // 0
  };
  static_assert(std::size(a) == 5);
  return horner(a, T);
}

double _LambdaAir(double T) {
  constexpr double a[] = {
      0.021049487, 6.4300069e-05, -2.2533805e-08, 7.3307439e-12, -1.0448614e-15,  // 0
  };
  static_assert(std::size(a) == 5);
  return horner(a, T) * kKcalPerHour;
}

double _LambdaGas(double T) {
  constexpr double a[] = {
      0.019640869, 7.2610926e-05, 1.4915302e-09,  // 0
  };
  static_assert(std::size(a) == 3);
  return horner(a, T) * kKcalPerHour;
}

double _MPr(double r) { return 0.9363 * std::exp(0.59867 * r); }

double _MLambda(double T, double r) {
  // For r < 0 the power already gives NaN. At r = 0 (either sign) it gives
  // 0 and the logarithm -inf, which would add up to +inf: a factor that
  // looks like a result. No water vapour is outside the fit, so no number.
  if (!(r > 0.0)) return std::numeric_limits<double>::quiet_NaN();
  return 0.955 * std::pow(r / 0.07, 0.1053) -
         0.097142 * std::log(r / 0.1065) * std::exp(-0.0027909 * T);
}

double _MVisc(double T, double r) {
  // The radicand is negative unless |ln(r/0.0082)| <= 3.7532, that is
  // 0.000192 <= r <= 0.3498; outside, and for r <= 0 (the logarithm is -inf
  // or NaN), sqrt gives a quiet NaN and so does the result.
  const double L = std::log(r / 0.0082);
  return 1.0975 + 0.042343 * std::log(r) -
         (0.1665 - std::sqrt(0.04721 - 0.0033514 * std::pow(L, 2.0))) * std::exp(-0.0022565 * T);
}

double _PrAir(double t) { return 0.69 + 2.73e-05 * t; }

double _PrGas(double t) { return 0.678 - 9.881e-05 * t + 0.085 * std::exp(-0.053189 * t); }

}  // namespace gas
