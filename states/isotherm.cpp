// The states of (t, h) and (t, s): along the isotherm, where the value is
// held once (below 340 C, and from 400 C) on the equation of its side, else
// by the search of the line (states/curve.h).
#include <cmath>
#include <optional>

#include "states/curve.h"
#include "states/line.h"
#include "states/starts.h"
#include "states/states.h"
#include "states/values.h"
#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/iteration.h"
#include "steam/iteration_newton.h"
#include "steam/newton.h"
#include "steam/region.h"
#include "steam/saturation_line.h"
#include "steam/volume.h"

namespace states {

namespace {

// Where an isotherm below 340 C holds the value X of q (kEnthalpy,
// kEntropy) once only, its state is found on the equation of its side
// without the line's stretches. Along such an isotherm the steam's values
// fall with the pressure from above the saturated vapour's, and the
// liquid's stay below the vapour's and rise (h, below 230 C, where T alpha
// < 1 at every pressure) or fall (s, from 5 C, where alpha > 0) with it:
// a steam state is the only state of its value, and a liquid state the
// upper pick's (the search from 100 MPa down meets it first). Either is
// taken only away from the saturation pressure (by kAwayFromSaturation of
// it; the search takes a one-phase state within 1e-4 of it for the wet
// one), with the region's code of its side, and only where the worksheet
// functions give the value back to kPolish of the tolerance; elsewhere
// none, and the search decides.
constexpr double kQuickIsothermTop = 339.8;        // C
constexpr double kQuickLiquidEnthalpyTop = 230.0;  // C
constexpr double kQuickLiquidEntropyBottom = 5.0;  // C
constexpr double kAwayFromSaturation = 2e-4;       // relative in p

// The liquid: Newton in the pressure on the subregion 1 equation, whose h
// and s are explicit in (T, P) and are the worksheet functions' own.
std::optional<Point> quickLiquid(double t, double X, Property q, double tol) {
  const double T = steam::reducedTemperature(t);
  const double Plo = steam::fPs(T) * (1.0 + kAwayFromSaturation);
  const double Pmax = steam::reducedPressure(kPmaxMPa);
  const double scale = (q == kEnthalpy ? steam::pvk1 : steam::pvTk1) * 0.001;
  const double Y = X / scale;
  double P = 0.5 * (Plo + Pmax);
  const steam::Ending e = steam::iterateSteps(
      [&](bool) {
        const steam::Slopes1 d = steam::fun1Slopes(T, P);
        // dE/dP = chi + T dS/dP (dh = T ds + v dp).
        const double F = (q == kEnthalpy ? steam::fun1(T, P, steam::kEnthalpy) : d.sigma.v) - Y;
        if (steam::dabs(F) * scale <= 1e-3 * tol) return steam::Step::kFinal;
        const double slope = q == kEnthalpy ? d.chi.v + T * d.sigma.d2 : d.sigma.d2;
        const double next = P - F / slope;
        if (!std::isfinite(next)) return steam::Step::kFailed;
        // A root beyond either end is none of this side's.
        if ((next < Plo && P == Plo) || (next > Pmax && P == Pmax)) return steam::Step::kFailed;
        P = steam::dmin(steam::dmax(next, Plo), Pmax);
        return steam::Step::kOn;
      },
      12);
  const double p = P * steam::pk1 * 1e-6;
  if (e != steam::Ending::kConverged || !pressureInRange(p) ||
      steam::RegTP(T, P) != steam::kCompressedLiquid) {
    return std::nullopt;
  }
  const Point st = stateTP(t, p);
  if (!(steam::dabs((q == kEnthalpy ? st.h : st.s) - X) <= kPolish * tol)) return std::nullopt;
  return st;
}

// Steps in the pressure on the worksheet function from p MPa with the
// equation's slope dX/dp, kept where `within` holds, to kPolish of the
// tolerance; the state where the region's code there satisfies `codeOk`.
template <typename Within, typename CodeOk>
std::optional<Point> polishedOnIsotherm(double t, double p, double slope, double X, Property q,
                                        double tol, Within within, CodeOk codeOk) {
  if (!within(p)) return std::nullopt;
  Point st{};
  const steam::Root r = steam::chordSteps(
      [&](double x) {
        st = stateTP(t, x);
        return (q == kEnthalpy ? st.h : st.s) - X;
      },
      p, slope, [&](double, double f, double) { return steam::dabs(f) <= kPolish * tol; }, within,
      4);
  if (r.ending != steam::Ending::kConverged ||
      !codeOk(steam::RegTP(steam::reducedTemperature(t), steam::reducedPressure(r.x)))) {
    return std::nullopt;
  }
  return st;
}

// The root of a Helmholtz equation's value along the isotherm T: its
// pressure and volume (reduced), the pressure's slope in the volume there
// and the value's slope in the pressure, dX/dp per MPa, from the last step's
// derivatives ((dX/dV) / (dp/dV) at T).
struct InLnV {
  bool converged;
  double P, V, dPdV, slope;
};

// Newton in ln V on equation `eq` at T for the value Y (reduced; `ic` its
// property, `scale` its unit) from V0, the volume kept within [Vlo, Vhi] and
// the value rising with it at every step, until it comes back to 1e-3 of
// tol.
InLnV newtonInLnV(int eq, double T, double Y, int ic, double scale, double tol, double V0,
                  double Vlo = 0.0, double Vhi = INFINITY) {
  double lnV = std::log(V0);
  InLnV r{false, kNaN, kNaN, kNaN, kNaN};
  double dYdV = kNaN;
  const steam::Ending e = steam::iterateSteps(
      [&](bool) {
        r.V = std::exp(lnV);
        const steam::Slopes sl = steam::slopesOf(eq, T, r.V, ic);
        const double F = sl.y - Y;
        r.P = sl.beta;
        r.dPdV = sl.betaV;
        dYdV = sl.yV;
        if (steam::dabs(F) * scale <= 1e-3 * tol) return steam::Step::kFinal;
        const double step = F / (sl.yV * r.V);
        if (!std::isfinite(step) || !(sl.yV > 0)) return steam::Step::kFailed;
        lnV -= steam::dmin(steam::dmax(step, -2.0), 2.0);
        lnV = steam::dmin(steam::dmax(lnV, std::log(Vlo)), std::log(Vhi));
        return steam::Step::kOn;
      },
      40);
  r.converged = e == steam::Ending::kConverged;
  r.slope = dYdV / r.dPdV * scale * (1e6 / steam::pk1);
  return r;
}

// The steam: Newton in ln V on the subregion 2 equation at T, then steps in
// the pressure on the worksheet function with the equation's slope.
std::optional<Point> quickSteam(double t, double X, Property q, double tol) {
  const double T = steam::reducedTemperature(t);
  const double Phi = steam::fPs(T) * (1.0 - kAwayFromSaturation);
  const double Pmin = steam::reducedPressure(lowestPressure());
  const int ic = selector(q);
  const double scale = (q == kEnthalpy ? steam::pvk1 : steam::pvTk1) * 0.001;
  const InLnV r =
      newtonInLnV(steam::kByFun2, T, X / scale, ic, scale, tol, steam::VPPA(0.5 * Phi, T));
  if (!r.converged || !(r.P >= Pmin && r.P <= Phi) || steam::RegTP(T, r.P) != steam::kSteam) {
    return std::nullopt;
  }
  const auto onSteamSide = [&](double x) {
    return x >= lowestPressure() && steam::reducedPressure(x) <= Phi;
  };
  return polishedOnIsotherm(t, r.P * steam::pk1 * 1e-6, r.slope, X, q, tol, onSteamSide,
                            [](int code) { return code == steam::kSteam; });
}

// Above 400 C (out of the near-critical box) the entropy falls with the
// pressure all along the isotherm (alpha > 0), and so does the enthalpy
// (T alpha > 1 at every state from 340 C to 800 C and 100 MPa, on a grid of
// every 0.5 K and 800 pressures), so a value of either is held once: on the
// subregion 4 equation above 550 C, and from 400 to 550 C on the
// subregion 2 equation at volumes above the 430 kg/m3 isochore, where the
// two equations meet, or on the subregion 3 equation below it. The side is
// chosen from their values at the isochore (kIsochoreSide away from both);
// Newton in ln V on the side's equation (the value rising with the volume
// at every step), then steps in the pressure on the worksheet function,
// away from the 550 C seam and the end of the range.
constexpr double kQuickHotBottom = 400.0;              // C
constexpr double kAwayFromSeam = 0.2;                  // K
constexpr double kIsochoreSide[3] = {0.0, 1.0, 1e-3};  // kJ/kg, kJ/(kg K)

std::optional<Point> quickHot(double t, double X, Property q, double tol) {
  if (!(t >= kQuickHotBottom && t <= kTmax - kAwayFromSeam) ||
      steam::dabs(t - 550.0) <= kAwayFromSeam) {
    return std::nullopt;
  }
  const double T = steam::reducedTemperature(t);
  const int ic = selector(q);
  const double scale = (q == kEnthalpy ? steam::pvk1 : steam::pvTk1) * 0.001;
  int eq = steam::kByFun4;
  double Vlo = 0.0, Vhi = INFINITY;  // the side's volumes
  if (T <= steam::Th3) {
    const double y2 = steam::fun2(T, steam::V_L, ic) * scale;
    const double y3 = steam::fun3(T, steam::V_L, ic) * scale;
    if (X > std::fmax(y2, y3) + kIsochoreSide[q]) {
      eq = steam::kByFun2;
      Vlo = steam::V_L;
    } else if (X < std::fmin(y2, y3) - kIsochoreSide[q]) {
      eq = steam::kByFun3;
      Vhi = steam::V_L;
    } else {
      return std::nullopt;
    }
  }
  // From the ideal gas at 1 MPa, or from the isochore on the dense side.
  const double V0 = eq == steam::kByFun3 ? 0.9 * steam::V_L
                                         : steam::dmax(steam::VPPA(steam::reducedPressure(1.0), T),
                                                       1.1 * steam::V_L);
  const InLnV r = newtonInLnV(eq, T, X / scale, ic, scale, tol, V0, Vlo, Vhi);
  const double p = r.P * steam::pk1 * 1e-6;
  // A root where the pressure rises with the volume (the subregion 4
  // equation beyond its isotherms' pressure maximum) is no state.
  if (!r.converged || !pressureInRange(p) || !(r.V > Vlo && r.V < Vhi) || !(r.dPdV < 0)) {
    return std::nullopt;
  }
  if (steam::equationOf(steam::RegTP(T, r.P)) != eq) return std::nullopt;
  return polishedOnIsotherm(t, p, r.slope, X, q, tol, pressureInRange,
                            [eq](int code) { return steam::equationOf(code) == eq; });
}

// The side is chosen before any iteration: steam above the table's bound
// of the saturated vapour's value, liquid between the values of the
// subregion 1 equation at the saturation pressure and at 100 MPa (one
// evaluation each).
std::optional<Point> quickOnIsotherm(double t, double X, Property q, Pick which) {
  if (!std::isfinite(X)) return std::nullopt;
  const double tol = kReproduce * std::fmax(std::fabs(X), kReproduceFloor[q]);
  // A value held once (from 400 C, and steam below 340 C) is the state of
  // either pick; the liquid's below 340 C the upper pick's.
  if (t >= kQuickHotBottom) return quickHot(t, X, q, tol);
  if (!(t >= kTmin && t <= kQuickIsothermTop)) return std::nullopt;
  if (X > vapourBound(t, q)) return quickSteam(t, X, q, tol);
  if (which != Pick::kUpper) return std::nullopt;
  const bool liquidOnce =
      q == kEnthalpy ? t <= kQuickLiquidEnthalpyTop : t >= kQuickLiquidEntropyBottom;
  if (!liquidOnce) return std::nullopt;
  // The liquid's entropy lies below the saturated liquid's: a value above
  // its bound (a wet state's) needs no value of the liquid.
  if (q == kEntropy && X > liquidBound(t, q)) return std::nullopt;
  const double T = steam::reducedTemperature(t);
  const double scale = (q == kEnthalpy ? steam::pvk1 : steam::pvTk1) * 0.001;
  const int ic = selector(q);
  const double atSaturation = steam::fun1(T, steam::fPs(T), ic) * scale;
  const double atTop = steam::fun1(T, steam::reducedPressure(kPmaxMPa), ic) * scale;
  if (!(X > std::fmin(atSaturation, atTop) && X < std::fmax(atSaturation, atTop))) {
    return std::nullopt;
  }
  return quickLiquid(t, X, q, tol);
}

Result quickOrOnCurve(const Curve& c, double X, Pick which) {
  {
    const steam::EvaluationBudget budget(kStateBudget);
    if (const std::optional<Point> st = quickOnIsotherm(c.given, X, c.q, which)) {
      return {Status::kState, withGiven(*st, c.q, X)};
    }
  }
  return onCurve(c, X, which);
}

}  // namespace

Result fromTH(double t, double h, Pick which) {
  return quickOrOnCurve({true, t, steam::reducedTemperature(t), kEnthalpy}, h, which);
}

Result fromTS(double t, double s, Pick which) {
  return quickOrOnCurve({true, t, steam::reducedTemperature(t), kEntropy}, s, which);
}

}  // namespace states
