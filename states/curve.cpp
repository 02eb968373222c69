#include "states/curve.h"

#include <cmath>

#include "properties/derived.h"
#include "states/branches.h"
#include "states/line.h"
#include "states/saturated.h"
#include "steam/borders.h"
#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/fun2.h"
#include "steam/iteration.h"
#include "steam/iteration_newton.h"
#include "steam/loop2.h"
#include "steam/newton.h"
#include "steam/saturation_line.h"

namespace states {

namespace {

// A stretch of one branch over which the value runs one way.
struct Piece {
  int code;
  double lo, hi;    // the variable, worksheet units
  double flo, fhi;  // the value at its ends
  double Vlo, Vhi;  // the code's reduced volume at its ends
};

constexpr int kMaxPieces = kMaxBranches + 2;

// The line's value in worksheet units at the variable u by the equation of
// `code`, and its slope along the line from that equation's second
// derivatives.
class Along {
 public:
  Along(const Curve& c)
      : c_(c),
        betaL_(c.alongPressure && c.fixed > steam::Th2 && c.fixed <= steam::Th3
                   ? steam::fun2(c.fixed, steam::V_L, steam::kPressure)
                   : kNaN) {}

  double reducedT(double u) const {
    return c_.alongPressure ? c_.fixed : steam::reducedTemperature(u);
  }
  double reducedP(double u) const {
    return c_.alongPressure ? steam::reducedPressure(u) : c_.fixed;
  }

  double value(int code, double u, double& V) const {
    return valueIn(reducedT(u), reducedP(u), code, c_.q, V);
  }

  // The value at the end of a branch: on an isotherm between 371.35 and
  // 550 C the border of the subregion 2 and 3 equations is the pressure of
  // the 430 kg/m3 isochore, where both have that volume (the volume
  // iteration there is the dearest of the line).
  double endValue(int code, double u, double& V) const {
    const int eq = steam::equationOf(code);
    if (c_.alongPressure && betaL_ == betaL_ && (eq == steam::kByFun2 || eq == steam::kByFun3) &&
        std::fabs(reducedP(u) - betaL_) <= 1e-12 * betaL_ && c_.q != kVolume) {
      V = steam::V_L;
      const double y = steam::evaluate(eq, c_.fixed, V, selector(c_.q));
      return y * (c_.q == kEnthalpy ? steam::pvk1 : steam::pvTk1) * 0.001;
    }
    return value(code, u, V);
  }

  // d(value)/du per MPa or per K at u, V the reduced volume of the code
  // there (as value() gives it).
  double slope(int code, double u, double V) const {
    const double T = reducedT(u), P = reducedP(u);
    const props::Derived d = props::derivedAt(steam::equationOf(code), T, P, V);
    const double vol = V * steam::vk1, t = T * steam::Tk1;
    if (c_.alongPressure) {
      // Per MPa: dh/dp = v (1 - T alpha), ds/dp = -v alpha, dv/dp = -v kT
      // (m3/kg times MPa is 1000 kJ/kg).
      switch (c_.q) {
        case kEnthalpy:
          return vol * (1.0 - t * d.expansion) * 1000.0;
        case kEntropy:
          return -vol * d.expansion * 1000.0;
        default:
          return -vol * d.compressibility;
      }
    }
    // Per K: dv/dT = v alpha, dh/dT = cp, ds/dT = cp / T.
    switch (c_.q) {
      case kVolume:
        return vol * d.expansion;
      case kEnthalpy:
        return d.cp;
      default:
        return d.cp / t;
    }
  }

