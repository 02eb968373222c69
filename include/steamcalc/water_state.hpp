// Precise states of water and steam from any of the pairs (t, p), (p, h),
// (p, s), (t, v), (p, x), (t, x), (h, s), (t, h), (t, s), (p, v), (p, rho),
// (v, u) and (rho, u), on the engine's own equations.
//
// Units are those of the worksheet functions: t in C, p in MPa, v in m3/kg,
// h in kJ/kg, s and cp in kJ/(kg K), viscosity in Pa s, conductivity in
// W/(m K). state_of() and value_of() below take and give SI units instead
// (K, Pa, J/kg, J/(kg K)) on request.
//
// The pairs and the properties of a state are tables (state_pairs(),
// state_properties()): the tool, its help, its JSON and CSV writers and the
// Python package are made from them.
//
// What a State holds. A state from (t, p) has exactly the values of the
// worksheet functions v_tp, h_tp and s_tp at (t, p), bit for bit. A state
// from any other pair is the (t, p) state that reproduces the pair: its t
// and p are solved for, the given values are kept as given, and the other
// values are those of the worksheet functions at the solved (t, p). So
// h_tp(t, p) gives back the h of a state from (p, h), s_tp(t, p) the s of a
// state from (p, s) or (h, s), v_tp(t, p) the v of a state from (t, v): to
// within 1e-9 of the value (1e-9 kJ/kg or kJ/(kg K) near zero), and t to
// within 1e-6 K on a round trip (t, p) -> (p, h) -> (t, p). The
// worksheet functions t_ph, t_ps and h_ps stop their iteration on a
// temperature step of 0.65 K (within 2 kJ/kg, 0.002 kJ/(kg K)) and solve to
// the root in the near-critical box (350 to 400 C, 16.5 to 30 MPa); they
// stay as they are.
//
// Wet states. The engine's saturation line is the one of pSat and of the
// saturated states h1Sat, h2Sat, v1Sat, v2Sat, s1Sat, s2Sat: at a
// temperature t from 0.01 C to 374.1057998758 C the saturation pressure is
// pSat(t) and the saturated liquid and vapour are those of the worksheet
// functions at t. Above that temperature (pSat 22.1117 MPa) they are one
// state, that of the isotherm's one root at pSat(t), and there is no
// two-phase region. The saturation temperature at a pressure p is the
// temperature at which pSat gives p (tSat is a separate fit, about 1 mK
// away at 0.1 MPa and up to 0.02 K near 22.1 MPa, and the worksheet
// functions of (p, h) and (p, s) put their wet band at tSat: from
// 22.10678 to 22.1117 MPa they have none where these states have one). A
// wet state has 0 <= x <= 1, exactly 0 at the saturated liquid and exactly
// 1 at the saturated vapour (a value within a few roundings of a saturated
// one counts as that one), and its v, h and s are mixed linearly by x: y =
// y' + x (y'' - y'). Where the given h, s or v lies within the saturated
// values (from y' to y''), the state is wet, also where an equation of the
// neighbouring one-phase states would give that value a few mK away from
// saturation (the one-phase and the saturated volumes come from separate
// iterations, which differ by up to a few J/kg in h between 340 and 371.35
// C).
//
// Seams and jumps. The equations of two subregions meet at 340 C (liquid),
// 371.35 C, 550 C, on the isochore of 430 kg/m3 above 371.35 C and, just
// below the end of the saturation line, at its end temperature; there they
// do not give the same value. From 22.1117 MPa to the end of the line the
// isotherms of the subregion 2 equation have three roots near the critical
// point, and the steam's value jumps where its root changes branch. Where
// the given h, s or v falls into such a jump, no state reproduces it: the
// pair is refused (range_error, code 0), with the temperature (for (t, v):
// the pressure; for (h, s): the pressure) of the jump in the message; the
// worksheet's t_ph and t_ps answer that temperature there. Where the two
// sides overlap instead, so that a value is reached on both, the colder
// state is returned (for (t, v): the one at the lower pressure), as the
// worksheet functions choose, except that a wet state comes first. The
// worksheet functions' volume iteration stops on a relative step of 1e-5
// and itself jumps a little where its number of steps changes (by up to a
// few 1e-6 of the volume just below the 430 kg/m3 isochore); a value that
// falls into such a jump is refused as well. A returned state always
// reproduces the pair.
//
// Errors. A pair for which the engine has no state throws
// steamcalc::range_error whose message names the pair and why, for example
// "no state of water for h = 5000 kJ/kg at p = 1 MPa: above the enthalpy at
// 800 °C (4154.19 kJ/kg)". A temperature or pressure outside the engine's
// range carries the worksheet functions' error code for it (3 for t outside
// 0.01 to 800 C; 4 for p outside 0.00061119 to 100 MPa, where 0.00061119 MPa
// is the engine's lowest pressure, the saturation pressure at 0.01 C, a
// little below the worksheet functions' 0.0006112; 1 and 2 for a
// temperature or pressure off the saturation line); every other case has
// code 0.
//
// Threads. States are values; any number of threads may compute them at
// once. Each computation runs in the floating-point state of the worksheet
// calls (round to nearest, every exception masked) and gives the caller's
// state back unchanged: no trap, no flag, the same numbers in every thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "steamcalc/export.hpp"

