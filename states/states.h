// The precise states of water and steam from the pairs (t, p), (p, h),
// (p, s), (t, v), (p, x), (t, x) and (h, s): the solvers on the engine's own
// equations, in worksheet units (t C, p MPa, v m3/kg, h kJ/kg, s kJ/(kg K)).
// A state from (t, p) has the worksheet functions' v_tp, h_tp and s_tp at
// (t, p), bit for bit; a state from another pair is the (t, p) state that
// reproduces it, the given values kept as given.
//
// Each solve runs under its own budget of equation evaluations and says how
// it ended: a state, or why there is none, with the numbers a message about
// it names. The public API (api/water_state.cpp) checks the arguments'
// ranges, forms the messages and holds the floating-point state.
#pragma once

#include <optional>

namespace states {

// The engine's range: 0.01 to 800 C, lowestPressure() to 100 MPa.
inline constexpr double kTmin = 0.01;
inline constexpr double kTmax = 800.0;
inline constexpr double kPmaxMPa = 100.0;

// The end of the engine's saturation line, C (Thm1).
inline constexpr double kSaturationEndTemperature = 374.1165481;

// The lowest pressure, MPa: the smallest double whose reduced pressure is not
// below Btt (611.19 Pa, the saturation pressure at 0.01 C).
double lowestPressure();

// True for a pressure, MPa, from lowestPressure() to 100 MPa.
bool pressureInRange(double p);

enum class Phase { kCompressedLiquid, kWet, kSuperheatedSteam, kSupercriticalFluid };

// A state in worksheet units; x only for a wet state.
struct Point {
  double t;  // C
  double p;  // MPa
  double v;  // m3/kg
  double h;  // kJ/kg
  double s;  // kJ/(kg K)
  std::optional<double> x;
  Phase phase;
};

// How a solve ended.
enum class Status {
  kState,  // a state
  kSpent,  // the iterations did not end within their budget
  // Along a line of constant pressure (p, h), (p, s) or temperature (t, v):
  kBelow,    // below the line's first state (value: its value there)
  kAbove,    // above its last state (value: its value there)
  kJump,     // the states jump over the value (at: t C of the jump; p MPa for (t, v) and (h, s))
  kWetJump,  // ... at the saturated state (at: t C; for (t, v) the saturation pressure, MPa)
  // (h, s):
  kEnthalpyOutside,   // h lies outside the enthalpies from 0.01 to 800 C at every pressure
  kAboveEntropy,      // above the entropy at the lowest pressure (value: it; at: that pressure)
  kBelowEntropy,      // below the entropy at 100 MPa (value: it)
  kBelowEntropyHot,   // below the entropy at 800 C (the pressures beyond leave the range)
  kBelowEntropyCold,  // below the entropy at 0.01 C
  // (p, x), (t, x):
  kNotTwoPhase,     // t or p outside the two-phase region (value: its lowest pressure, MPa)
  kDrynessOutside,  // x outside 0 to 1
  // (t, h), (t, s), (p, v), (v, u):
  kOutsideLine,  // no state of the line has the value (value: the least of the line; at: the
                 // greatest)
};

// Of two states of one pair on a line (see fromTH): the one at the higher
// value of the variable solved for, or the one at the lower.
enum class Pick { kUpper, kLower };

struct Result {
  Status status;
  Point state;         // kState
  double value = 0.0;  // see Status
  double at = 0.0;     // see Status
};

// The state at t C and p MPa, both in range.
Result fromTP(double t, double p);
// p MPa in range, h kJ/kg or s kJ/(kg K) finite.
Result fromPH(double p, double h);
Result fromPS(double p, double s);
// t C in range, v m3/kg positive and finite.
Result fromTV(double t, double v);
// Wet states.
Result fromPX(double p, double x);
Result fromTX(double t, double x);
// h and s finite.
Result fromHS(double h, double s);
// t C in range, h kJ/kg or s kJ/(kg K) finite: the states along the
// isotherm, of which `which` picks the one at the higher or the lower
// pressure where there are two (states/curve.h).
Result fromTH(double t, double h, Pick which = Pick::kUpper);
Result fromTS(double t, double s, Pick which = Pick::kUpper);
// p MPa in range, v m3/kg positive and finite: along the isobar, the state
// at the higher or the lower temperature where there are two.
Result fromPV(double p, double v, Pick which = Pick::kUpper);
// v m3/kg positive and finite, u kJ/kg finite: along the isochore.
Result fromVU(double v, double u);

}  // namespace states