 private:
  const Curve& c_;
  double betaL_;  // reduced pressure of the 430 kg/m3 isochore on the isotherm, NaN for none
};

// Splits branch b where the value turns. Only the compressed liquid of the
// subregion 1 equation turns within the engine's range (along an isotherm
// its enthalpy where T alpha = 1, between about 240 and 335 C, and its
// entropy at the density maximum below 4 C; along an isobar its volume
// there); the other branches run one way from end to end.
//
// Where X lies beyond the values at both ends on the side away from the
// turn (above both for a minimum, below both for a maximum) the stretch
// cannot hold it, and with `lazy` the turn is not sought: one piece of the
// ends' values.
int piecesOf(const Along& along, const Branch& b, Piece* out, double X = kNaN, bool lazy = false) {
  double Vlo, Vhi;
  const double flo = along.endValue(b.code, b.lo, Vlo), fhi = along.endValue(b.code, b.hi, Vhi);
  if (b.code == steam::kCompressedLiquid) {
    const auto slopeAt = [&](double u) {
      double V;
      along.value(b.code, u, V);
      return along.slope(b.code, u, V);
    };
    const double slo = slopeAt(b.lo), shi = slopeAt(b.hi);
    const bool away = slo < 0 ? X > std::fmax(flo, fhi) : X < std::fmin(flo, fhi);
    if (slo * shi < 0 && !(lazy && away)) {
      // The turn: where the slope is zero, to a relative width of 1e-12.
      const steam::Root turn = steam::bracketedRoot(slopeAt, b.lo, slo, b.hi, shi, 1e-12);
      if (turn.ending == steam::Ending::kConverged) {
        double V;
        const double fturn = along.value(b.code, turn.x, V);
        out[0] = {b.code, b.lo, turn.x, flo, fturn, Vlo, V};
        out[1] = {b.code, turn.x, b.hi, fturn, fhi, V, Vhi};
        return 2;
      }
    }
  }
  out[0] = {b.code, b.lo, b.hi, flo, fhi, Vlo, Vhi};
  return 1;
}

// The root of a stretch of a Helmholtz code found on its equation alone,
// without the worksheet function's volume iteration: along an isotherm
// Newton in the volume on h or s (the pressure then the equation's), along
// an isobar of a given volume Newton in the temperature on the pressure.
// Then Newton steps with that slope on the worksheet function itself (which
// differs from the equation by its volume iteration's tolerance). False
// where that does not end on the value within the stretch: the bracketed
// iteration decides then.
bool onEquation(const Along& along, const Curve& c, const Piece& pc, double X, double tol,
                double& u) {
  const int eq = steam::equationOf(pc.code);
  if (eq < steam::kByFun2 || eq > steam::kByFun4) return false;
  const double w = (X - pc.flo) / (pc.fhi - pc.flo);
  if (!(w >= 0 && w <= 1)) return false;
  double slope;  // d(value)/du of the worksheet units at the root
  if (c.alongPressure) {
    if (c.q == kVolume) return false;
    const int ic = selector(c.q);
    const double scale = (c.q == kEnthalpy ? steam::pvk1 : steam::pvTk1) * 0.001;
    const double Y = X / scale, T = c.fixed;
    const double Va = std::fmin(pc.Vlo, pc.Vhi), Vb = std::fmax(pc.Vlo, pc.Vhi);
    if (!(Va > 0 && Vb > 0)) return false;
    // Newton in the volume, bracketed by the stretch's ends (the value of a
    // dilute steam hardly changes with the volume: the bracket's bisection
    // keeps it).
    const double fVa = pc.Vlo <= pc.Vhi ? pc.flo : pc.fhi;
    const double fVb = pc.Vlo <= pc.Vhi ? pc.fhi : pc.flo;
    const double sign = fVb > fVa ? 1.0 : -1.0;  // residual positive below the root
    // In ln V, which the volumes of a stretch span evenly.
    const auto at = [&](double lnV) {
      const double V = std::exp(lnV);
      const steam::Slopes sl = steam::slopesOf(eq, T, V, ic);
      return steam::NewtonPoint{sign * (Y - sl.y), -sign * sl.yV * V};
    };
    const auto stop = [&](double, double f, double) { return std::fabs(f) * scale <= 1e-3 * tol; };
    const double x0 = std::log(pc.Vlo) + w * std::log(pc.Vhi / pc.Vlo);
    const steam::BracketedNewton r =
        steam::bracketedNewton(at, stop, x0, std::log(Va), std::log(Vb), 1e-16, 1e-16, 80);
    if (r.ending != steam::Ending::kConverged) return false;
    const double V = std::exp(r.x);
    steam::Slopes sl{};
    sl = steam::slopesOf(eq, T, V, ic);
    u = sl.beta * steam::pk1 * 1e-6;
    // dy/dp at constant T: y_V / beta_V, per MPa.
    slope = sl.yV / sl.betaV * scale / (steam::pk1 * 1e-6);
  } else {
    if (c.q != kVolume) return false;
    const double V = X / steam::vk1, P = c.fixed;
    const double Ta = steam::reducedTemperature(pc.lo), Tb = steam::reducedTemperature(pc.hi);
    double T = Ta + (Tb - Ta) * w;
    steam::Slopes sl{};
    bool converged = false;
    for (int i = 0; i < 30 && !converged; ++i) {
      sl = steam::slopesOf(eq, T, V, steam::kEntropy);
      const double next = steam::dmin(steam::dmax(T - (sl.beta - P) / sl.betaT, Ta), Tb);
      if (!(next == next)) return false;
      converged = std::fabs(next - T) <= 1e-14 * T;
      T = next;
    }
    if (!converged) return false;
    sl = steam::slopesOf(eq, T, V, steam::kEntropy);
    u = T * steam::Tk1 - 273.15;
    // dv/dT at constant p: -beta_T / beta_V, per K.
    slope = -sl.betaT / sl.betaV * steam::vk1 / steam::Tk1;
  }
  if (!(u >= pc.lo && u <= pc.hi) || !(slope != 0 && std::isfinite(slope))) return false;
  const auto residual = [&](double x) {
    double V;
    return along.value(pc.code, x, V) - X;
  };
  const double zero = c.alongPressure ? 0.0 : 273.15;
  const auto done = [&](double x, double r, double step) {
    return std::fabs(r) <= kPolish * tol ||
           (std::fabs(r) <= tol && std::fabs(step) <= 1e-12 * (std::fabs(x) + zero));
  };
  const auto inside = [&pc](double next) { return next >= pc.lo && next <= pc.hi; };
  const steam::Root chord = steam::chordSteps(residual, u, slope, done, inside, 4);
  if (chord.ending != steam::Ending::kConverged) return false;
  u = chord.x;
  return true;
}

// The value X within a piece (between its end values), by Newton on the
// worksheet function with the equation's slope, in the bracket of the
// piece. NaN where it is not reproduced to kReproduce (the worksheet
// function's volume iteration jumps there).
double rootIn(const Along& along, const Curve& c, const Piece& pc, double X) {
  const bool rising = pc.fhi > pc.flo;
  const double sign = rising ? 1.0 : -1.0;  // residual positive below the root
  const double tol = kReproduce * std::fmax(std::fabs(X), kReproduceFloor[c.q]);
  double quick;
  if (onEquation(along, c, pc, X, tol, quick)) return quick;
  const auto at = [&](double u) {
    double V;
    const double f = along.value(pc.code, u, V);
    if (!(f == f)) return steam::NewtonPoint{kNaN, kNaN, true};
    return steam::NewtonPoint{sign * (X - f), -sign * along.slope(pc.code, u, V)};
  };
  // Done on the value to a hundredth of the tolerance, or on a step below
  // 1e-12 of the variable (from absolute zero for a temperature), where the
  // worksheet function's own roundings set in.
  const double zero = c.alongPressure ? 0.0 : 273.15;
  const auto done = [&](double u, double f, double next) {
    return std::fabs(f) <= kPolish * tol || std::fabs(next - u) <= 1e-12 * (std::fabs(u) + zero);
  };
  double u0 = pc.lo + (pc.hi - pc.lo) * ((X - pc.flo) / (pc.fhi - pc.flo));
  if (!(u0 >= pc.lo && u0 <= pc.hi)) u0 = 0.5 * (pc.lo + pc.hi);
  const steam::BracketedNewton r =
      steam::bracketedNewton(at, done, u0, pc.lo, pc.hi, 1e-15, 4e-16, 200);
  double V;
  const double f = along.value(pc.code, r.x, V);
  return std::fabs(f - X) <= tol ? r.x : kNaN;
}

// onCurve on the branches of the line, those of an isobar with the
// isochore's estimated border (`exact` false): `retry` then says that the
// result needs the exact border (a state within the estimate's error of
// it, or none).
Result onCurveWith(const Curve& c, double X, Pick which, bool exact, bool& retry) {
  retry = false;
  const steam::EvaluationBudget budget(kStateBudget);
  const Along along(c);
  // The branches of the line in worksheet units, and the saturation line on
  // it.
  double Xs;  // reduced saturation pressure or temperature, NaN for none
  Branches br =
      c.alongPressure ? pressureBranches(c.fixed, Xs) : temperatureBranches(c.fixed, Xs, exact);
  const Line units{c.alongPressure, c.fixed, c.q};
  units.toWorksheetUnits(br);
  const bool upper = which == Pick::kUpper;

  // The stretches of each branch, formed when the search reaches it (each
  // end costs a value of the worksheet function).
  Piece pieces[kMaxBranches][2];
  int nPieces[kMaxBranches];
  for (int i = 0; i < br.n; ++i) nPieces[i] = -1;
  const auto piecesAt = [&](int i) {
    if (nPieces[i] < 0) nPieces[i] = piecesOf(along, br.b[i], pieces[i], X, true);
    return nPieces[i];
  };

  // The wet band, where the line crosses the two-phase region, formed when
  // the search needs it.
  const bool twoPhase =
      br.wet >= 0 && (c.alongPressure ? c.fixed <= steam::kTwoPhasesEnd
                                      : c.fixed <= steam::fPs(steam::kTwoPhasesEnd));
  Saturated sat{};
  double uSat = kNaN, y1 = kNaN, y2 = kNaN, lo1 = kNaN, hi1 = kNaN;
  bool band = false, inBand = false;
  const auto formBand = [&] {
    if (band || !twoPhase) return;
    band = true;
    const double tsat = c.alongPressure ? c.given : saturationCelsius(c.fixed);
    sat = saturatedAt(tsat);
    uSat = c.alongPressure ? sat.p : tsat;
    y1 = sat.liquid.get(c.q);
    y2 = sat.vapour.get(c.q);
    lo1 = std::fmin(y1, y2);
    hi1 = std::fmax(y1, y2);
    inBand = X >= lo1 - edgeTolerance(lo1, c.q) && X <= hi1 + edgeTolerance(hi1, c.q);
  };
  // A one-phase state this close to the saturation line is the wet one.
  const auto besideSaturation = [&](double u) {
    if (!twoPhase) return false;
    formBand();
    return inBand &&
           (c.alongPressure ? std::fabs(u - uSat) <= 1e-4 * uSat : std::fabs(u - uSat) <= 0.02);
  };
  // A value within the tolerance of the inverses beyond a stretch's end is
  // that end's (a density given for a volume comes back a rounding away
  // from it).
  const double slack = kReproduce * std::fmax(std::fabs(X), kReproduceFloor[c.q]);
  const auto holds = [&](const Piece& pc) {
    return X >= std::fmin(pc.flo, pc.fhi) - slack && X <= std::fmax(pc.flo, pc.fhi) + slack;
  };
  const auto wetResult = [&] {
    const Point st = wetState(sat, c.alongPressure ? sat.p : c.given, dryness(X, y1, y2, c.q));
    return Result{Status::kState, withGiven(st, c.q, X)};
  };
  const auto nearIsochore = [&](double root) {
    return !c.alongPressure && br.isochore.estimated &&
           std::fabs(steam::reducedTemperature(root) - br.isochore.T) <=
               10 * steam::kIsochoreEstimateError;
  };
  const auto oneResult = [&](double root, int code, const Branch& b) {
    // The state's variable inside the branch it was solved in.
    const double u =
        inBranch(root, c.alongPressure, c.fixed, code, 0.5 * (b.lo + b.hi), br.isochore);
    const double t = c.alongPressure ? c.given : u, p = c.alongPressure ? u : c.given;
    const Point st = stateTP(t, p, code, kNaN, c.q, br.isochore);
    return Result{Status::kState, withGiven(st, c.q, X)};
  };

  // The search in the order of the pick: from the highest value of the
  // variable down for the upper state, from the lowest up for the lower;
  // the wet band where the search passes the saturation line.
  for (int k = 0; k < br.n; ++k) {
    const int i = upper ? br.n - 1 - k : k;
    const bool passedSaturation = twoPhase && (upper ? i == br.wet - 1 : i == br.wet);
    if (passedSaturation) {
      formBand();
      if (inBand) return budget.spent() ? Result{Status::kSpent, kNoState} : wetResult();
    }
    const int np = piecesAt(i);
    for (int m = 0; m < np; ++m) {
      const Piece& pc = pieces[i][upper ? np - 1 - m : m];
      if (!holds(pc)) continue;
      double u = rootIn(along, c, pc, X);
      if (!(u == u)) continue;
      if (besideSaturation(u)) {
        return budget.spent() ? Result{Status::kSpent, kNoState} : wetResult();
      }
      int code = pc.code, in = i;
      // Where the equations of two neighbouring branches overlap at a seam
      // (by some hundredths of a kelvin), a value is reached on both sides:
      // one state, the colder one along an isobar and the one at the lower
      // pressure along an isotherm, as for the other pairs.
      const int below = upper && m + 1 == np && i > 0 ? i - 1 : -1;
      if (below >= 0 && br.b[below].code != pc.code && br.b[below].hi == br.b[i].lo) {
        const int nb = piecesAt(below);
        const Piece& pb = pieces[below][nb - 1];
        if (holds(pb)) {
          const double ub = rootIn(along, c, pb, X);
          const double gap = u - ub;
          if (ub == ub && (c.alongPressure ? gap <= 1e-3 * ub : gap <= 0.5)) {
            u = ub;
            code = pb.code;
            in = below;
          }
        }
      }
      if (budget.spent()) return {Status::kSpent, kNoState};
      if (nearIsochore(u)) {
        retry = true;
        return {Status::kSpent, kNoState};
      }
      return oneResult(u, code, br.b[in]);
    }
  }
  if (twoPhase) {
    formBand();
    if (inBand) return budget.spent() ? Result{Status::kSpent, kNoState} : wetResult();
  }
  if (budget.spent()) return {Status::kSpent, kNoState};
  if (!c.alongPressure && br.isochore.estimated) {
    retry = true;
    return {Status::kSpent, kNoState};
  }

  // No state: outside the values of the line, beside the wet band, or
  // between two stretches at a seam.
  Piece all[kMaxPieces];
  int n = 0;
  for (int i = 0; i < br.n; ++i) n += piecesOf(along, br.b[i], all + n);
  double least = HUGE_VAL, greatest = -HUGE_VAL;
  for (int i = 0; i < n; ++i) {
    least = std::fmin(least, std::fmin(all[i].flo, all[i].fhi));
    greatest = std::fmax(greatest, std::fmax(all[i].flo, all[i].fhi));
  }
  if (twoPhase) {
    least = std::fmin(least, lo1);
    greatest = std::fmax(greatest, hi1);
  }
  if (X < least || X > greatest) return {Status::kOutsideLine, kNoState, least, greatest};
  if (twoPhase) {
    for (int i = 0; i + 1 < n; ++i) {
      if (all[i].hi != all[i + 1].lo || all[i].code == all[i + 1].code) continue;
      const double a = all[i].fhi, b = all[i + 1].flo;
      const bool atSaturation = std::fabs(all[i].hi - uSat) <= 1e-6 * std::fabs(uSat) + 1e-9;
      if (atSaturation && ((X > std::fmin(a, b) && X < lo1) || (X > hi1 && X < std::fmax(a, b)))) {
        return {Status::kWetJump, kNoState, 0.0, uSat};
      }
    }
  }
  for (int i = 0; i + 1 < n; ++i) {
    const double a = all[i].fhi, b = all[i + 1].flo;
    if (X >= std::fmin(a, b) && X <= std::fmax(a, b)) {
      return {Status::kJump, kNoState, 0.0, all[i].hi};
    }
  }
  return {Status::kJump, kNoState, 0.0, twoPhase ? uSat : kNaN};
}

}  // namespace

Result onCurve(const Curve& c, double X, Pick which) {
  bool retry = false;
  const Result r = onCurveWith(c, X, which, c.alongPressure, retry);
  return retry ? onCurveWith(c, X, which, true, retry) : r;
}

}  // namespace states