namespace steamcalc::water {

// The end of the engine's saturation line: the highest temperature of the
// liquid subregions, C, and its saturation pressure, MPa (22.11456438 MPa
// to the digits the engine's subregion border carries). They serve as the
// critical point of the phases below.
inline constexpr double kSaturationEndTemperature = 374.1165481;
inline constexpr double kSaturationEndPressure = 22.11456438;

// The end of the two-phase region, C and MPa: above this temperature (and
// the pressure pSat gives there, to the digits shown) the saturated liquid
// and vapour are one state, and there are no wet states.
inline constexpr double kTwoPhaseEndTemperature = 374.1057998758;
inline constexpr double kTwoPhaseEndPressure = 22.1117217335;

// The phase of a state, with tc = kSaturationEndTemperature and
// pc = kSaturationEndPressure:
// - wet: a state of the two-phase region, 0 <= x <= 1;
// - compressed liquid: t < tc and p > pSat(t) (at any pressure up to
//   100 MPa);
// - superheated steam: p <= pSat(t) for t < tc, p <= pc for t >= tc (a
//   state exactly at pSat(t) given by (t, p) is steam, as in the engine's
//   region selection);
// - supercritical fluid: t >= tc and p > pc.
enum class Phase { compressed_liquid, wet, superheated_steam, supercritical_fluid };

// Of two states of one pair on a line: a temperature and an enthalpy or
// entropy (t, h), (t, s) along the isotherm, a pressure and a volume or
// density (p, v), (p, rho) along the isobar. The line's value turns where
// T alpha = 1 (the enthalpy of the compressed liquid along an isotherm
// falls to a minimum and rises beyond it, between about 240 and 335 C) and
// at the density maximum near 4 C (the volume along an isobar, the entropy
// along an isotherm), and below about 300 C the enthalpy of the compressed
// liquid rises above the saturated liquid's with the pressure, so that one
// (t, h) has a wet state and a compressed liquid at a high pressure. upper
// is the state at the higher pressure along an isotherm, at the higher
// temperature along an isobar; lower the other. Where a line has one state
// of the value, both give it.
enum class branch { upper, lower };

class STEAMCALC_API State {
 public:
  // t C, p MPa: 0.01 to 800 C and 0.00061119 to 100 MPa.
  static State from_tp(double t, double p);
  // p MPa and h kJ/kg; p from 0.00061119 to 100 MPa, h from the state at
  // 0.01 C to the state at 800 C at that pressure.
  static State from_ph(double p, double h);
  // p MPa and s kJ/(kg K), likewise.
  static State from_ps(double p, double s);
  // t C and v m3/kg; v from the state at 100 MPa to the state at 0.00061119
  // MPa at that temperature.
  static State from_tv(double t, double v);
  // Wet states: p MPa from pSat(0.01) to kTwoPhaseEndPressure, t C from
  // 0.01 to kTwoPhaseEndTemperature, 0 <= x <= 1.
  static State from_px(double p, double x);
  static State from_tx(double t, double x);
  // h kJ/kg and s kJ/(kg K): the state of any phase, wet states included,
  // at a pressure from 0.00061119 to 100 MPa and a temperature from 0.01 to
  // 800 C.
  static State from_hs(double h, double s);
  // t C and h kJ/kg or s kJ/(kg K): the state along the isotherm with that
  // value, wet states included; of two, the one `which` picks.
  static State from_th(double t, double h, branch which = branch::upper);
  static State from_ts(double t, double s, branch which = branch::upper);
  // p MPa and v m3/kg or rho kg/m3 (v = 1/rho): along the isobar.
  static State from_pv(double p, double v, branch which = branch::upper);
  static State from_prho(double p, double rho, branch which = branch::upper);
  // v m3/kg or rho kg/m3 and u kJ/kg: along the isochore, where u rises with
  // the temperature; a wet state has x from v and u at once. The state's v
  // and u are those given (h = u + p v).
  static State from_vu(double v, double u);
  static State from_rhou(double rho, double u);

