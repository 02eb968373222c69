// The states of (h, s): the search in the pressure over the states of (p, h)
// of the given enthalpy, and the states beside the seams of fixed
// temperature.
#include <cmath>
#include <limits>
#include <optional>

#include "properties/derived.h"
#include "states/line.h"
#include "states/ph_ps.h"
#include "states/saturated.h"
#include "states/starts.h"
#include "states/states.h"
#include "states/values.h"
#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/fun1.h"
#include "steam/iteration.h"
#include "steam/iteration_newton.h"
#include "steam/iteration_search.h"
#include "steam/newton.h"
#include "steam/region.h"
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

// Entropy, kJ/(kg K), by which a pair lies below the least entropy of its
// enthalpy when it is refused without a search.
constexpr double kBelowTopMargin = 1e-3;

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

// The entropy, kJ/(kg K), where the line of the enthalpy h leaves the
// range of temperature at the isotherm t C (800 C for an h above the state
// there at the top pressure, 0.01 C for one below it): the state at t whose
// enthalpy is h, by regula falsi in the pressure from pLow MPa to the top.
// Beyond that pressure the states of h lie outside the range, so that it
// is the least entropy of h. NaN where the isotherm's enthalpies do not
// bracket h.
double entropyWhereLineEnds(double h, double t, double pLow) {
  const auto F = [h, t](double p) { return stateTP(t, p).h - h; };
  const steam::Root r = steam::falsePosition(F, pLow, F(pLow), kPmaxMPa, F(kPmaxMPa),
                                             steam::FalsePosition{1e-9, 200});
  if (r.ending != steam::Ending::kConverged) return kNaN;
  return stateTP(t, r.x).s;
}

// The least entropy of each enthalpy h0 + k dh, kJ/(kg K), formed on first
// use: that of the state at the top pressure, or, for an enthalpy above the
// state at 800 C there, of the state where its line leaves the range at
// 800 C; NaN where the state at the top pressure lies in a jump of the
// seams, or below the state at 0.01 C (no refusal there). Along the
// enthalpy the entropy falls with the pressure, and the least entropy
// rises with the enthalpy (by 1/T along the isobar, and along the 800 C
// isotherm) but for the overlaps of the seams, by a few 1e-5 kJ/(kg K), far
// within kBelowTopMargin: so a pair whose entropy lies below the node at or
// below its enthalpy (or the nearest node below with a value) by more than
// the margin has no state.
constexpr double kLeastH0 = 90.0;  // kJ/kg, below the state at 0.01 C and 100 MPa (97.6)
constexpr double kLeastStep = 5.0;
constexpr int kLeastNodes = 820;  // to 4185 kJ/kg, above the state at 800 C and the lowest pressure

bool belowLeastEntropy(double h, double s) {
  struct Table {
    double s[kLeastNodes];
    bool onIsobar[kLeastNodes];  // the node's value is that of the state at 100 MPa
  };
  static const Table table = [] {
    const steam::UnlimitedEvaluations unlimited;
    Table tb{};
    for (int k = 0; k < kLeastNodes; ++k) {
      const double hk = kLeastH0 + kLeastStep * k;
      const AtPressure top = atPressure(kPmaxMPa, hk, kEnthalpy);
      tb.onIsobar[k] = top.how == Found::kInside;
      tb.s[k] = top.how == Found::kInside  ? top.state.s
                : top.how == Found::kAbove ? entropyWhereLineEnds(hk, kTmax, lowestPressure())
                                           : kNaN;
      // A node without a value takes the nearest one below it, a lower
      // bound as well.
      if (!(tb.s[k] == tb.s[k]) && k > 0) tb.s[k] = tb.s[k - 1];
    }
    return tb;
  }();
  if (!(h >= kLeastH0)) return false;
  const double u = (h - kLeastH0) / kLeastStep;
  const double k = std::floor(u);
  if (!(k < kLeastNodes)) return false;
  const int i = static_cast<int>(k);
  double least = table.s[i];
  // Between two nodes of the isobar the chord: there the entropy is
  // concave in the enthalpy (d2s/dh2 = -1/(T2 cp)), so that the chord lies
  // below it.
  if (i + 1 < kLeastNodes && table.onIsobar[i] && table.onIsobar[i + 1]) {
    least += (u - k) * (table.s[i + 1] - table.s[i]);
  }
  return s < least - kBelowTopMargin;
}

// The saturated liquid and vapour at 0.01 + k C, k < kSaturationNodes (to
// 350.01 C), formed on first use: the starts of the search for the liquid
// and the wet states.
constexpr int kSaturationNodes = 351;

