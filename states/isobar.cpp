// The states of (p, v): along the isobar, where the volume is held once
// away from the seams on the equation of its side, else by the search of
// the line (states/curve.h).
#include <cmath>
#include <optional>

#include "properties/derived.h"
#include "states/curve.h"
#include "states/line.h"
#include "states/starts.h"
#include "states/states.h"
#include "states/values.h"
#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/fun1.h"
#include "steam/iteration.h"
#include "steam/iteration_newton.h"
#include "steam/newton.h"
#include "steam/region.h"
#include "steam/saturation_line.h"

namespace states {

namespace {

// Along an isobar the volume rises with the temperature but below about 4
// C (the density maximum of water) and at the seams of the equations
// (their overlaps and gaps, some hundredths of a kelvin), and the steam's
// volume lies above the saturated vapour's, the liquid's below the
// saturated liquid's. So from 5 C a liquid state below 340 C is the upper
// pick's (the one at the higher temperature), and below the pressure where
// the 430 kg/m3 isochore begins (Bt2, 21.39 MPa) a steam state the only
// state of its volume. Either is found on the equation of its side without
// the line's stretches, taken only away from the seams and the saturation
// line (kAwayFromSeams) and outside the near-critical box, with the
// region's code of its side, and only where the worksheet functions give
// the volume back to kPolish of the tolerance; elsewhere none, and the
// search decides.
constexpr double kQuickLiquidBottom = 5.0;  // C
constexpr double kAwayFromSeams = 0.2;      // K

bool awayFromSeams(double t, double p) {
  if (!(t >= kQuickLiquidBottom && t <= kTmax - kAwayFromSeams)) return false;
  for (const double seam : {340.0, 350.0, 371.35, 550.0}) {
    if (steam::dabs(t - seam) <= kAwayFromSeams) return false;
  }
  if (t >= 350.0 && t <= 400.0 && p >= 16.5 && p <= 30.0) return false;
  // Away from the saturation line, on either side.
  const double T = steam::reducedTemperature(t), P = steam::reducedPressure(p);
  if (T < steam::Thm1) {
    const double below = steam::fPs(steam::reducedTemperature(t - kAwayFromSeams));
    const double above = steam::fPs(steam::reducedTemperature(t + kAwayFromSeams));
    if (P >= below && P <= above) return false;
  }
  return true;
}

// The liquid: Newton in the temperature on the subregion 1 equation, whose
// volume is explicit in (T, P) and is the worksheet function's own.
std::optional<Point> quickLiquid(double p, double v, double tol) {
  const double P = steam::reducedPressure(p);
  const double Tlo = steam::reducedTemperature(kQuickLiquidBottom);
  const double Thi = steam::Th1;
  const double X = v / steam::vk1;
  double T = 0.5 * (Tlo + Thi);
  const steam::Ending e = steam::iterateSteps(
      [&](bool) {
        const steam::Slopes1 d = steam::fun1Slopes(T, P);
        const double F = d.chi.v - X;
        if (steam::dabs(F) * steam::vk1 <= 1e-3 * tol) return steam::Step::kFinal;
        const double next = T - F / d.chi.d1;
        if (!std::isfinite(next)) return steam::Step::kFailed;
        // A root beyond either end is none of the liquid's from 5 C.
        if ((next < Tlo && T == Tlo) || (next > Thi && T == Thi)) return steam::Step::kFailed;
        T = steam::dmin(steam::dmax(next, Tlo), Thi);
        return steam::Step::kOn;
      },
      30);
  const double t = T * steam::Tk1 - 273.15;
  if (e != steam::Ending::kConverged || !awayFromSeams(t, p) ||
      steam::RegTP(T, P) != steam::kCompressedLiquid) {
    return std::nullopt;
  }
  const Point st = stateTP(t, p);
  if (!(steam::dabs(st.v - v) <= kPolish * tol)) return std::nullopt;
  return st;
}

// The codes of the Helmholtz equations whose states a volume of the isobar
// at P has once: below Bt2 the steam's; above the end of the saturation
// line, where the volume rises with the temperature from the dense fluid on,
// every one of them (the compressed liquid below 340 C is quickLiquid's).
bool heldOnce(int code, double P) {
  if (code == steam::kSteam || code == steam::kHighTemperatureSteam) return true;
  return P > steam::Btm1 && (code == steam::kSupercriticalSteam || code == steam::kDenseFluid);
}

// Relative distance in the volume from the 430 kg/m3 isochore, where the
// dense fluid's and the steam's equations meet above Bt2, within which a
// state is left to the search.
constexpr double kIsochoreMargin = 0.01;

// The steam and, above the end of the saturation line, the dense fluid:
// Newton in the temperature on the pressure of the code's Helmholtz
// equation at the given volume, then steps in the temperature on the
// worksheet function with the equation's dv/dT = v alpha.
std::optional<Point> quickSteam(double p, double v, double tol) {
  const double P = steam::reducedPressure(p), V = v / steam::vk1;
  double T = kNaN;
  if (P < steam::Bt2) {
    // The ideal gas's temperature starts it (R = 461.5 J/(kg K)).
    T = steam::reducedTemperature(p * 1e6 * v / 461.5 - 273.15);
  } else if (P > steam::Btm1 && steam::dabs(V / steam::V_L - 1.0) > kIsochoreMargin) {
    // The grid of the states above the end of the saturation line.
    const Start start = supercriticalStart(p, v, kVolume);
    T = steam::reducedTemperature(start.t);
  }
  if (!(T > 0)) return std::nullopt;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int code =
        steam::RegTP(steam::dmin(steam::dmax(T, steam::Tht), steam::reducedTemperature(kTmax)), P);
    const int eq = steam::equationOf(code);
    if (!heldOnce(code, P)) return std::nullopt;
    const steam::Ending e = steam::iterateSteps(
        [&](bool) {
          const steam::Slopes sl = steam::slopesOf(eq, T, V, steam::kEntropy);
          const double F = sl.beta - P;
          if (steam::dabs(F) <= 1e-14 * P) return steam::Step::kFinal;
          const double next = T - F / sl.betaT;
          if (!std::isfinite(next) || !(next > 0)) return steam::Step::kFailed;
          T = steam::dmin(steam::dmax(next, 0.5 * T), 2.0 * T);
          return steam::Step::kOn;
        },
        30);
    if (e != steam::Ending::kConverged) return std::nullopt;
    const double t = T * steam::Tk1 - 273.15;
    if (!(t >= kTmin && t <= kTmax)) return std::nullopt;
    if (steam::equationOf(steam::RegTP(T, P)) != eq) continue;  // the other side's equation
    if (!awayFromSeams(t, p)) return std::nullopt;
    const props::Derived d = props::derivedAt(eq, T, P, V);
    const double slope = v * d.expansion;  // dv/dT, m3/(kg K)
    Point st{};
    const steam::Root r = steam::chordSteps(
        [&](double x) {
          st = stateTP(x, p);
          return st.v - v;
        },
        t, slope, [&](double, double f, double) { return steam::dabs(f) <= kPolish * tol; },
        [](double x) { return std::isfinite(x); }, 4);
    if (r.ending != steam::Ending::kConverged) return std::nullopt;
    const int c = steam::RegTP(steam::reducedTemperature(r.x), P);
    if (!heldOnce(c, P) || steam::equationOf(c) != eq) return std::nullopt;
    return awayFromSeams(r.x, p) ? std::optional<Point>(st) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

Result fromPV(double p, double v, Pick which) {
  if (std::isfinite(v) && v > 0) {
    const steam::EvaluationBudget budget(kStateBudget);
    const double tol = kReproduce * std::fmax(std::fabs(v), kReproduceFloor[kVolume]);
    // The liquid's state is the upper pick's; the steam's and the dense
    // fluid's volumes are held once, their state that of either pick.
    std::optional<Point> st = which == Pick::kUpper ? quickLiquid(p, v, tol) : std::nullopt;
    if (!st) st = quickSteam(p, v, tol);
    if (st) return {Status::kState, withGiven(*st, kVolume, v)};
  }
  return onCurve({false, p, steam::reducedPressure(p), kVolume}, v, which);
}

}  // namespace states
