#include "steam/temperature.h"

#include <cmath>

#include "steam/borders.h"
#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/iteration.h"
#include "steam/iteration_search.h"
#include "steam/loop2.h"
#include "steam/region.h"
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
// step place the root within this distance (0.5 K, reduced), and the
// residual itself, the value the iteration computed at the answer, is
// within kKeptResidual of the given enthalpy or entropy; otherwise the
// temperature is solved again on the bracket.
constexpr double kAcceptedDistance = 0.25 / Tk1;

// Residuals within which the secant's answer stands, by the selector of the
// property (kEntropy, kEnthalpy): 0.002 kJ/(kg K) and 2 kJ/kg, reduced. The
// secant stops on a step of 0.65 K; away from the critical point its last
// residual is at most 0.0015 kJ/(kg K) and 1.85 kJ/kg over the whole range
// (most are below 1e-5 and 0.01), so that the answers there stand as the
// iteration gives them. Near the critical point, where the heat capacity is
// large, the same step can leave tens of kJ/kg (22.05 MPa, 2203.65 kJ/kg:
// 70 kJ/kg, 0.11 K away), and the answer is then solved to the root.
constexpr double kKeptResidual[4] = {0.0, 0.0, 0.002e3 / pvTk1, 2.0e3 / pvk1};

// The near-critical box, 350 to 400 C and 16.5 to 30 MPa: there the heat
// capacity is large, the isotherms flat, and the answers of the iteration,
// within 0.65 K, would not even rise with the given enthalpy or entropy.
// Every answer there is the root to full precision.
constexpr double kNearCriticalTlo = reducedTemperature(350.0);
constexpr double kNearCriticalThi = reducedTemperature(400.0);
constexpr double kNearCriticalPlo = reducedPressure(16.5);
constexpr double kNearCriticalPhi = reducedPressure(30.0);

bool nearCritical(double T, double P) {
  return T >= kNearCriticalTlo && T <= kNearCriticalThi && P >= kNearCriticalPlo &&
         P <= kNearCriticalPhi;
}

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

// An answer of the liquid below 1 K above 0.01 C is tested against the state
// at 0.01 C, whose value the bracket takes as 0 (reduced temperature).
constexpr double kNearTriplePoint = 1.0 / Tk1;

// Distance from the saturation temperature Ts__ within which an answer of a
// state beside the wet band is tested for the side of the region
// selection's phase change (0.05 K, reduced): the two lie at most 0.019 K
// apart.
constexpr double kNearEdge = 0.05 / Tk1;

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
// over zero, this ends on the temperature of the jump, which the last
// bracket holds.
template <typename Fn>
Root bisectToPrecision(Fn f, double x1, double F1, double x2) {
  return bisectToWidth(f, x1, F1, x2, kBracketWidth, kPrecisionHalvings);
}

// In the near-critical box a state of the codes beside the 430 kg/m3
// isochore (kDenseFluid below it, kNearCriticalLiquid or
// kSupercriticalSteam above) is solved on the region selection's own border
// there. The state selection takes the isochore's temperature TL from the
// subregion 3 equation to 0.65 K (at 22.95 MPa 0.09 K below the border),
// while the (t,p) functions hold the dense fluid up to the temperature where
// the subregion 2 equation's pressure at 430 kg/m3 reaches P: a value up to
// the dense side's value at the border is dense fluid, one from the light
// side's on is of the light side's code, and one between them lies in the
// seam's jump, at the border on its light side. `code` becomes the code of
// the answer; hi is the upper end of the state selection's bracket of it,
// byCode(T, c) the residual by the code c. NaN (and `code` as it was) where
// the border lies at 371.35 C or beyond 550 C, a seam of its own.
constexpr double kBesideIsochore = 2.0 / Tk1;  // beyond the mismatch of TL

