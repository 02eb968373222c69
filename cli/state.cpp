/*
 * Turns the library's tables of state properties and pairs into the lists that messages and help
 * texts print, and into values ready for output. The lists are built by walking those tables, so
 * they follow the tables' contents and order. Values are computed by the library in the unit
 * system that the si flag picks, then pass through valueAs, which sorts each into a number, a text
 * or nothing.
 */
#include "cli/state.h"

#include <cmath>

namespace cli {

namespace water = steamcalc::water;

// A property that exists but cannot give a state yields nullptr, just as an unknown key does.
const water::state_property* findGiven(std::string_view key) {
  const water::state_property* p = water::find_state_property(key);
  return p != nullptr && p->given ? p : nullptr;
}

namespace {

// The quantities that give a state, in the order of the table.
template <typename Each>
std::string listGiven(std::string_view last, Each&& each) {
  // The entries are counted first because `last` belongs before the final one: with six, it
  // precedes index 5, and ", " precedes indexes 1 to 4. A single entry gets no separator.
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

namespace {

PropertyValue valueAs(const water::State& state, const water::state_property& p, double value) {
  PropertyValue v;
  switch (p.kind) {
    case water::property_kind::quantity:
      // NaN stands for a property the state does not have; leaving the number unset makes none()
      // true.
      if (!std::isnan(value)) v.number = value;
      break;
    case water::property_kind::phase:
      // The phase is read from the state itself, and `value` is not used.
      v.text = water::phase_name(state.phase());
      break;
  }
  return v;
}

water::unit_system systemOf(bool si) {
  return si ? water::unit_system::si : water::unit_system::worksheet;
}

}  // namespace

PropertyValue propertyOf(const water::State& state, const water::state_property& p, bool si) {
  return valueAs(state, p, water::value_of(p, state, systemOf(si)));
}

std::vector<PropertyValue> propertiesOf(const water::State& state, bool si) {
  const water::table<water::state_property> table = water::state_properties();
  std::vector<const water::state_property*> rows;
  for (const water::state_property& p : table) rows.push_back(&p);
  std::vector<double> values(rows.size());
  // One call for the whole table lets the library share work between properties. values[k] belongs
  // to rows[k], and callers rely on that order when they walk the table beside the result.
  water::values_of(rows.data(), rows.size(), state, values.data(), systemOf(si));
  std::vector<PropertyValue> out;
  for (std::size_t k = 0; k < rows.size(); ++k) out.push_back(valueAs(state, *rows[k], values[k]));
  return out;
}

}  // namespace cli
