/*
 * Ties the short keys a user types to the factories and getters of State. Three constant tables
 * drive it: the quantities that can be given, the pairs with their factories, and the properties
 * that can be shown. stateOf picks the factory for a pair of keys and builds the state;
 * findStateProperty turns a key into an index, and propertyOf reads the property at that index
 * from the state. The key lists for messages are built from the same tables.
 */
#include "cli/state.h"

#include <cmath>

namespace cli {

using steamcalc::water::Phase;
using steamcalc::water::State;

namespace {

constexpr GivenQuantity kGiven[] = {
    {"t", "temperature", "°C"},
    {"p", "pressure", "MPa"},
    {"v", "specific volume", "m3/kg"},
    {"h", "specific enthalpy", "kJ/kg"},
    {"s", "specific entropy", "kJ/(kg K)"},
    {"x", "dryness fraction", ""},
};

// The pairs, each in the order of its State factory's arguments.
struct Pair {
  std::string_view first;
  std::string_view second;
  State (*make)(double, double);
};

// statePairs lists the pairs in this order. Each pair stands here in one order only, since the
// lookups try both.
constexpr Pair kPairs[] = {
    {"t", "p", State::from_tp}, {"p", "h", State::from_ph}, {"p", "s", State::from_ps},
    {"t", "v", State::from_tv}, {"p", "x", State::from_px}, {"t", "x", State::from_tx},
    {"h", "s", State::from_hs},
};

// Turns NaN into an empty optional, so that PropertyValue::none() reports the property as missing.
std::optional<double> present(double x) {
  if (std::isnan(x)) return std::nullopt;
  return x;
}

}  // namespace

// The position of a row is its index in propertyOf, so a row moved or added here needs the same
// change in that switch.
const StateProperty kStateProperties[kStatePropertyCount] = {
    {"t", "temperature", "°C"},
    {"p", "pressure", "MPa"},
    {"v", "specific volume", "m3/kg"},
    {"h", "specific enthalpy", "kJ/kg"},
    {"s", "specific entropy", "kJ/(kg K)"},
    {"x", "dryness fraction", ""},
    {"phase", "phase", ""},
    {"at_jump", "at the jump of a seam", ""},
    {"cp", "isobaric heat capacity", "kJ/(kg K)"},
    {"viscosity", "dynamic viscosity", "Pa s"},
    {"conductivity", "thermal conductivity", "W/(m K)"},
};

// The pointer leads into the constant table, so it stays valid and the caller does not free it; an
// unknown key gives nullptr.
const GivenQuantity* findGiven(std::string_view key) {
  for (const GivenQuantity& q : kGiven) {
    if (q.key == key) return &q;
  }
  return nullptr;
}

std::string givenKeys() {
  std::string text;
  const std::size_t n = sizeof kGiven / sizeof kGiven[0];
  for (std::size_t i = 0; i < n; ++i) {
    text += i == 0 ? "" : i + 1 == n ? " or " : ", ";
    text += kGiven[i].key;
  }
  return text;
}

std::string statePairs() {
  std::string text;
  const std::size_t n = sizeof kPairs / sizeof kPairs[0];
  for (std::size_t i = 0; i < n; ++i) {
    text += i == 0 ? "" : i + 1 == n ? " and " : ", ";
    text += "(" + std::string(kPairs[i].first) + "," + std::string(kPairs[i].second) + ")";
  }
  return text;
}

bool isStatePair(std::string_view a, std::string_view b) {
  for (const Pair& pair : kPairs) {
    if ((pair.first == a && pair.second == b) || (pair.first == b && pair.second == a)) {
      return true;
    }
  }
  return false;
}

std::optional<State> stateOf(std::string_view a, double x, std::string_view b, double y) {
  for (const Pair& pair : kPairs) {
    if (pair.first == a && pair.second == b) return pair.make(x, y);
    // The values are swapped along with the keys: h = 3404.75 with p = 16.5 calls from_ph(16.5,
    // 3404.75).
    if (pair.first == b && pair.second == a) return pair.make(y, x);
  }
  return std::nullopt;
}

std::size_t findStateProperty(std::string_view key) {
  std::size_t i = 0;
  while (i < kStatePropertyCount && kStateProperties[i].key != key) ++i;
  return i;
}

std::string statePropertyKeys() {
  std::string text;
  for (const StateProperty& p : kStateProperties) {
    if (!text.empty()) text += ", ";
    text += p.key;
  }
  return text;
}

std::string_view phaseName(Phase phase) {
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
  // Reached only by a value that is none of the phases above.
  return "";
}

PropertyValue propertyOf(const State& state, std::size_t index) {
  PropertyValue v;
  switch (index) {
    case 0:
      v.number = state.t();
      break;
    case 1:
      v.number = state.p();
      break;
    case 2:
      v.number = state.v();
      break;
    case 3:
      v.number = state.h();
      break;
    case 4:
      v.number = state.s();
      break;
    case 5:
      v.number = state.x();
      break;
    case 6:
      // The text views a string literal, so it outlives the state.
      v.text = phaseName(state.phase());
      break;
    case 7:
      v.text = state.at_jump() ? "true" : "false";
      break;
    case 8:
      v.number = present(state.cp());
      break;
    case 9:
      v.number = present(state.viscosity());
      break;
    case 10:
      v.number = present(state.conductivity());
      break;
    // An index past the table, such as findStateProperty returns for an unknown key, leaves the
    // value empty.
    default:
      break;
  }
  return v;
}

}  // namespace cli
