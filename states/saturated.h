// The saturated states of the engine's saturation line and the wet band
// between them: the saturated liquid and vapour as the worksheet functions
// give them, the wet state of a dryness, and the dryness of a value.
#pragma once

#include "properties/saturated.h"
#include "states/values.h"

namespace states {

// The saturated liquid and vapour at t C as the worksheet functions give
// them (v1Sat, h1Sat, s1Sat; v2Sat, h2Sat, s2Sat).
struct Saturated {
  double t;       // C
  double p;       // MPa
  Values liquid;  // x = 0
  Values vapour;  // x = 1
};

// Those of the saturation point `at` at t C: each phase's volume iterated
// once for all its values.
Saturated saturatedAt(props::SaturationPoint& at, double t);
Saturated saturatedAt(double t);

// One saturated value: of the liquid or of the vapour.
double saturatedValue(props::SaturationPoint& at, Property q, bool vapour);
double saturatedValue(double t, Property q, bool vapour);

// The wet state of dryness x on the saturation line at t C; p is the
// pressure to report (the given one, or pSat(t)).
Point wetState(const Saturated& sat, double p, double x);

// Distance within which a value counts as the saturated value k at an end of
// the wet band.
double edgeTolerance(double k, Property q);

// Dryness of the value X between the saturated values y1 and y2; within a
// few roundings of either it is that end exactly.
double dryness(double X, double y1, double y2, Property q);

// Saturation temperature, C, at reduced pressure P: where pSat gives P.
double saturationCelsius(double P);

}  // namespace states
