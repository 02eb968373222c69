// `steamcalc state`: every property of a state, as text for a reader, or
// as JSON or CSV for a program.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/state.h"
#include "cli/text.h"
#include "cli/tool.h"
#include "steamcalc/error.hpp"
#include "steamcalc/water_state.hpp"

namespace cli {

namespace {

namespace water = steamcalc::water;

// Digits of a state shown to a reader. Programs get the shortest text that
// reads back as the value (digits 0).
constexpr int kStateTextDigits = 6;

// Widths of the name and key columns of a state's text: the longest of the
// table, two blanks after it.
std::size_t columnOf(std::string_view water::state_property::*field) {
  std::size_t width = 0;
  for (const water::state_property& p : water::state_properties()) {
    width = std::max(width, (p.*field).size());
  }
  return width + 2;
}

std::string stateText(const water::State& state, int digits, bool si) {
  static const std::size_t nameColumn = columnOf(&water::state_property::name);
  static const std::size_t keyColumn = nameColumn + columnOf(&water::state_property::key);
  std::string text;
  const std::vector<PropertyValue> values = propertiesOf(state, si);
  std::size_t k = 0;
  for (const water::state_property& p : water::state_properties()) {
    const PropertyValue& v = values[k++];
    std::string line(p.name);
    line.resize(nameColumn, ' ');
    line += p.key;
    line.resize(keyColumn, ' ');
    line += propertyText(v, digits, "none");
    const std::string_view unit = unitOf(p, si);
    if (v.number && !unit.empty()) line += " " + std::string(unit);
    text += line + "\n";
  }
  return text;
}

// A state as a JSON object, its lines indented by `indent` (the braces
// themselves are not).
std::string stateJson(const water::State& state, int digits, bool si,
                      std::string_view indent = "  ") {
  std::string text = "{\n";
  const std::vector<PropertyValue> values = propertiesOf(state, si);
  std::size_t k = 0;
  for (const water::state_property& p : water::state_properties()) {
    const PropertyValue& v = values[k++];
    if (text.size() > 2) text += ",\n";
    text += std::string(indent) + jsonString(p.key) + ": ";
    if (v.number) {
      text += formatValue(*v.number, digits);
    } else if (!v.text.empty()) {
      text += jsonString(v.text);
    } else {
      text += "null";
    }
  }
  return text + "\n" + std::string(indent.substr(2)) + "}";
}

}  // namespace

int runState(const std::vector<std::string>& words, const Options& options, std::FILE* out,
             std::FILE* err) {
  GivenPair pair;
  std::string error;
  if (!readPair(words, 1, false, pair, error)) return usageError(err, error);
  const bool text = !options.json && !options.csv;
  const int digits = options.digits == 0 && text ? kStateTextDigits : options.digits;
  const CsvStyle& style = options.style;
  const std::string bom = style.byteOrderMark ? "\xEF\xBB\xBF" : "";
  const std::string header =
      bom + stateCsvHeader("", options.si, style.separator) + style.separator + "error\n";
  std::optional<water::State> state;
  try {
    state = stateOf(pair, pair.values[0][0], pair.values[1][0], options);
  } catch (const steamcalc::range_error& e) {
    std::fprintf(err, "steamcalc: %s\n", e.what());
    // Programs get an answer they can read as well.
    std::string answer;
    if (options.json) {
      answer = "{\n  \"error\": " + jsonString(e.what()) +
               ",\n  \"code\": " + std::to_string(e.code()) + "\n}\n";
    } else if (options.csv) {
      const std::size_t fields = water::state_properties().size();
      const std::string row =
          std::string(fields, style.separator) + csvField(e.what(), style.separator) + "\n";
      answer = options.saturated ? bom + "of" + style.separator + header.substr(bom.size()) +
                                       "state" + style.separator + row
                                 : header + row;
    }
    if (!answer.empty() && !writeOut(out, answer, err)) return kExitIo;
    return kExitWorksheet;
  }
  // With --saturated, the saturated phases of a wet state after it.
  std::optional<water::State> liquid, vapour;
  if (options.saturated) {
    liquid = state->liquid();
    vapour = state->vapour();
  }
  std::string answer;
  if (options.json) {
    if (!options.saturated) {
      answer = stateJson(*state, digits, options.si) + "\n";
    } else {
      // The state's keys, then the two phases as objects of their own.
      std::string own = stateJson(*state, digits, options.si);
      own.resize(own.size() - 2);
      const auto phase = [&](const std::optional<water::State>& st) {
        return st ? stateJson(*st, digits, options.si, "    ") : std::string("null");
      };
      answer =
          own + ",\n  \"liquid\": " + phase(liquid) + ",\n  \"vapour\": " + phase(vapour) + "\n}\n";
    }
  } else if (options.csv) {
    const std::string row = stateCsvRow(*state, digits, options.si, style) + style.separator + "\n";
    if (!options.saturated) {
      answer = header + row;
    } else {
      const std::string of = std::string("of") + style.separator;
      answer = bom + of + header.substr(bom.size()) + "state" + style.separator + row;
      for (const auto& [name, st] : {std::pair{"liquid", &liquid}, {"vapour", &vapour}}) {
        if (*st) {
          answer += std::string(name) + style.separator +
                    stateCsvRow(**st, digits, options.si, style) + style.separator + "\n";
        }
      }
    }
  } else {
    answer = stateText(*state, digits, options.si);
    if (options.saturated && liquid && vapour) {
      answer += "\nsaturated liquid\n" + stateText(*liquid, digits, options.si) +
                "\nsaturated vapour\n" + stateText(*vapour, digits, options.si);
    } else if (options.saturated) {
      answer += "\n(no saturated liquid and vapour: a state of one phase)\n";
    }
  }
  return writeOut(out, answer, err) ? kExitOk : kExitIo;
}

}  // namespace cli