struct SaturationTable {
  double lnp[kSaturationNodes];  // ln of pSat, MPa
  double T[kSaturationNodes];    // K
  double h1[kSaturationNodes], h2[kSaturationNodes];
  double s1[kSaturationNodes], s2[kSaturationNodes];
  double v1[kSaturationNodes];
  bool complete;  // every value a number
};

const SaturationTable& saturationTable() {
  static const SaturationTable table = [] {
    const steam::UnlimitedEvaluations unlimited;
    SaturationTable tb{};
    tb.complete = true;
    for (int k = 0; k < kSaturationNodes; ++k) {
      const Saturated sat = saturatedAt(kTmin + k);
      tb.lnp[k] = std::log(sat.p);
      tb.T[k] = kTmin + k + 273.15;
      tb.h1[k] = sat.liquid.h;
      tb.h2[k] = sat.vapour.h;
      tb.s1[k] = sat.liquid.s;
      tb.s2[k] = sat.vapour.s;
      tb.v1[k] = sat.liquid.v;
      for (const double y : {tb.lnp[k], tb.h1[k], tb.h2[k], tb.s1[k], tb.s2[k], tb.v1[k]}) {
        tb.complete = tb.complete && std::isfinite(y);
      }
    }
    return tb;
  }();
  return table;
}

// The start, ln p with p in MPa, of the search for the state of (h, s)
// where it is a liquid or a wet state below 350 C; NaN elsewhere (the
// search then starts from an ideal gas). Only a start: a poor one costs
// steps, not accuracy.
// - Liquid: the saturated liquid of entropy s lies at the temperature Ts
//   where s' = s, and along the isentrope from it dh = v dp, so that p is
//   about pSat(Ts) + (h - h'(Ts)) / v'(Ts) where h lies above h'(Ts).
// - Wet: the isobar through the wet state is the straight line of slope T
//   through the saturated liquid, h - h' = T (s - s'); its residual falls
//   with the temperature where s lies above s' (by v' dpSat/dT + s - s'),
//   so that one bisection over the nodes finds its root.
double liquidOrWetStart(double h, double s, double* liquidT = nullptr) {
  const SaturationTable& tb = saturationTable();
  constexpr int last = kSaturationNodes - 1;
  if (!tb.complete || !(s >= tb.s1[0])) return kNaN;
  // The nodes [0, top] have s' <= s.
  int top = last;
  if (s < tb.s1[last]) {
    int lo = 0, hi = last;  // s1[lo] <= s < s1[hi]
    while (hi - lo > 1) {
      const int mid = (lo + hi) / 2;
      (tb.s1[mid] <= s ? lo : hi) = mid;
    }
    const double f = (s - tb.s1[lo]) / (tb.s1[hi] - tb.s1[lo]);
    const double h1 = tb.h1[lo] + f * (tb.h1[hi] - tb.h1[lo]);
    if (h >= h1) {
      if (liquidT != nullptr) *liquidT = tb.T[lo] + f - 273.15;
      const double v1 = tb.v1[lo] + f * (tb.v1[hi] - tb.v1[lo]);
      const double p = std::exp(tb.lnp[lo] + f * (tb.lnp[hi] - tb.lnp[lo]));
      return std::log(p + (h - h1) / (1000.0 * v1));
    }
    top = lo;
  }
  const auto g = [&](int k) { return h - tb.h1[k] - tb.T[k] * (s - tb.s1[k]); };
  int lo = 0, hi = top;
  double glo = g(lo), ghi = g(hi);
  if (!(glo > 0 && ghi <= 0)) return kNaN;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    const double gm = g(mid);
    if (gm > 0) {
      lo = mid, glo = gm;
    } else {
      hi = mid, ghi = gm;
    }
  }
  const double f = glo / (glo - ghi);
  // Steam where s lies above the saturated vapour's there.
  if (s > tb.s2[lo] + f * (tb.s2[hi] - tb.s2[lo])) return kNaN;
  return tb.lnp[lo] + f * (tb.lnp[hi] - tb.lnp[lo]);
}

// The state with the given h and s in place of its own.
Point withHS(Point st, double h, double s) {
  return withGiven(withGiven(st, kEnthalpy, h), kEntropy, s);
}

// Distances, K, from the 340 C seam and from the saturation line within
// which a liquid state is left to the search, which settles the seams and
// the wet band.
constexpr double kLiquidMargin = 0.2;

