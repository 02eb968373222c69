#include "states/ph_ps.h"

#include <cmath>
#include <optional>

#include "properties/saturated.h"
#include "states/branches.h"
#include "states/locate.h"
#include "states/saturated.h"
#include "states/starts.h"
#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/newton.h"
#include "steam/saturation_line.h"

namespace states {

namespace {

// A reduced pressure above the saturation pressure at 340 C (fPs(Th1) =
// 0.66039246, 14.6079 MPa).
constexpr double kAboveSaturationAt340 = 0.6604;

// Distance, K, from 0.01 C, from the 340 C seam and from the saturation
// line within which a liquid state is left to the search along the isobar,
// which settles the seam's overlap (at most about 0.02 K) and the wet band.
constexpr double kLiquidMargin = 0.2;

// The liquid's Newton iteration on its equation ends at a relative step
// below this: its root then lies within about the square, below the
// roundings of its values.
constexpr double kLiquidNear = 1e-7;

// How far, K, the saturation temperature's fit fTs lies from it at most
// (0.018 K, at 13.4 MPa), with a margin.
constexpr double kFitError = 0.05;

// A bound, K, of how far the liquid's root lies above its start (which the
// table of starts gives within about 0.05 K).
constexpr double kStartError = 0.5;

// The compressed liquid below 340 C, whose values are explicit in (T, P) and
// are the worksheet functions' own: Newton in the temperature on its
// equation, then on the worksheet function with the equation's slope. Along
// an isobar h and s rise with the temperature in every branch, so a root
// well inside the liquid (kLiquidMargin from 0.01 C, from 340 C and
// subcooled by as much) is the state the search would find in the first
// branch, without the saturation temperature, the borders of the branches
// or the values there. None elsewhere: the search decides then.
std::optional<AtPressure> liquidAtPressure(double p, double X, Property q, double tFit) {
  if (!pressureInRange(p)) return std::nullopt;
  const double P = steam::reducedPressure(p);
  const double scale = (q == kEnthalpy ? steam::pvk1 : steam::pvTk1) * 0.001;
  const double t0 = liquidStart(p, X, q);
  if (!(t0 >= kTmin && t0 <= 340.0)) return std::nullopt;
  // Subcooled by kLiquidMargin at a temperature up to kStartError above the
  // start, against the fit of the saturation temperature (within kFitError
  // of it), before any iteration: a value of the wet states (or steam)
  // costs no more.
  const double tSide = t0 + kLiquidMargin + kStartError;
  if (!(P > kAboveSaturationAt340 || tSide + kFitError <= tFit)) return std::nullopt;
  // From a start within a fraction of a kelvin two Newton steps come to the
  // root within the roundings; the steps on the worksheet function check it.
  double T = steam::reducedTemperature(t0);
  double slope = kNaN;
  if (!steam::temperature1(P, X / scale, selector(q), steam::Tht, steam::Th1, T, slope,
                           kLiquidNear)) {
    return std::nullopt;
  }
  const double t = T * steam::Tk1 - 273.15;
  if (!(t >= kTmin + kLiquidMargin && t <= 340.0 - kLiquidMargin && t <= t0 + kStartError)) {
    return std::nullopt;
  }
  const Line line{false, P, q};
  const double du = slope * scale / steam::Tk1;  // d(key)/dt per K
  Outcome o{};
  if (!(du > 0) || !polishedFrom(line, steam::kCompressedLiquid, t, du, X, o)) {
    return std::nullopt;
  }
  return AtPressure{Found::kInside, liquidStateTP(o.u, p, q), kNaN};
}

// Steam below 21.39 MPa (Bt2), where the steam's side of the isobar is the
// subregion 2 equation from the saturation temperature to 550 C and the
// subregion 4 equation above: a value above the bound of the saturated
// vapour's around the fit of the saturation temperature is a steam state,
// found on the equations of that side as atPressure finds it, without the
// saturation temperature itself (the side taken from kFitError above the
// fit on: a state nearer the line is left to the search). None elsewhere.
std::optional<AtPressure> steamAtPressure(double p, double X, Property q, double tFit) {
  const double P = steam::reducedPressure(p);
  if (!pressureInRange(p) || !(P < steam::Bt2)) return std::nullopt;
  const double bound =
      std::fmax(vapourBound(tFit - kFitError, q), vapourBound(tFit + kFitError, q));
  if (!(X > bound)) return std::nullopt;
  Branches br;
  br.b[0] = {steam::kSteam, steam::reducedTemperature(tFit + kFitError), steam::Th3};
  br.b[1] = {steam::kHighTemperatureSteam, steam::Th3, steam::Th4};
  br.n = 2;
  const Line line{false, P, q};
  line.toWorksheetUnits(br);
  // Else the estimate of atPressure: 2.1 kJ/(kg K) from the saturated vapour.
  double t0 = steamStart(p, X, q);
  if (!(t0 == t0)) {
    t0 = q == kEnthalpy ? tFit + (X - bound) / 2.1
                        : (tFit + 273.15) * std::exp((X - bound) / 2.1) - 273.15;
  }
  Outcome o{};
  if (!quickInside(line, br, 0, br.n, X, t0, o)) return std::nullopt;
  const Branch& b = br.b[o.code == steam::kSteam ? 0 : 1];
  const double t = inBranch(o.u, false, P, o.code, 0.5 * (b.lo + b.hi));
  return AtPressure{Found::kInside, stateTP(t, p, o.code, line.volumeAt(o.code, t), q), kNaN};
}

}  // namespace

AtPressure atPressure(double p, double X, Property q) {
  const double P = steam::reducedPressure(p);
  // The fit of the saturation temperature, C (NaN above the line's end).
  const double tFit = P <= steam::Btm1 ? steam::fTs(P) * steam::Tk1 - 273.15 : kNaN;
  if (const std::optional<AtPressure> liquid = liquidAtPressure(p, X, q, tFit)) return *liquid;
  if (const std::optional<AtPressure> steam = steamAtPressure(p, X, q, tFit)) return *steam;
  const Line line{false, P, q};
  if (P > kAboveSaturationAt340 && P <= steam::Bt3) {
    // The saturation temperature lies above 340 C (or there is none): the
    // first branch is the compressed liquid from 0.01 to 340 C, as the full
    // set of branches below would have it, and a value up to the one at
    // 340 C is a state of that branch. The other borders (the saturation
    // temperature, the 430 kg/m3 isochore) cost more than the state itself
    // and are not needed for it.
    Branches liquid;
    liquid.b[0] = {steam::kCompressedLiquid, steam::Tht, steam::Th1};
    liquid.n = 1;
    line.toWorksheetUnits(liquid);
    const Branch& b = liquid.b[0];
    if (X <= line.key(steam::kCompressedLiquid, b.hi)) {
      const Outcome o = search(line, liquid, 0, 1, X);
      if (o.how == Found::kInside || o.how == Found::kJump) {
        const double t = inBranch(o.u, false, P, o.code, 0.5 * (b.lo + b.hi));
        return {o.how, stateTP(t, p, o.code, line.volumeAt(o.code, t), q), kNaN};
      }
      return {o.how, kNoState, line.key(o.code, o.u)};
    }
  }
  double Ts;
  // The isochore's estimated border: the quick solves need no more (a
  // search over the borders makes it exact first).
  Branches br = temperatureBranches(P, Ts, false);
  line.toWorksheetUnits(br);
  Band band{kNaN, kNaN, 0.0, 0.0, 0.0};
  double tsat = kNaN;
  // The compressed liquid below 340 C at pressures whose saturation lies
  // above 340 C (or nowhere): its values cost one evaluation each, and a
  // value up to the one at 340 C is a state of that branch, before any
  // saturated state is needed.
  const bool liquidBelow340 = br.n > 1 && br.b[0].code == steam::kCompressedLiquid && br.wet != 1;
  Outcome o = liquidBelow340 && X <= line.keyAgain(steam::kCompressedLiquid, br.b[0].hi)
                  ? search(line, br, 0, 1, X)
                  : Outcome{Found::kAbove, 0, 0, 0};
  // The saturated states at tsat, their volumes iterated once for the band
  // and the wet state.
  std::optional<props::SaturationPoint> at;
  if (o.how == Found::kAbove && br.wet >= 0) {
    tsat = Ts * steam::Tk1 - 273.15;
    at.emplace(tsat);
    const double bound = vapourBound(tsat, q);
    if (X > bound) {
      // Above the saturated vapour's value: a state of the steam side, and
      // neither saturated value is needed (the bound starts the steam's
      // Newton iteration in their stead).
      band.kA = band.kB = bound;
      band.tolA = band.tolB = 0.0;
    } else if (Ts <= steam::Th1) {
      // Up to 340 C the liquid's value costs one evaluation and the vapour's
      // a volume iteration: the liquid's first, and a value below it needs
      // not the vapour's.
      band.kA = saturatedValue(*at, q, false);
      band.tolA = edgeTolerance(band.kA, q);
      band.kB = X < band.kA - band.tolA ? band.kA : saturatedValue(*at, q, true);
      band.tolB = edgeTolerance(band.kB, q);
    } else {
      // Above, where the liquid's volume is iterated too, the vapour's
      // first.
      band.kB = saturatedValue(*at, q, true);
      band.tolB = edgeTolerance(band.kB, q);
      band.kA = X > band.kB + band.tolB ? band.kB : saturatedValue(*at, q, false);
      band.tolA = edgeTolerance(band.kA, q);
    }
    // Starts: heat capacities of about 4.2 kJ/(kg K) for the liquid and
    // 2.1 kJ/(kg K) for the steam from the saturated vapour on.
    const double T0 = 273.15;
    if (q == kEnthalpy) {
      band.liquidEstimate = X / 4.2;
      band.steamEstimate = tsat + (X - band.kB) / 2.1;
    } else {
      band.liquidEstimate = T0 * std::exp(X / 4.2) - T0;
      band.steamEstimate = (tsat + T0) * std::exp((X - band.kB) / 2.1) - T0;
    }
    // A value of the steam's side starts from the steam's table where it
    // has one.
    if (X > band.kB + band.tolB) {
      const double start = steamStart(p, X, q);
      if (start == start) band.steamEstimate = start;
    }
  }
  if (br.wet < 0 && br.b[0].code == steam::kCompressedLiquid) {
    // Without a saturation line (above its end): the start from the value at
    // 340 C and a rough slope up to 800 C (about 4.5 kJ/(kg K) in h and
    // 0.0063 kJ/(kg K) per K in s at these pressures).
    const double at340 = line.keyAgain(steam::kCompressedLiquid, br.b[0].hi);
    band.steamEstimate = br.b[0].hi + (X - at340) / (q == kEnthalpy ? 4.5 : 0.0063);
    if (X > at340) {
      const Start start = supercriticalStart(p, X, q);
      if (start.t == start.t) {
        band.steamEstimate = start.t;
        band.steamVolume = start.V;
      }
    }
  }
  if (o.how == Found::kAbove) o = locate(line, br, band, X);
  switch (o.how) {
    case Found::kInside:
    case Found::kJump: {
      const Branch* b = nullptr;
      for (int i = 0; i < br.n; ++i) {
        if (br.b[i].code == o.code && o.u >= br.b[i].lo && o.u <= br.b[i].hi) b = &br.b[i];
      }
      const double mid = b ? 0.5 * (b->lo + b->hi) : o.u;
      const double t = inBranch(o.u, false, P, o.code, mid, br.isochore);
      const Point st = stateTP(t, p, o.code, line.volumeAt(o.code, t), q, br.isochore);
      return {o.how, st, kNaN};
    }
    case Found::kWet:
    case Found::kWetJump: {
      const Saturated sat = at ? saturatedAt(*at, tsat) : saturatedAt(tsat);
      const double y1 = sat.liquid.get(q), y2 = sat.vapour.get(q);
      const double x = o.how == Found::kWet ? dryness(X, y1, y2, q) : o.x;
      return {o.how, wetState(sat, p, x), kNaN};
    }
    default:
      // The value at the end of the line: of the branch there, or of the
      // saturated liquid where the line starts on the saturation line.
      return {o.how, kNoState, o.code == steam::kOutside ? band.kA : line.key(o.code, o.u)};
  }
}

namespace {

Result fromPressureAnd(double p, double X, Property q) {
  const steam::EvaluationBudget budget(kStateBudget);
  const AtPressure r = atPressure(p, X, q);
  if (budget.spent()) return {Status::kSpent, kNoState};
  switch (r.how) {
    case Found::kBelow:
      return {Status::kBelow, kNoState, r.end};
    case Found::kAbove:
      return {Status::kAbove, kNoState, r.end};
    case Found::kJump:
    case Found::kWetJump:
      return {r.how == Found::kJump ? Status::kJump : Status::kWetJump, kNoState, 0.0, r.state.t};
    default:
      return {Status::kState, withGiven(r.state, q, X)};
  }
}

}  // namespace

Result fromPH(double p, double h) { return fromPressureAnd(p, h, kEnthalpy); }

Result fromPS(double p, double s) { return fromPressureAnd(p, s, kEntropy); }

}  // namespace states
