#include "steam/volume.h"

#include <cmath>
#include <iterator>

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/fun4.h"
#include "steam/isotherm.h"
#include "steam/iteration.h"
#include "steam/iteration_search.h"
#include "steam/loop2.h"
#include "steam/region.h"
#include "steam/saturation_line.h"

namespace steam {

namespace {

// Coefficients of the steam-volume estimate: a_i = sum_j A[6 i + j] T^(j-5),
// one row of six per i = 0 to 3.
// clang-format off
constexpr double A[] = {
    3.84319,   -12.01737, 11.62933,  -2.32442,  -1.94789,  0.7527841,  // 0
    -53.96937, 152.9724,  -156.2124, 63.77667,  -4.75184,  -1.997394,  // 6
    -77.0981,  313.5063,  -503.6067, 399.1567,  -156.3135, 24.24687,   // 12
    -1.797136, 7.604213,  -13.68941, 9.961583,  -4.42932,  0.8853863,  // 18
};
// clang-format on
static_assert(std::size(A) == 24);

constexpr double kIdealGas = 9.231053263177328;  // 1/0.10833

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

// Cap of the secant of the dense fluid above the end of the saturation line
// (code 23), whose start lies far from the root.
constexpr int kMaxSteps23 = 100;

// Cap of the steam secant (code 22). Where it converges it does so within
// about 50 steps for steam and within a few hundred for the states that the
// temperature solvers hold on the vapour branch below their saturation
// temperature; beyond the cap it is cycling on a flat isotherm.
constexpr int kMaxSteps22 = 100;

// Cap of the saturated-vapour secant. Where it converges it does so within
// 20 steps below 374.1 C and within 90 up to the end of the line; beyond the
// cap it is cycling on the flat isotherm there.
constexpr int kMaxStepsVgs = 200;

// Start volume of the subregion 4 search (0.004345 m3/kg).
constexpr double kStart4 = 1.3706625;

// A subregion 4 volume is accepted when its pressure is P to this fraction.
constexpr double kResidual4 = 1e-6;

// Volume of subregion 4 on the branch of the isotherm where the pressure
// falls with the volume, by a bracketed solve: for the pressures of the
// engine the root lies on the large-volume side of the pressure maximum of
// the isotherm (near 0.0018 m3/kg). Used where the secant does not reach the
// root.
template <typename Fn>
double bracketedVolume4(Fn f) {
  Sample a{kStart4, f(kStart4)};
  Sample b = a;
  if (a.f < 0) {
    // Pressure below P at the start: go denser while the pressure rises.
    const auto denser = [](const Sample& before, const Sample& at) {
      if (!(at.f > before.f)) return Course::kLost;  // past the maximum: P is beyond the isotherm
      return at.f < 0 ? Course::kOn : Course::kArrived;
    };
    const auto denserStep = [](double x) { return 0.95 * x; };
    if (march(f, denserStep, denser, b, a, 100) == Ending::kBracketLost) {
      return kNaN;
    }
  } else if (b.f >= 0) {
    // Pressure above P at the start: go to larger volumes until it falls below.
    const auto doubled = [](double x) { return 2.0 * x; };
    march(f, doubled, arriveNegativeOrNaN, a, b, 200);
  }
  return bracketedRoot(f, a.x, a.f, b.x, b.f, 1e-14).x;
}

// Bracket of the densest root of f, a residual that falls with the volume
// through that root. Used where the start points of codes 21, 31 and 32 do
// not bracket the root. Subregion 3: just above 340 C at high pressure the
// equation puts the root a little below the subregion 1 volume at Th1
// (f(x1) <= 0); from 340 C to about 348 C near the saturation pressure its
// isotherm loops back up above the pressure between the root and the far
// start point, so that both ends are positive; just above the 430 kg/m3
// isochore the root lies beyond V_L, where the halving towards x1 finds no
// end that is not positive. Code 21: on the isochore itself f(V_L) is 0, and
// at some pressures the saturated-liquid volume at fTsCovered(P), the far
// start point, has no value (P is not quite the saturation pressure of that
// temperature by fPs). First x1 goes to smaller volumes until f(x1) > 0,
// then x2 steps up from x1 in small steps to the first volume where f is
// not positive. False when no bracket is found.
template <typename Fn>
bool denseBracket(Fn f, double& x1, double& F1, double& x2, double& F2) {
  constexpr double kShrink = 0.99;
  constexpr double kStep = 0.001;
  constexpr int kSteps = 2000;
  Sample before{x1, F1}, at = before;
  if (!(F1 > 0)) {
    const auto positive = [](const Sample&, const Sample& s) {
      return s.f > 0 ? Course::kArrived : Course::kOn;
    };
    const auto shrunk = [](double x) { return x * kShrink; };
    if (march(f, shrunk, positive, before, at, kSteps) != Ending::kConverged) {
      return false;
    }
  }
  before = at;
  const auto notPositive = [](const Sample&, const Sample& s) {
    return s.f > 0 ? Course::kOn : Course::kArrived;
  };
  const auto stepped = [](double x) { return x + kStep; };
  if (march(f, stepped, notPositive, before, at, kSteps) != Ending::kConverged) {
    return false;
  }
  x1 = before.x;
  F1 = before.f;
  x2 = at.x;
  F2 = at.f;
  return F2 <= 0;
}

// Volume of subregion 2 by a bracketed solve on [V_L, x2] where the secant
// of code 23 stops without reaching the root: near the critical point the
// isotherms of the equation are so flat between about 0.0028 and
// 0.0034 m3/kg that the secant steps stall there. f(V_L) >= 0 holds for
// code 23; x2 moves outwards until f(x2) < 0.
template <typename Fn>
double bracketedVolume23(Fn f, double x2) {
  const double fa = f(V_L);
  Sample before{x2, f(x2)}, b = before;
  if (!(b.f < 0)) {
    const auto doubledFromVL = [](double x) { return V_L + 2.0 * (x - V_L); };
    march(f, doubledFromVL, arriveNegative, before, b, 60);
  }
  return bracketedRoot(f, V_L, fa, b.x, b.f, 1e-14).x;
}

// The least dense root of f, a pressure residual of the subregion 2
// equation. From x0 (moved out to where f < 0) the volume steps down by 2 %
// while the pressure rises towards P. Where it turns to fall again before
// reaching P, the step has passed the top of a loop of the isotherm (near
// the critical point the loop spans some 4 % of the volume, more than a
// step): a golden-section search finds the top, and where it lies above P
// the vapour root lies between it and the step before; otherwise the search
// goes on towards the liquid branch, whose root is then the least dense one.
// NaN when no root is found above 0.3 (0.00095 m3/kg).
template <typename Fn>
double leastDenseRoot(Fn f, double x0) {
  constexpr double kStepDown = 0.98;
  constexpr double kLowest = 0.3;
  constexpr int kTopRounds = 40;
  Sample before{x0, f(x0)}, b = before;
  // A start on the dense side of the root moves out until the pressure is
  // below P.
  if (b.f >= 0) {
    const auto doubled = [](double x) { return 2.0 * x; };
    march(f, doubled, arriveNegativeOrNaN, before, b, 60);
  }
  if (!(b.f < 0)) return kNaN;
  if (!(b.x > kLowest)) return kNaN;
  Sample above = b;  // the step before b (at a larger volume)
  bool rising = true;
  Sample top{kNaN, kNaN};  // the top of the loop, where it lies above P
  const auto judge = [&](const Sample& prev, const Sample& a) {
    if (a.f != a.f) return Course::kLost;
    if (a.f >= 0) return Course::kArrived;
    if (rising && a.f < prev.f) {
      // The top of the loop lies in (a, above): the greatest pressure there.
      rising = false;
      const double x = goldenSection([&f](double v) { return -f(v); }, a.x, above.x, kTopRounds).x;
      const double fx = f(x);
      if (fx >= 0) {
        top = {x, fx};
        return Course::kArrived;
      }
    }
    above = prev;
    return a.x > kLowest ? Course::kOn : Course::kLost;
  };
  // Capped far beyond the steps from any start down to kLowest (0.98^5000
  // is 1e-44).
  const auto down = [](double x) { return x * kStepDown; };
  if (march(f, down, judge, before, b, kMaxSteps) != Ending::kConverged) {
    return kNaN;
  }
  if (top.x == top.x) return bracketedRoot(f, top.x, top.f, above.x, above.f, 1e-14).x;
  return bracketedRoot(f, b.x, b.f, before.x, before.f, 1e-14).x;
}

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

double VPPA(double P, double T) {
  double a[4];
  for (int i = 0; i < 4; ++i) {
    a[i] = A[6 * i];
    for (int j = 1; j <= 5; ++j) a[i] = a[i] / T + A[6 * i + j];
  }
  double V1 = 0;
  for (int i = 0; i < 4; ++i) V1 = V1 * P + (4 - i) * a[i];
  return 0.46151 * (T / P) * kIdealGas + V1;
}

double VgF(double vol, double T, double P, int TPcase) {
  switch (TPcase) {
    case kNearCriticalLiquid:
    case kSteam:
    case kSupercriticalSteam:
      return fun2(T, vol, kPressure) - P;
    case kCompressedLiquid3:
    case kDenseFluid:
      return fun3(T, vol, kPressure) - P;
    case kHighTemperatureSteam:
      return fun4(T, vol, kPressure) - P;
    default:
      return kNaN;  // no equation of volume for this code
  }
}

double Vg(double T, double P) { return VgIn(T, P, RegTP(T, P)); }

namespace {

// The KeptLiquidStart in force on this thread, the innermost; none outside.
thread_local KeptLiquidStart* keptStart = nullptr;

// Vfs(fTsCovered(P), P), the far start point of the volume iteration of the
// liquid codes 21 and 31, once per pressure while a KeptLiquidStart lives.
double liquidStart(double P) {
  if (keptStart && keptStart->P == P) return keptStart->V;
  const double V = Vfs(fTsCovered(P), P);
  if (keptStart) {
    keptStart->P = P;
    keptStart->V = V;
  }
  return V;
}

// The volume of VgIn at (T, P) for the code TPcase, where pressure(V) is
// the pressure of the code's equation on the isotherm T.
template <typename Pressure>
double volumeOn(const Pressure& pressure, double T, double P, int TPcase) {
  auto F = [&pressure, P](double x) { return pressure(x) - P; };

  double x1, x2, Eps_Vg;
  double F2 = kNaN;
  bool haveF2 = false;
  switch (TPcase) {
    case kNearCriticalLiquid:
      // Between the 430 kg/m3 isochore and the saturated liquid. The
      // saturation temperature is taken where the engine has saturated
      // states also at the top of the band (see fTsCovered).
      x1 = V_L;
      x2 = liquidStart(P);
      Eps_Vg = 0.0001;
      break;
    case kSteam:
      x1 = VPPA(P, T);
      x2 = x1 + 0.1;
      Eps_Vg = 0.1;
      break;
    case kSupercriticalSteam:
      x1 = V_L;
      x2 = V_L + 1 / (P * P);
      Eps_Vg = 0;
      break;
    case kCompressedLiquid3:
      x1 = fun1(Th1, P, kVolume);
      x2 = liquidStart(P);
      Eps_Vg = 0.0001;
      break;
    case kDenseFluid: {
      // From the 430 kg/m3 isochore, halve towards the subregion 1 volume
      // at Th1 until the residual is not positive.
      x1 = fun1(Th1, P, kVolume);
      Sample before{V_L, F(V_L)}, at = before;
      // After 64 halvings x2 has reached x1; the bracket is then searched
      // for below.
      if (at.f > 0) {
        const auto halved = [x1](double x) { return (x1 + x) * 0.5; };
        const auto notPositive = [](const Sample&, const Sample& s) {
          return s.f > 0 ? Course::kOn : Course::kArrived;
        };
        march(F, halved, notPositive, before, at, 64);
      }
      x2 = at.x;
      F2 = at.f;
      haveF2 = true;
      Eps_Vg = 0.001;
      break;
    }
    case kHighTemperatureSteam:
      x1 = kStart4;
      x2 = kStart4 + 0.5 / P;
      Eps_Vg = 0;
      break;
    default:
      return kNaN;  // outside the engine
  }
  double F1 = F(x1);
  if (!haveF2) F2 = F(x2);
  const double x1Start = x1, F1Start = F1, x2Start = x2;
  if (TPcase == kNearCriticalLiquid || TPcase == kCompressedLiquid3 || TPcase == kDenseFluid) {
    // The result stands where it is a root on the dense branch of the
    // isotherm; otherwise the start points did not bracket that root (see
    // denseBracket) and it is bracketed anew from x1.
    if (bisect(F, x1, F1, x2, F2, Eps_Vg, Stop::kRelative, kMaxSteps) == Ending::kConverged) {
      const Secant s = secant(F, x1, F1, x2, F2, 1e-05, Stop::kRelative, kMaxSteps);
      if (fallingRoot(F, s)) return s.x;
    }
    x1 = x1Start;
    F1 = F1Start;
    if (!denseBracket(F, x1, F1, x2, F2)) return kNaN;
    if (bisect(F, x1, F1, x2, F2, Eps_Vg, Stop::kRelative, kMaxSteps) != Ending::kConverged) {
      return kNaN;
    }
    return secant(F, x1, F1, x2, F2, 1e-05, Stop::kRelative, kMaxSteps).x;
  }
  if (Eps_Vg > 0 &&
      bisect(F, x1, F1, x2, F2, Eps_Vg, Stop::kRelative, kMaxSteps) != Ending::kConverged) {
    return kNaN;
  }

  if (TPcase == kSupercriticalSteam) {
    // The secant's result stands where it is a root on the falling branch;
    // otherwise it stalled on a flat isotherm (see bracketedVolume23). Where
    // it converges it does so within a few dozen steps; beyond kMaxSteps23
    // it is stalling, and the bracketed solve takes over.
    const Secant s = secant(F, x1, F1, x2, F2, 1e-05, Stop::kRelative, kMaxSteps23);
    if (fallingRoot(F, s)) return s.x;
    return bracketedVolume23(F, x2Start);
  }
  if (TPcase == kSteam) {
    // Steam. Near the end of the saturation line the isotherm can pass within
    // parts in 1e7 of P over a wide span of volumes, and the secant then
    // cycles there until its cap; the steam is then the least dense root.
    // A state held on the vapour branch below its saturation temperature (a
    // trial state of the temperature solvers) keeps NaN there: its isotherm
    // has no vapour root, and the solvers take NaN for a sign change.
    const double x = secant(F, x1, F1, x2, F2, 1e-05, Stop::kRelative, kMaxSteps22).x;
    if ((std::isfinite(x) && x > 0) || RegTP(T, P) != kSteam) return x;
    return leastDenseRoot(F, x1Start);
  }

  // Subregion 4: at high pressure the secant can step past the pressure
  // maximum of the isotherm and stop (or run off) far from the root, or on
  // the root of the branch beyond the maximum, where the pressure rises with
  // the volume. Its result stands where its pressure is P and the pressure
  // falls with the volume; otherwise solve on the bracket.
  const Secant s = secant(F, x1, F1, x2, F2, 1e-05, Stop::kRelative, kMaxSteps4);
  if (dabs(s.F) <= kResidual4 * P && s.slope < 0 && s.x > 0) return s.x;
  return bracketedVolume4(F);
}

}  // namespace

KeptLiquidStart::KeptLiquidStart() noexcept : outer_(keptStart) { keptStart = this; }

KeptLiquidStart::~KeptLiquidStart() { keptStart = outer_; }

double VgIn(const Isotherm& iso, double P, int TPcase) {
  const double T = iso.T();
  if (TPcase == kCompressedLiquid) return fun1(T, P, kVolume);
  // The isotherm of another equation than the code's gives no volume.
  if (iso.equation() != equationOf(TPcase)) return kNaN;
  const double x = iso.withPressure(
      [T, P, TPcase](const auto& pressure) { return volumeOn(pressure, T, P, TPcase); });
  // Where the isotherm has a loop at P, the liquid side takes its densest
  // root and the vapour side its least dense one (loop2.h).
  if (TPcase == kNearCriticalLiquid || TPcase == kSteam) {
    return nearCriticalRoot(iso.two(), P, onBranch(iso.two(), P, x, TPcase == kNearCriticalLiquid));
  }
  if (TPcase == kSupercriticalSteam) return nearCriticalRoot(iso.two(), P, x);
  return x;
}

double VgIn(double T, double P, int TPcase) {
  switch (equationOf(TPcase)) {
    case kByFun1:
      return fun1(T, P, kVolume);
    case kByFun4:
      // The subregion 4 equation needs no isotherm of its own.
      return volumeOn(Pressure4{T}, T, P, TPcase);
    default:
      return VgIn(Isotherm(equationOf(TPcase), T), P, TPcase);
  }
}

double propertyIn(double T, double P, int code, int icase) {
  if (code == kCompressedLiquid) return fun1(T, P, icase);
  const Isotherm iso(equationOf(code), T);
  return iso(VgIn(iso, P, code), icase);
}

double subregion2At(double T, double P, int icase) {
  const int code = RegTP(T, P);
  if (equationOf(code) != kByFun2) return fun2(T, VgIn(T, P, code), icase);
  const Isotherm iso(kByFun2, T);
  return iso(VgIn(iso, P, code), icase);
}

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
