// The states of (t, v): the search along the isotherm, in the pressure.
#include "states/branches.h"
#include "states/line.h"
#include "states/locate.h"
#include "states/saturated.h"
#include "states/states.h"
#include "states/values.h"
#include "steam/constants.h"
#include "steam/evaluations.h"

namespace states {

// At a fixed temperature the volume falls as the pressure rises, so the search works on the
// negated volume, which rises with it; the minus signs on line.key turn a limit back into a
// volume.
Result fromTV(double t, double v) {
  const steam::EvaluationBudget budget(kStateBudget);
  const double T = steam::reducedTemperature(t);
  double Ps;
  Branches br = pressureBranches(T, Ps);
  const Line line{true, T, kVolume};
  line.toWorksheetUnits(br);
  Band band{kNaN, kNaN, 1.0, 0.0, 0.0};
  Saturated sat{};
  if (br.wet >= 0) {
    sat = saturatedAt(t);
    // Negating puts the vapour edge first: volumes of 1.7 and 0.001 become -1.7 and -0.001, in
    // rising order. Without a wet branch the edges stay NaN.
    band.kA = -sat.vapour.v;
    band.kB = -sat.liquid.v;
    band.tolA = edgeTolerance(band.kA, kVolume);
    band.tolB = edgeTolerance(band.kB, kVolume);
  }
  const Outcome o = locate(line, br, band, -v);
  Point st = kNoState;
  switch (o.how) {
    case Found::kJump:
      return {Status::kJump, kNoState, 0.0, o.u};
    case Found::kWetJump:
      return {Status::kWetJump, kNoState, 0.0, sat.p};
    case Found::kInside: {
      // Falls back on the root itself unless a branch of the same code holds it; a branch from 2
      // to 6 MPa gives 4.
      double mid = o.u;
      for (int i = 0; i < br.n; ++i) {
        if (br.b[i].code == o.code && o.u >= br.b[i].lo && o.u <= br.b[i].hi) {
          mid = 0.5 * (br.b[i].lo + br.b[i].hi);
        }
      }
      const double p = inBranch(o.u, true, T, o.code, mid);
      // The volume is taken at p, not at o.u, because stateTP may reuse it as that state's own.
      st = stateTP(t, p, o.code, line.volumeAt(o.code, p));
      break;
    }
    case Found::kWet: {
      st = wetState(sat, sat.p, dryness(v, sat.liquid.v, sat.vapour.v, kVolume));
      break;
    }
    case Found::kBelow:
      // Above the volume at the lowest pressure.
      return {Status::kBelow, kNoState, -line.key(o.code, o.u)};
    default:
      // Below the volume at 100 MPa.
      return {Status::kAbove, kNoState, -line.key(o.code, o.u)};
  }
  if (budget.spent()) return {Status::kSpent, kNoState};
  return {Status::kState, withGiven(st, kVolume, v)};
}

}  // namespace states
