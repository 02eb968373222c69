#include "steam/borders.h"

#include <cmath>

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/fun2.h"
#include "steam/iteration.h"
#include "steam/saturation_line.h"

namespace steam {

namespace {

// Cap of the Newton steps; from the start fTs(P) (within a few 1e-5) two
// steps come within a few roundings.
constexpr int kNewtonSteps = 20;

// Cap of the steps by one double that settle the last bit.
constexpr int kUlpSteps = 64;

// The smallest double x with rises(x) true, found from the estimate x0 in
// steps of one double, for a predicate that is false below some point and
// true from it on.
template <typename Pred>
double firstTrue(Pred rises, double x0) {
  double x = x0;
  if (rises(x)) {
    for (int i = 0; i < kUlpSteps; ++i) {
      const double below = std::nextafter(x, -INFINITY);
      if (!rises(below)) return x;
      x = below;
    }
  } else {
    for (int i = 0; i < kUlpSteps; ++i) {
      x = std::nextafter(x, INFINITY);
      if (rises(x)) return x;
    }
  }
  return x0;  // the estimate stands where the predicate is not monotone
}

}  // namespace

double dfPs(double T) {
  // A central difference over 1e-6 of the temperature: the series is smooth,
  // and the quotient is good to about 1e-10, far more than Newton needs.
  const double h = 1e-6 * T;
  return (fPs(T + h) - fPs(T - h)) / (2.0 * h);
}

double saturationTemperature(double P) {
  // A pressure formed from pSat at the ends of the line can lie a rounding
  // outside fPs(Tht) or fPs(Thm1); it still belongs to the end of the line.
  constexpr double kRounding = 4e-16;
  static const double lowest = fPs(Tht) * (1 - kRounding);
  static const double highest = fPs(Thm1) * (1 + kRounding);
  if (!(P >= lowest) || !(P <= highest)) return kNaN;
  // Newton on ln fPs(T) = ln P, from fTs(P), which lies within a few 1e-5
  // of the root: the first step comes within about 1e-10, the second within
  // the roundings of the series (the error squares with each step), and the
  // last bits are settled below.
  double T = fTs(P);
  if (!(T >= Tht && T <= Thm1)) T = 0.5 * (Tht + Thm1);
  const double lnP = std::log(P);
  for (int i = 0; i < kNewtonSteps; ++i) {
    double slope;
    const double step = (lnfPs(T, slope) - lnP) / slope;
    T = dmin(dmax(T - step, Tht), Thm1);
    if (!(dabs(step) > 1e-9 * T)) break;
  }
  // At the lowest pressures the border can fall a rounding below Tht; the
  // engine's saturation states start there.
  return dmin(dmax(firstTrue([P](double x) { return fPs(x) >= P; }, T), Tht), Thm1);
}

double isochoreTemperature(double P) {
  auto betaL = [](double T) { return fun2(T, V_L, kPressure); };
  if (!(P == P)) return kNaN;
  // fun2(Th2, V_L, 1) is 0.96725, above Bt2: no pressure up to Bt2 reaches
  // the isochore above Th2 (a shortcut of the test that follows).
  if (P <= Bt2) return Th2;
  // The pressures on the isochore at the ends, the same at every call: formed
  // on first use (where a spent budget refused them, again at each call).
  struct Ends {
    double lo, hi;
  };
  static const Ends kept = [&] { return Ends{betaL(Th2), betaL(Th3)}; }();
  const bool complete = kept.lo == kept.lo && kept.hi == kept.hi;
  const double atTh2 = complete ? kept.lo : betaL(Th2);
  if (atTh2 >= P) return Th2;
  const double atTh3 = complete ? kept.hi : betaL(Th3);
  if (!(atTh3 >= P)) return kNaN;
  // The pressure on the isochore rises with temperature, nearly linearly:
  // secant steps from the two ends, each from the last two points, come
  // within a few roundings in about five steps; the last bits are settled
  // below. Where a step leaves the bracket, or the steps do not settle, the
  // bracketed secant (a bisection where it leaves the bracket) takes over.
  const double a = Th2, fa = atTh2 - P, b = Th3, fb = atTh3 - P;
  double x0 = a, f0 = fa, x1 = b, f1 = fb;
  for (int i = 0; i < kNewtonSteps; ++i) {
    if (!(f1 != f0)) break;
    const double x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
    if (!(x2 >= a && x2 <= b)) break;
    const bool settled = !(dabs(x2 - x1) > 1e-14 * x2);
    x0 = x1;
    f0 = f1;
    x1 = x2;
    if (settled) return firstTrue([&](double x) { return betaL(x) >= P; }, x1);
    f1 = betaL(x1) - P;
  }
  const double T = bracketedRoot([&](double x) { return betaL(x) - P; }, a, fa, b, fb, 1e-15).x;
  return firstTrue([&](double x) { return betaL(x) >= P; }, T);
}

}  // namespace steam