// The compressed liquid below 340 C, where h and s of the subregion 1
// equation are explicit in (T, P) and are the worksheet functions' own:
// Newton on both at once from (t0 C, p0 MPa), in reduced units, the
// enthalpy's derivatives by dh = T ds + v dp. The state where both come
// back to the tolerance of the states well inside the liquid (see
// kLiquidMargin) and the range of pressure; none elsewhere, the search
// decides then.
std::optional<Point> liquidByNewton(double h, double s, double t0, double p0) {
  const double scaleH = steam::pvk1 * 0.001, scaleS = steam::pvTk1 * 0.001;
  const double E = h / scaleH, S = s / scaleS;
  const double tolH = kReproduce * std::fmax(std::fabs(h), kReproduceFloor[kEnthalpy]);
  const double tolS = kReproduce * std::fmax(std::fabs(s), kReproduceFloor[kEntropy]);
  double T = steam::reducedTemperature(t0), P = steam::reducedPressure(p0);
  // Settled where both values come back to kPolish of the tolerance: the
  // pressure, on which a liquid's values hardly depend, then wanders by
  // about 1e-10 of itself with the roundings of the equation.
  bool settled = false;
  for (int i = 0; i < 12 && !settled; ++i) {
    const steam::Slopes1 d = steam::fun1Slopes(T, P);
    const double F1 = steam::fun1(T, P, steam::kEnthalpy) - E, F2 = d.sigma.v - S;
    if (steam::dabs(F1) * scaleH <= kPolish * tolH && steam::dabs(F2) * scaleS <= kPolish * tolS) {
      settled = true;
      break;
    }
    // With dE = T dS + chi dP: chi dP = T F2 - F1, and dT from the entropy.
    const double dP = (T * F2 - F1) / d.chi.v;
    const double dT = -(F2 + d.sigma.d2 * dP) / d.sigma.d1;
    if (!std::isfinite(dP) || !std::isfinite(dT)) return std::nullopt;
    T += dT;
    P += dP;
    if (!(T > steam::Tht && T < steam::Th1 && P > 0)) return std::nullopt;
  }
  if (!settled) return std::nullopt;
  const double t = T * steam::Tk1 - 273.15, p = P * steam::pk1 * 1e-6;
  if (!(t <= 340.0 - kLiquidMargin) || !pressureInRange(p) ||
      !(P >= steam::fPs(steam::reducedTemperature(t + kLiquidMargin))) ||
      steam::RegTP(T, P) != steam::kCompressedLiquid) {
    return std::nullopt;
  }
  const Point st = stateTP(t, p);
  if (!(steam::dabs(st.h - h) <= tolH && steam::dabs(st.s - s) <= tolS)) return std::nullopt;
  return st;
}

// Distances from the seams and borders of the Helmholtz codes within which
// a state is left to the search: K from the seams of fixed temperature (340,
// 371.35 and 550 C), from the saturation line and from 800 C; the
// relative distance from the 430 kg/m3 isochore in the volume.
constexpr double kSeamMargin = 0.2;
constexpr double kIsochoreMargin = 0.01;

