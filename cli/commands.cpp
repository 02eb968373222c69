// What `steamcalc state`, `steamcalc table` and `steamcalc help` share: the
// fields of their answers, and the reading of the pair that gives a state.
#include "cli/commands.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/grid.h"
#include "cli/options.h"
#include "cli/state.h"
#include "cli/text.h"
#include "cli/tool.h"
#include "steamcalc/water_state.hpp"

namespace cli {

namespace water = steamcalc::water;

int usageError(std::FILE* err, const std::string& message) {
  std::fprintf(err, "steamcalc: %s\n", message.c_str());
  return kExitUsage;
}

std::string csvField(std::string_view text, char separator) {
  // The closing '\0' ends the string for find_first_of, which takes a C string here; it is not one
  // of the characters searched for.
  const char special[] = {separator, '"', '\r', '\n', '\0'};
  // An empty text stays unquoted, so a missing value becomes an empty field and not "". The test
  // for emptiness also has to come before front() and back().
  const bool quote = text.find_first_of(special) != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string csvNumber(double x, int digits, const CsvStyle& style) {
  std::string text = formatValue(x, digits);
  // The comma is put in before any quoting, so callers pass the result through csvField: with ','
  // as separator, 1,5 would otherwise read as two fields.
  if (style.decimalComma) std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

std::string withUnit(std::string_view name, std::string_view unit) {
  return unit.empty() ? std::string(name) : std::string(name) + " (" + std::string(unit) + ")";
}

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::optional<Assignment> assignment(std::string_view word) {
  const std::size_t eq = word.find('=');
  // Only the first '=' splits, so "a=b=c" gives the name "a" and the value "b=c". An empty name is
  // refused here, while an empty value is left to the number parsers. Both parts are views into
  // `word`, which must outlive them.
  if (eq == std::string_view::npos || eq == 0) return std::nullopt;
  return Assignment{word.substr(0, eq), word.substr(eq + 1)};
}

bool readPair(const std::vector<std::string>& words, std::size_t from, bool lists, GivenPair& pair,
              std::string& error) {
  const std::string example = lists ? "p=1:10:1 h=3000" : "p=16.5 h=3404.75";
  // The count must match exactly: a word too many is refused like one too few.
  if (words.size() != from + 2) {
    error = "a state is given by two values NAME=VALUE of " + givenKeys() + ", such as " + example;
    return false;
  }
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string& word = words[from + i];
    const std::optional<Assignment> a = assignment(word);
    if (!a) {
      error = "'" + printable(word) + "' is no NAME=VALUE, such as " + example;
      return false;
    }
    const water::state_property* q = findGiven(a->name);
    if (q == nullptr) {
      error = "a state is given by " + givenKeys() + ", not by '" + printable(a->name) + "'";
      return false;
    }
    // Filled as the words are read, so after a failure `pair` may hold its first half only;
    // callers use it only when true is returned.
    pair.quantity[i] = q;
    std::string reason;
    if (lists) {
      if (!parseValues(a->value, pair.values[i], reason)) {
        error = std::string(q->key) + ": " + reason;
        return false;
      }
    } else {
      const std::optional<double> x = parseNumber(a->value);
      if (!x) {
        error = std::string(q->key) + ": not a number: '" + printable(a->value) + "'";
        return false;
      }
      // A single number is stored as a list of one, so that state and table can share GivenPair.
      pair.values[i] = {*x};
    }
  }
  // The keys of the quantities found are compared, not the words typed. This test precedes the
  // search for a pair so that "p=1 p=2" is told that p is given twice.
  const std::string_view a = pair.quantity[0]->key, b = pair.quantity[1]->key;
  if (a == b) {
    error = std::string(a) + " is given twice";
    return false;
  }
  if (water::find_state_pair(a, b) == nullptr) {
    error = "no state is given by " + std::string(a) + " and " + std::string(b) +
            "; the pairs are " + statePairs(" and ");
    return false;
  }
  return true;
}

water::State stateOf(const GivenPair& pair, double x, double y, const Options& options) {
  return water::state_of(pair.quantity[0]->key, x, pair.quantity[1]->key, y,
                         options.si ? water::unit_system::si : water::unit_system::worksheet,
                         options.lower ? water::branch::lower : water::branch::upper);
}

std::string propertyText(const PropertyValue& v, int digits, std::string_view none,
                         const CsvStyle& style) {
  if (v.number) return csvNumber(*v.number, digits, style);
  if (!v.text.empty()) return std::string(v.text);
  return std::string(none);
}

std::string stateCsvHeader(std::string_view prefix, bool si, char separator) {
  std::string text;
  for (const water::state_property& p : water::state_properties()) {
    if (!text.empty()) text += separator;
    text += csvField(withUnit(std::string(prefix) + std::string(p.key), unitOf(p, si)), separator);
  }
  return text;
}

std::string stateCsvRow(const water::State& state, int digits, bool si, const CsvStyle& style) {
  std::string text;
  // A flag, not text.empty() as in the header: the first value may be an empty field, and its
  // separator would then be lost, shifting the columns that follow.
  bool first = true;
  for (const PropertyValue& v : propertiesOf(state, si)) {
    if (!first) text += style.separator;
    first = false;
    text += csvField(propertyText(v, digits, "", style), style.separator);
  }
  return text;
}

}  // namespace cli
