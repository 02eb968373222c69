// The worksheet functions' values at a state, by the equation of a region
// code, and the one-phase state at (t, p) that every solver ends on.
#pragma once

#include <cstdint>

#include "states/states.h"
#include "steam/evaluations.h"
#include "steam/iteration.h"

namespace states {

using steam::kNaN;

// Evaluations allowed to one state: far above what a state needs, so that it
// bounds only an iteration that would not end; a state from (h, s) solves
// many states from (p, h).
inline constexpr std::uint64_t kStateBudget = 10 * steam::kEvaluationBudget;
inline constexpr std::uint64_t kMollierBudget = 400 * steam::kEvaluationBudget;

// The state of a search that found none (zeros, as a blank State).
inline constexpr Point kNoState{0.0, 0.0, 0.0, 0.0, 0.0, std::nullopt, Phase::kCompressedLiquid};

enum Property { kVolume = 0, kEnthalpy = 1, kEntropy = 2 };

struct Values {
  double v;  // m3/kg
  double h;  // kJ/kg
  double s;  // kJ/(kg K)
  double get(Property q) const { return q == kVolume ? v : q == kEnthalpy ? h : s; }
};

// The selector of the equations of state for q.
int selector(Property q);

// The reduced volume of the RegTP code's iteration at reduced (T, P).
double volumeIn(double T, double P, int code);

// v, h and s at reduced (T, P) by the equation of the RegTP code `code`,
// with V = volumeIn(T, P, code): where `code` is RegTP(T, P), these are
// v_tp, h_tp and s_tp at that state bit for bit (_V_TP is Vg(T, P) vk1,
// which is VgIn(T, P, RegTP(T, P)) vk1; _H_TP and _S_TP take the same volume
// into the code's equation).
// `given` (kEnthalpy or kEntropy) names a value that the caller replaces by
// the one it was given: that one is not evaluated (NaN); kVolume evaluates
// both.
Values valuesAt(double T, double P, int code, double V, Property given = kVolume);

// One of v, h, s at reduced (T, P) by the code's equation, as valuesAt; the
// volume of the code's iteration is left in `volume`.
double valueIn(double T, double P, int code, Property q, double& volume);

// One of v, h, s of the compressed liquid (subregion 1) at reduced (T, P),
// as valueIn gives it, without the volume where another is asked for.
double liquidValue(double T, double P, Property q);

// Phase of a one-phase state at reduced (T, P) (see the public header); Ts
// the saturation temperature at P where known, as for onSteamSide.
Phase onePhase(double T, double P, double Ts = kNaN);

// The 430 kg/m3 isochore's temperature (reduced) at the pressure of a line,
// where it is known: exactly (isochoreTemperature) or as its estimate
// (within kIsochoreEstimateError). The region code at a temperature of that
// line is then RegTPBesideIsochore's, which evaluates the subregion 2
// equation only within that distance of it (1e-9 of the exact border).
// The saturation temperature (reduced) at that pressure, where known,
// spares the region selection its saturation pressure (see onSteamSide).
struct IsochoreBorder {
  bool known = false;
  bool estimated = false;  // T is isochoreTemperatureEstimate's
  double T = kNaN;
  double saturation = kNaN;  // saturationTemperature at the line's pressure
};

int codeOnIsobar(double T, double P, const IsochoreBorder& iso);

// The state at t C and p MPa: the worksheet functions' values (the caller
// puts the given values in afterwards). V is the volume of the code `known`
// at (t, p) where the caller has it (NaN otherwise); it is taken where the
// region selection gives that code there. The value `given` is left NaN
// for the caller to put in (see valuesAt). `iso` is the isochore's border at
// p where the caller has it.
Point stateTP(double t, double p, int known = 0, double V = kNaN, Property given = kVolume,
              const IsochoreBorder& iso = {});

// stateTP(t, p) for a state that the caller knows to be the compressed
// liquid below 340 C (RegTP's kCompressedLiquid at it, subcooled), without
// the region selection and the saturation pressure that it takes.
Point liquidStateTP(double t, double p, Property given = kVolume);

// The state with the given value X of q in place of its own.
Point withGiven(Point st, Property q, double X);

}  // namespace states