// The one-phase state of (h, s) on a Helmholtz code (the steam, the dense
// fluid, the steam above 550 C) by Newton from (t0 C, p0 MPa): on the code's
// equation at that start, in (T, V) on both values at once, the entropy's
// derivatives from the enthalpy's slopes (sigma_theta = (epsilon_theta -
// chi beta_theta) / theta, sigma_chi = beta_theta); then steps in (t, p) on
// the worksheet functions themselves, whose volume iteration puts them a
// little off the equation, with the equation's cp, v (1 - T alpha) and v
// alpha, until both values come back to kPolish of the tolerance. The
// state where that holds well inside its code (away from the seams, the
// saturation line, the isochore and the near-critical box); none
// elsewhere, the search decides then.
std::optional<Point> onePhaseByNewton(double h, double s, double t0, double p0) {
  if (!(t0 >= kTmin && t0 <= kTmax) || !pressureInRange(p0)) return std::nullopt;
  const double scaleH = steam::pvk1 * 0.001, scaleS = steam::pvTk1 * 0.001;
  const double E = h / scaleH, S = s / scaleS;
  const double tolH = kReproduce * std::fmax(std::fabs(h), kReproduceFloor[kEnthalpy]);
  const double tolS = kReproduce * std::fmax(std::fabs(s), kReproduceFloor[kEntropy]);
  double T = steam::reducedTemperature(t0);
  const int code0 = steam::RegTP(T, steam::reducedPressure(p0));
  const int eq = steam::equationOf(code0);
  if (eq < steam::kByFun2 || eq > steam::kByFun4) return std::nullopt;
  double V = volumeIn(T, steam::reducedPressure(p0), code0);
  if (!(V > 0)) return std::nullopt;
  double P = kNaN;
  bool settled = false;
  for (int i = 0; i < 20 && !settled; ++i) {
    const steam::Slopes a = steam::slopesOf(eq, T, V, steam::kEnthalpy);
    const double F1 = a.y - E, F2 = steam::evaluate(eq, T, V, steam::kEntropy) - S;
    P = a.beta;
    if (steam::dabs(F1) * scaleH <= 1e-3 * tolH && steam::dabs(F2) * scaleS <= 1e-3 * tolS) {
      settled = true;
      break;
    }
    const double sT = (a.yT - V * a.betaT) / T, sV = a.betaT;
    const double det = a.yT * sV - a.yV * sT;
    double dT = (-F1 * sV + F2 * a.yV) / det, dV = (-F2 * a.yT + F1 * sT) / det;
    if (!std::isfinite(dT) || !std::isfinite(dV)) return std::nullopt;
    // Damped to within a tenth of T and half of V a step.
    const double damp = steam::dmin(1.0, steam::dmin(0.1 * T / (steam::dabs(dT) + 1e-300),
                                                     0.5 * V / (steam::dabs(dV) + 1e-300)));
    T += damp * dT;
    V += damp * dV;
    if (!(T > 0 && V > 0)) return std::nullopt;
  }
  if (!settled || !(P > 0)) return std::nullopt;
  double t = T * steam::Tk1 - 273.15, p = P * steam::pk1 * 1e-6;
  const auto inside = [&](double tt, double pp) {
    if (!(tt >= kTmin + kSeamMargin && tt <= kTmax - kSeamMargin) || !pressureInRange(pp)) {
      return false;
    }
    for (const double seam : {340.0, 371.35, 550.0}) {
      if (steam::dabs(tt - seam) <= kSeamMargin) return false;
    }
    if (tt >= 350.0 && tt <= 400.0 && pp >= 16.5 && pp <= 30.0) return false;  // near-critical box
    const double TT = steam::reducedTemperature(tt), PP = steam::reducedPressure(pp);
    const int code = steam::RegTP(TT, PP);
    if (steam::equationOf(code) != eq || code == steam::kNearCriticalLiquid) return false;
    // Steam below the end of the saturation line: superheated by the margin.
    if (code == steam::kSteam && TT < steam::Thm1 &&
        !(PP <= steam::fPs(steam::reducedTemperature(tt - kSeamMargin)))) {
      return false;
    }
    return steam::dabs(V / steam::V_L - 1.0) > kIsochoreMargin;
  };
  if (!inside(t, p)) return std::nullopt;
  for (int k = 0; k < 4; ++k) {
    const Point st = stateTP(t, p);
    const double rh = st.h - h, rs = st.s - s;
    if (steam::dabs(rh) <= kPolish * tolH && steam::dabs(rs) <= kPolish * tolS) {
      return inside(t, p) ? std::optional<Point>(st) : std::nullopt;
    }
    // dh = cp dt + 1000 v (1 - T alpha) dp, ds = cp / T dt - 1000 v alpha dp.
    const props::Derived d =
        props::derivedAt(eq, steam::reducedTemperature(t), steam::reducedPressure(p), V);
    const double Tk = t + 273.15;
    const double a11 = d.cp, a12 = 1000.0 * st.v * (1.0 - Tk * d.expansion);
    const double a21 = d.cp / Tk, a22 = -1000.0 * st.v * d.expansion;
    const double det = a11 * a22 - a12 * a21;
    const double dt = (rh * a22 - rs * a12) / det, dp = (rs * a11 - rh * a21) / det;
    if (!std::isfinite(dt) || !std::isfinite(dp)) return std::nullopt;
    t -= dt;
    p -= dp;
  }
  return std::nullopt;
}

// The engine's lowest pressure lies a little below the saturation pressure
// at 0.01 C, so it has only steam; liquid and wet states begin at that
// saturation pressure, MPa.
double lowestWetPressure() {
  static const double p =
      steam::ulpSteps([](double p) { return steam::reducedPressure(p) < steam::fPs(steam::Tht); },
                      steam::fPs(steam::Tht) * steam::pk1 * 1e-6, 1.0, 64)
          .x;
  return p;
}

