// Precise states of water and steam in the tool (`steamcalc state`, `table
// state`): the quantities that give a state, the pairs, and the properties
// a state shows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "steamcalc/water_state.hpp"

namespace cli {

// A quantity that gives a state, by its key: t, p, v, h, s or x.
struct GivenQuantity {
  std::string_view key;
  std::string_view name;
  std::string_view unit;  // empty for a pure number
};

const GivenQuantity* findGiven(std::string_view key);

// "t, p, v, h, s or x".
std::string givenKeys();

// The pairs a state is given by, as "(t,p), (p,h), ... and (h,s)".
std::string statePairs();

// True when a and b (keys of GivenQuantity, in either order) are a pair.
bool isStatePair(std::string_view a, std::string_view b);

// The state of the pair (a = x, b = y), keys of GivenQuantity in either
// order. Throws steamcalc::range_error where the engine has no state;
// nullopt when the keys make none of the pairs.
std::optional<steamcalc::water::State> stateOf(std::string_view a, double x, std::string_view b,
                                               double y);

// A property a state shows.
struct StateProperty {
  std::string_view key;   // t, p, v, h, s, x, phase, at_jump, cp, viscosity, conductivity
  std::string_view name;  // "specific enthalpy"
  std::string_view unit;  // "kJ/kg"; empty for a pure number or a text
};

inline constexpr std::size_t kStatePropertyCount = 11;
extern const StateProperty kStateProperties[kStatePropertyCount];

// Index of the property `key` in kStateProperties, or kStatePropertyCount.
std::size_t findStateProperty(std::string_view key);

// "t, p, v, h, s, x, phase, at_jump, cp, viscosity, conductivity".
std::string statePropertyKeys();

// A property's value at a state: a number, a text (the phase; "true" or
// "false" for at_jump), or nothing where the state has none (x outside
// the two-phase region; cp, viscosity and conductivity of a two-phase
// mixture).
struct PropertyValue {
  std::optional<double> number;
  std::string_view text;
  bool none() const { return !number && text.empty(); }
};

// Property `index` of kStateProperties at `state`; cp, viscosity and
// conductivity are computed when asked for.
PropertyValue propertyOf(const steamcalc::water::State& state, std::size_t index);

// "compressed liquid", "wet steam", "superheated steam", "supercritical
// fluid".
std::string_view phaseName(steamcalc::water::Phase phase);

}  // namespace cli
