#include "steam/loop2.h"

#include <cmath>
#include <iterator>

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/iteration.h"
#include "steam/iteration_search.h"
#include "steam/saturation_line.h"

namespace steam {

namespace {

// The middle of the loop, (vmin + vmax) / 2, at the temperatures
// Thm1 - u^2 (Thm1 - Th2), u = k/16 for k = 0 to 16: the extrema found by
// bracketed solves of the equation's own dp/dchi = 0 on either side of the
// isotherm's inflection.
constexpr double kMiddle[] = {
    0.99285027, 0.99304671, 0.99381239, 0.99527035, 0.99734306,  // 0
    0.99992685, 1.00294897, 1.00636276, 1.01013652, 1.01424547,  // 5
    1.01866663, 1.02337469, 1.02833804, 1.03351362, 1.03883917,  // 10
    1.04422074, 1.04951395,                                      // 15
};
static_assert(std::size(kMiddle) == 17);
constexpr int kIntervals = 16;

// Half the width of the band of pressures around fPs(T) tested for a loop.
constexpr double kLoopBand = reducedPressure(0.06);

// Volumes beside the loop above Th2 (whose extrema lie from 0.0025 to
// 0.0042 m3/kg): 0.00222 m3/kg below every vmin, 0.00444 m3/kg above every
// vmax; the extrema are sought between these and the loop's middle.
constexpr double kDenseSide = 0.7;
constexpr double kLightSide = 1.4;

// Relative width to which roots and extrema are solved.
constexpr double kWidth = 1e-14;

struct Extremum {
  double v;  // reduced volume
  double p;  // reduced pressure there
};

// The extremum of the pressure of the isotherm between the volumes a and b,
// where dp/dchi changes sign once.
Extremum extremum(double T, double a, double b) {
  auto slope = [T](double v) { return fun2Slopes(T, v, kEnthalpy).betaV; };
  const double v = bracketedRoot(slope, a, slope(a), b, slope(b), kWidth).x;
  return {v, fun2(T, v, kPressure)};
}

// The root of the pressure residual F on the dense branch, below the loop's
// minimum at vmin (F(vmin) <= 0), where the pressure falls with the volume
// throughout; kDenseSide lies beyond it where V_L does not.
template <typename Fn>
double denseRoot(Fn F, double vmin) {
  double lo = V_L;
  double Flo = F(lo);
  if (!(Flo >= 0)) {
    lo = kDenseSide;
    Flo = F(lo);
  }
  return bracketedRoot(F, lo, Flo, vmin, F(vmin), kWidth).x;
}

// The root of F on the light branch, above the loop's maximum at vmax
// (F(vmax) >= 0), where the pressure falls with the volume towards zero.
template <typename Fn>
double lightRoot(Fn F, double vmax) {
  Sample before{2.0 * vmax, F(2.0 * vmax)}, hi = before;
  const auto doubled = [](double x) { return x * 2.0; };
  if (!(hi.f < 0)) march(F, doubled, arriveNegative, before, hi, 60);
  return bracketedRoot(F, vmax, F(vmax), hi.x, hi.f, kWidth).x;
}

}  // namespace

double loopMiddle(double T) {
  const double u2 = (Thm1 - T) / (Thm1 - Th2);
  const double s = kIntervals * std::sqrt(dmax(u2, 0.0));
  const int k = s < kIntervals - 1 ? static_cast<int>(s) : kIntervals - 1;
  return kMiddle[k] + (s - k) * (kMiddle[k + 1] - kMiddle[k]);
}

bool mayHaveLoop(double T, double P) {
  return T > Th2 && T <= kLoopEnd && dabs(P - fPs(T)) <= kLoopBand;
}

double onBranch(const Isotherm2& iso, double P, double x, bool dense) {
  const double T = iso.T;
  if (!mayHaveLoop(T, P)) return x;
  auto F = [&iso, P](double v) { return fun2(iso, v, kPressure) - P; };
  const double middle = loopMiddle(T);
  const bool root = fallingRoot(F, Secant{x, F(x), kNaN, Ending::kConverged});
  if (root && (x < middle) == dense) return x;
  if (dense) {
    const Extremum minimum = extremum(T, kDenseSide, middle);
    if (P >= minimum.p) return denseRoot(F, minimum.v);
    // Below the loop's minimum only the light branch has a root.
    return root ? x : lightRoot(F, extremum(T, middle, kLightSide).v);
  }
  const Extremum maximum = extremum(T, middle, kLightSide);
  if (P <= maximum.p) return lightRoot(F, maximum.v);
  // Above the loop's maximum only the dense branch has a root.
  return root ? x : denseRoot(F, extremum(T, kDenseSide, middle).v);
}

double nearCriticalRoot(const Isotherm2& iso, double P, double x) {
  constexpr double kNearT = 0.01 / Tk1;
  constexpr double kNearP = reducedPressure(0.005);
  if (!(dabs(iso.T - Thm1) <= kNearT && dabs(P - Btm1) <= kNearP && x > 0)) return x;
  auto F = [&iso, P](double v) { return fun2(iso, v, kPressure) - P; };
  const double Fx = F(x);
  if (Fx == 0 || !(Fx == Fx)) return x;
  // The pressure falls with the volume through the root: outwards from x
  // in growing steps to the first sign change, the nearest root.
  const double dir = Fx > 0 ? 1.0 : -1.0;
  double step = 1e-9;
  Sample before{x, Fx}, at = before;
  const auto next = [x, dir, &step](double) {
    const double v = x * (1.0 + dir * step);
    step *= 2.0;
    return v;
  };
  const auto judge = [Fx](const Sample&, const Sample& s) {
    return s.f * Fx <= 0 ? Course::kArrived : Course::kOn;
  };
  if (march(F, next, judge, before, at, 40) != Ending::kConverged) return x;
  return dir > 0 ? bracketedRoot(F, x, Fx, at.x, at.f, kWidth).x
                 : bracketedRoot(F, at.x, at.f, x, Fx, kWidth).x;
}

}  // namespace steam
