// The states of (p, h) and (p, s): the search along the isobar.
#pragma once

#include "states/line.h"
#include "states/values.h"

namespace states {

// Result of the search at a pressure for (p, h) and (p, s): the state, or
// why there is none (kBelow, kAbove with the value at the end of the line).
// A one-phase state leaves the given property NaN (the caller puts the given
// value there); a wet state has all of them.
struct AtPressure {
  Found how;
  Point state;
  double end;  // the value at 0.01 C (kBelow) or 800 C (kAbove)
};

// The state of the value X of q (kEnthalpy or kEntropy) at p MPa.
AtPressure atPressure(double p, double X, Property q);

}  // namespace states
