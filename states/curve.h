// The states of a value along a line on which the value may turn: the
// enthalpy or the entropy along an isotherm (in the pressure), the volume
// along an isobar (in the temperature). A line holds at most two states of
// one value, one on each side of a turn (the enthalpy of the compressed
// liquid along an isotherm falls to a minimum where T alpha = 1 and rises
// beyond it; the volume of water along an isobar and its entropy along an
// isotherm turn at the density maximum near 4 C), and the wet state on the
// saturation line may be one of them (the enthalpy of compressed water
// below about 300 C rises above the saturated liquid's with the pressure).
#pragma once

#include "states/states.h"
#include "states/values.h"

namespace states {

// A line: a fixed temperature (alongPressure, the variable p in MPa) or a
// fixed pressure (the variable t in C), as given (t C, p MPa) and reduced,
// and the property whose value is given.
struct Curve {
  bool alongPressure;
  double given;
  double fixed;
  Property q;
};

// The state of the value X on the curve that `which` chooses of the states
// there: kUpper the one at the higher value of the variable (the higher
// pressure along an isotherm, the higher temperature along an isobar),
// kLower the one at the lower. A wet state and a one-phase state within a
// few roundings of it are one state, the wet one. Statuses: kState,
// kOutsideLine (no state of the line has the value: value and at are the
// least and the greatest value of the line), kJump and kWetJump (the value
// lies between the states at a seam of the equations, at: the variable
// there), kSpent.
Result onCurve(const Curve& curve, double X, Pick which);

}  // namespace states
