// Tables formed on first use that bound and start the searches along an
// isobar: an upper bound of the saturated vapour's enthalpy and entropy, and
// starts for the compressed liquid and for the states above the end of the
// saturation line. Each is
// formed outside the budget of the call that forms it (the library computes
// nothing at start-up), so that it is the same in every process.
#pragma once

#include "states/values.h"

namespace states {

// An upper bound of the saturated vapour's enthalpy or entropy at t C on
// the saturation line, without its volume iteration; NaN for none.
double vapourBound(double t, Property q);

// An upper bound of the saturated liquid's enthalpy or entropy at t C, as
// vapourBound's of the vapour's.
double liquidBound(double t, Property q);

struct Start {
  double t;  // C
  double V;  // reduced volume
};

// A start of the Newton iteration for the state of the value X of q (h, s
// or v in m3/kg) at p MPa above the end of the saturation line (22 to 100
// MPa); NaN for none.
Start supercriticalStart(double p, double X, Property q);

// A start, C, of the Newton iteration for the compressed liquid below 340 C
// of the value X of q at p MPa (within about 0.05 K); NaN where the liquid's
// values from 0.01 to 340 C do not hold X.
double liquidStart(double p, double X, Property q);

// A start, C, of the Newton iteration for the steam of the value X of q at p
// MPa from 0.000612 to 22 MPa (within about 0.5 K), at least about 10 K
// above the saturation line; NaN elsewhere.
double steamStart(double p, double X, Property q);

// A start, C, of the search for the state of (v m3/kg, u kJ/kg) along its
// isochore (within a few K) from 0.0009 to 886 m3/kg, and the slope du/dt
// there, kJ/(kg K), in *slope where that is given; NaN where the table has
// none.
double isochoreStart(double v, double u, double* slope = nullptr);

// A start, MPa, of the search in the pressure for the state of (h, s) where
// it lies on the grid of supercriticalStart (340 to 800 C, 22 to 100 MPa);
// NaN elsewhere.
// With t, the temperature there, C, interpolated likewise.
double supercriticalPressure(double h, double s, double* t = nullptr);

}  // namespace states
