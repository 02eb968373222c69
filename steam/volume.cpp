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
#include "steam/least_dense_root.h"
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

// Cap of the secant of the dense fluid above the end of the saturation line
// (code 23), whose start lies far from the root.
constexpr int kMaxSteps23 = 100;

// Cap of the steam secant (code 22). Where it converges it does so within
// about 50 steps for steam and within a few hundred for the states that the
// temperature solvers hold on the vapour branch below their saturation
// temperature; beyond the cap it is cycling on a flat isotherm.
constexpr int kMaxSteps22 = 100;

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

}  // namespace steam