  double t() const noexcept { return t_; }  // C
  double p() const noexcept { return p_; }  // MPa
  double v() const noexcept { return v_; }  // m3/kg
  double h() const noexcept { return h_; }  // kJ/kg
  double s() const noexcept { return s_; }  // kJ/(kg K)
  // Dryness fraction, only for wet states.
  std::optional<double> x() const noexcept { return x_; }
  Phase phase() const noexcept { return phase_; }

  // Specific internal energy u = h - p v, kJ/kg, and density 1/v, kg/m3
  // (of the mixture for a wet state).
  double u() const noexcept { return h_ - p_ * v_ * 1000.0; }
  double rho() const noexcept { return 1.0 / v_; }

  // Computed on request. The heat capacities, the speed of sound and the
  // coefficients come from the exact second derivatives of the equation
  // that gives the state's v, h and s (of the saturated liquid or vapour
  // for a wet state with x = 0 or x = 1). The state's cp is that analytic
  // one; the worksheet's Cp(t, p) is a difference quotient of h_tp over
  // 0.1 K and differs from it by up to about 1e-4 (more near the critical
  // point, docs/states.md). Viscosity and conductivity are the worksheet's
  // Visc and Lambda at (t, p) (Visc1Sat, Lambda1Sat, Visc2Sat, Lambda2Sat at
  // t for x = 0 and x = 1). A wet state with 0 < x < 1 has none of them
  // (NaN): the heat capacity of a two-phase mixture at constant pressure is
  // unbounded, and the transport functions describe one phase (liquid()
  // and vapour() give the saturated phases). NaN also where the equation
  // has no stable state (inside the loop of a near-critical isotherm).
  double cp() const;                   // isobaric heat capacity, kJ/(kg K)
  double cv() const;                   // isochoric heat capacity, kJ/(kg K)
  double w() const;                    // speed of sound, m/s
  double kappa() const;                // isentropic exponent -(v/p) (dp/dv) at constant s
  double expansion() const;            // isobaric cubic expansion coefficient, 1/K
  double compressibility() const;      // isothermal compressibility, 1/MPa
  double joule_thomson() const;        // Joule-Thomson coefficient (dT/dp) at constant h, K/MPa
  double viscosity() const;            // dynamic viscosity, Pa s
  double conductivity() const;         // thermal conductivity, W/(m K)
  double prandtl() const;              // Prandtl number cp viscosity / conductivity
  double kinematic_viscosity() const;  // viscosity v, m2/s
  double thermal_diffusivity() const;  // conductivity v / cp, m2/s

  // All of them at once, each part computed once: what `parts` asks for
  // (kDerivatives: cp to joule_thomson; kTransport: viscosity and
  // conductivity; both for the three that combine them), NaN for the rest.
  struct on_request_values {
    double cp, cv, w, kappa, expansion, compressibility, joule_thomson;
    double viscosity, conductivity;
    double prandtl, kinematic_viscosity, thermal_diffusivity;
  };
  static constexpr unsigned kDerivatives = 1;
  static constexpr unsigned kTransport = 2;
  on_request_values on_request(unsigned parts = kDerivatives | kTransport) const;

  // The saturated liquid (x = 0) and the saturated vapour (x = 1) at the
  // temperature of a wet state (also for x = 0 and x = 1 themselves); none
  // for a state of one phase.
  std::optional<State> liquid() const;
  std::optional<State> vapour() const;

  // The state with exactly these values, as another State holds them (to
  // store a state and read it back, such as a pickled Python State). They
  // are taken as they are: only a State's own values make a State that the
  // factories would give.
  static State from_values(double t, double p, double v, double h, double s,
                           std::optional<double> x, Phase phase) noexcept {
    State st;
    st.t_ = t;
    st.p_ = p;
    st.v_ = v;
    st.h_ = h;
    st.s_ = s;
    st.x_ = x;
    st.phase_ = phase;
    return st;
  }

  // Two states are equal when all their values are (the same doubles).
  friend bool operator==(const State& a, const State& b) noexcept {
    return a.t_ == b.t_ && a.p_ == b.p_ && a.v_ == b.v_ && a.h_ == b.h_ && a.s_ == b.s_ &&
           a.x_ == b.x_ && a.phase_ == b.phase_;
  }
  friend bool operator!=(const State& a, const State& b) noexcept { return !(a == b); }

 private:
  State() = default;
  friend struct StateAccess;