template <typename ByCode>
double besideIsochore(ByCode byCode, double P, int& code, double hi) {
  const double iso = isochoreTemperature(P);
  if (!(iso > Th2 && iso < Th3)) return kNaN;
  const Border border = borderOf([P](double T) { return !(fun2(T, V_L, kPressure) < P); },
                                 iso - kBesideIsochore, dmin(iso + kBesideIsochore, Th3));
  auto dense = [&byCode](double T) { return byCode(T, kDenseFluid); };
  const double Fdense = dense(border.below);
  if (!(Fdense < 0)) {
    code = kDenseFluid;
    const double Fcold = dense(Th1);
    if (!(Fcold < 0)) return Th1;  // at the seam of 340 C
    return bisectToPrecision(dense, Th1, Fcold, border.below).x;
  }
  const int light = RegTP(saturatedStateTemperature(border.above), P);
  // The light code's own bracket where the state selection named it, else
  // beyond the border by more than TL's mismatch.
  const double end = light == code ? hi : dmin(border.above + kBesideIsochore, Th3);
  code = light;
  auto lighter = [&byCode, light](double T) { return byCode(T, light); };
  const double Flight = lighter(border.above);
  if (!(Flight < 0)) return border.above;  // in the seam's jump
  return bisectToPrecision(lighter, border.above, Flight, end).x;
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
// conversion moves it by one ulp). An end of the bracket of the solve
// beside the wet band; phaseEdge gives the two neighbours of the change.
double regionEdge(double P, double lo, double hi, bool steam) {
  const double T = fPsInverse(P, lo, hi);
  auto steamAt = [P](double t) { return !(fPs(saturatedStateTemperature(t)) < P); };
  return ulpSteps([&steamAt, steam](double t) { return steamAt(t) != steam; }, T, steam ? 2.0 : 0.0,
                  64)
      .x;
}

// What a solve beside the wet band ends on: a temperature, or the mixture
// of the two sides of the region selection's phase change at P.
struct Outcome {
  double T;
  bool atEdge;  // the root lies beyond the phase change: the mixture there
};

// Temperature of a one-phase state beside the wet band whose root lies
// beyond the saturation temperature Ts (below it for steam, dir -1; above it
// for a liquid, dir 1); Fs is the residual of the end of its bracket at Ts.
// Two causes put it there: the two fits of the saturation line disagree,
// so that the saturated states lie at the pressure fPs(Ts), some parts in
// 1e4 off P, and the saturated states come from volume solvers of their own
// (and from 14.605 to 14.608 MPa from the subregion 3 equation, whose
// saturated liquid lies 0.13 kJ/kg above the subregion 1 liquid). The
// region selection names the state's phase at P up to the temperature at
// which fPs gives P. Where that lies beyond Ts, the state is solved up to
// it, so that the (t,p) functions give its value back. A state beyond the
// value there, or one whose phase the region selection names on no
// temperature beyond Ts, has no one-phase state at P: it is the mixture of
// the two sides of the phase change.
template <typename Fn>
Outcome beyondSaturation(Fn F, double P, double Ts, double Fs, int dir) {
  const double toEdge = fPs(Ts) - P;
  if (dir < 0 ? toEdge > 0 : toEdge < 0) {
    const double edge = dir < 0 ? regionEdge(P, P > Bt1 ? Th1 : Tht, Ts, true)
                                : regionEdge(P, Ts, Ts + kBeyond, false);
    const double Fedge = F(edge);
    if (!(Fedge * Fs < 0)) return {edge, true};
    return {bisectToPrecision(F, edge, Fedge, Ts).x, false};
  }
  return {Ts, true};
}

// The one-phase answer of the code's bracket [x1, x2] (residuals F1, F2):
// the worksheet's own bisection and secant where their answer stands, otherwise
// the root to full precision (or the temperature of a jump, whose last
// bracket `jump` then holds).
template <typename Fn, typename ByCode>
Outcome onePhase(Fn F, ByCode byCode, double P, int& code, const Boundaries& b, double x1,
                 double F1, double x2, double F2, Root& jump) {
  // A zero residual at an end of the bracket makes that end the root (H or
  // S exactly 0 at the triple-point end, or exactly a boundary value).
  if (F1 == 0) return {x1, false};
  if (F2 == 0) return {x2, false};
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
    jump = steam ? bisectToPrecision(F, x1, Fts, x2) : bisectToPrecision(F, x1, F1, x2);
    return {jump.x, false};
  }
  const double a = x1, Fa = F1, c = x2;
  const double cold = dmin(a, c), warm = dmax(a, c);
  // The compressed-liquid codes of fun1 are exempt from the bracket: their
  // triple-point end is not a state of the equation (its residual is taken
  // as -X), and at high pressure a small enthalpy or entropy has its root
  // below 0.01 C, which the caller refuses.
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
  // MPa and 2478 kJ/kg went to -12 C). Its result stands where it lies in
  // the bracket, the slope of the last step puts the root close and the
  // residual at it is small: near the critical point the slope of the last
  // step can be far from the slope at the root (the step crossed the steep
  // rise of the enthalpy beside the saturation line, or a seam where the
  // residual jumps), at 21.3924 MPa and 2413.76 kJ/kg it places the root
  // within 0.5 K of a temperature 1.5 K below it, and the residual there
  // tells.
  const bool inBracket = exempt || (x >= cold && x <= warm);
  const bool besideTheIsochore = P > Bt2 && (code == kDenseFluid || code == kNearCriticalLiquid ||
                                             code == kSupercriticalSteam);
  if (ended && std::isfinite(x) && inBracket) {
    // In the near-critical box the root, by the bisection of the whole
    // bracket: for a given pressure its answer never falls as the value
    // rises (each halving goes the same way or warmer), even where the
    // residual is noisy at its last bits.
    if (nearCritical(x, P)) {
      const double T = besideTheIsochore ? besideIsochore(byCode, P, code, c) : kNaN;
      if (T == T) return {T, false};
      jump = bisectToPrecision(F, a, Fa, c);
      return {jump.x, false};
    }
    if (s.F == 0) return {x, false};
    if (dabs(s.F / s.slope) <= kAcceptedDistance && dabs(s.F) <= kKeptResidual[b.icase]) {
      return {x, false};
    }
  }
  jump = bisectToPrecision(F, a, Fa, c);
  if (besideTheIsochore && nearCritical(jump.x, P)) {
    const double T = besideIsochore(byCode, P, code, c);
    if (T == T) {
      jump = Root{kNaN, Ending::kConverged};
      return {T, false};
    }
  }
  return {jump.x, false};
}

