// The least dense root of a pressure residual of the subregion 2 equation,
// for the volume solvers of the steam and of the saturated vapour
// (volume.cpp, saturated_volume.cpp). Reduced units.
#pragma once

#include "steam/constants.h"
#include "steam/iteration.h"
#include "steam/iteration_search.h"

namespace steam {

// The least dense root of f, a pressure residual of the subregion 2
// equation. From x0 (moved out to where f < 0) the volume steps down by 2 %
// while the pressure rises towards P. Where it turns to fall again before
// reaching P, the step has passed the top of a loop of the isotherm (near
// the critical point the loop spans some 4 % of the volume, more than a
// step): a golden-section search finds the top, and where it lies above P
// the vapour root lies between it and the step before; otherwise the search
// goes on towards the liquid branch, whose root is then the least dense one.
// NaN when no root is found above 0.3 (0.00095 m3/kg).
template <typename Fn>
double leastDenseRoot(Fn f, double x0) {
  constexpr double kStepDown = 0.98;
  constexpr double kLowest = 0.3;
  constexpr int kTopRounds = 40;
  Sample before{x0, f(x0)}, b = before;
  // A start on the dense side of the root moves out until the pressure is
  // below P.
  if (b.f >= 0) {
    const auto doubled = [](double x) { return 2.0 * x; };
    march(f, doubled, arriveNegativeOrNaN, before, b, 60);
  }
  if (!(b.f < 0)) return kNaN;
  if (!(b.x > kLowest)) return kNaN;
  Sample above = b;  // the step before b (at a larger volume)
  bool rising = true;
  Sample top{kNaN, kNaN};  // the top of the loop, where it lies above P
  const auto judge = [&](const Sample& prev, const Sample& a) {
    if (a.f != a.f) return Course::kLost;
    if (a.f >= 0) return Course::kArrived;
    if (rising && a.f < prev.f) {
      // The top of the loop lies in (a, above): the greatest pressure there.
      rising = false;
      const double x = goldenSection([&f](double v) { return -f(v); }, a.x, above.x, kTopRounds).x;
      const double fx = f(x);
      if (fx >= 0) {
        top = {x, fx};
        return Course::kArrived;
      }
    }
    above = prev;
    return a.x > kLowest ? Course::kOn : Course::kLost;
  };
  // Capped far beyond the steps from any start down to kLowest (0.98^5000
  // is 1e-44).
  const auto down = [](double x) { return x * kStepDown; };
  if (march(f, down, judge, before, b, kMaxSteps) != Ending::kConverged) {
    return kNaN;
  }
  if (top.x == top.x) return bracketedRoot(f, top.x, top.f, above.x, above.f, 1e-14).x;
  return bracketedRoot(f, b.x, b.f, before.x, before.f, 1e-14).x;
}

}  // namespace steam
