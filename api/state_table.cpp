// The tables of the precise states: the properties a state shows and the
// pairs it is given by. The tool, its help, its writers and the Python
// package read them; a new property or pair is a row here.
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>

#include "steamcalc/water_state.hpp"

namespace steamcalc::water {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// 0 C is 273.15 K.
constexpr double kKelvinAtZeroCelsius = 273.15;

// The table's getters return plain doubles, so a state without a dryness fraction shows NaN.
double orNaN(const std::optional<double>& x) { return x ? *x : kNaN; }

constexpr unsigned kDerived = State::kDerivatives;
constexpr unsigned kTransport = State::kTransport;
using Values = State::on_request_values;

// A row with a nonzero on-request mask also needs its member pointer, because values_of reads it
// from a shared computation; a row with mask 0 has nullptr and is read through its getter. Scale
// and offset lead from the worksheet's unit to SI. The rows marked as given are the ones whose
// keys appear in kPairs.
constexpr state_property kProperties[] = {
    // key, name, unit, SI unit, SI scale, SI offset, kind, given, on request, value, member
    {"t", "temperature", "°C", "K", 1.0, kKelvinAtZeroCelsius, property_kind::quantity, true, 0,
     [](const State& st) { return st.t(); }, nullptr},
    {"p", "pressure", "MPa", "Pa", 1e6, 0.0, property_kind::quantity, true, 0,
     [](const State& st) { return st.p(); }, nullptr},
    {"v", "specific volume", "m3/kg", "m3/kg", 1.0, 0.0, property_kind::quantity, true, 0,
     [](const State& st) { return st.v(); }, nullptr},
    {"h", "specific enthalpy", "kJ/kg", "J/kg", 1e3, 0.0, property_kind::quantity, true, 0,
     [](const State& st) { return st.h(); }, nullptr},
    {"s", "specific entropy", "kJ/(kg K)", "J/(kg K)", 1e3, 0.0, property_kind::quantity, true, 0,
     [](const State& st) { return st.s(); }, nullptr},
    {"x", "dryness fraction", "", "", 1.0, 0.0, property_kind::quantity, true, 0,
     [](const State& st) { return orNaN(st.x()); }, nullptr},
    {"phase", "phase", "", "", 1.0, 0.0, property_kind::phase, false, 0,
     [](const State& st) { return static_cast<double>(st.phase()); }, nullptr},
    {"u", "specific internal energy", "kJ/kg", "J/kg", 1e3, 0.0, property_kind::quantity, true, 0,
     [](const State& st) { return st.u(); }, nullptr},
    {"rho", "density", "kg/m3", "kg/m3", 1.0, 0.0, property_kind::quantity, true, 0,
     [](const State& st) { return st.rho(); }, nullptr},
    {"cp", "isobaric heat capacity", "kJ/(kg K)", "J/(kg K)", 1e3, 0.0, property_kind::quantity,
     false, kDerived, [](const State& st) { return st.cp(); }, &Values::cp},
    {"cv", "isochoric heat capacity", "kJ/(kg K)", "J/(kg K)", 1e3, 0.0, property_kind::quantity,
     false, kDerived, [](const State& st) { return st.cv(); }, &Values::cv},
    {"w", "speed of sound", "m/s", "m/s", 1.0, 0.0, property_kind::quantity, false, kDerived,
     [](const State& st) { return st.w(); }, &Values::w},
    {"kappa", "isentropic exponent", "", "", 1.0, 0.0, property_kind::quantity, false, kDerived,
     [](const State& st) { return st.kappa(); }, &Values::kappa},
    {"expansion", "isobaric cubic expansion coefficient", "1/K", "1/K", 1.0, 0.0,
     property_kind::quantity, false, kDerived, [](const State& st) { return st.expansion(); },
     &Values::expansion},
    {"compressibility", "isothermal compressibility", "1/MPa", "1/Pa", 1e-6, 0.0,
     property_kind::quantity, false, kDerived, [](const State& st) { return st.compressibility(); },
     &Values::compressibility},
    {"joule_thomson", "Joule-Thomson coefficient", "K/MPa", "K/Pa", 1e-6, 0.0,
     property_kind::quantity, false, kDerived, [](const State& st) { return st.joule_thomson(); },
     &Values::joule_thomson},
    {"viscosity", "dynamic viscosity", "Pa s", "Pa s", 1.0, 0.0, property_kind::quantity, false,
     kTransport, [](const State& st) { return st.viscosity(); }, &Values::viscosity},
    {"conductivity", "thermal conductivity", "W/(m K)", "W/(m K)", 1.0, 0.0,
     property_kind::quantity, false, kTransport, [](const State& st) { return st.conductivity(); },
     &Values::conductivity},
    {"prandtl", "Prandtl number", "", "", 1.0, 0.0, property_kind::quantity, false,
     kDerived | kTransport, [](const State& st) { return st.prandtl(); }, &Values::prandtl},
    {"kinematic_viscosity", "kinematic viscosity", "m2/s", "m2/s", 1.0, 0.0,
     property_kind::quantity, false, kTransport,
     [](const State& st) { return st.kinematic_viscosity(); }, &Values::kinematic_viscosity},
    {"thermal_diffusivity", "thermal diffusivity", "m2/s", "m2/s", 1.0, 0.0,
     property_kind::quantity, false, kDerived | kTransport,
     [](const State& st) { return st.thermal_diffusivity(); }, &Values::thermal_diffusivity},
};

// Each pair in the order of its factory's arguments.
template <State (*F)(double, double)>
State plain(double a, double b, branch) {
  // The unnamed branch is dropped: these factories take two values only, and the wrapper gives
  // them the signature the table stores.
  return F(a, b);
}
// The last field is true where the factory itself takes a branch, that is where the caller's
// choice has an effect; the other rows ignore it. Each key must also be a row of kProperties,
// since state_of looks up its units there.
constexpr state_pair kPairs[] = {
    {"t", "p", &plain<&State::from_tp>, false},
    {"p", "h", &plain<&State::from_ph>, false},
    {"p", "s", &plain<&State::from_ps>, false},
    {"t", "v", &plain<&State::from_tv>, false},
    {"p", "x", &plain<&State::from_px>, false},
    {"t", "x", &plain<&State::from_tx>, false},
    {"h", "s", &plain<&State::from_hs>, false},
    {"t", "h", &State::from_th, true},
    {"t", "s", &State::from_ts, true},
    {"p", "v", &State::from_pv, true},
    {"p", "rho", &State::from_prho, true},
    {"v", "u", &plain<&State::from_vu>, false},
    {"rho", "u", &plain<&State::from_rhou>, false},
};

}  // namespace

