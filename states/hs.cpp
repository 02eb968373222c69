// The states of (h, s): the tests against the borders of the states, the
// one-phase states on their own equations (states/hs_parts.h), and the
// search in the pressure over the states of (p, h) of the given enthalpy,
// with the states beside the seams of fixed temperature.
#include <cmath>
#include <limits>
#include <optional>

#include "states/hs_parts.h"
#include "states/line.h"
#include "states/ph_ps.h"
#include "states/starts.h"
#include "states/states.h"
#include "states/values.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/iteration.h"
#include "steam/iteration_newton.h"
#include "steam/iteration_search.h"
#include "steam/saturation_line.h"

namespace states {

namespace {

// The seams of fixed temperature, C, at which the (p, h) states of one
// enthalpy overlap in entropy or jump over it: there an (h, s) pair can
// have a state on either side, at pressures a little apart (by 0.008 MPa
// at 550 C and 78.7 MPa), and pressures between them whose states of the
// enthalpy lie in the seam's gap mislead the search in the pressure.
constexpr double kFixedSeams[] = {340.0, 550.0};
constexpr double kSeamWidth = 0.05;  // K beside a seam within which a state is tested
constexpr double kSeamReach[] = {1e-4, 1e-3, 1e-2};  // in ln p, for the anchors of the sides

// The (h, s) state on one side of a fixed seam near the pressure exp(w0):
// on its colder side (cold true) among the (p, h) states of h below the
// seam, else among those above it. Each side's states form a stretch of
// pressure beside the pressure where they cross the seam, along which the
// entropy changes monotonically: the state where s lies within its values
// at the stretch's end at the crossing and at an anchor a little beyond.
std::optional<Point> onSideOfSeam(double h, double s, double tolS, double seam, double w0,
                                  bool cold) {
  auto sideAt = [h, seam, cold](double w, AtPressure& r) {
    r = atPressure(std::exp(w), h, kEnthalpy);
    return r.how == Found::kInside && (r.state.t <= seam) == cold;
  };
  // An anchor on the side and a pressure off it, on either side of w0.
  AtPressure anchor{Found::kBelow, kNoState, kNaN}, probe = anchor;
  double wa = kNaN, woff = kNaN;
  for (const double d : kSeamReach) {
    for (const double sign : {1.0, -1.0}) {
      const double w = w0 + sign * d;
      if (sideAt(w, probe)) {
        if (!(wa == wa)) wa = w, anchor = probe;
      } else if (!(woff == woff) && probe.how == Found::kInside) {
        woff = w;
      }
    }
  }
  if (!(wa == wa)) return std::nullopt;
  if (!(woff == woff)) woff = w0;
  // The end of the stretch toward the crossing, to the last bits: a point
  // on the side replaces the anchor's end of the bracket.
  const double width = 4e-16 * steam::dabs(w0);
  AtPressure end = anchor;
  const auto towardCrossing = [&](double mid) {
    AtPressure m = anchor;
    if (!sideAt(mid, m)) return steam::Half::kSecond;
    end = m;
    return steam::Half::kFirst;
  };
  const double in = steam::bisectBy(towardCrossing, wa, woff, width, 200).lo;
  const double fEnd = end.state.s - s;
  if (steam::dabs(fEnd) <= tolS) return end.state;
  // The anchor moved out from the crossing until s lies between, each step
  // doubling its distance from the crossing; a point off the side ends the
  // march on the last anchor.
  double fAnchor = anchor.state.s - s;
  if (fEnd * fAnchor > 0) {
    AtPressure m = anchor;
    bool onSide = true;
    const auto residualAt = [&](double w) {
      m = anchor;
      onSide = sideAt(w, m);
      return m.state.s - s;
    };
    const auto outward = [in](double w) { return w + (w - in); };
    const auto untilBetween = [&](const steam::Sample&, const steam::Sample& next) {
      if (!onSide) return steam::Course::kLost;
      anchor = m;
      return fEnd * next.f > 0 ? steam::Course::kOn : steam::Course::kArrived;
    };
    steam::Sample before{wa, fAnchor}, at = before;
    const steam::Ending e = steam::march(residualAt, outward, untilBetween, before, at, 12);
    wa = e == steam::Ending::kBracketLost ? before.x : at.x;
    fAnchor = anchor.state.s - s;
  }
  if (steam::dabs(fAnchor) <= tolS) return anchor.state;
  if (!(fEnd * fAnchor < 0)) return std::nullopt;
  AtPressure best = steam::dabs(fEnd) < steam::dabs(fAnchor) ? end : anchor;
  double fBest = best.state.s - s;
  // Bisection between them on the sign of the residual, ended by a point
  // off the side or a residual well within the tolerance; the best point
  // seen is the answer.
  double fa = fEnd;
  const auto bySign = [&](double mid) {
    AtPressure m = anchor;
    if (!sideAt(mid, m)) return steam::Half::kLost;
    const double fm = m.state.s - s;
    if (steam::dabs(fm) < steam::dabs(fBest)) best = m, fBest = fm;
    if (steam::dabs(fm) <= kPolish * tolS) return steam::Half::kDone;
    if ((fm < 0) == (fa < 0)) {
      fa = fm;
      return steam::Half::kFirst;
    }
    return steam::Half::kSecond;
  };
  steam::bisectBy(bySign, in, wa, width, 200);
  if (steam::dabs(fBest) <= tolS) return best.state;
  return std::nullopt;
}

// The (h, s) state where the search in the pressure ended beside a fixed
// seam: the state on the seam's colder side where there is one (also when
// `found` is a state on its warmer side), else the one on its warmer side,
// else none.
std::optional<Point> besideSeam(const Point& found, bool reproduced, double h, double s,
                                double tolS) {
  for (const double seam : kFixedSeams) {
    if (!(steam::dabs(found.t - seam) <= kSeamWidth)) continue;
    if (reproduced && found.t <= seam) return found;
    const double w0 = std::log(found.p);
    if (const std::optional<Point> st = onSideOfSeam(h, s, tolS, seam, w0, true)) return st;
    if (reproduced) return found;
    if (const std::optional<Point> st = onSideOfSeam(h, s, tolS, seam, w0, false)) return st;
    return std::nullopt;
  }
  if (reproduced) return found;
  return std::nullopt;
}

// The state with the given h and s in place of its own.
Point withHS(Point st, double h, double s) {
  return withGiven(withGiven(st, kEnthalpy, h), kEntropy, s);
}

// The starts of the search from the tables, formed once for both searches
// of fromHS: ln p of a liquid or wet state (liquidOrWetStart), p of a dense
// one (supercriticalPressure), and the residual of the entropy at the
// lowest pressure (from lowestSteamEntropy), each NaN where it has none.
struct TableStarts {
  double wLiquidOrWet;
  double pDense;
  double floLowest;
};

// The search of fromHS; `fromTheStart` skips the states of the lowest
// pressure (the pair lies clearly below the wet state of its enthalpy at
// 0.01 C or below its steam at the lowest pressure) and starts from the
// tables; a search without them that finds no state is run again with
// them and the ideal gas's start, so that a refusal is always the full
// search's.

Result searchHS(double h, double s, bool fromTheStart, const TableStarts& starts) {
  const steam::EvaluationBudget budget(kMollierBudget);
  // At a fixed enthalpy the entropy falls with the pressure, ds/dp = -v/T,
  // and the states that have that enthalpy lie at the pressures from the
  // lowest up to the one where the enthalpy leaves the range of temperature.
  // Newton in ln p on that slope, kept in a bracket that a state beyond the
  // range (too high a pressure) or a residual of either sign narrows.
  // (Steam has states from the lowest pressure on, the liquid and the wet
  // states from that at 0.01 C.)
  const double floStart = starts.floLowest;
  double pmin = fromTheStart && !(floStart == floStart) ? lowestWetPressure() : lowestPressure();
  AtPressure lo{Found::kInside, kNoState, kNaN};
  if (!fromTheStart) {
    lo = atPressure(pmin, h, kEnthalpy);
    if (lo.how == Found::kBelow) {
      pmin = lowestWetPressure();
      lo = atPressure(pmin, h, kEnthalpy);
    }
  }
  const double wlo = std::log(pmin), whi = std::log(kPmaxMPa);
  if (lo.how == Found::kBelow || lo.how == Found::kAbove)
    return {Status::kEnthalpyOutside, kNoState};
  // Without the lowest pressure's state no residual there: any point of the
  // search is nearer.
  const double flo = fromTheStart ? std::numeric_limits<double>::infinity() : lo.state.s - s;
  const double tolS = kReproduce * std::fmax(std::fabs(s), kReproduceFloor[kEntropy]);
  if (flo < 0 && -flo <= tolS) return {Status::kState, withHS(lo.state, h, s)};
  if (flo < 0) return {Status::kAboveEntropy, kNoState, lo.state.s, pmin};
  AtPressure best = lo;
  double fbest = flo;
  Found edge = Found::kInside;  // why the last state beyond the range failed
  // Start: for the liquid and the wet states below 350 C from the
  // saturated states, for the dense states above 340 C and 22 MPa from the
  // grid of their values; else as for an ideal gas, whose entropy falls by R
  // ln(p2/p1), R = 0.4615 kJ/(kg K), and for the denser states Newton and
  // the bracket take it on.
  // The search with the lowest pressure's state, which follows a search
  // from the tables that found no state, starts as an ideal gas only.
  double w = fromTheStart ? starts.wLiquidOrWet : kNaN;
  if (fromTheStart && !(w > wlo && w < whi)) w = std::log(starts.pDense);
  if (!(w > wlo && w < whi)) w = wlo + (fromTheStart ? floStart : flo) / 0.4615;
  if (!(w > wlo && w < whi)) w = 0.5 * (wlo + whi);
  const auto at = [&](double wp) {
    const AtPressure r = atPressure(std::exp(wp), h, kEnthalpy);
    if (r.how == Found::kBelow || r.how == Found::kAbove) {
      edge = r.how;
      return steam::NewtonPoint{kNaN, kNaN, true};
    }
    const double f = r.state.s - s;
    // A pressure whose states jump over h has no state of h: it narrows
    // the bracket but is no candidate.
    const bool ofH = r.how != Found::kJump && r.how != Found::kWetJump;
    if (ofH && steam::dabs(f) < steam::dabs(fbest)) best = r, fbest = f;
    // Newton in ln p: ds/d(ln p) = -1000 v p / T, kJ/(kg K) with v in
    // m3/kg, p in MPa, T in K.
    return steam::NewtonPoint{f, -1000.0 * r.state.v * r.state.p / (r.state.t + 273.15)};
  };
  // Done on a residual well within the tolerance (the entropy along the
  // line is not smoother than about 1e-13 of it) with a step of p below
  // 1e-10 of it, or on a step of a few roundings. The step's test matters
  // for the liquid and the wet states near it, whose entropy at a fixed
  // enthalpy changes little with the pressure (by v/T): there a small
  // residual alone leaves p, and the saturation temperature of a wet state,
  // a few 1e-6 off.
  const auto done = [tolS](double wp, double f, double next) {
    return steam::dabs(f) <= kPolish * tolS && steam::dabs(next - wp) <= 1e-10;
  };
  const double fhi = steam::bracketedNewton(at, done, w, wlo, whi, 4e-16, 1e-15, 200).fhi;
  if (budget.spent()) return {Status::kSpent, kNoState};
  if (!(fhi == fhi) && fbest > 0 && !(steam::dabs(fbest) <= tolS)) {
    // No state at the top of the bracket with a lower entropy.
    if (edge == Found::kInside) return {Status::kBelowEntropy, kNoState, best.state.s};
    return {edge == Found::kAbove ? Status::kBelowEntropyHot : Status::kBelowEntropyCold, kNoState};
  }
  const bool reproduced =
      best.how != Found::kJump && best.how != Found::kWetJump && steam::dabs(fbest) <= tolS;
  const std::optional<Point> found = besideSeam(best.state, reproduced, h, s, tolS);
  if (budget.spent()) return {Status::kSpent, kNoState};
  if (!found) return {Status::kJump, kNoState, 0.0, best.state.p};
  return {Status::kState, withHS(*found, h, s)};
}

}  // namespace

Result fromHS(double h, double s) {
  // Clearly below the least entropy of h: no state, refused after the one
  // state at the top of the range that the message names.
  if (belowLeastEntropy(h, s)) {
    const steam::EvaluationBudget budget(kMollierBudget);
    const AtPressure top = atPressure(kPmaxMPa, h, kEnthalpy);
    if (top.how == Found::kInside) return {Status::kBelowEntropy, kNoState, top.state.s};
    if (top.how == Found::kAbove) return {Status::kBelowEntropyHot, kNoState};
  }
  // Clearly above the entropy of h at the lowest pressure: no state. Of
  // the wet state at 0.01 C the table's values are those of the state of h
  // at that pressure (within a few roundings); of steam the state there is
  // solved for the message.
  const double sTriple = tripleEntropy(h);
  if (s > sTriple + kBelowTopMargin) {
    return {Status::kAboveEntropy, kNoState, sTriple, lowestWetPressure()};
  }
  double tLowest = kNaN;
  const double sLowest = lowestSteamEntropy(h, &tLowest);
  if (s > sLowest + kBelowTopMargin) {
    const steam::EvaluationBudget budget(kMollierBudget);
    const AtPressure lo = atPressure(lowestPressure(), h, kEnthalpy);
    if (lo.how == Found::kInside && s > lo.state.s + kBelowTopMargin) {
      return {Status::kAboveEntropy, kNoState, lo.state.s, lowestPressure()};
    }
  }
  // The compressed liquid below 340 C on its own equation.
  double tLiquid = kNaN;
  const double wLiquid = liquidOrWetStart(h, s, &tLiquid);
  if (tLiquid == tLiquid) {
    const steam::EvaluationBudget budget(kMollierBudget);
    if (const std::optional<Point> st = liquidByNewton(h, s, tLiquid, std::exp(wLiquid))) {
      return {Status::kState, withHS(*st, h, s)};
    }
  }
  // The steam and the dense fluid on their own equations, from the ideal
  // gas at the lowest pressure or from the grid of supercritical starts.
  double tDense = kNaN;
  const TableStarts starts{wLiquid, supercriticalPressure(h, s, &tDense), sLowest - s};
  {
    const steam::EvaluationBudget budget(kMollierBudget);
    std::optional<Point> st;
    if (starts.pDense == starts.pDense) {
      st = onePhaseByNewton(h, s, tDense, starts.pDense);
    } else if (s < sLowest - kBelowTopMargin) {
      st = onePhaseByNewton(h, s, tLowest, lowestPressure() * std::exp((sLowest - s) / 0.4615));
    }
    if (st) return {Status::kState, withHS(*st, h, s)};
  }
  if (s < sTriple - kBelowTopMargin || s < sLowest - kBelowTopMargin) {
    const Result r = searchHS(h, s, true, starts);
    if (r.status == Status::kState) return r;
  }
  return searchHS(h, s, false, starts);
}

}  // namespace states
