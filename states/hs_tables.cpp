// Tables of the states of (h, s) formed on first use: the borders of the
// pairs that have a state (the least entropy of each enthalpy, the entropy
// at the lowest pressure) and the starts of their solves (the saturated
// states, the steam of the lowest pressure).
#include <cmath>

#include "states/hs_parts.h"
#include "states/ph_ps.h"
#include "states/saturated.h"
#include "states/values.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/iteration.h"
#include "steam/iteration_search.h"
#include "steam/saturation_line.h"

namespace states {

namespace {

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

}  // namespace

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

namespace {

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

}  // namespace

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
double liquidOrWetStart(double h, double s, double* liquidT) {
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

// The entropy of the steam of the enthalpy h at the lowest pressure, kJ/(kg
// K), interpolated linearly in a table of the enthalpies h0 + k dh formed on
// first use (within about 2e-5 kJ/(kg K): along the isobar ds/dh = 1/T);
// NaN outside it.
constexpr double kSteamH0 = 2505.0;  // kJ/kg, above the saturated vapour at 0.01 C (2501.6)
constexpr double kSteamStep = 5.0;
constexpr int kSteamNodes = 332;  // to 4160 kJ/kg, below the state at 800 C there

double lowestSteamEntropy(double h, double* t) {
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

}  // namespace states
