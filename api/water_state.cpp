/*
 * Builds a state of water from two given values, or throws a range_error that says why there is
 * none. Each constructor fixes the floating-point state for its duration, hands the pair to a
 * solver of states/ and turns the solver's status into a State or a message. Most inputs are
 * tested before the solve, while the dryness pairs leave their limits to the solver. Pairs solved
 * along the same kind of line share a helper. The exception carries a host code when a temperature
 * or pressure is out of range, and 0 otherwise.
 */
#include "steamcalc/water_state.hpp"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "host/errors.h"
#include "host/floating_point.h"
#include "states/states.h"
#include "steamcalc/error.hpp"

namespace steamcalc::water {

// The limit is written in the public header and in the solvers; this keeps the two equal.
static_assert(kSaturationEndTemperature == states::kSaturationEndTemperature);

// Sets the fields of a State from the solvers' state.
struct StateAccess {
  // The values are copied without conversion, so the solvers must work in the units that State
  // shows.
  static State make(const states::Point& st) {
    State r;
    r.t_ = st.t;
    r.p_ = st.p;
    r.v_ = st.v;
    r.h_ = st.h;
    r.s_ = st.s;
    r.x_ = st.x;
    r.phase_ = phaseOf(st.phase);
    return r;
  }
  // The default also takes in a solver phase that has no case here, so a new one would read as
  // supercritical until it gets its own.
  static Phase phaseOf(states::Phase phase) {
    switch (phase) {
      case states::Phase::kCompressedLiquid:
        return Phase::compressed_liquid;
      case states::Phase::kWet:
        return Phase::wet;
      case states::Phase::kSuperheatedSteam:
        return Phase::superheated_steam;
      default:
        return Phase::supercritical_fluid;
    }
  }
};

namespace {

using states::Status;

// ---------------------------------------------------------------------------
// Ranges and messages.

// A value the library computed, to 6 significant digits, with a decimal
// point whatever the locale.
std::string number(double x) {
  // At 6 digits 1234567 becomes 1.23457e+06, far shorter than the buffer.
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 6);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// A value the caller gave: the shortest text that reads back as it, so that
// a value a rounding beside a limit does not read as the limit.
std::string given(double x) {
  // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308, so
  // the buffer suffices.
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

[[noreturn]] void fail(int code, const std::string& message) {
  // The table starts at code 1. Failures the host has no code for come with 0 and get an empty
  // host text instead of a read before the table.
  const char* host =
      code >= 1 && code <= host::kErrorCount ? host::ErrorMessageTable[code - 1] : "";
  throw range_error(code, message, host);
}

// The engine's range: 0.01 to 800 C, states::lowestPressure() (611.19 Pa,
// the saturation pressure at 0.01 C) to 100 MPa. The worksheet functions
// accept the same, except that their pressures start at 611.2 Pa.
template <typename What>
void checkTemperature(double t, const What& what) {
  // Written as a negated >= so that NaN, which fails every comparison, is refused too.
  if (!(t >= states::kTmin) || t > states::kTmax) {
    fail(host::kTemperature,
         "no state of water " + what() + ": t = " + given(t) + " °C lies outside 0.01 to 800 °C");
  }
}

// `what` is a callable, so the text of the pair is put together only when a message needs it.
template <typename What>
void checkPressure(double p, const What& what) {
  if (!states::pressureInRange(p)) {
    fail(host::kPressure, "no state of water " + what() + ": p = " + given(p) +
                              " MPa lies outside " + number(states::lowestPressure()) +
                              " to 100 MPa");
  }
}

// The message of a solve that ran out of its budget.
template <typename What>
[[noreturn]] void failSpent(const What& what) {
  fail(0, "no state of water " + what() + ": the iterations did not end within their budget");
}

// Why a value lies outside a line, for the messages.
const char* propertyName(bool entropy) { return entropy ? "entropy" : "enthalpy"; }
// The unit carries its own leading blank, so it is appended directly to the number.
const char* unitOf(bool entropy) { return entropy ? " kJ/(kg K)" : " kJ/kg"; }
const char* symbolOf(bool entropy) { return entropy ? "s" : "h"; }

// Shared by the pairs p, h and p, s; the flag selects the solver as well as the words and units of
// the messages.
State fromPressureAnd(double p, double X, bool entropy) {
  const host::FloatingPointGuard guard;
  const auto what = [&] {
    return std::string() + "for " + symbolOf(entropy) + " = " + given(X) + unitOf(entropy) +
           " at p = " + given(p) + " MPa";
  };
  // The pressure is tested before X, so when both are bad the exception has the pressure's code.
  checkPressure(p, what);
  if (!std::isfinite(X))
    fail(0, "no state of water " + what() + ": " + symbolOf(entropy) + " is not a finite number");
  const states::Result r = entropy ? states::fromPS(p, X) : states::fromPH(p, X);
  // The failure functions do not return, so the cases need no break and the function no final
  // return.
  switch (r.status) {
    case Status::kState:
      return StateAccess::make(r.state);
    case Status::kBelow:
      // Here r.value is the enthalpy or entropy at the cold end of the isobar, and for kAbove the
      // one at the hot end.
      fail(0, "no state of water " + what() + ": below the " + propertyName(entropy) +
                  " at 0.01 °C (" + number(r.value) + unitOf(entropy) + ")");
    case Status::kAbove:
      fail(0, "no state of water " + what() + ": above the " + propertyName(entropy) +
                  " at 800 °C (" + number(r.value) + unitOf(entropy) + ")");
    case Status::kJump:
    case Status::kWetJump:
      fail(0, "no state of water " + what() + ": the states of this pressure jump over that " +
                  propertyName(entropy) + " at t = " + number(r.at) + " °C");
    // Whatever status has no case is reported as a spent budget, so a new one needs its case
    // above.
    default:
      failSpent(what);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The public constructors.

State State::from_tp(double t, double p) {
  const host::FloatingPointGuard guard;
  const auto what = [&] {
    return std::string() + "at t = " + given(t) + " °C, p = " + given(p) + " MPa";
  };
  checkTemperature(t, what);
  checkPressure(p, what);
  const states::Result r = states::fromTP(t, p);
  // Both ranges have passed by now, so the one failure left to report is the budget.
  if (r.status != Status::kState) failSpent(what);
  return StateAccess::make(r.state);
}

State State::from_ph(double p, double h) { return fromPressureAnd(p, h, false); }

State State::from_ps(double p, double s) { return fromPressureAnd(p, s, true); }

State State::from_tv(double t, double v) {
  const host::FloatingPointGuard guard;
  const auto what = [&] {
    return std::string() + "for v = " + given(v) + " m3/kg at t = " + given(t) + " °C";
  };
  checkTemperature(t, what);
  // The first test refuses zero, negative values and NaN, the second infinity.
  if (!(v > 0) || !std::isfinite(v))
    fail(0, "no state of water " + what() + ": v must be a positive finite number");
  const states::Result r = states::fromTV(t, v);
  switch (r.status) {
    case Status::kState:
      return StateAccess::make(r.state);
    case Status::kJump:
      fail(0, "no state of water " + what() +
                  ": the states of this temperature jump over that volume at p = " + number(r.at) +
                  " MPa");
    case Status::kWetJump:
      fail(0, "no state of water " + what() +
                  ": the states of this temperature jump over that volume at the saturation "
                  "pressure " +
                  number(r.at) + " MPa");
    // Below and above refer to the pressure, and volume falls as pressure rises: a state below the
    // lowest pressure would have a volume above the one there. So the words in the messages are
    // the reverse of the status names.
    case Status::kBelow:
      fail(0, "no state of water " + what() + ": above the volume at " +
                  number(states::lowestPressure()) + " MPa (" + number(r.value) + " m3/kg)");
    case Status::kAbove:
      fail(0, "no state of water " + what() + ": below the volume at 100 MPa (" + number(r.value) +
                  " m3/kg)");
    default:
      failSpent(what);
  }
}

State State::from_tx(double t, double x) {
  const host::FloatingPointGuard guard;
  const auto what = [&] {
    return std::string() + "for x = " + given(x) + " at t = " + given(t) + " °C";
  };
  // No range is tested beforehand: the solver tells a temperature outside the two-phase region
  // from a dryness outside 0 to 1.
  const states::Result r = states::fromTX(t, x);
  switch (r.status) {
    case Status::kState:
      return StateAccess::make(r.state);
    case Status::kNotTwoPhase:
      fail(host::kTemperatureSat, "no wet state of water " + what() +
                                      ": t lies outside the two-phase region, 0.01 to " +
                                      given(kTwoPhaseEndTemperature) + " °C");
    case Status::kDrynessOutside:
      fail(0, "no wet state of water " + what() + ": x lies outside 0 to 1");
    default:
      failSpent(what);
  }
}

State State::from_px(double p, double x) {
  const host::FloatingPointGuard guard;
  const auto what = [&] {
    return std::string() + "for x = " + given(x) + " at p = " + given(p) + " MPa";
  };
  const states::Result r = states::fromPX(p, x);
  switch (r.status) {
    case Status::kState:
      return StateAccess::make(r.state);
    case Status::kNotTwoPhase:
      // The lower limit is the one the solver returns, the upper one a constant of the public
      // header printed in full.
      fail(host::kPressureSat, "no wet state of water " + what() +
                                   ": p lies outside the two-phase region, " + number(r.value) +
                                   " to " + given(kTwoPhaseEndPressure) + " MPa");
    case Status::kDrynessOutside:
      fail(0, "no wet state of water " + what() + ": x lies outside 0 to 1");
    default:
      failSpent(what);
  }
}

State State::from_hs(double h, double s) {
  const host::FloatingPointGuard guard;
  const auto what = [&] {
    return std::string() + "for h = " + given(h) + " kJ/kg, s = " + given(s) + " kJ/(kg K)";
  };
  // Only finiteness is tested here, since the limits of one value depend on the other; the
  // solver's status names the limit that was crossed.
  if (!std::isfinite(h) || !std::isfinite(s)) {
    fail(0, "no state of water " + what() + ": h and s must be finite numbers");
  }
  const states::Result r = states::fromHS(h, s);
  switch (r.status) {
    case Status::kState:
      return StateAccess::make(r.state);
    case Status::kEnthalpyOutside:
      fail(0, "no state of water " + what() +
                  ": h lies outside the enthalpies from 0.01 to 800 °C at every pressure");
    // The upper entropy limit is met at a pressure that varies with the enthalpy, so the solver
    // returns it in r.at along with the entropy in r.value.
    case Status::kAboveEntropy:
      fail(0, "no state of water " + what() + ": above the entropy at " + number(r.at) +
                  " MPa and that enthalpy (" + number(r.value) + " kJ/(kg K))");
    case Status::kBelowEntropy:
      fail(0, "no state of water " + what() + ": below the entropy at 100 MPa and that enthalpy (" +
                  number(r.value) + " kJ/(kg K))");
    // Both statuses mean that the isotherm at an end of the temperature range cuts off the
    // entropy; only the temperature in the text differs.
    case Status::kBelowEntropyHot:
    case Status::kBelowEntropyCold:
      fail(0, "no state of water " + what() + ": below the entropy at " +
                  (r.status == Status::kBelowEntropyHot ? "800" : "0.01") +
                  " °C and that enthalpy");
    case Status::kJump:
      fail(0, "no state of water " + what() +
                  ": the states of this enthalpy jump over that entropy at p = " + number(r.at) +
                  " MPa");
    default:
      failSpent(what);
  }
}

// ---------------------------------------------------------------------------
// The pairs along an isotherm, an isobar and an isochore.

namespace {

// Any value other than lower selects the upper state.
states::Pick pickOf(branch which) {
  return which == branch::lower ? states::Pick::kLower : states::Pick::kUpper;
}

// A given value of a pair: its key, its unit and its name in the plural
// ("enthalpies"), for the messages.
struct Quantity {
  const char* key;
  const char* unit;
  const char* plural;
  const char* singular;
};
// The helpers below recognise a quantity by the address of its constant, so these objects
// themselves must be passed by reference; a copy would be taken for another quantity.
constexpr Quantity kEnthalpyQ{"h", " kJ/kg", "enthalpies", "enthalpy"};
constexpr Quantity kEntropyQ{"s", " kJ/(kg K)", "entropies", "entropy"};
constexpr Quantity kVolumeQ{"v", " m3/kg", "volumes", "volume"};
constexpr Quantity kDensityQ{"rho", " kg/m3", "densities", "density"};

// The failures common to the pairs of a line (`line`: "isotherm", "isobar";
// `jumpAt`: the variable of a jump, "p = " or "t = " with its unit). A
// density is solved for as its volume: the line's volumes are told as
// densities.
template <typename What>
[[noreturn]] void failOnLine(const states::Result& r, const What& what, const Quantity& q,
                             const char* line, const char* jumpAt, const char* jumpUnit,
                             const char* saturation) {
  const bool density = &q == &kDensityQ;
  switch (r.status) {
    case Status::kOutsideLine: {
      // The solver's limits are volumes, smallest in r.value and largest in r.at. Inversion swaps
      // them: volumes from 0.001 to 0.2 m3/kg are told as densities from 1/0.2 = 5 to 1/0.001 =
      // 1000 kg/m3.
      const double a = density ? 1.0 / r.at : r.value, b = density ? 1.0 / r.value : r.at;
      fail(0, "no state of water " + what() + ": the " + q.plural + " of this " + line +
                  " lie from " + number(a) + " to " + number(b) + q.unit);
    }
    case Status::kJump:
      fail(0, "no state of water " + what() + ": the states of this " + line + " jump over that " +
                  q.singular + " at " + jumpAt + number(r.at) + jumpUnit);
    case Status::kWetJump:
      // The jump lies on the saturation line, so the text names the saturation pressure or
      // temperature in place of the plain variable.
      fail(0, "no state of water " + what() + ": the states of this " + line + " jump over that " +
                  q.singular + " at the saturation " + saturation + " " + number(r.at) + jumpUnit);
    default:
      failSpent(what);
  }
}

// Serves the pairs t, h and t, s, where one isotherm may hold two states with the same value;
// `which` chooses between them.
State alongIsotherm(double t, double X, const Quantity& q, branch which) {
  const host::FloatingPointGuard guard;
  const auto what = [&] {
    return std::string() + "for " + q.key + " = " + given(X) + q.unit + " at t = " + given(t) +
           " °C";
  };
  checkTemperature(t, what);
  // Zero and negative values are let through, because enthalpy and entropy count from a reference
  // point and may fall below it.
  if (!std::isfinite(X))
    fail(0, "no state of water " + what() + ": " + q.key + " is not a finite number");
  // Anything but the entropy constant is solved as enthalpy, so only these two quantities may be
  // passed.
  const bool entropy = &q == &kEntropyQ;
  const states::Result r =
      entropy ? states::fromTS(t, X, pickOf(which)) : states::fromTH(t, X, pickOf(which));
  if (r.status == Status::kState) return StateAccess::make(r.state);
  failOnLine(r, what, q, "isotherm", "p = ", " MPa", "pressure");
}

State alongIsobar(double p, double X, const Quantity& q, branch which) {
  const host::FloatingPointGuard guard;
  const auto what = [&] {
    return std::string() + "for " + q.key + " = " + given(X) + q.unit + " at p = " + given(p) +
           " MPa";
  };
  checkPressure(p, what);
  // X must be positive before the division below, where a density of 0 would give an infinite
  // volume.
  if (!(X > 0) || !std::isfinite(X)) {
    fail(0, "no state of water " + what() + ": " + q.key + " must be a positive finite number");
  }
  // The solver knows volumes only: 500 kg/m3 is solved as 0.002 m3/kg, while the messages keep the
  // density the caller gave.
  const double v = &q == &kDensityQ ? 1.0 / X : X;
  const states::Result r = states::fromPV(p, v, pickOf(which));
  if (r.status == Status::kState) return StateAccess::make(r.state);
  failOnLine(r, what, q, "isobar", "t = ", " °C", "temperature");
}

// The solve uses v alone; the flag and rho serve the messages, which speak in the quantity the
// caller gave.
State alongIsochore(double v, double u, bool density, double rho) {
  const host::FloatingPointGuard guard;
  const auto what = [&] {
    return std::string() + "for " +
           (density ? "rho = " + given(rho) + " kg/m3" : "v = " + given(v) + " m3/kg") +
           ", u = " + given(u) + " kJ/kg";
  };
  // Covers a bad density as well: 0 arrives as an infinite volume, infinity as volume 0, and a
  // negative one or NaN stays so.
  if (!(v > 0) || !std::isfinite(v) || !std::isfinite(u)) {
    fail(0, "no state of water " + what() + ": " + (density ? "rho" : "v") +
                " must be a positive finite number and u a finite number");
  }
  const states::Result r = states::fromVU(v, u);
  switch (r.status) {
    case Status::kState:
      return StateAccess::make(r.state);
    case Status::kOutsideLine:
      // A number differs from itself only when it is NaN, the solver's mark for a limit that does
      // not exist. With both missing, the volume has no state in the range at all.
      if (!(r.value == r.value) && !(r.at == r.at)) {
        fail(0, "no state of water " + what() +
                    ": no state of this volume lies from 0.01 to 800 °C and up to 100 MPa");
      }
      // The missing upper limit is tested after the case of both missing, which would otherwise be
      // caught here and print NaN as the energy at 0.01 °C.
      if (!(r.at == r.at)) {
        fail(0, "no state of water " + what() + ": below the internal energy at 0.01 °C (" +
                    number(r.value) + " kJ/kg)");
      }
      fail(0, "no state of water " + what() + ": the internal energies of this " +
                  (density ? "density" : "volume") + " lie from " + number(r.value) + " to " +
                  number(r.at) + " kJ/kg");
    case Status::kJump:
    case Status::kWetJump:
      fail(0, "no state of water " + what() + ": the states of this " +
                  (density ? "density" : "volume") +
                  " jump over that internal energy at t = " + number(r.at) + " °C");
    default:
      failSpent(what);
  }
}

}  // namespace

State State::from_th(double t, double h, branch which) {
  return alongIsotherm(t, h, kEnthalpyQ, which);
}
State State::from_ts(double t, double s, branch which) {
  return alongIsotherm(t, s, kEntropyQ, which);
}
State State::from_pv(double p, double v, branch which) {
  return alongIsobar(p, v, kVolumeQ, which);
}
State State::from_prho(double p, double rho, branch which) {
  return alongIsobar(p, rho, kDensityQ, which);
}
// The reciprocal is not read when the flag is false; it only fills the parameter.
State State::from_vu(double v, double u) { return alongIsochore(v, u, false, 1.0 / v); }
// The density is passed along as given, because inverting the volume again could differ from it in
// the last digit and the message would show another number.
State State::from_rhou(double rho, double u) { return alongIsochore(1.0 / rho, u, true, rho); }

}  // namespace steamcalc::water