// True where h lies within the wet states of 0.01 C (by 1 kJ/kg) and s
// clearly below the entropy of the wet state of h there (by
// kBelowTopMargin): the state of h at the lowest pressure then neither has
// the pair nor lies below it, and the search needs it not.
// The entropy of the wet state of h at 0.01 C, kJ/(kg K), where h lies
// within its wet states by 1 kJ/kg; NaN elsewhere.
double tripleEntropy(double h) {
  const SaturationTable& tb = saturationTable();
  if (!tb.complete || !(h > tb.h1[0] + 1.0 && h < tb.h2[0] - 1.0)) return kNaN;
  const double x = (h - tb.h1[0]) / (tb.h2[0] - tb.h1[0]);
  return tb.s1[0] + x * (tb.s2[0] - tb.s1[0]);
}

bool belowTheTriplePoint(double h, double s) { return s < tripleEntropy(h) - kBelowTopMargin; }

// The entropy of the steam of the enthalpy h at the lowest pressure, kJ/(kg
// K), interpolated linearly in a table of the enthalpies h0 + k dh formed on
// first use (within about 2e-5 kJ/(kg K): along the isobar ds/dh = 1/T);
// NaN outside it.
constexpr double kSteamH0 = 2505.0;  // kJ/kg, above the saturated vapour at 0.01 C (2501.6)
constexpr double kSteamStep = 5.0;
constexpr int kSteamNodes = 332;  // to 4160 kJ/kg, below the state at 800 C there

double lowestSteamEntropy(double h, double* t = nullptr) {
  struct Table {
    double s[kSteamNodes];
    double t[kSteamNodes];
  };
  static const Table table = [] {
    const steam::UnlimitedEvaluations unlimited;
    Table tb{};
    for (int k = 0; k < kSteamNodes; ++k) {
      const AtPressure r = atPressure(lowestPressure(), kSteamH0 + kSteamStep * k, kEnthalpy);
      tb.s[k] = r.how == Found::kInside ? r.state.s : kNaN;
      tb.t[k] = r.how == Found::kInside ? r.state.t : kNaN;
    }
    return tb;
  }();
  if (!(h >= kSteamH0)) return kNaN;
  const double u = (h - kSteamH0) / kSteamStep;
  const double k = std::floor(u);
  if (!(k < kSteamNodes - 1)) return kNaN;
  const int i = static_cast<int>(k);
  if (t != nullptr) *t = table.t[i] + (u - k) * (table.t[i + 1] - table.t[i]);
  return table.s[i] + (u - k) * (table.s[i + 1] - table.s[i]);
}

// The search of fromHS; `fromTheStart` skips the states of the lowest
// pressure (see belowTheTriplePoint and lowestSteamEntropy: the pair lies
// clearly below them), starting from the residual `floStart` there where
// it is known; a search without them that finds no state is run again with
// them, so that a refusal is always the full search's.
Result searchHS(double h, double s, bool fromTheStart, double floStart = kNaN) {
  const steam::EvaluationBudget budget(kMollierBudget);
  // At a fixed enthalpy the entropy falls with the pressure, ds/dp = -v/T,
  // and the states that have that enthalpy lie at the pressures from the
  // lowest up to the one where the enthalpy leaves the range of temperature.
  // Newton in ln p on that slope, kept in a bracket that a state beyond the
  // range (too high a pressure) or a residual of either sign narrows.
  // (Steam has states from the lowest pressure on, the liquid and the wet
  // states from that at 0.01 C.)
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
  double w = fromTheStart ? liquidOrWetStart(h, s) : kNaN;
  if (fromTheStart && !(w > wlo && w < whi)) w = std::log(supercriticalPressure(h, s));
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
  if (s > tripleEntropy(h) + kBelowTopMargin) {
    return {Status::kAboveEntropy, kNoState, tripleEntropy(h), lowestWetPressure()};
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
  {
    const steam::EvaluationBudget budget(kMollierBudget);
    double tDense = kNaN;
    const double pDense = supercriticalPressure(h, s, &tDense);
    std::optional<Point> st;
    if (pDense == pDense) {
      st = onePhaseByNewton(h, s, tDense, pDense);
    } else if (s < sLowest - kBelowTopMargin) {
      st = onePhaseByNewton(h, s, tLowest, lowestPressure() * std::exp((sLowest - s) / 0.4615));
    }
    if (st) return {Status::kState, withHS(*st, h, s)};
  }
  if (belowTheTriplePoint(h, s) || s < sLowest - kBelowTopMargin) {
    const Result r = searchHS(h, s, true, sLowest - s);
    if (r.status == Status::kState) return r;
  }
  return searchHS(h, s, false);
}

}  // namespace states
