// What `steamcalc state`, `steamcalc table` and `steamcalc help` share
// (cli/commands.cpp): their usage errors, CSV and JSON fields, the words
// NAME=VALUE, the pair of quantities that gives a state, and a state's CSV
// header and row. The commands themselves are in cli/state_command.cpp,
// cli/table_command.cpp and cli/help_command.cpp.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "cli/state.h"
#include "steamcalc/water_state.hpp"

namespace cli {

// Reports "steamcalc: MESSAGE" on `err`; returns kExitUsage.
int usageError(std::FILE* err, const std::string& message);

// A CSV field: as it stands, or in double quotes (a quote doubled) when it
// holds the separator, a quote, a line end or a blank at an end.
std::string csvField(std::string_view text, char separator);

// A number of a CSV file: `digits` significant digits (0: the shortest text
// that reads back as it), with a decimal comma where the style asks.
std::string csvNumber(double x, int digits, const CsvStyle& style);

// "name (unit)", or the name alone for a pure number.
std::string withUnit(std::string_view name, std::string_view unit);

// A JSON string.
std::string jsonString(std::string_view text);

// One word NAME=VALUE of state and table.
struct Assignment {
  std::string_view name;
  std::string_view value;
};

std::optional<Assignment> assignment(std::string_view word);

// The two quantities that give a state, with their values: one number each
// for `state`, the lists of a table.
struct GivenPair {
  const steamcalc::water::state_property* quantity[2] = {};
  std::vector<double> values[2];
};

// Reads words[from] and words[from + 1]; false with the reason when they
// are not two different keys of a pair with their values.
bool readPair(const std::vector<std::string>& words, std::size_t from, bool lists, GivenPair& pair,
              std::string& error);

// The state of `pair` at the values x and y, in the units and on the
// branch of the options.
steamcalc::water::State stateOf(const GivenPair& pair, double x, double y, const Options& options);

// A property's value as a program reads it: the number, the text, or
// `none`.
std::string propertyText(const PropertyValue& v, int digits, std::string_view none,
                         const CsvStyle& style = {});

// The header of a state's properties, each with its unit ("t (°C)").
std::string stateCsvHeader(std::string_view prefix, bool si, char separator);

std::string stateCsvRow(const steamcalc::water::State& state, int digits, bool si,
                        const CsvStyle& style);

}  // namespace cli
