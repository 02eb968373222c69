// Branches: at a fixed pressure (or temperature) the stretches of
// temperature (or pressure) over which RegTP gives one code. Within a branch
// the worksheet function of the given property is continuous and monotone;
// between two branches it jumps.
#pragma once

#include "states/values.h"

namespace states {

struct Branch {
  int code;
  double lo, hi;  // the interval of the variable: reduced, then in worksheet units
};

constexpr int kMaxBranches = 12;

struct Branches {
  Branch b[kMaxBranches];
  int n = 0;
  // Index of the first branch beyond the saturation line, where the wet band
  // lies between branch `wet - 1` and branch `wet`; -1 where the line has no
  // state at this pressure (or temperature).
  int wet = -1;
  // Branches in temperature: the isochore's border among their borders.
  IsochoreBorder isochore;
};

// Branches in temperature at reduced pressure P, and the saturation
// temperature (reduced; NaN where there is none). With `exact` false the
// isochore's border is its estimate, good for states more than its error
// from it (quickInside's, kMargin from every border); the search over the
// borders needs the exact one.
Branches temperatureBranches(double P, double& Ts, bool exact = true);

// Branches in pressure at reduced temperature T, and the saturation
// pressure (reduced; NaN where there is none).
Branches pressureBranches(double T, double& Ps);

// The variable `u` (t C, or p MPa) moved by single doubles, at most a few,
// until RegTP gives `code` there: the state that the worksheet functions
// evaluate must lie in the branch that was solved on (at the border of a
// branch the conversions of units can place it a rounding outside). `toward`
// is a point inside the branch; `iso` the isochore's border on a line of
// constant pressure where the caller has it.
double inBranch(double u, bool alongPressure, double fixed, int code, double toward,
                const IsochoreBorder& iso = {});

}  // namespace states
