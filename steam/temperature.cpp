#include "steam/temperature.h"

#include <cmath>

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/fun1.h"
#include "steam/iteration.h"
#include "steam/region_ph.h"
#include "steam/saturation_line.h"
#include "steam/state.h"
#include "steam/volume.h"

namespace steam {

namespace {

// Cap of the bisection and of the secant. For states inside their interval
// the bisection takes at most four halvings and the secant a few steps.
constexpr int kMaxTemperatureSteps = 100;

// The secant's answer is kept when the residual and the slope of the last
// step place the root within this distance (0.5 K, reduced); otherwise the
// temperature is solved again on the bracket.
constexpr double kAcceptedDistance = 0.5 / Tk1;

// The secant's answer is kept only where the residual changes sign within
// this distance of it (0.25 K, reduced): every answer then lies within
// 0.25 K of a root, and as the enthalpy or entropy rises at a fixed
// pressure the answer never falls by more than 0.5 K.
constexpr double kCheckedDistance = 0.25 / Tk1;

// Relative difference within which an enthalpy or entropy counts as the
// value at 800 C: a few roundings of the unit conversions.
constexpr double kEndRounding = 1e-12;

// Width to which the bracketed solve narrows the temperature, and the cap
// of its halvings (from the widest bracket, about 0.85, about 43 reach it).
constexpr double kBracketWidth = 1e-13;
constexpr int kPrecisionHalvings = 200;

// Tolerances of the bisection and of the secant (reduced temperatures:
// 64.73 K and 0.6473 K).
constexpr double kBisectionWidth = 0.1;
constexpr double kSecantStep = 0.001;

double residual(double T, double P, double X, int code, int icase) {
  switch (code) {
    case kLiquidBelowSaturation:
    case kLiquidBelowTh1:
      return fun1(T, P, icase) - X;
    case kNearCriticalLiquid:
    case kSteam:
    case kSupercriticalSteam:
    case kCompressedLiquid3:
    case kDenseFluid:
    case kHighTemperatureSteam:
      return propertyIn(T, P, code, icase) - X;
    default:
      return kNaN;  // no equation for this code
  }
}

// Bisection to full precision on [x1, x2], where the residual at x1 is F1
// and the residual at x2 has the opposite sign (a residual that is not a
// number counts as a sign change, as in the first stage). Where the
// equations of two subregions disagree at a seam so that the residual jumps
// over zero, this ends on the temperature of the jump.
template <typename Fn>
double bisectToPrecision(Fn f, double x1, double F1, double x2) {
  return bisectToWidth(f, x1, F1, x2, kBracketWidth, kPrecisionHalvings).x;
}

// How far beyond the saturation temperature the root of a state beside the
// wet band is sought (0.1 K, reduced). The answers lie at most 0.019 K
// beyond (dense grids of all pressures).
constexpr double kBeyond = 0.1 / Tk1;

// The temperature in [lo, hi] at which the region selection changes phase
// at P (where fPs gives P), on the side of the phase of steam (steam true)
// or of the liquid: the region selection names steam where fPs is at least
// P. The answers of the solvers reach the (t,p) functions in degrees
// Celsius, and the temperature is moved by ulps until in Celsius and back
// it still lies on that side (for about a sixth of the temperatures the
// conversion moves it by one ulp).
double regionEdge(double P, double lo, double hi, bool steam) {
  double T = fPsInverse(P, lo, hi);
  auto steamAt = [P](double t) { return !(fPs(saturatedStateTemperature(t)) < P); };
  for (int i = 0; i < 64 && steamAt(T) != steam; ++i) T = std::nextafter(T, steam ? 2.0 : 0.0);
  return T;
}

// Temperature of a one-phase state beside the wet band whose root lies
// beyond the saturation temperature Ts (below it for steam, dir -1; above it
// for a liquid, dir 1); Fs is the residual of the end of its bracket at Ts.
// Two causes put it there:
// the two fits of the saturation line disagree, so that the saturated states
// lie at the pressure fPs(Ts), some parts in 1e4 off P, and the saturated
// states come from volume solvers of their own (and from 14.605 to 14.608
// MPa from the subregion 3 equation, whose saturated liquid lies 0.13 kJ/kg
// above the subregion 1 liquid). The region selection names the state's
// phase at P up to the temperature at which fPs gives P. Where that lies
// beyond Ts, the state is solved up to it, so that the (t,p) functions give
// its value back; a state beyond the value there (the two fits leave no
// state at P for it) gets that temperature, where the (t,p) functions jump
// over its value. Where it lies behind Ts, no temperature beyond Ts has the
// state's phase by the region selection, and the state is solved on its own
// equation beyond Ts: a liquid up to 13 mK beyond from 14.605 to 14.608
// MPa and less than 0.1 mK elsewhere, steam less than 0.5 mK beyond and up
// to 4 mK above 22.09 MPa.
template <typename Fn>
double beyondSaturation(Fn F, double P, double Ts, double Fs, int dir) {
  const double toEdge = fPs(Ts) - P;
  if (dir < 0 ? toEdge > 0 : toEdge < 0) {
    const double edge = dir < 0 ? regionEdge(P, P > Bt1 ? Th1 : Tht, Ts, true)
                                : regionEdge(P, Ts, Ts + kBeyond, false);
    const double Fedge = F(edge);
    if (!(Fedge * Fs < 0)) return edge;
    return bisectToPrecision(F, edge, Fedge, Ts);
  }
  // A residual that is not a number beyond Ts (no state of the phase there)
  // counts as a sign change: the answer then lies at the end of the states
  // of the phase.
  const double end = Ts + dir * kBeyond;
  if (F(end) * Fs > 0) return end;
  return bisectToPrecision(F, Ts, Fs, end);
}

double solve(double P, double X, int code, const Boundaries& b) {
  if (code == kOutside) return kNaN;  // out of range: nothing to iterate on
  // Wet steam: the saturation temperature (fTs(P), or its covered form at
  // the top of the saturation line).
  if (code == kWet2 || code == kWet3 || code == kWet1) return Ts__;

  const int ic = b.icase;
  auto F = [P, X, code, ic](double T) { return residual(T, P, X, code, ic); };
  double x1, x2, F1, F2;
  switch (code) {
    case kLiquidBelowSaturation:  // the triple-point end counts as 0
      x1 = Tht, x2 = Ts__, F1 = -X, F2 = b.s1 - X;
      break;
    case kLiquidBelowTh1:
      x1 = Tht, x2 = Th1, F1 = -X, F2 = b.one - X;
      break;
    case kCompressedLiquid3:
      x1 = Th1, x2 = Ts__, F1 = b.one - X, F2 = b.s1 - X;
      break;
    case kDenseFluid:
      x1 = Th1, x2 = TL, F1 = b.one - X, F2 = b.L - X;
      break;
    case kNearCriticalLiquid:
      x1 = TL, x2 = Ts__, F1 = b.L - X, F2 = b.s1 - X;
      break;
    case kSteam:
      x1 = Ts__, x2 = Th3, F1 = b.s2 - X, F2 = b.three - X;
      break;
    case kSupercriticalSteam:
      x1 = TL, x2 = Th3, F1 = b.L - X, F2 = b.three - X;
      break;
    case kHighTemperatureSteam:
      x1 = Th3, x2 = Th4, F1 = b.three - X, F2 = F(Th4);
      // Beyond the state at 800 C there is no temperature in the engine. The
      // enthalpy or entropy of that state itself, converted to kJ and back,
      // can lie a rounding above its value at Th4 (h_tp(800, 1) into t_ph
      // gave NaN); within kEndRounding it is the state at 800 C. An infinite
      // X (also one that overflowed in the conversion of units) lies beyond
      // every state.
      if (F2 < 0 && std::isfinite(X) && F2 >= -kEndRounding * dabs(X)) return Th4;
      if (!(F2 >= 0)) return kNaN;
      break;
    default:
      return kNaN;
  }
  // A zero residual at an end of the bracket makes that end the root (H or
  // S exactly 0 at the triple-point end, or exactly a boundary value).
  if (F1 == 0) return x1;
  if (F2 == 0) return x2;
  // The state selection bounds the wet band by the saturated states of
  // Ts__, while the bracket end at Ts__ is the state's own equation at
  // (Ts__, P). A state just beside the wet band can lie between the two:
  // its root lies beyond Ts__. The bracket end comes from the saturated
  // volume solvers at P, the residual from the volume iteration of the
  // state's code, and they can differ (by up to 0.008 kJ/kg in the liquid
  // at 17.6 MPa): where the residual at Ts__ itself has the other sign, the
  // root lies in the bracket after all and is solved there.
  const bool liquid =
      code == kLiquidBelowSaturation || code == kCompressedLiquid3 || code == kNearCriticalLiquid;
  const bool steam = code == kSteam;
  if ((steam && F1 > 0) || (liquid && F2 < 0)) {
    const double Ts = steam ? x1 : x2, Fs = steam ? F1 : F2;
    const double Fts = F(Ts);
    if (!(Fts * Fs < 0)) return beyondSaturation(F, P, Ts, Fs, steam ? -1 : 1);
    if (steam) return bisectToPrecision(F, x1, Fts, x2);
    return bisectToPrecision(F, x1, F1, x2);
  }
  const double a = x1, Fa = F1, c = x2, Fc = F2;
  const double cold = dmin(a, c), warm = dmax(a, c);
  // The compressed-liquid codes of fun1 are exempt from the bracket: their
  // triple-point end is not a state of the equation (its residual is taken
  // as -X), and at high pressure a small enthalpy or entropy has its root
  // below 0.01 C (100 MPa and 50 kJ/kg: -12.55 C).
  const bool exempt = code == kLiquidBelowSaturation || code == kLiquidBelowTh1;

  // The bisection, in which a residual that is not a number counts as a
  // sign change, and the secant from its last bracket.
  Secant s{kNaN, kNaN, kNaN, Ending::kCapped};
  if (bisect(F, x1, F1, x2, F2, kBisectionWidth, Stop::kAbsolute, kMaxTemperatureSteps,
             NanProduct::kSignChange) == Ending::kConverged) {
    s = secant(F, x1, F1, x2, F2, kSecantStep, Stop::kAbsolute, kMaxTemperatureSteps);
  }
  const bool ended = s.ending == Ending::kConverged;
  const double x = s.x;
  // The secant stops on its step alone; near a subregion seam or the
  // critical point a small step can come far from the root, and from a wide
  // bracket beside the steep saturation line it can leave the bracket for a
  // root of the state code's equation outside its interval (steam at 20.9
  // MPa and 2478 kJ/kg went to -12 C). Keep its result only when it lies in
  // the bracket and the residual and the slope of the last step put the
  // root close.
  const bool inBracket = exempt || (x >= cold && x <= warm);
  if (ended && std::isfinite(x) && inBracket) {
    const double distance = dabs(s.F / s.slope);
    if (s.F == 0) return x;
    // The estimate from the last step is checked: the residual must change
    // sign within kCheckedDistance of x. Near the critical point the slope
    // of the last step can be far from the slope at the root (the step
    // crossed the steep rise of the enthalpy beside the saturation line, or
    // a seam where the residual jumps), and the estimate is then wrong: at
    // 21.3924 MPa and 2413.76 kJ/kg it places the root within 0.5 K of a
    // temperature 1.5 K below it. Beyond an end of the bracket the residual
    // at that end stands for the rest of the interval.
    if (distance <= kAcceptedDistance) {
      const double lo = x - kCheckedDistance, hi = x + kCheckedDistance;
      const double Flo = !exempt && lo <= cold ? (a <= c ? Fa : Fc) : F(lo);
      const double Fhi = !exempt && hi >= warm ? (a <= c ? Fc : Fa) : F(hi);
      if (Flo * Fhi <= 0) return x;
    }
  }
  return bisectToPrecision(F, a, Fa, c);
}

}  // namespace

double FTph(double T, double P, double H, int PHcase) {
  return residual(T, P, H, PHcase, kEnthalpy);
}

double FTps(double T, double P, double S, int PScase) {
  return residual(T, P, S, PScase, kEntropy);
}

double Tph(double P, double H) {
  PHcase = RegPH(P, H);
  return solve(P, H, PHcase, enthalpyBoundaries());
}

double Tps(double P, double S) {
  PScase = RegPS(P, S);
  return solve(P, S, PScase, entropyBoundaries());
}

}  // namespace steam
