// The search over the branches of one line (a pressure for (p, h) and
// (p, s), a temperature for (t, v)): the value of the given property along
// the line, and its root within a branch.
#pragma once

#include "states/branches.h"
#include "states/values.h"
#include "steam/codes.h"
#include "steam/constants.h"

namespace states {

// How the search ended.
enum class Found { kInside, kJump, kBelow, kAbove, kWet, kWetJump };

struct Outcome {
  Found how;
  double u;  // the solved variable (kInside) or the border of the jump, t C or p MPa
  int code;  // the branch's code
  double x;  // dryness (kWet, kWetJump)
};

// The value of the given property along a line at u by the code's
// equation: key(code, u) rises with u. For (p, h), (p, s): u is the
// temperature, C, at the fixed reduced pressure `fixed`, the key the property
// itself. For (t, v): u is the pressure, MPa, at the fixed reduced
// temperature, the key minus the volume. The variable is taken in worksheet
// units, as the worksheet functions receive it, so that the state solved for
// is the one they evaluate.
struct Line {
  bool alongPressure;
  double fixed;
  Property q;
  double reduce(double u) const {
    return alongPressure ? steam::reducedPressure(u) : steam::reducedTemperature(u);
  }
  // The variable's zero on the absolute scale: 273.15 for C, 0 for MPa.
  double offset() const { return alongPressure ? 0.0 : 273.15; }
  double unreduce(double r) const {
    return alongPressure ? r * steam::pk1 * 1e-6 : r * steam::Tk1 - 273.15;
  }
  // The last evaluation: its code, variable and volume, which the state
  // at the solved variable takes over.
  mutable int lastCode = 0;
  mutable double lastU = kNaN, lastV = kNaN, lastKey = kNaN;
  // key(code, u), taken from the last evaluation where that was at (code, u).
  double keyAgain(int code, double u) const {
    return code == lastCode && u == lastU ? lastKey : key(code, u);
  }
  double key(int code, double u) const {
    // The compressed liquid's h and s along an isobar without its volume,
    // which the state at the solved temperature evaluates once.
    double V = kNaN;
    const double k = alongPressure ? -valueIn(fixed, reduce(u), code, kVolume, V)
                     : code == steam::kCompressedLiquid ? liquidValue(reduce(u), fixed, q)
                                                        : valueIn(reduce(u), fixed, code, q, V);
    lastCode = code;
    lastU = u;
    lastV = V;
    lastKey = k;
    return k;
  }
  // The volume of the last evaluation where it was at (code, u) and gave
  // one, else NaN.
  double volumeAt(int code, double u) const {
    return code == lastCode && u == lastU ? lastV : kNaN;
  }
  // The ends of the branches in worksheet units, within the range.
  void toWorksheetUnits(Branches& br) const {
    const double lo = alongPressure ? lowestPressure() : kTmin;
    const double hi = alongPressure ? kPmaxMPa : kTmax;
    for (int i = 0; i < br.n; ++i) {
      br.b[i].lo = steam::dmin(steam::dmax(unreduce(br.b[i].lo), lo), hi);
      br.b[i].hi = steam::dmin(steam::dmax(unreduce(br.b[i].hi), lo), hi);
    }
  }
};

// An inverse reproduces the given value to this fraction of it, or of a
// floor near zero (1 kJ/kg, 1 kJ/(kg K); volumes are never near zero).
constexpr double kReproduce = 1e-9;
constexpr double kReproduceFloor[3] = {0.0, 1.0, 1.0};

// The Newton steps on the worksheet function end when the residual is below
// kPolish of the tolerance of the inverses and the step below kPolishUnit
// (K, or that fraction of p), or the step alone below kPolishStep of the variable (in K or
// in MPa from absolute zero, about 5e-11 K). The worksheet function is not
// smooth at that scale (its volume iteration's error wanders by about
// 1e-10 K in equivalent temperature, steam at 205.74 C and 0.184 MPa); near
// the critical point, where the heat capacity is large, the residual's test
// asks for more than the step's.
constexpr double kPolish = 1e-2;
constexpr double kPolishUnit = 1e-8;
constexpr double kPolishStep = 1e-13;

bool polished(const Line& line, double u, double K, double residual, double step);

// The search for K over the branches i0 to i1 - 1 of a line, in order.
// kBelow: K lies below the first of them; kAbove: above the last; kJump: K
// lies between two of them (the warmer one's start is returned).
Outcome search(const Line& line, const Branches& br, int i0, int i1, double K);

}  // namespace states
