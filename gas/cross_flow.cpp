#include "gas/cross_flow.h"

#include <cmath>
#include <limits>

#include "steam/iteration_search.h"

namespace gas {

namespace {

// The rounded value the correlation was fitted with, not the double nearest
// to pi.
constexpr double Pi = 3.1415927;

constexpr double kStart = 0.75;       // first guess of F
constexpr double kTolerance = 0.001;  // on the change of F in one round
constexpr int kMaxRounds = 500;

// Counterflow number of transfer units of the hot stream for effectiveness
// p1 and ratio R1, divided by the factor x. R1 = 1 needs its own form: the
// general one is 0/0 there.
double ntu1(double p1, double R1, double x) {
  if (R1 == 1.0) return p1 / ((1.0 - p1) * x);
  return std::log((1.0 - p1) / (1.0 - R1 * p1)) / ((R1 - 1.0) * x);
}

// Single-pass factor as a function of y.
double g(double y) {
  if (y > 2.0) return std::sqrt(Pi * y) / (y - 0.0625) - 1.0 / y;
  return std::pow(1.0 + 0.9 * (y * y), -0.15);
}

}  // namespace

FiCrossIteration iterateFiCross(double n, double tsp1, double tsp2, double t1, double t2,
                                double* trace, int traceSize) {
  const double dtsp = tsp1 - tsp2;
  const double dt = t2 - t1;
  const double dtmax = tsp1 - t1;
  const double p1 = dtsp / dtmax;
  const double p2 = dt / dtmax;
  const double R1 = p2 / p1;

  // A stream that leaves at the other stream's inlet temperature (p1 = 1 or
  // p2 = 1) needs infinitely many transfer units, and there is no factor.
  // Left to the rounds below, p2 = 1 would go wrong quietly: 1 - R1 p1
  // should be 0, but R1 = p2/p1 is rounded and leaves a stray 1e-16 that
  // yields a finite, meaningless F.
  if (p1 == 1.0 || p2 == 1.0) return {std::numeric_limits<double>::quiet_NaN(), 0};

  int round = 0;
  const auto next = [&](double x) {
    const double NTU1 = ntu1(p1, R1, x);
    if (n > 1.0) {
      const double y = std::sqrt(R1) * NTU1 / n;
      const double x1 = g(y);
      const double xw = std::pow(1.0 + 0.63 * (y * y), -0.24);
      x = (n - 1.0) * xw / n + x1 / n;
    } else if (n <= 1.0) {
      const double y = (0.6 * std::sqrt(R1) + 0.8 * R1 / (1.0 + R1)) * NTU1;
      x = g(y);
    } else {
      // n is not a number: there is no pass count to compute a factor for,
      // and falling through to the single-pass form would answer anyway.
      x = n;
    }
    ++round;
    if (trace != nullptr && round <= traceSize) trace[round - 1] = x;
    return x;
  };
  // Once x is not a number every later round gives NaN again (NTU1 is
  // divided by x), so the iteration ends there: the remaining rounds cannot
  // change the result.
  const steam::FixedPoint r = steam::fixedPoint(next, kStart, kTolerance, kMaxRounds);
  return {r.x, r.rounds};
}

double _FiCross(double n, double tsp1, double tsp2, double t1, double t2) {
  return iterateFiCross(n, tsp1, tsp2, t1, t2).F;
}

double _dtCross(double n, double tsp1, double tsp2, double t1, double t2) {
  const double dt1 = tsp1 - t2;  // terminal differences of the counterflow
  const double dt2 = tsp2 - t1;  // exchanger
  // Equal differences make the logarithmic mean 0/0; its limit is their
  // common value. Differences of opposite signs give NaN (the logarithm of
  // a negative ratio); a zero one gives 0, but then p1 = 1 or p2 = 1, F is
  // NaN, and so is the product.
  const double dtlog = dt1 == dt2 ? (dt1 + dt2) * 0.5 : (dt2 - dt1) / std::log(dt2 / dt1);
  return _FiCross(n, tsp1, tsp2, t1, t2) * dtlog;
}

}  // namespace gas