  double t_ = 0;
  double p_ = 0;
  double v_ = 0;
  double h_ = 0;
  double s_ = 0;
  std::optional<double> x_;
  Phase phase_ = Phase::compressed_liquid;
};

// "compressed liquid", "wet steam", "superheated steam", "supercritical
// fluid".
STEAMCALC_API std::string_view phase_name(Phase phase) noexcept;

// The units a state is given and read in: the worksheet's (C, MPa, m3/kg,
// kJ/kg, kJ/(kg K), Pa s, W/(m K)) or SI (K, Pa, m3/kg, J/kg, J/(kg K),
// Pa s, W/(m K)).
enum class unit_system { worksheet, si };

// What a property's value is.
enum class property_kind {
  quantity,  // a number in `unit`; NaN where the state has none
  phase,     // the Phase, as its number (0 to 3)
};

// One property of a state.
struct state_property {
  std::string_view key;      // t, p, v, h, s, x, phase, u, rho, cp, ...
  std::string_view name;     // "specific enthalpy"
  std::string_view unit;     // worksheet unit, "kJ/kg"; empty for a pure number
  std::string_view si_unit;  // SI unit, "J/kg"; empty for a pure number
  // The value in SI is value * si_scale + si_offset.
  double si_scale;
  double si_offset;
  property_kind kind;
  bool given;  // one of the quantities a pair gives a state by (t, p, v, h, s, x, u, rho)
  // Computed when asked for, at some cost: the parts of State::on_request
  // it needs (State::kDerivatives, State::kTransport), 0 for the others.
  unsigned on_request;
  // The value at a state in worksheet units: NaN where the state has none
  // (x of one phase; the properties on request of 0 < x < 1).
  double (*get)(const State& state);
  // Where on_request is nonzero: its member of State::on_request_values.
  double State::on_request_values::*member;
};

// A pair of quantities a state is given by, and its factory.
struct state_pair {
  std::string_view first;   // key of the factory's first argument, "p"
  std::string_view second;  // "h"
  // State::from_ph, in worksheet units; `which` where two states of the
  // pair can lie on one line (has_branches), else ignored.
  State (*make)(double first, double second, branch which);
  bool has_branches;
};

// A constant table, as an array.
template <typename Row>
class table {
 public:
  constexpr table(const Row* first, std::size_t size) noexcept : first_(first), size_(size) {}
  constexpr const Row* begin() const noexcept { return first_; }
  constexpr const Row* end() const noexcept { return first_ + size_; }
  constexpr std::size_t size() const noexcept { return size_; }
  constexpr const Row& operator[](std::size_t i) const noexcept { return first_[i]; }

 private:
  const Row* first_;
  std::size_t size_;
};

// The properties a state shows, in the order the tool writes them (the
// quantities that give a state first).
STEAMCALC_API table<state_property> state_properties() noexcept;
// The property of that key, or nullptr.
STEAMCALC_API const state_property* find_state_property(std::string_view key) noexcept;

// The pairs (t, p), (p, h), (p, s), (t, v), (p, x), (t, x), (h, s), (t, h),
// (t, s), (p, v), (p, rho), (v, u), (rho, u).
STEAMCALC_API table<state_pair> state_pairs() noexcept;
// The pair of the keys a and b in either order, or nullptr.
STEAMCALC_API const state_pair* find_state_pair(std::string_view a, std::string_view b) noexcept;

// The state of the pair a = x, b = y (keys in either order) with x and y in
// `units`: state_of("t", 773.15, "p", 10e6, unit_system::si) is
// State::from_tp(500, 10). Throws std::invalid_argument when the keys make
// no pair, and steamcalc::range_error (its message in worksheet units) where
// the engine has no state.
STEAMCALC_API State state_of(std::string_view a, double x, std::string_view b, double y,
                             unit_system units = unit_system::worksheet,
                             branch which = branch::upper);

// The property's value at a state in `units` (a phase or flag as get gives
// it).
STEAMCALC_API double value_of(const state_property& property, const State& state,
                              unit_system units = unit_system::worksheet);

// The values of `count` properties at a state in `units` into out[0] to
// out[count - 1], the properties on request computed once for all of them.
STEAMCALC_API void values_of(const state_property* const* properties, std::size_t count,
                             const State& state, double* out,
                             unit_system units = unit_system::worksheet);

// A value of `property` in `units` converted to the other system's unit.
STEAMCALC_API double to_si(const state_property& property, double worksheet) noexcept;
STEAMCALC_API double from_si(const state_property& property, double si) noexcept;

}  // namespace steamcalc::water
