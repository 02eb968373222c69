// The one-phase states of (h, s) on their own equations: the compressed
// liquid on the subregion 1 equation, steam and the dense fluid on their
// Helmholtz equations, each polished on the worksheet functions.
#include <cmath>
#include <optional>

#include "properties/derived.h"
#include "states/hs_parts.h"
#include "states/line.h"
#include "states/values.h"
#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/fun1.h"
#include "steam/iteration_newton.h"
#include "steam/newton.h"
#include "steam/region.h"
#include "steam/saturation_line.h"

namespace states {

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
  const steam::Ending e = steam::iterateSteps(
      [&](bool) {
        const steam::Slopes1 d = steam::fun1Slopes(T, P);
        const double F1 = steam::fun1(T, P, steam::kEnthalpy) - E, F2 = d.sigma.v - S;
        if (steam::dabs(F1) * scaleH <= kPolish * tolH &&
            steam::dabs(F2) * scaleS <= kPolish * tolS) {
          return steam::Step::kFinal;
        }
        // With dE = T dS + chi dP: chi dP = T F2 - F1, and dT from the entropy.
        const double dP = (T * F2 - F1) / d.chi.v;
        const double dT = -(F2 + d.sigma.d2 * dP) / d.sigma.d1;
        if (!std::isfinite(dP) || !std::isfinite(dT)) return steam::Step::kFailed;
        T += dT;
        P += dP;
        return T > steam::Tht && T < steam::Th1 && P > 0 ? steam::Step::kOn : steam::Step::kFailed;
      },
      12);
  if (e != steam::Ending::kConverged) return std::nullopt;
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
  const steam::Ending e = steam::iterateSteps(
      [&](bool) {
        const steam::Slopes a = steam::slopesOf(eq, T, V, steam::kEnthalpy);
        const double F1 = a.y - E, F2 = steam::evaluate(eq, T, V, steam::kEntropy) - S;
        P = a.beta;
        if (steam::dabs(F1) * scaleH <= 1e-3 * tolH && steam::dabs(F2) * scaleS <= 1e-3 * tolS) {
          return steam::Step::kFinal;
        }
        const double sT = (a.yT - V * a.betaT) / T, sV = a.betaT;
        const double det = a.yT * sV - a.yV * sT;
        const double dT = (-F1 * sV + F2 * a.yV) / det, dV = (-F2 * a.yT + F1 * sT) / det;
        if (!std::isfinite(dT) || !std::isfinite(dV)) return steam::Step::kFailed;
        // Damped to within a tenth of T and half of V a step.
        const double damp = steam::dmin(1.0, steam::dmin(0.1 * T / (steam::dabs(dT) + 1e-300),
                                                         0.5 * V / (steam::dabs(dV) + 1e-300)));
        T += damp * dT;
        V += damp * dV;
        return T > 0 && V > 0 ? steam::Step::kOn : steam::Step::kFailed;
      },
      20);
  if (e != steam::Ending::kConverged || !(P > 0)) return std::nullopt;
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
    // Below the end of the saturation line steam superheated and the
    // liquid subcooled by the margin.
    if (TT < steam::Thm1) {
      if (code == steam::kSteam &&
          !(PP <= steam::fPs(steam::reducedTemperature(tt - kSeamMargin)))) {
        return false;
      }
      if (code != steam::kSteam &&
          !(PP >= steam::fPs(steam::reducedTemperature(tt + kSeamMargin)))) {
        return false;
      }
    }
    return steam::dabs(V / steam::V_L - 1.0) > kIsochoreMargin;
  };
  if (!inside(t, p)) return std::nullopt;
  Point st{};
  const steam::Ending polished = steam::iterateSteps(
      [&](bool) {
        st = stateTP(t, p);
        const double rh = st.h - h, rs = st.s - s;
        if (steam::dabs(rh) <= kPolish * tolH && steam::dabs(rs) <= kPolish * tolS) {
          return steam::Step::kFinal;
        }
        // dh = cp dt + 1000 v (1 - T alpha) dp, ds = cp / T dt - 1000 v alpha dp.
        const props::Derived d =
            props::derivedAt(eq, steam::reducedTemperature(t), steam::reducedPressure(p), V);
        const double Tk = t + 273.15;
        const double a11 = d.cp, a12 = 1000.0 * st.v * (1.0 - Tk * d.expansion);
        const double a21 = d.cp / Tk, a22 = -1000.0 * st.v * d.expansion;
        const double det = a11 * a22 - a12 * a21;
        const double dt = (rh * a22 - rs * a12) / det, dp = (rs * a11 - rh * a21) / det;
        if (!std::isfinite(dt) || !std::isfinite(dp)) return steam::Step::kFailed;
        t -= dt;
        p -= dp;
        return steam::Step::kOn;
      },
      4);
  if (polished != steam::Ending::kConverged || !inside(t, p)) return std::nullopt;
  return st;
}

}  // namespace states