// With no default, a compiler that checks switches over enumerations can point out a phase that
// lacks a name.
std::string_view phase_name(Phase phase) noexcept {
  switch (phase) {
    case Phase::compressed_liquid:
      return "compressed liquid";
    case Phase::wet:
      return "wet steam";
    case Phase::superheated_steam:
      return "superheated steam";
    case Phase::supercritical_fluid:
      return "supercritical fluid";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

table<state_property> state_properties() noexcept { return {kProperties, std::size(kProperties)}; }

// Keys must match exactly, including case; an unknown one gives null.
const state_property* find_state_property(std::string_view key) noexcept {
  for (const state_property& p : kProperties) {
    if (p.key == key) return &p;
  }
  return nullptr;
}

table<state_pair> state_pairs() noexcept { return {kPairs, std::size(kPairs)}; }

// The keys may come in either order, but the row found keeps its own, so a caller must compare
// pair.first with its key before it passes the values on. The same key twice matches no row.
const state_pair* find_state_pair(std::string_view a, std::string_view b) noexcept {
  for (const state_pair& pair : kPairs) {
    if ((pair.first == a && pair.second == b) || (pair.first == b && pair.second == a)) {
      return &pair;
    }
  }
  return nullptr;
}

// Scale first, then offset: 20 °C gives 20 * 1 + 273.15 = 293.15 K, and 0.5 MPa gives 500000 Pa.
double to_si(const state_property& property, double worksheet) noexcept {
  return worksheet * property.si_scale + property.si_offset;
}

// Undoes to_si in reverse order, offset first: 293.15 K gives (293.15 - 273.15) / 1 = 20 °C, up to
// rounding.
double from_si(const state_property& property, double si) noexcept {
  return (si - property.si_offset) / property.si_scale;
}

// Solves for a state from two keyed values in any order. The units apply to the input alone; the
// factories work in the worksheet's units.
State state_of(std::string_view a, double x, std::string_view b, double y, unit_system units,
               branch which) {
  const state_pair* pair = find_state_pair(a, b);
  if (pair == nullptr) {
    throw std::invalid_argument("no state is given by " + std::string(a) + " and " +
                                std::string(b));
  }
  if (units == unit_system::si) {
    // The lookups cannot return null here, because both keys have just matched a pair and each key
    // of a pair has its property row.
    x = from_si(*find_state_property(a), x);
    y = from_si(*find_state_property(b), y);
  }
  // Puts the values into the factory's order. For "h" = 3000 and "p" = 1 the row is p, h, so its
  // first key is not a and the call becomes make(1, 3000, which).
  return pair->first == a ? pair->make(x, y, which) : pair->make(y, x, which);
}

double value_of(const state_property& property, const State& state, unit_system units) {
  const double value = property.get(state);
  // A phase is an enumerator in a double, so it is never scaled.
  if (units == unit_system::worksheet || property.kind != property_kind::quantity) return value;
  return to_si(property, value);
}

// Gives the values value_of would select, but runs the on-request computation at most once for the
// whole list. The array out needs room for count values, in the order of the properties.
void values_of(const state_property* const* properties, std::size_t count, const State& state,
               double* out, unit_system units) {
  unsigned parts = 0;
  // Joins the needs of the whole list: cp and viscosity together ask for derivatives and transport
  // in one mask.
  for (std::size_t k = 0; k < count; ++k) parts |= properties[k]->on_request;
  // With no on-request property in the list nothing is computed, and the empty values are not read
  // below.
  const State::on_request_values extra =
      parts != 0 ? state.on_request(parts) : State::on_request_values{};
  for (std::size_t k = 0; k < count; ++k) {
    const state_property& q = *properties[k];
    // The getter of an on-request property would start a computation of its own, so the shared
    // result is read through the member pointer instead.
    const double value = q.on_request != 0 ? extra.*q.member : q.get(state);
    out[k] = units == unit_system::worksheet || q.kind != property_kind::quantity ? value
                                                                                  : to_si(q, value);
  }
}

}  // namespace steamcalc::water
