// The states of (v, u): along the isochore of v, where the internal energy
// rises with the temperature (cv > 0) through the wet region (x from v, u
// from x) and the one-phase states beyond it. The temperature is solved on
// the worksheet functions of (t, v), whose region selection takes the
// volume as it is (one evaluation of an equation per temperature, the
// compressed liquid's pressure iterated); the state is then the precise one
// of (t, v) at that temperature, its temperature polished on its own u.
#include <cmath>

#include "properties/derived.h"
#include "properties/tv.h"
#include "states/saturated.h"
#include "states/starts.h"
#include "states/states.h"
#include "states/values.h"
#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/iteration.h"
#include "steam/loop2.h"
#include "steam/region_tv.h"

namespace states {

namespace {

// u = h - p v, kJ/kg (MPa times m3/kg is 1000 kJ/kg).
double energyOf(const Point& st) { return st.h - st.p * st.v * 1000.0; }

// The tolerance of the given u: 1e-9 of it, or of 1 kJ/kg near zero.
double tolerance(double u) { return 1e-9 * std::fmax(std::fabs(u), 1.0); }

// How far, K, the secant steps from the table's start may take the
// temperature (the start lies within a few K of the root, within some 50
// K where only one of the table's isochores around v has the value).
constexpr double kSecantReach = 100.0;

// Distance, K, from 0.01 and 800 C within which the state is left to the
// bracketed solve over the isochore, which takes a u within its tolerance of
// an end at that end (at 0.01 C the saturated vapour's u comes back a
// fraction of a mK warmer on the steam's side).
constexpr double kEndMargin = 1.0;

// The highest temperature of the two-phase region, C.
constexpr double kTwoPhaseEnd = 374.1057998758;

// The precise state of (v, u) at t C, where the worksheet's (t, v) places
// it: the wet state of the saturation line at t, or the state of (t, v).
// False where that has none (a volume in a jump of the (t, v) states, or
// beyond the lowest pressure).
bool stateAt(double t, double v, Point& st) {
  const double T = steam::reducedTemperature(t);
  const int code = steam::RegTV(T, v / steam::vk1);
  if ((code == steam::kWet1 || code == steam::kWet2 || code == steam::kWet3) && t <= kTwoPhaseEnd) {
    const Saturated sat = saturatedAt(t);
    if (!(v >= sat.liquid.v && v <= sat.vapour.v)) return false;
    st = wetState(sat, sat.p, dryness(v, sat.liquid.v, sat.vapour.v, kVolume));
    return true;
  }
  const Result r = fromTV(t, v);
  if (r.status != Status::kState) return false;
  st = r.state;
  return true;
}

// The precise state of (v, u) from the temperature t, C, polished by secant
// steps in t from the slope of its cv (of a difference over 1e-7 K for a
// wet state): the worksheet's (t, v) and the precise state differ by the
// volume iteration's tolerance. True where it reproduces u within tol.
bool polishFrom(double v, double u, double tol, double& t, Point& st);

bool polish(double v, double u, double tol, double& t, Point& st) {
  return stateAt(t, v, st) && polishFrom(v, u, tol, t, st);
}

// As polish, from the state st at t.
bool polishFrom(double v, double u, double tol, double& t, Point& st) {
  double slope = kNaN;
  if (st.phase != Phase::kWet) {
    slope = props::derivedTP(st.t, st.p, st.v).cv;
  } else {
    Point near{};
    const double dt = 1e-7 * (t + 273.15);
    if (stateAt(t + dt, v, near)) slope = (energyOf(near) - energyOf(st)) / dt;
  }
  for (int i = 0; i < 6 && std::fabs(energyOf(st) - u) > 1e-2 * tol && slope > 0; ++i) {
    const double dt = (u - energyOf(st)) / slope;
    Point next{};
    if (!(std::fabs(dt) < 1.0) || !stateAt(t + dt, v, next)) break;
    if (energyOf(next) != energyOf(st)) slope = (energyOf(next) - energyOf(st)) / dt;
    t += dt;
    st = next;
  }
  return std::fabs(energyOf(st) - u) <= tol;
}

// The state of (v, u) between a and b, C (a < b), below a seam at b: a root
// of the worksheet's u there, polished; false where there is none.
bool solveNear(double v, double u, double a, double b, double tol, double& t, Point& st) {
  const double top = std::nextafter(b, a);
  const double fa = props::energyTV(a, v) - u, fb = props::energyTV(top, v) - u;
  if (!(fa <= 0) || fb < 0) return false;
  // Beyond 100 MPa (NaN) the bracket narrows towards a.
  steam::FalsePosition o{1e-15};
  o.nanNarrowsB = true;
  const steam::Root r = steam::falsePosition([v, u](double x) { return props::energyTV(x, v) - u; },
                                             a, fa, top, fb, o);
  if (!(r.x == r.x)) return false;
  t = r.x;
  return polish(v, u, tol, t, st) && t >= a && t <= b;
}

// The state with v and u kept as given: h = u + p v.
Point withEnergy(Point st, double v, double u) {
  st.v = v;
  st.h = u + st.p * v * 1000.0;
  return st;
}

}  // namespace

Result fromVU(double v, double u) {
  const steam::EvaluationBudget budget(kStateBudget);
  const double tol = tolerance(u);
  const auto residual = [v, u](double t) { return props::energyTV(t, v) - u; };
  // To 1e-10 of the temperature: the polish on the precise state takes it
  // from there.
  steam::FalsePosition o{1e-10};
  o.nanNarrowsB = true;
  // From the table's start and its slope, secant steps to 1e-10 of the
  // temperature, taken where they settle within the range (kEndMargin from
  // its ends) and within kSecantReach of the start; else the bracketed solve
  // over the isochore.
  double t = kNaN;
  double slope0 = kNaN;
  const double t0 = isochoreStart(v, u, &slope0);
  const double r0 = t0 == t0 && slope0 > 0 ? residual(t0) : kNaN;
  if (r0 == 0) {
    t = t0;
  } else if (r0 == r0) {
    const double t1 = steam::dmin(steam::dmax(t0 - r0 / slope0, kTmin), kTmax);
    const steam::Secant sc = steam::secant(residual, t0, r0, t1, residual(t1),
                                           1e-10 * (t0 + 273.15), steam::Stop::kAbsolute, 12);
    if (sc.ending == steam::Ending::kConverged && sc.x >= kTmin + kEndMargin &&
        sc.x <= kTmax - kEndMargin && std::fabs(sc.x - t0) <= kSecantReach) {
      t = sc.x;
    }
  }
  // u along the isochore from 0.01 to 800 C; the isochore leaves the
  // engine's states where its pressure passes 100 MPa (NaN from there on)
  // or, at low temperatures, falls below the lowest pressure.
  // Evaluated where they are needed: without a root near the start, and for
  // the reason of a pair without a state.
  double uLo = kNaN, uHi = kNaN;
  auto ends = [&uLo, &uHi, v, known = false]() mutable {
    if (known) return;
    known = true;
    uLo = props::energyTV(kTmin, v);
    uHi = props::energyTV(kTmax, v);
  };
  Point st{};
  bool ok = t == t && polish(v, u, tol, t, st);
  if (!ok) {
    // The bracketed solve over the whole isochore (without a start, or where
    // the state from it does not settle: beside a seam).
    ends();
    if (!(uLo == uLo)) return {Status::kOutsideLine, kNoState, kNaN, kNaN};
    // A u beyond an end, or within its tolerance of it, starts there (the
    // worksheet's (t, v) and the precise state differ by a little).
    t = u <= uLo + tol   ? kTmin
        : u >= uHi - tol ? kTmax
                         : steam::falsePosition(residual, kTmin, uLo - u, kTmax, uHi - u, o).x;
    if (budget.spent()) return {Status::kSpent, kNoState};
    ok = t == t && polish(v, u, tol, t, st);
  }
  if (budget.spent()) return {Status::kSpent, kNoState};
  // The ends of the isochore's precise states, where its temperature or
  // pressure leaves the range: the state of (p, v) at 100 MPa and at the
  // lowest pressure, or of (t, v) at 0.01 and 800 C.
  const auto end = [v](bool top, Point& st) {
    const Result r = top ? fromPV(kPmaxMPa, v, Pick::kUpper) : fromPV(lowestPressure(), v);
    if (r.status == Status::kState && r.state.t >= kTmin && r.state.t <= kTmax) {
      st = r.state;
      return true;
    }
    return stateAt(top ? kTmax : kTmin, v, st);
  };
  if (!ok) {
    // At or beyond an end of the isochore (where the worksheet's (t, v)
    // reaches a little further than the precise states), or in a jump of
    // its states: polished inwards from its ends.
    Point lo{}, hi{};
    const bool hasLo = end(false, lo), hasHi = end(true, hi);
    for (const Point* e : {&hi, &lo}) {
      if (ok || !(e == &hi ? hasHi : hasLo)) continue;
      t = e->t;
      st = *e;
      ok = polishFrom(v, u, tol, t, st);
    }
    // An isochore that reaches 100 MPa on the colder side of a seam and
    // comes back into the range on its warmer side.
    for (const double seam : {340.0, 550.0}) {
      if (!ok) ok = solveNear(v, u, std::nextafter(seam, kTmax), seam + 10.0, tol, t, st);
    }
    if (!ok) {
      // Outside the u of the isochore (its greatest where its pressure
      // reaches 100 MPa, by the worksheet's (t, v)), or in a jump.
      ends();
      double uTop = uHi;
      if (!(uHi == uHi)) {
        const auto beyond = [v](double x) {
          const double e = props::energyTV(x, v);
          return !(e == e);
        };
        uTop = props::energyTV(
            steam::bisectPredicate(beyond, kTmin, kTmax, 1e-9, steam::kMaxSteps).lo, v);
      }
      if (u < uLo - tol || u > uTop + tol) return {Status::kOutsideLine, kNoState, uLo, uTop};
      return {Status::kJump, kNoState, 0.0, t};
    }
  }
  // Where the equations of the liquid meet at 340 C, and those of the steam
  // at 550 C, the isochore's u falls a little across the seam: a u just
  // above the seam is reached on its colder side too, and the colder state
  // is the one, as for the other pairs.
  for (const double seam : {340.0, 550.0}) {
    if (!(t > seam && t < seam + 0.5)) continue;
    Point cold{};
    double tc = seam;
    if (solveNear(v, u, seam - 10.0, seam, tol, tc, cold)) {
      st = cold;
      break;
    }
  }
  if (budget.spent()) return {Status::kSpent, kNoState};
  return {Status::kState, withEnergy(st, v, u)};
}

}  // namespace states
