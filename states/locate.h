// Where a value lies on a line with its wet band: in the band, or the state
// of a one-phase side, found first by Newton on the equations without the
// values at the branches' borders, and else by the search over the borders.
#pragma once

#include "states/branches.h"
#include "states/line.h"

namespace states {

// The wet band of a line in key order: from kA (dryness xA) to kB, with the
// tolerances of its ends.
struct Band {
  double kA, kB;
  double xA;
  double tolA, tolB;
  // Estimated temperatures, C, of the state on the liquid and on the steam
  // side (starts of the Newton iterations; NaN for none).
  double liquidEstimate = kNaN, steamEstimate = kNaN;
  // A reduced volume at steamEstimate that starts the dense codes there
  // (NaN for none: the worksheet's volume there starts them).
  double steamVolume = kNaN;
};

// Where K lies on a line with its wet band (used only where br.wet >= 0):
// the band first, then the branches on the side of K. The quick solves take
// the branches as they are; a search over the borders first gives them the
// isochore's exact border.
Outcome locate(const Line& line, Branches& br, const Band& band, double K);

// Newton steps on the worksheet function of `code` along the line from u
// with the equation's slope d(key)/du, until polished: the state there
// (kInside) in `out`; false where they do not settle within four steps.
bool polishedFrom(const Line& line, int code, double u, double slope, double K, Outcome& out);

// The state of K on the one-phase side of a line of constant pressure made
// of the branches i0 to i1 - 1, by Newton on their equations from the
// estimate t0 (C), taken only well inside a branch (0.2 K from its borders)
// and polished on the worksheet function; false where that does not settle
// it (the search over the borders decides then).
bool quickInside(const Line& line, const Branches& br, int i0, int i1, double K, double t0,
                 Outcome& out, double v0 = kNaN);

}  // namespace states