// The state at 0.01 C of the liquid codes by fun1, whose brackets take the
// value there as 0: an answer near it stands only where the given value is
// not below the value there (but for a few roundings of the unit
// conversions, kEndRounding), and one below 0.01 C becomes the root above
// it. NaN where the given value lies below: no state of the engine has it
// at this pressure (h = 0 lies below at every pressure, where h is p v at
// least, 0.61 J/kg at the lowest).
template <typename Fn>
double atOrAboveTriplePoint(Fn F, double T, double X, double x2) {
  if (T >= Tht + kNearTriplePoint) return T;
  const double Ft = F(Tht);
  if (Ft > kEndRounding * dabs(Ft + X)) return kNaN;
  if (T >= Tht) return T;
  if (!(Ft < 0)) return Tht;
  return bisectToPrecision(F, Tht, Ft, x2).x;
}

// The value of a side of a gap minus X: a one-phase state at (T, P) by its
// code, or the saturated liquid or vapour at T of the wet band (volume VS1,
// VS2) as the state selection bounds the band with them.
double sideResidual(const MixtureSide& side, double P, double X, int icase) {
  switch (side.kind) {
    case Side::kSaturatedLiquid: {
      const double T = saturatedStateTemperature(side.T);
      return saturatedLiquid(T, fPs(T), VS1, icase) - X;
    }
    case Side::kSaturatedVapour:
      return fun2(saturatedStateTemperature(side.T), VS2, icase) - X;
    default:
      return residual(side.T, P, X, side.code, icase);
  }
}

// The mixture (code kJumpMixture, Mix) of the two sides of a gap, one
// below and two above the given value, that has the given value; returns
// the temperature to report.
double mixture(const MixtureSide& one, double F1, const MixtureSide& two, double F2, double report,
               int& code) {
  Mix = {one, two, dmin(dmax(-F1 / (F2 - F1), 0.0), 1.0)};
  code = kJumpMixture;
  return report;
}

// The temperature next to T on the side `dir` (1 warmer, -1 colder) that
// the worksheet reports as another temperature in degrees Celsius.
double besideInCelsius(double T, int dir) {
  const double t = T * Tk1 - 273.15;
  const double toward = dir > 0 ? 2.0 : 0.0;
  return ulpSteps([t](double u) { return u * Tk1 - 273.15 == t; }, std::nextafter(T, toward),
                  toward, 8)
      .x;
}

