#include "states/saturated.h"

#include <cmath>

#include "properties/saturation.h"
#include "steam/borders.h"
#include "steam/constants.h"

namespace states {

Saturated saturatedAt(props::SaturationPoint& at, double t) {
  return {t,
          props::_Ps_T(t),
          {at.vf(), at.hf() * 0.001, at.sf() * 0.001},
          {at.vg(), at.hg() * 0.001, at.sg() * 0.001}};
}

Saturated saturatedAt(double t) {
  props::SaturationPoint at(t);
  return saturatedAt(at, t);
}

double saturatedValue(props::SaturationPoint& at, Property q, bool vapour) {
  switch (q) {
    case kVolume:
      return vapour ? at.vg() : at.vf();
    case kEnthalpy:
      return (vapour ? at.hg() : at.hf()) * 0.001;
    default:
      return (vapour ? at.sg() : at.sf()) * 0.001;
  }
}

double saturatedValue(double t, Property q, bool vapour) {
  props::SaturationPoint at(t);
  return saturatedValue(at, q, vapour);
}

Point wetState(const Saturated& sat, double p, double x) {
  const Values& a = sat.liquid;
  const Values& b = sat.vapour;
  // y' + x (y'' - y') is y' itself at x = 0 but can differ from y'' by a
  // rounding at x = 1; the saturated vapour is taken as it is there.
  if (x == 1) return {sat.t, p, b.v, b.h, b.s, x, Phase::kWet};
  return {sat.t, p,          a.v + x * (b.v - a.v), a.h + x * (b.h - a.h), a.s + x * (b.s - a.s),
          x,     Phase::kWet};
}

// Distance within which a value counts as the saturated value at an end of
// the wet band, relative to the value or to a floor (1e-3 m3/kg, 50 kJ/kg,
// 1 kJ/(kg K)): a few roundings, so that a state made from x = 0 or x = 1
// comes back as such through another pair, and well within the tolerance of
// the inverses. The floors cover the rounding of the saturated liquid's
// enthalpy and entropy at low temperatures, where the subregion 1 equation
// sums terms of about 1e4 to a result near 0.1 (h1Sat at 7.31 C moves by
// 9e-11 kJ/kg between neighbouring temperatures, at 328.51 C by 2e-9 kJ/kg).
constexpr double kEdge = 1e-11;
constexpr double kEdgeFloor[3] = {1e-3, 50.0, 1.0};

double edgeTolerance(double k, Property q) {
  return kEdge * std::fmax(std::fabs(k), kEdgeFloor[q]);
}

double dryness(double X, double y1, double y2, Property q) {
  if (std::fabs(X - y1) <= edgeTolerance(y1, q)) return 0.0;
  if (std::fabs(X - y2) <= edgeTolerance(y2, q)) return 1.0;
  return steam::dmin(steam::dmax((X - y1) / (y2 - y1), 0.0), 1.0);
}

double saturationCelsius(double P) { return steam::saturationTemperature(P) * steam::Tk1 - 273.15; }

}  // namespace states
