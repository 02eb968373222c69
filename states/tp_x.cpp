// The states that need no search: (t, p), and the wet states of (p, x) and
// (t, x) on the saturation line.
#include "states/saturated.h"
#include "states/states.h"
#include "states/values.h"
#include "steam/borders.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/region.h"
#include "steam/region_ph.h"
#include "steam/saturation_line.h"

namespace states {

Result fromTP(double t, double p) {
  const steam::EvaluationBudget budget(kStateBudget);
  const Point st = stateTP(t, p);
  if (budget.spent()) return {Status::kSpent, kNoState};
  return {Status::kState, st};
}

Result fromTX(double t, double x) {
  const double T = steam::reducedTemperature(t);
  if (!(t >= kTmin) || steam::RegTs(T) == steam::kOutside || !steam::twoPhases(T)) {
    return {Status::kNotTwoPhase, kNoState};
  }
  if (!(x >= 0 && x <= 1)) return {Status::kDrynessOutside, kNoState};
  const steam::EvaluationBudget budget(kStateBudget);
  const Saturated sat = saturatedAt(t);
  if (budget.spent()) return {Status::kSpent, kNoState};
  return {Status::kState, wetState(sat, sat.p, x)};
}

Result fromPX(double p, double x) {
  const double P = steam::reducedPressure(p);
  // Wet states up to the end of the two-phase region: above it the
  // saturated liquid and vapour are one state.
  const double Ts = steam::saturationTemperature(P);
  if (!(Ts == Ts) || !steam::twoPhases(Ts)) {
    // The lowest pressure of the two-phase region, MPa.
    return {Status::kNotTwoPhase, kNoState, steam::fPs(steam::Tht) * steam::pk1 * 1e-6};
  }
  if (!(x >= 0 && x <= 1)) return {Status::kDrynessOutside, kNoState};
  const steam::EvaluationBudget budget(kStateBudget);
  const Saturated sat = saturatedAt(saturationCelsius(P));
  if (budget.spent()) return {Status::kSpent, kNoState};
  return {Status::kState, wetState(sat, p, x)};
}

}  // namespace states
