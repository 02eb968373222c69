// `steamcalc state`, `steamcalc table` and `steamcalc help`.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/grid.h"
#include "cli/options.h"
#include "cli/progress.h"
#include "cli/state.h"
#include "cli/text.h"
#include "cli/tool.h"
#include "steamcalc/catalogue.hpp"
#include "steamcalc/error.hpp"

namespace cli {

namespace {

namespace water = steamcalc::water;

// Digits of a state shown to a reader. Programs get the shortest text that
// reads back as the value (digits 0).
constexpr int kStateTextDigits = 6;

// Output of table is written in pieces of this size.
constexpr std::size_t kTableFlushAt = 1 << 20;

int usageError(std::FILE* err, const std::string& message) {
  std::fprintf(err, "steamcalc: %s\n", message.c_str());
  return kExitUsage;
}

// A CSV field: as it stands, or in double quotes (a quote doubled) when it
// holds the separator, a quote, a line end or a blank at an end.
std::string csvField(std::string_view text, char separator) {
  const char special[] = {separator, '"', '\r', '\n', '\0'};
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

// A number of a CSV file: `digits` significant digits (0: the shortest text
// that reads back as it), with a decimal comma where the style asks.
std::string csvNumber(double x, int digits, const CsvStyle& style) {
  std::string text = formatValue(x, digits);
  if (style.decimalComma) std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// "name (unit)", or the name alone for a pure number.
std::string withUnit(std::string_view name, std::string_view unit) {
  return unit.empty() ? std::string(name) : std::string(name) + " (" + std::string(unit) + ")";
}

// A JSON string.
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

// One word NAME=VALUE of state and table.
struct Assignment {
  std::string_view name;
  std::string_view value;
};

std::optional<Assignment> assignment(std::string_view word) {
  const std::size_t eq = word.find('=');
  if (eq == std::string_view::npos || eq == 0) return std::nullopt;
  return Assignment{word.substr(0, eq), word.substr(eq + 1)};
}

// The two quantities that give a state, with their values: one number each
// for `state`, the lists of a table.
struct GivenPair {
  const water::state_property* quantity[2] = {};
  std::vector<double> values[2];
};

// Reads words[from] and words[from + 1]; false with the reason when they
// are not two different keys of a pair with their values.
bool readPair(const std::vector<std::string>& words, std::size_t from, bool lists, GivenPair& pair,
              std::string& error) {
  const std::string example = lists ? "p=1:10:1 h=3000" : "p=16.5 h=3404.75";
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
      pair.values[i] = {*x};
    }
  }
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

// A property's value as a program reads it: the number, the text, or
// `none`.
std::string propertyText(const PropertyValue& v, int digits, std::string_view none,
                         const CsvStyle& style = {}) {
  if (v.number) return csvNumber(*v.number, digits, style);
  if (!v.text.empty()) return std::string(v.text);
  return std::string(none);
}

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

// The header of a state's properties, each with its unit ("t (°C)").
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
  bool first = true;
  for (const PropertyValue& v : propertiesOf(state, si)) {
    if (!first) text += style.separator;
    first = false;
    text += csvField(propertyText(v, digits, "", style), style.separator);
  }
  return text;
}

// Writes table output in pieces, remembering a failed write.
class TableWriter {
 public:
  TableWriter(std::FILE* out, std::FILE* err) : out_(out), err_(err) {
    buffer_.reserve(kTableFlushAt);
  }

  // Adds a row (without its newline); false once a write has failed.
  bool row(const std::string& text) {
    buffer_ += text;
    buffer_ += '\n';
    return buffer_.size() < kTableFlushAt || flush();
  }

  bool flush() {
    if (failed_) return false;
    if (!writeOut(out_, buffer_, err_)) failed_ = true;
    buffer_.clear();
    return !failed_;
  }

