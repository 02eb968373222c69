#include "cli/state.h"

#include <cmath>

namespace cli {

namespace water = steamcalc::water;

const water::state_property* findGiven(std::string_view key) {
  const water::state_property* p = water::find_state_property(key);
  return p != nullptr && p->given ? p : nullptr;
}

namespace {

// The quantities that give a state, in the order of the table.
template <typename Each>
std::string listGiven(std::string_view last, Each&& each) {
  std::size_t n = 0;
  for (const water::state_property& p : water::state_properties()) n += p.given ? 1 : 0;
  std::string text;
  std::size_t i = 0;
  for (const water::state_property& p : water::state_properties()) {
    if (!p.given) continue;
    text += i == 0 ? "" : i + 1 == n ? std::string(last) : std::string(", ");
    text += each(p);
    ++i;
  }
  return text;
}

}  // namespace

std::string givenKeys() {
  return listGiven(" or ", [](const water::state_property& p) { return std::string(p.key); });
}

std::string givenQuantities(bool si) {
  return listGiven(", ", [si](const water::state_property& p) {
    const std::string_view unit = unitOf(p, si);
    return std::string(p.key) +
           (unit.empty() ? " the " + std::string(p.name) : " in " + std::string(unit));
  });
}

std::string statePairs(std::string_view last) {
  std::string text;
  const water::table<water::state_pair> pairs = water::state_pairs();
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    text += i == 0 ? "" : i + 1 == pairs.size() ? std::string(last) : std::string(", ");
    text += "(" + std::string(pairs[i].first) + "," + std::string(pairs[i].second) + ")";
  }
  return text;
}

std::string statePropertyKeys() {
  std::string text;
  for (const water::state_property& p : water::state_properties()) {
    if (!text.empty()) text += ", ";
    text += p.key;
  }
  return text;
}

std::string_view unitOf(const water::state_property& p, bool si) { return si ? p.si_unit : p.unit; }

PropertyValue propertyOf(const water::State& state, const water::state_property& p, bool si) {
  PropertyValue v;
  const double value =
      water::value_of(p, state, si ? water::unit_system::si : water::unit_system::worksheet);
  switch (p.kind) {
    case water::property_kind::quantity:
      if (!std::isnan(value)) v.number = value;
      break;
    case water::property_kind::phase:
      v.text = water::phase_name(state.phase());
      break;
  }
  return v;
}

}  // namespace cli
