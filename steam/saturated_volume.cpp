// The saturated volumes: the liquid by the equation that holds it at the
// temperature (subregions 1, 3 and 2), the vapour by the subregion 2
// equation, and the temperature of a volume and pressure on the subregion 3
// equation. Reduced units.
#include <cmath>

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/isotherm.h"
#include "steam/iteration.h"
#include "steam/iteration_search.h"
#include "steam/least_dense_root.h"
#include "steam/loop2.h"
#include "steam/region.h"
#include "steam/volume.h"

namespace steam {

namespace {

// Saturated-liquid search by the subregion 3 equation: a scan between
// 0.0016386 and 0.0023262 m3/kg in steps of 0.01, from an estimate.
constexpr double kScanLow = 0.5169085173501577;
constexpr double kScanHigh = 0.7338170347003155;
constexpr double kScanStep = 0.01;
// Where the scan finds no sign change (just below 371.35 C the liquid volume
// of the subregion 3 equation lies above the scan), the search goes on in the
// same steps beyond the scan up to this volume (0.0031 m3/kg) or down to this
// one (0.0014 m3/kg).
constexpr double kExtendHigh = 0.0031 / vk1;
constexpr double kExtendLow = 0.0014 / vk1;

// Bracket of the saturated liquid by the subregion 2 equation (0.0023262
// and 0.003147 m3/kg).
constexpr double kBracket2High = 0.9927444794952681;

// Cap of the saturated-vapour secant. Where it converges it does so within
// 20 steps below 374.1 C and within 90 up to the end of the line; beyond the
// cap it is cycling on the flat isotherm there.
constexpr int kMaxStepsVgs = 200;

// Saturated liquid by the subregion 3 equation (Th1 < T <= Th2).
double liquidVolume3(double T, double P) {
  const Isotherm3 iso = isotherm3(T);
  auto F = [&iso, P](double x) { return fun3(iso, x, kPressure) - P; };
  const double dx = kScanStep;
  double xleft = 0.48 + 0.5 * std::exp((T - 1.01) * 43.47826086956522);
  xleft = dmin(xleft, kScanHigh);
  xleft = dmax(xleft, kScanLow);
  double Fleft = F(xleft);
  double xright = xleft;
  double Fright = Fleft;
  double x1 = xleft, F1 = Fleft, x2 = xleft, F2 = Fleft;
  bool found = false;
  // Outwards from the estimate, one step down and one step up per pass.
  for (int pass = 0; pass < kMaxSteps && (xleft > kScanLow || xright < kScanHigh); ++pass) {
    x2 = xleft;
    F2 = Fleft;
    x1 = dmax(x2 - dx, kScanLow);
    F1 = F(x1);
    if (F1 * F2 < 0) {
      found = true;
      break;
    }
    xleft = x1;
    Fleft = F1;
    x1 = xright;
    F1 = Fright;
    x2 = dmin(x1 + dx, kScanHigh);
    F2 = F(x2);
    if (F1 * F2 < 0) {
      found = true;
      break;
    }
    xright = x2;
    Fright = F2;
  }
  if (!found) {
    // No sign change in the scan: every residual is positive when the liquid
    // lies at a larger volume (just below 371.35 C), negative when it lies at
    // a smaller one. Search on in the same steps on that side.
    const bool up = Fright > 0;
    Sample before{up ? xright : xleft, up ? Fright : Fleft}, at = before;
    const auto onward = [up, dx](double x) { return up ? x + dx : x - dx; };
    const auto signChange = [](const Sample& prev, const Sample& s) {
      return prev.f * s.f < 0 ? Course::kArrived : Course::kOn;
    };
    const auto extended = [up](double x) { return up ? !(x > kExtendHigh) : !(x < kExtendLow); };
    const Ending e = march(F, onward, signChange, before, at, kMaxSteps, extended);
    if (e != Ending::kConverged) return kNaN;
    x1 = before.x;
    F1 = before.f;
    x2 = at.x;
    F2 = at.f;
  }
  return secant(F, x1, F1, x2, F2, eps_Vfs1, Stop::kRelative, kMaxSteps).x;
}

// Steps of the search over the subregion 2 liquid bracket, and the golden-
// section rounds that narrow the least residual.
constexpr int kLiquid2Steps = 64;
constexpr int kGoldenRounds = 60;

// The saturated liquid of the subregion 2 equation where the bisection and
// secant end on no volume: just below the end of the saturation line the
// isotherm at fTs(P) is so flat that the two fits of the saturation line
// disagree by more than its rise, and its pressure can stay above P over the
// whole bracket (22.0185 MPa: no root, the secant ran off to -inf). The
// liquid is then the densest root in the bracket, or where there is none the
// volume of least pressure, where the liquid and vapour branches of the
// isotherm meet.
template <typename Fn>
double liquidVolume2Searched(Fn F) {
  const double lo = kScanHigh, hi = kBracket2High;
  double best = lo, fBest = F(lo);
  Sample a{lo, fBest}, b = a;
  int i = 0;  // the step of the grid
  const auto node = [&i, lo, hi](double) { return lo + (hi - lo) * ++i / kLiquid2Steps; };
  const auto judge = [&best, &fBest](const Sample& prev, const Sample& at) {
    if (prev.f * at.f <= 0) return Course::kArrived;
    if (dabs(at.f) < dabs(fBest)) best = at.x, fBest = at.f;
    return Course::kOn;
  };
  if (march(F, node, judge, a, b, kLiquid2Steps) == Ending::kConverged) {
    return bracketedRoot(F, a.x, a.f, b.x, b.f, 1e-14).x;
  }
  if (fBest != fBest) return kNaN;
  // Golden-section search for the least |F| around the best step.
  const double step = (hi - lo) / kLiquid2Steps;
  return goldenSection([&F](double x) { return dabs(F(x)); }, dmax(best - step, lo),
                       dmin(best + step, hi), kGoldenRounds)
      .x;
}

// Saturated liquid by the subregion 2 equation (Th2 < T <= Thm1).
double liquidVolume2(double T, double P) {
  const Isotherm2 iso = isotherm2(T);
  auto F = [&iso, P](double x) { return fun2(iso, x, kPressure) - P; };
  double x2 = kScanHigh;
  double F2 = F(x2);
  double x1 = kBracket2High;
  double F1 = F(x1);
  if (bisect(F, x1, F1, x2, F2, 0.0001, Stop::kAbsolute, kMaxSteps) != Ending::kConverged) {
    return kNaN;
  }
  const double x = secant(F, x1, F1, x2, F2, 1e-05, Stop::kRelative, kMaxSteps).x;
  // A result beyond the bracket stands; only one that is no volume is
  // searched for again.
  if (std::isfinite(x) && x > 0) return x;
  return liquidVolume2Searched(F);
}

}  // namespace

double Vfs(double T, double P) {
  switch (RegTs(T)) {
    case kWet1:
      return fun1(T, P, kVolume);
    case kWet3:
      return liquidVolume3(T, P);
    case kWet2:
      // From kTwoPhasesEnd the isotherm has one root at the saturation
      // pressure: the one state of the saturated liquid and vapour, which
      // the (t,p) functions give there.
      if (T > kTwoPhasesEnd) return Vg(T, P);
      return liquidVolume2(T, P);
    default:
      return kNaN;  // no saturation state at T
  }
}

double VfsAtPressure(double T, double P) {
  const double x = Vfs(T, P);
  if (RegTs(T) != kWet2) return x;  // the scan of the subregion 3 liquid
  const Isotherm2 iso = isotherm2(T);
  auto F = [&iso, P](double v) { return fun2(iso, v, kPressure) - P; };
  if (fallingRoot(F, Secant{x, F(x), kNaN, Ending::kConverged})) return x;
  return VgIn(T, P, kNearCriticalLiquid);
}

double Vgs(double T, double P) {
  if (RegTs(T) == kOutside) return kNaN;  // no saturation state at T
  return Vgs(isotherm2(T), P);
}

double Vgs(const Isotherm2& iso, double P) {
  const double T = iso.T;
  if (RegTs(T) == kOutside) return kNaN;  // no saturation state at T
  // One state with the saturated liquid (see Vfs).
  if (T > kTwoPhasesEnd) return Vg(T, P);
  auto F = [&iso, P](double x) { return fun2(iso, x, kPressure) - P; };
  const double xav = VPPA(P, T);
  double x1 = xav - 0.05 * xav;
  if (x1 < Vm1) x1 = Vm1;
  const double x2 = xav;
  const Secant s = secant(F, x1, F(x1), x2, F(x2), eps_Vgs, Stop::kRelative, kMaxStepsVgs);
  // The secant's result stands where it is a root on a branch where the
  // pressure falls with the volume; otherwise the vapour is the least dense
  // root.
  if (fallingRoot(F, s)) return s.x;
  return leastDenseRoot(F, xav);
}

double TvpF(double x, double V, double P) { return fun3(x, V, kPressure) - P; }

double Tvp(double V, double P) {
  auto F = [V, P](double x) { return TvpF(x, V, P); };
  const double x1 = Th2;
  const double x2 = Th3;
  return secant(F, x1, F(x1), x2, F(x2), 0.001, Stop::kAbsolute, kMaxSteps).x;
}

}  // namespace steam