 private:
  std::FILE* out_;
  std::FILE* err_;
  std::string buffer_;
  bool failed_ = false;
};

// What a table sweeps: a worksheet function, one property of a state, or
// every property of a state.
struct Target {
  const steamcalc::function_info* function = nullptr;
  const water::state_property* property = nullptr;  // state.KEY
  bool allProperties = false;                       // state
};

// The axes of a table in command-line order, the first the slowest.
struct Axis {
  std::string_view name;
  std::string_view unit;
  std::size_t argument;  // index among the function's arguments, or 0/1 of the pair
  std::vector<double> values;
};

bool readFunctionAxes(const steamcalc::function_info& f, const std::vector<std::string>& words,
                      std::vector<Axis>& axes, std::string& error) {
  std::vector<bool> seen(f.arity, false);
  for (std::size_t w = 2; w < words.size(); ++w) {
    const std::optional<Assignment> a = assignment(words[w]);
    if (!a) {
      error = "'" + printable(words[w]) + "' is no NAME=VALUES, such as t=100:600:50 or p=1,5,10";
      return false;
    }
    std::size_t k = 0;
    while (k < f.arity && f.arguments[k].name != a->name) ++k;
    if (k == f.arity) {
      error = std::string(f.name) + " has no argument '" + printable(a->name) + "' (" +
              std::string(f.name) + "(" + std::string(f.parameters) + "))";
      return false;
    }
    if (seen[k]) {
      error = std::string(a->name) + " is given twice";
      return false;
    }
    seen[k] = true;
    Axis axis{f.arguments[k].name, f.arguments[k].unit, k, {}};
    std::string reason;
    if (!parseValues(a->value, axis.values, reason)) {
      error = std::string(axis.name) + ": " + reason;
      return false;
    }
    axes.push_back(std::move(axis));
  }
  for (std::size_t k = 0; k < f.arity; ++k) {
    if (!seen[k]) {
      error = std::string(f.name) + "(" + std::string(f.parameters) + ") needs a value for " +
              std::string(f.arguments[k].name);
      return false;
    }
  }
  return true;
}

// "t outside 0.01 to 800 °C": the statement of an argument's own range.
std::string rangeStatement(const steamcalc::argument_info& a) {
  return std::string(a.name) + " outside " + shortestValue(a.low) + " to " + shortestValue(a.high) +
         (a.unit.empty() ? "" : " " + std::string(a.unit));
}

// The help of one function, from the library's table. The errors are
// stated by each argument's own range; the worksheet host's message of a
// code (which some ranges share) only with `hostTexts`.
std::string functionHelp(const steamcalc::function_info& f, bool hostTexts) {
  std::string text =
      std::string(f.name) + "(" + std::string(f.parameters) + "): " + std::string(f.description);
  if (!f.result_unit.empty()) text += ", " + std::string(f.result_unit);
  text += "\nGroup: " + std::string(f.family) + "\n\nArguments:\n";
  std::size_t width = 0;
  for (std::size_t k = 0; k < f.arity; ++k) width = std::max(width, f.arguments[k].name.size());
  // Each error: its code and its English statement.
  std::vector<std::pair<int, std::string>> errors;
  for (std::size_t k = 0; k < f.arity; ++k) {
    const steamcalc::argument_info& a = f.arguments[k];
    std::string line = "  " + std::string(a.name);
    line.append(width + 2 - a.name.size(), ' ');
    line += a.quantity;
    if (!a.unit.empty()) line += ", " + std::string(a.unit);
    if (a.tested) {
      line += ": " + shortestValue(a.low) + " to " + shortestValue(a.high) + ", else error " +
              std::to_string(a.code);
      errors.emplace_back(a.code, rangeStatement(a));
    } else {
      line += ": not tested";
    }
    text += wrapLines(line + "\n", 80, std::string(width + 4, ' '));
  }
  if (!f.set_rule.empty()) {
    text += "\nThe arguments are tested together, with " + std::string(f.set_rule) + ":\n";
    for (const int code : f.set_codes) {
      if (code == 0) continue;
      text += "  " + std::string(steamcalc::error_message(code)) + ", else error " +
              std::to_string(code) + "\n";
      errors.emplace_back(code, std::string(steamcalc::error_message(code)));
    }
  }
  if (!errors.empty()) {
    text += hostTexts ? "\nErrors (and the message the worksheet host shows for the code):\n"
                      : "\nErrors:\n";
    for (const auto& [code, statement] : errors) {
      std::string number = std::to_string(code);
      number.resize(std::max<std::size_t>(number.size(), 2), ' ');
      text += "  " + number + "  " + statement + "\n";
      if (hostTexts) {
        text += "      \"" +
                steamcalc::utf8_from_cp1250(trimBlanks(steamcalc::host_error_message(code))) +
                "\"\n";
      }
    }
  }
  std::string call = "steamcalc " + std::string(f.name);
  std::string table = "steamcalc table " + std::string(f.name);
  for (std::size_t k = 0; k < f.arity; ++k) {
    call += " " + std::string(f.arguments[k].name);
    table += " " + std::string(f.arguments[k].name) + "=VALUES";
  }
  text += "\nCommand line: " + call + "\n         or: " + table + "\n";
  text += "Worksheet host: " + std::string(f.name) + "(" + std::string(f.parameters) + ")";
  if (hostTexts) {
    text += ", \"" + steamcalc::utf8_from_cp1250(trimBlanks(f.host_description)) + "\"";
  }
  return text + "\n";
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

int runTable(const Registry& registry, const std::vector<std::string>& words,
             const Options& options, std::FILE* out, std::FILE* err) {
  if (words.size() < 2) {
    return usageError(err,
                      "table takes a function or state property and its values, such as "
                      "'table h_tp t=100:600:50 p=1,5,10' or 'table state.h p=1:10:1 s=7'");
  }
  const std::string& what = words[1];
  const CsvStyle& style = options.style;
  const char sep = style.separator;
  const int digits = options.digits;
  const bool si = options.si;
  Target target;
  std::vector<Axis> axes;
  std::string error;
  constexpr std::string_view kState = "state";
  if (what == kState || what.rfind("state.", 0) == 0) {
    if (what == kState) {
      target.allProperties = true;
    } else {
      target.property =
          water::find_state_property(std::string_view(what).substr(kState.size() + 1));
      if (target.property == nullptr) {
        return usageError(err, "a state has no property '" + printable(what.substr(6)) + "' (" +
                                   statePropertyKeys() + ")");
      }
    }
    GivenPair pair;
    if (!readPair(words, 2, true, pair, error)) return usageError(err, error);
    for (std::size_t i = 0; i < 2; ++i) {
      axes.push_back(
          {pair.quantity[i]->key, unitOf(*pair.quantity[i], si), i, std::move(pair.values[i])});
    }
  } else {
    target.function = registry.find(what);
    if (target.function == nullptr) {
      std::vector<std::string_view> names = registry.names();
      names.push_back(kState);
      return usageError(err, "unknown function '" + printable(what) + "'" +
                                 didYouMean(what, names) + "; steamcalc list shows every function");
    }
    if (si) {
      return usageError(err, "--si is for the precise states (table state...); " +
                                 std::string(target.function->name) +
                                 " keeps the worksheet's units");
    }
    if (!readFunctionAxes(*target.function, words, axes, error)) return usageError(err, error);
  }
  double points = 1;
  for (const Axis& a : axes) points *= static_cast<double>(a.values.size());
  if (points > static_cast<double>(kMostPoints)) {
    return usageError(err, "the table has more than " + std::to_string(kMostPoints) + " rows");
  }

  TableWriter writer(out, err);
  std::string header = style.byteOrderMark ? "\xEF\xBB\xBF" : "";
  for (const Axis& a : axes) header += csvField(withUnit(a.name, a.unit), sep) + sep;
  if (target.function != nullptr) {
    header += csvField(withUnit(target.function->name, target.function->result_unit), sep);
  } else if (target.allProperties) {
    header += stateCsvHeader("state.", si, sep);
  } else {
    header += csvField(
        withUnit("state." + std::string(target.property->key), unitOf(*target.property, si)), sep);
  }
  header += sep;
  header += "error";
  if (!writer.row(header)) return kExitIo;
  // The empty value fields of a row without a value.
  const std::size_t valueFields = target.allProperties ? water::state_properties().size() : 1;

  Progress progress(err, "rows", points);
  double rows = 0;
  std::vector<std::size_t> at(axes.size(), 0);
  double args[steamcalc::max_arguments] = {};
  for (;;) {
    std::string row;
    for (std::size_t i = 0; i < axes.size(); ++i) {
      const double x = axes[i].values[at[i]];
      args[axes[i].argument] = x;
      row += csvNumber(x, digits, style) + sep;
    }
    std::string why;
    if (target.function != nullptr) {
      try {
        const double value = steamcalc::call(*target.function, args, target.function->arity);
        row += csvNumber(value, digits, style);
      } catch (const steamcalc::range_error& e) {
        why = e.what();
      }
    } else {
      try {
        const water::State state =
            stateOf(GivenPair{{findGiven(axes[0].name), findGiven(axes[1].name)}, {}}, args[0],
                    args[1], options);
        if (target.allProperties) {
          row += stateCsvRow(state, digits, si, style);
        } else {
          row += csvField(propertyText(propertyOf(state, *target.property, si), digits, "", style),
                          sep);
        }
      } catch (const steamcalc::range_error& e) {
        why = e.what();
      }
    }
    if (!why.empty()) row.append(valueFields - 1, sep);
    row += sep;
    row += csvField(why, sep);
    if (!writer.row(row)) return kExitIo;
    rows += 1;
    progress.update(rows);
    // The next point: the last axis fastest.
    std::size_t i = axes.size();
    while (i > 0 && ++at[i - 1] == axes[i - 1].values.size()) at[--i] = 0;
    if (i == 0) break;
  }
  progress.finish();
  return writer.flush() ? kExitOk : kExitIo;
}

int runHelp(const Registry& registry, const std::vector<std::string>& words, bool hostTexts,
            std::FILE* out, std::FILE* err) {
  if (words.size() > 2) return usageError(err, "help takes one name, of a function or a command");
  if (words.size() == 1) return writeOut(out, toolHelp(), err) ? kExitOk : kExitIo;
  const std::string& name = words[1];
  if (const CommandInfo* c = findCommand(name)) {
    return writeOut(out, commandHelp(*c), err) ? kExitOk : kExitIo;
  }
  if (const steamcalc::function_info* f = registry.find(name)) {
    return writeOut(out, functionHelp(*f, hostTexts), err) ? kExitOk : kExitIo;
  }
  std::vector<std::string_view> names = registry.names();
  for (const CommandInfo& c : kCommands) {
    if (!c.name.empty()) names.push_back(c.name);
  }
  return usageError(err, "no function or command '" + printable(name) + "'" +
                             didYouMean(name, names) + "; steamcalc list shows every function");
}

}  // namespace cli