double solve(double P, double X, int& code, const Boundaries& b) {
  if (code == kOutside) return kNaN;  // out of range: nothing to iterate on
  // Wet steam: the saturation temperature fTs(P).
  if (code == kWet2 || code == kWet3 || code == kWet1) return Ts__;

  const int ic = b.icase;
  const int stateCode = code;
  auto F = [P, X, stateCode, ic](double T) { return residual(T, P, X, stateCode, ic); };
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
  Root jump{kNaN, Ending::kConverged};
  auto byCode = [P, X, ic](double T, int c) { return residual(T, P, X, c, ic); };
  const Outcome o = onePhase(F, byCode, P, code, b, x1, F1, x2, F2, jump);
  double T = o.T;
  if (code == kLiquidBelowSaturation || code == kLiquidBelowTh1) {
    T = atOrAboveTriplePoint(F, T, X, x2);
  }

  // Beside the wet band (and at the top of the band from Bt2 to Btm1,
  // where it has none) a one-phase answer lies on its own side of both the
  // wet band's temperature Ts__ and of the temperature where the region
  // selection changes phase at P, so that t_ph and t_ps rise with the given
  // value through the band and the (t,p) functions give the state back. The
  // two lie up to 0.019 K apart (the two fits of the saturation line). A
  // root beyond the nearer of the two has no one-phase state on its side:
  // the state is then the mixture of the two states that bound the gap,
  // the one-phase state at that limit and, beyond it, the saturated state at
  // the end of the wet band (where the limit is Ts__) or the other phase at
  // the change of phase.
  const bool liquid =
      code == kLiquidBelowSaturation || code == kCompressedLiquid3 || code == kNearCriticalLiquid;
  const bool steam = code == kSteam;
  const bool nearEdge = liquid ? T > Ts__ - kNearEdge : steam && T < Ts__ + kNearEdge;
  if ((liquid || steam) && (o.atEdge || nearEdge)) {
    const Border edge = phaseEdge(P, Ts__ - kBeyond, dmin(Ts__ + kBeyond, Thm1));
    // The wet band at Ts__, where the state selection has one.
    const bool band = P <= Bt2 || !(P <= Btm1) || twoPhases(saturatedStateTemperature(fTs(P)));
    MixtureSide own, other;
    if (liquid) {
      const double beforeBand = besideInCelsius(Ts__, -1);
      const bool bandFirst = band && beforeBand < edge.below;
      own = {bandFirst ? beforeBand : edge.below, code, Side::kOnePhase};
      other = bandFirst ? MixtureSide{Ts__, code, Side::kSaturatedLiquid}
                        : MixtureSide{edge.above, kSteam, Side::kOnePhase};
    } else {
      const double afterBand = besideInCelsius(Ts__, 1);
      const bool bandFirst = band && afterBand > edge.above;
      const int liquidCode = P <= Bt1   ? kLiquidBelowSaturation
                             : P <= Bt2 ? kCompressedLiquid3
                                        : kNearCriticalLiquid;
      own = {bandFirst ? afterBand : edge.above, code, Side::kOnePhase};
      other = bandFirst ? MixtureSide{Ts__, code, Side::kSaturatedVapour}
                        : MixtureSide{edge.below, liquidCode, Side::kOnePhase};
    }
    const bool beyond = o.atEdge || (liquid ? T > own.T : T < own.T);
    if (beyond) {
      const double Fown = sideResidual(own, P, X, ic);
      // An answer that the secant's tolerance put beyond the limit while
      // the root lies on its own side: the root, to full precision.
      if (liquid && Fown > 0) return bisectToPrecision(F, x1, F1, own.T).x;
      if (steam && Fown < 0) return bisectToPrecision(F, own.T, Fown, x2).x;
      const double Fother = sideResidual(other, P, X, ic);
      return liquid ? mixture(own, Fown, other, Fother, own.T, code)
                    : mixture(other, Fother, own, Fown, own.T, code);
    }
  }

  // A solve of the liquid or the steam of the subregion 2 equation near the
  // critical point that ended on a jump of its residual between the dense
  // and the light root of the isotherm's loop (loop2.h): no one-phase state
  // of the pressure has the given value there, and the state is the mixture
  // of the two roots.
  if ((code == kNearCriticalLiquid || steam) && jump.a < jump.b && mayHaveLoop(T, P)) {
    const double Fa = F(jump.a), Fb = F(jump.b);
    if (Fa < 0 && Fb > 0 && !(dabs(F(T)) <= kKeptResidual[ic])) {
      const double middle = loopMiddle(T);
      const bool denseBelow = VgIn(jump.a, P, code) < middle && VgIn(jump.b, P, code) > middle;
      if (denseBelow) {
        return mixture({jump.a, code, Side::kOnePhase}, Fa, {jump.b, code, Side::kOnePhase}, Fb, T,
                       code);
      }
    }
  }
  return T;
}

}  // namespace

double FTph(double T, double P, double H, int PHcase) {
  return residual(T, P, H, PHcase, kEnthalpy);
}

double FTps(double T, double P, double S, int PScase) {
  return residual(T, P, S, PScase, kEntropy);
}

double Tph(double P, double H) {
  const KeptLiquidStart kept;
  PHcase = RegPH(P, H);
  return solve(P, H, PHcase, enthalpyBoundaries());
}

double Tps(double P, double S) {
  const KeptLiquidStart kept;
  PScase = RegPS(P, S);
  return solve(P, S, PScase, entropyBoundaries());
}

}  // namespace steam
