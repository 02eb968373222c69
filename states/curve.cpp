#include "states/curve.h"

#include <cmath>

#include "properties/derived.h"
#include "states/branches.h"
#include "states/line.h"
#include "states/saturated.h"
#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/iteration.h"
#include "steam/iteration_newton.h"
#include "steam/loop2.h"
#include "steam/saturation_line.h"

namespace states {

namespace {

// A stretch of one branch over which the value runs one way.
struct Piece {
  int code;
  double lo, hi;    // the variable, worksheet units
  double flo, fhi;  // the value at its ends
};

constexpr int kMaxPieces = kMaxBranches + 2;

// The line's value in worksheet units at the variable u by the equation of
// `code`, and its slope along the line from that equation's second
// derivatives.
class Along {
 public:
  Along(const Curve& c) : c_(c) {}

  double reducedT(double u) const {
    return c_.alongPressure ? c_.fixed : steam::reducedTemperature(u);
  }
  double reducedP(double u) const {
    return c_.alongPressure ? steam::reducedPressure(u) : c_.fixed;
  }

  double value(int code, double u, double& V) const {
    return valueIn(reducedT(u), reducedP(u), code, c_.q, V);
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
};

// Splits branch b where the value turns. Only the compressed liquid of the
// subregion 1 equation turns within the engine's range (along an isotherm
// its enthalpy where T alpha = 1, between about 240 and 335 C, and its
// entropy at the density maximum below 4 C; along an isobar its volume
// there); the other branches run one way from end to end.
int piecesOf(const Along& along, const Branch& b, Piece* out) {
  double Vlo, Vhi;
  const double flo = along.value(b.code, b.lo, Vlo), fhi = along.value(b.code, b.hi, Vhi);
  if (b.code == steam::kCompressedLiquid) {
    const auto slopeAt = [&](double u) {
      double V;
      along.value(b.code, u, V);
      return along.slope(b.code, u, V);
    };
    const double slo = slopeAt(b.lo), shi = slopeAt(b.hi);
    if (slo * shi < 0) {
      // The turn: where the slope is zero, to a relative width of 1e-12.
      const steam::Root turn = steam::bracketedRoot(slopeAt, b.lo, slo, b.hi, shi, 1e-12);
      if (turn.ending == steam::Ending::kConverged) {
        double V;
        const double fturn = along.value(b.code, turn.x, V);
        out[0] = {b.code, b.lo, turn.x, flo, fturn};
        out[1] = {b.code, turn.x, b.hi, fturn, fhi};
        return 2;
      }
    }
  }
  out[0] = {b.code, b.lo, b.hi, flo, fhi};
  return 1;
}

// The value X within a piece (between its end values), by Newton on the
// worksheet function with the equation's slope, in the bracket of the
// piece. NaN where it is not reproduced to kReproduce (the worksheet
// function's volume iteration jumps there).
double rootIn(const Along& along, const Curve& c, const Piece& pc, double X) {
  const bool rising = pc.fhi > pc.flo;
  const double sign = rising ? 1.0 : -1.0;  // residual positive below the root
  const double tol = kReproduce * std::fmax(std::fabs(X), kReproduceFloor[c.q]);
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

}  // namespace

Result onCurve(const Curve& c, double X, Pick which) {
  const steam::EvaluationBudget budget(kStateBudget);
  const Along along(c);
  // The branches of the line in worksheet units, and the saturation line on
  // it.
  double Xs;  // reduced saturation pressure or temperature, NaN for none
  Branches br = c.alongPressure ? pressureBranches(c.fixed, Xs) : temperatureBranches(c.fixed, Xs);
  const Line units{c.alongPressure, c.fixed, c.q};
  units.toWorksheetUnits(br);
  Piece pieces[kMaxPieces];
  int n = 0;
  for (int i = 0; i < br.n; ++i) n += piecesOf(along, br.b[i], pieces + n);

  // The wet band, where the line crosses the two-phase region.
  const bool twoPhase =
      br.wet >= 0 && (c.alongPressure ? c.fixed <= steam::kTwoPhasesEnd
                                      : c.fixed <= steam::fPs(steam::kTwoPhasesEnd));
  Saturated sat{};
  double uSat = kNaN, y1 = kNaN, y2 = kNaN;
  if (twoPhase) {
    const double tsat = c.alongPressure ? c.given : saturationCelsius(c.fixed);
    sat = saturatedAt(tsat);
    uSat = c.alongPressure ? sat.p : tsat;
    y1 = sat.liquid.get(c.q);
    y2 = sat.vapour.get(c.q);
  }

  // Every state of X: the one-phase roots in the order of the variable,
  // then the wet state.
  struct Found {
    double u;
    int code;
    int piece;
  };
  Found found[kMaxPieces];
  int nFound = 0;
  const double lo1 = std::fmin(y1, y2), hi1 = std::fmax(y1, y2);
  const bool inBand =
      twoPhase && X >= lo1 - edgeTolerance(lo1, c.q) && X <= hi1 + edgeTolerance(hi1, c.q);
  // A one-phase state this close to the saturation line is the wet one.
  const auto besideSaturation = [&](double u) {
    return inBand &&
           (c.alongPressure ? std::fabs(u - uSat) <= 1e-4 * uSat : std::fabs(u - uSat) <= 0.02);
  };
  double least = X, greatest = X;
  bool any = false;
  for (int i = 0; i < n; ++i) {
    const Piece& pc = pieces[i];
    const double a = std::fmin(pc.flo, pc.fhi), b = std::fmax(pc.flo, pc.fhi);
    if (!any || a < least) least = a;
    if (!any || b > greatest) greatest = b;
    any = true;
    // A value within the tolerance of the inverses beyond a stretch's end
    // is that end's (a density given for a volume comes back a rounding
    // away from it).
    const double slack = kReproduce * std::fmax(std::fabs(X), kReproduceFloor[c.q]);
    if (X < a - slack || X > b + slack) continue;
    const double u = rootIn(along, c, pc, X);
    if (u == u && !besideSaturation(u)) found[nFound++] = {u, pc.code, i};
  }
  // Where the equations of two neighbouring branches overlap at a seam (by
  // some hundredths of a kelvin), a value is reached on both sides of it:
  // one state, the colder one along an isobar and the one at the lower
  // pressure along an isotherm, as for the other pairs.
  int kept = 0;
  for (int k = 0; k < nFound; ++k) {
    if (kept > 0) {
      const Found& prev = found[kept - 1];
      const bool neighbours = found[k].piece == prev.piece + 1 && found[k].code != prev.code;
      const double gap = found[k].u - prev.u;
      if (neighbours && (c.alongPressure ? gap <= 1e-3 * prev.u : gap <= 0.5)) continue;
    }
    found[kept++] = found[k];
  }
  double best = kNaN;
  int bestCode = -1;
  bool wet = false;
  if (kept > 0) {
    const Found& f = which == Pick::kUpper ? found[kept - 1] : found[0];
    best = f.u;
    bestCode = f.code;
  }
  if (inBand) {
    const double u = uSat;
    if (!(best == best) || (which == Pick::kUpper ? u > best : u < best)) {
      best = u;
      wet = true;
    }
  }
  if (budget.spent()) return {Status::kSpent, kNoState};
  if (wet) {
    const Point st = wetState(sat, c.alongPressure ? sat.p : c.given, dryness(X, y1, y2, c.q));
    return {Status::kState, withGiven(st, c.q, X)};
  }
  if (best == best) {
    // The state's variable inside the branch it was solved in.
    double u = best;
    for (int i = 0; i < br.n; ++i) {
      const Branch& b = br.b[i];
      if (b.code == bestCode && best >= b.lo && best <= b.hi) {
        u = inBranch(best, c.alongPressure, c.fixed, bestCode, 0.5 * (b.lo + b.hi), br.isochore);
        break;
      }
    }
    const double t = c.alongPressure ? c.given : u, p = c.alongPressure ? u : c.given;
    const Point st = stateTP(t, p, bestCode, kNaN, c.q, br.isochore);
    return {Status::kState, withGiven(st, c.q, X)};
  }
  if (twoPhase) {
    least = std::fmin(least, lo1);
    greatest = std::fmax(greatest, hi1);
  }
  if (X < least || X > greatest) return {Status::kOutsideLine, kNoState, least, greatest};
  // Within the values of the line but in none of its stretches: beside the
  // wet band, or between two stretches at a seam.
  if (twoPhase) {
    for (int i = 0; i + 1 < n; ++i) {
      if (pieces[i].hi != pieces[i + 1].lo || pieces[i].code == pieces[i + 1].code) continue;
      const double a = pieces[i].fhi, b = pieces[i + 1].flo;
      const bool atSaturation = std::fabs(pieces[i].hi - uSat) <= 1e-6 * std::fabs(uSat) + 1e-9;
      if (atSaturation && ((X > std::fmin(a, b) && X < lo1) || (X > hi1 && X < std::fmax(a, b)))) {
        return {Status::kWetJump, kNoState, 0.0, uSat};
      }
    }
  }
  for (int i = 0; i + 1 < n; ++i) {
    const double a = pieces[i].fhi, b = pieces[i + 1].flo;
    if (X >= std::fmin(a, b) && X <= std::fmax(a, b)) {
      return {Status::kJump, kNoState, 0.0, pieces[i].hi};
    }
  }
  return {Status::kJump, kNoState, 0.0, twoPhase ? uSat : kNaN};
}

Result fromTH(double t, double h, Pick which) {
  return onCurve({true, t, steam::reducedTemperature(t), kEnthalpy}, h, which);
}

Result fromTS(double t, double s, Pick which) {
  return onCurve({true, t, steam::reducedTemperature(t), kEntropy}, s, which);
}

Result fromPV(double p, double v, Pick which) {
  return onCurve({false, p, steam::reducedPressure(p), kVolume}, v, which);
}

}  // namespace states
