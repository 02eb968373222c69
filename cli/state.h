// Precise states of water and steam in the tool (`steamcalc state`, `table
// state`), on the library's tables of the pairs and the properties of a
// state (steamcalc/water_state.hpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "steamcalc/water_state.hpp"

namespace cli {

// A quantity that gives a state (t, p, v, h, s or x), or nullptr.
const steamcalc::water::state_property* findGiven(std::string_view key);

// "t, p, v, h, s or x".
std::string givenKeys();

// "t in °C, p in MPa, ..., x the dryness fraction" (SI units with `si`).
std::string givenQuantities(bool si = false);

// "(t,p), (p,h), ... or (h,s)" (`last` before the last pair).
std::string statePairs(std::string_view last = " or ");

// "t, p, v, h, s, x, phase, u, rho, cp, ...".
std::string statePropertyKeys();

// A property's unit in the units asked for; empty for a pure number.
std::string_view unitOf(const steamcalc::water::state_property& p, bool si);

// A property's value at a state: a number, a text (the phase), or nothing
// where the state has none (x outside the two-phase region; the properties
// on request of a two-phase mixture).
struct PropertyValue {
  std::optional<double> number;
  std::string_view text;
  bool none() const { return !number && text.empty(); }
};

PropertyValue propertyOf(const steamcalc::water::State& state,
                         const steamcalc::water::state_property& p, bool si);

// Every property of the table at a state, in its order, the properties on
// request computed once.
std::vector<PropertyValue> propertiesOf(const steamcalc::water::State& state, bool si);

}  // namespace cli
