// `steamcalc state`, `steamcalc table` and `steamcalc help`.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/grid.h"
#include "cli/state.h"
#include "cli/text.h"
#include "cli/tool.h"
#include "steamcalc/catalogue.hpp"
#include "steamcalc/error.hpp"

namespace cli {

namespace {

using steamcalc::water::State;

// Digits of a state shown to a reader. Programs get the shortest text that
// reads back as the value (digits 0).
constexpr int kStateTextDigits = 6;

// Output of table is written in pieces of this size.
constexpr std::size_t kTableFlushAt = 1 << 20;

// Hands back the exit status as well as printing, so that a caller can end with return
// usageError(...). The message goes through %s, so a percent sign in a word the user typed is
// printed as it is.
int usageError(std::FILE* err, const std::string& message) {
  std::fprintf(err, "steamcalc: %s\n", message.c_str());
  return kExitUsage;
}

// A CSV field: as it stands, or in double quotes (a quote doubled) when it
// holds a separator, a quote, a line end or a blank at an end.
std::string csvField(std::string_view text) {
  // The test for empty text comes first because front() and back() need at least one character.
  // Empty text is not quoted, so a property without a value becomes an empty field.
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return std::string(text);
  std::string out = "\"";
  // Only quotes are doubled: the text a"b, of three characters, becomes "a""b" with the outer
  // quotes. Commas and line ends need nothing more than the quotes around the field.
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// One word NAME=VALUE of state and table.
struct Assignment {
  // Both members are views into the command-line word, which has to outlive them.
  std::string_view name;
  std::string_view value;
};

// Splits at the first equals sign: p=1:10:1 gives the name p and the value 1:10:1, and p=1=2 gives
// the value 1=2, which is left to the number parser to judge. An empty name is refused here, an
// empty value is not.
std::optional<Assignment> assignment(std::string_view word) {
  const std::size_t eq = word.find('=');
  if (eq == std::string_view::npos || eq == 0) return std::nullopt;
  return Assignment{word.substr(0, eq), word.substr(eq + 1)};
}

// The two quantities that give a state, with their values: one number each
// for `state`, the lists of a table.
struct GivenPair {
  // key[i] and values[i] belong together and keep the order of the command line. After a
  // successful readPair without lists, each values[i] holds exactly one number.
  std::string_view key[2];
  std::vector<double> values[2];
};

// Reads words[from] and words[from + 1]; false with the reason when they
// are not two different keys of a pair with their values.
bool readPair(const std::vector<std::string>& words, std::size_t from, bool lists, GivenPair& pair,
              std::string& error) {
  const std::string example = lists ? "p=1:10:1 h=3000" : "p=16.5 h=3404.75";
  // Exactly two words have to follow the ones before `from`: three words in all for state (from =
  // 1), four for table (from = 2). The indexing words[from + i] below relies on this.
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
    const GivenQuantity* q = findGiven(a->name);
    if (q == nullptr) {
      error = "a state is given by " + givenKeys() + ", not by '" + printable(a->name) + "'";
      return false;
    }
    // What is kept is the key of the quantity found, not the text typed; the tests for a repeated
    // key and for a known pair, and the header of a table, all work on it.
    pair.key[i] = q->key;
    std::string reason;
    if (lists) {
      if (!parseValues(a->value, pair.values[i], reason)) {
        error = std::string(q->key) + ": " + reason;
        return false;
      }
    } else {
      const std::optional<double> x = parseNumber(a->value);
      if (!x) {
        error = "not a number: '" + printable(a->value) + "'";
        return false;
      }
      pair.values[i] = {*x};
    }
  }
  // Tested before the pair as a whole, so that p=1 p=2 is answered with the repetition and not
  // with the list of the possible pairs.
  if (pair.key[0] == pair.key[1]) {
    error = std::string(pair.key[0]) + " is given twice";
    return false;
  }
  if (!isStatePair(pair.key[0], pair.key[1])) {
    error = "no state is given by " + std::string(pair.key[0]) + " and " +
            std::string(pair.key[1]) + "; the pairs are " + statePairs();
    return false;
  }
  return true;
}

// A property's value as a program reads it: the number with `digits`
// digits, the text, or `none`.
std::string propertyText(const PropertyValue& v, int digits, std::string_view none) {
  // A number takes precedence over a text, and `none` stands in only when the value has neither:
  // the word none for a reader, an empty field in CSV.
  if (v.number) return formatValue(*v.number, digits);
  if (!v.text.empty()) return std::string(v.text);
  return std::string(none);
}

std::string stateText(const State& state, int digits) {
  std::string text;
  for (std::size_t i = 0; i < kStatePropertyCount; ++i) {
    const StateProperty& p = kStateProperties[i];
    const PropertyValue v = propertyOf(state, i);
    // The jump of a seam is shown where the state lies on one.
    if (p.key == "at_jump" && !state.at_jump()) continue;
    // The name is padded to column 24 and the key to column 38, with at least two blanks after
    // each. Taking the larger of the two sizes keeps resize from cutting: a name of 30 bytes grows
    // to 32 and only pushes the rest of its line to the right.
    std::string line(p.name);
    line.resize(std::max<std::size_t>(line.size() + 2, 24), ' ');
    line += p.key;
    line.resize(std::max<std::size_t>(line.size() + 2, 38), ' ');
    line += propertyText(v, digits, "none");
    // The unit follows a number only, so a property shown as none carries no unit.
    if (v.number && !p.unit.empty()) line += " " + std::string(p.unit);
    text += line + "\n";
  }
  return text;
}

std::string stateJson(const State& state, int digits) {
  std::string text = "{\n";
  for (std::size_t i = 0; i < kStatePropertyCount; ++i) {
    const StateProperty& p = kStateProperties[i];
    const PropertyValue v = propertyOf(state, i);
    text += "  \"" + std::string(p.key) + "\": ";
    if (v.number) {
      text += formatValue(*v.number, digits);
    } else if (p.key == "at_jump") {
      // Written without quotes, so the text of at_jump has to be a JSON literal by itself.
      text += v.text;
    } else if (!v.text.empty()) {
      // The text goes between the quotes unescaped, so the texts of the properties have to stay
      // free of quotes, backslashes and control characters.
      text += "\"" + std::string(v.text) + "\"";
    } else {
      text += "null";
    }
    // JSON allows no comma after the last member, so the last property gets the line end alone.
    text += i + 1 < kStatePropertyCount ? ",\n" : "\n";
  }
  return text + "}\n";
}

// The header and the row of `state --csv`; a table of all properties
// writes the same fields.
std::string stateCsvHeader(std::string_view prefix) {
  // Header and row both walk kStateProperties by its own order, which keeps every value under its
  // key. The prefix is empty for the state command and "state." in a table, where the property
  // columns follow those of the axes.
  std::string text;
  for (const StateProperty& p : kStateProperties) {
    if (!text.empty()) text += ",";
    text += std::string(prefix) + std::string(p.key);
  }
  return text;
}

std::string stateCsvRow(const State& state, int digits) {
  std::string text;
  for (std::size_t i = 0; i < kStatePropertyCount; ++i) {
    // The comma depends on the index and not on whether the text is still empty, as in the header:
    // a first field may be empty, and its comma must be written all the same.
    if (i > 0) text += ",";
    text += csvField(propertyText(propertyOf(state, i), digits, ""));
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
    // Below kTableFlushAt the row only stays in memory; the row that reaches the size is written
    // along with everything before it. The caller therefore has to call flush() after the last
    // row, and should stop at the first false.
    return buffer_.size() < kTableFlushAt || flush();
  }

  // A failure is remembered, and later calls return false without writing again. The buffer is
  // emptied in either case, so no piece is written twice.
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
  // One of the three members is set for a table, and runTable looks at them in this order: a
  // function if there is one, then all properties, else the single property.
  const steamcalc::function_info* function = nullptr;
  // The initial value is one past the last index, the same value that findStateProperty gives for
  // an unknown key.
  std::size_t property = kStatePropertyCount;  // state.KEY
  bool allProperties = false;                  // state
};

// The axes of a table in command-line order, the first the slowest.
struct Axis {
  std::string_view name;
  // Kept apart from the position of the axis, since a function's arguments may be named in any
  // order: for a function of (t,p), the words p=1,5 t=100:600:50 make p the first and slowest axis
  // with argument 1, and t the second with argument 0.
  std::size_t argument;  // index among the function's arguments, or 0/1 of the pair
  std::vector<double> values;
};

// Matches each word from the third on to an argument by name. On success there is exactly one axis
// for each argument, because repeated and missing names are both refused, so runTable fills every
// argument of the call at each point.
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
    // The search ran past the last argument, so the name is unknown; the message shows the whole
    // parameter list to choose from.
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
    Axis axis{f.arguments[k].name, k, {}};
    std::string reason;
    if (!parseValues(a->value, axis.values, reason)) {
      error = std::string(axis.name) + ": " + reason;
      return false;
    }
    axes.push_back(std::move(axis));
  }
  // Reports the first argument, in the function's own order, that no word has given a value.
  for (std::size_t k = 0; k < f.arity; ++k) {
    if (!seen[k]) {
      error = std::string(f.name) + "(" + std::string(f.parameters) + ") needs a value for " +
              std::string(f.arguments[k].name);
      return false;
    }
  }
  return true;
}

// The message is made one CSV field, so a comma inside it cannot open a new column.
std::string tableError(std::string_view message) {
  return csvField("error: " + std::string(message));
}

// The help of each command; `steamcalc help` alone shows the tool's.
const std::pair<std::string_view, std::string_view> kCommandHelp[] = {
    {"batch",
     "steamcalc batch [FILE] [--digits N] [--threads N]\n"
     "  Reads lines 'NAME ARG ARG...' from FILE, or from standard input without one\n"
     "  (or with -), and writes one answer per line, in order: the value with 17\n"
     "  significant digits (--digits N for fewer; nan where there is no value),\n"
     "  'error K' for a worksheet error, or 'invalid: REASON'. Blank lines and lines\n"
     "  starting with # are copied. The fields may be separated by blanks, commas,\n"
     "  semicolons (with a decimal comma) or tabs, as a spreadsheet writes them.\n"
     "  Computes on every CPU the tool may run on (--threads N: on N threads; the\n"
     "  answers are the same bytes). Each answer is written as soon as the input has\n"
     "  nothing more to read for the moment. Exit status 0, or 2 if a line was invalid.\n"},
    {"list",
     "steamcalc list [--host-texts]\n"
     "  Every function with its arguments and what it gives, in English.\n"
     "  --host-texts: with the descriptions the worksheet host registers instead.\n"},
    {"state",
     "steamcalc state NAME=VALUE NAME=VALUE [--json | --csv] [--digits N]\n"
     "  Every property of a state of water or steam, from the pair (t,p), (p,h),\n"
     "  (p,s), (t,v), (p,x), (t,x) or (h,s) in either order, such as\n"
     "  'steamcalc state p=16.5 h=3404.75': t in °C, p in MPa, v in m3/kg, h in kJ/kg,\n"
     "  s in kJ/(kg K), x the dryness fraction. One property per line with its name\n"
     "  and unit (6 digits), or for programs a JSON object or a CSV header and row\n"
     "  (keys t, p, v, h, s, x, phase, at_jump, cp, viscosity, conductivity; each\n"
     "  number the shortest that reads back as the value; null or an empty field\n"
     "  where the state has no such value). --digits N: N significant digits.\n"
     "  The inverses agree with the forward functions to the last digits (see\n"
     "  README). A pair without a state: a message and exit status 3.\n"},
    {"table",
     "steamcalc table FUNCTION NAME=VALUES... [--digits N]\n"
     "steamcalc table state.KEY NAME=VALUES NAME=VALUES\n"
     "steamcalc table state NAME=VALUES NAME=VALUES\n"
     "  A CSV table of a worksheet function, of one property KEY of a state (t, p, v,\n"
     "  h, s, x, phase, at_jump, cp, viscosity, conductivity) or of all of them, over\n"
     "  a grid: one row per point, the arguments in the order given (the first\n"
     "  changing slowest), then the value (the shortest text that reads back as it,\n"
     "  or --digits N significant digits).\n"
     "  VALUES: numbers and ranges a:b:step separated by commas, such as\n"
     "  'steamcalc table h_tp t=100:600:50 p=1,5,10'; a range holds a + k*step up\n"
     "  to b, b included when it is hit to within rounding. The names are those of\n"
     "  the function's arguments (steamcalc help FUNCTION), or of the pair of a state.\n"
     "  A point without a value has 'error: MESSAGE' in its row.\n"},
    {"help",
     "steamcalc help [NAME]\n"
     "  The arguments, units, ranges, error codes and description of the function\n"
     "  NAME, or the use of the command NAME; without NAME the tool's help.\n"},
};

// The help of one function, from the library's table.
std::string functionHelp(const steamcalc::function_info& f) {
  std::string text =
      std::string(f.name) + "(" + std::string(f.parameters) + "): " + std::string(f.description);
  if (!f.result_unit.empty()) text += ", " + std::string(f.result_unit);
  text += "\nGroup: " + std::string(f.family) + "\n\nArguments:\n";
  // Collects the codes in the order they are first met among the arguments, followed by those of
  // the joint test, for the list of errors further down.
  std::vector<int> codes;
  std::size_t width = 0;
  // The longest name sets the column of the quantities. As no name is longer than `width`, the
  // count of blanks added to a line below is at least two and cannot wrap around.
  for (std::size_t k = 0; k < f.arity; ++k) width = std::max(width, f.arguments[k].name.size());
  for (std::size_t k = 0; k < f.arity; ++k) {
    const steamcalc::argument_info& a = f.arguments[k];
    std::string line = "  " + std::string(a.name);
    line.append(width + 2 - a.name.size(), ' ');
    line += a.quantity;
    if (!a.unit.empty()) line += ", " + std::string(a.unit);
    if (a.tested) {
      line += ": " + shortestValue(a.low) + " to " + shortestValue(a.high) + ", else error " +
              std::to_string(a.code);
      // Arguments may share a code, which is then listed once.
      if (std::find(codes.begin(), codes.end(), a.code) == codes.end()) codes.push_back(a.code);
    } else {
      line += ": not tested";
    }
    text += line + "\n";
  }
  if (!f.set_rule.empty()) {
    text += "\nThe arguments are tested together, with " + std::string(f.set_rule) + ":\n";
    for (const int code : f.set_codes) {
      // A zero marks an entry of set_codes that holds no error.
      if (code == 0) continue;
      text += "  " + std::string(steamcalc::error_message(code)) + ", else error " +
              std::to_string(code) + "\n";
      codes.push_back(code);
    }
  }
  if (!codes.empty()) {
    text += "\nErrors (and the message the worksheet host shows):\n";
    for (const int code : codes) {
      std::string number = std::to_string(code);
      // Pads a one-digit code to two places so that the messages line up; a longer number is not
      // cut.
      number.resize(std::max<std::size_t>(number.size(), 2), ' ');
      // The host's message is in code page 1250, so it is trimmed as it stands and then converted
      // to UTF-8 for the terminal.
      text += "  " + number + "  " + std::string(steamcalc::error_message(code)) + "\n      \"" +
              steamcalc::utf8_from_cp1250(trimBlanks(steamcalc::host_error_message(code))) + "\"\n";
    }
  }
  std::string call = "steamcalc " + std::string(f.name);
  std::string table = "steamcalc table " + std::string(f.name);
  for (std::size_t k = 0; k < f.arity; ++k) {
    call += " " + std::string(f.arguments[k].name);
    table += " " + std::string(f.arguments[k].name) + "=VALUES";
  }
  text += "\nCommand line: " + call + "\n         or: " + table + "\n";
  text += "Worksheet host: " + std::string(f.name) + "(" + std::string(f.parameters) + "), \"" +
          steamcalc::utf8_from_cp1250(trimBlanks(f.host_description)) + "\"\n";
  return text;
}

}  // namespace

// Wrong words end with kExitUsage before anything is computed, a pair outside the range of the
// equations with kExitWorksheet, and a failed write with kExitIo. The text is built in full before
// it is written, so `out` gets nothing when there is no state.
int runState(const std::vector<std::string>& words, StateFormat format, int digits, std::FILE* out,
             std::FILE* err) {
  GivenPair pair;
  std::string error;
  if (!readPair(words, 1, false, pair, error)) return usageError(err, error);
  // Zero digits ask for the shortest text that reads back as the value. Only the text format
  // replaces it by six digits; JSON and CSV keep the full value.
  if (digits == 0 && format == StateFormat::kText) digits = kStateTextDigits;
  std::optional<State> state;
  try {
    // Each list holds one number here. The dereferences below rely on stateOf either giving a
    // state or throwing for a pair that readPair accepted.
    state = stateOf(pair.key[0], pair.values[0][0], pair.key[1], pair.values[1][0]);
  } catch (const steamcalc::range_error& e) {
    std::fprintf(err, "steamcalc: %s\n", e.what());
    return kExitWorksheet;
  }
  std::string text;
  switch (format) {
    case StateFormat::kText:
      text = stateText(*state, digits);
      break;
    case StateFormat::kJson:
      text = stateJson(*state, digits);
      break;
    case StateFormat::kCsv:
      text = stateCsvHeader("") + "\n" + stateCsvRow(*state, digits) + "\n";
      break;
  }
  return writeOut(out, text, err) ? kExitOk : kExitIo;
}

// Turns the words into a target and its axes, checks the size of the grid, then writes the header
// and one row per point. A point without a value puts its message in its row and leaves the exit
// status alone; only wrong words or a failed write change it.
int runTable(const Registry& registry, const std::vector<std::string>& words, int digits,
             std::FILE* out, std::FILE* err) {
  if (words.size() < 2) {
    return usageError(err,
                      "table takes a function or state property and its values, such as "
                      "'table h_tp t=100:600:50 p=1,5,10' or 'table state.h p=1:10:1 s=7'");
  }
  const std::string& what = words[1];
  Target target;
  std::vector<Axis> axes;
  std::string error;
  constexpr std::string_view kState = "state";
  // rfind from position 0 can match only at the very start, so this asks whether the word begins
  // with "state.". Any other word is taken as the name of a function.
  if (what == kState || what.rfind("state.", 0) == 0) {
    if (what == kState) {
      target.allProperties = true;
    } else {
      target.property = findStateProperty(std::string_view(what).substr(kState.size() + 1));
      if (target.property == kStatePropertyCount) {
        return usageError(err, "a state has no property '" + printable(what.substr(6)) + "' (" +
                                   statePropertyKeys() + ")");
      }
    }
    GivenPair pair;
    if (!readPair(words, 2, true, pair, error)) return usageError(err, error);
    // The axis number is also the argument number here, so args[0] and args[1] below belong to
    // axes[0] and axes[1].
    for (std::size_t i = 0; i < 2; ++i) axes.push_back({pair.key[i], i, std::move(pair.values[i])});
  } else {
    target.function = registry.find(what);
    if (target.function == nullptr) {
      std::vector<std::string_view> names = registry.names();
      // The word state is no function of the registry, so it is added for a mistyped one to be
      // suggested too.
      names.push_back(kState);
      return usageError(err, "unknown function '" + printable(what) + "'" +
                                 didYouMean(what, names) + "; steamcalc list shows every function");
    }
    if (!readFunctionAxes(*target.function, words, axes, error)) return usageError(err, error);
  }
  // Counted in floating point because a product of sizes could wrap around: three axes of
  // 10,000,000 values make 1e21 points, more than 64 bits hold. A table of exactly kMostPoints
  // rows is still allowed, and a larger one is refused before the header is written.
  double points = 1;
  for (const Axis& a : axes) points *= static_cast<double>(a.values.size());
  if (points > static_cast<double>(kMostPoints)) {
    return usageError(err, "the table has more than " + std::to_string(kMostPoints) + " rows");
  }

  TableWriter writer(out, err);
  std::string header;
  for (const Axis& a : axes) header += std::string(a.name) + ",";
  if (target.function != nullptr) {
    header += target.function->name;
  } else if (target.allProperties) {
    header += stateCsvHeader("state.");
  } else {
    header += "state." + std::string(kStateProperties[target.property].key);
  }
  if (!writer.row(header)) return kExitIo;

  // The position on each axis, starting at the first value of all of them. Every axis therefore
  // needs at least one value, or the first point would read past the end of its list.
  std::vector<std::size_t> at(axes.size(), 0);
  double args[steamcalc::max_arguments] = {};
  for (;;) {
    std::string row;
    for (std::size_t i = 0; i < axes.size(); ++i) {
      const double x = axes[i].values[at[i]];
      // The value goes to its place in the call, while the row shows it in command-line order; the
      // two differ when the arguments are named in another order.
      args[axes[i].argument] = x;
      row += shortestValue(x) + ",";
    }
    if (target.function != nullptr) {
      // Caught for each point by itself, so that the sweep goes on after a point outside the
      // range.
      try {
        const double value = steamcalc::call(*target.function, args, target.function->arity);
        row += formatValue(value, digits);
      } catch (const steamcalc::range_error& e) {
        row += tableError(e.what());
      }
    } else {
      try {
        const State state = *stateOf(axes[0].name, args[0], axes[1].name, args[1]);
        if (target.allProperties) {
          row += stateCsvRow(state, digits);
        } else {
          row += csvField(propertyText(propertyOf(state, target.property), digits, ""));
        }
      } catch (const steamcalc::range_error& e) {
        row += tableError(e.what());
        // The message takes the first property column and the commas leave the others empty: with
        // eleven properties, ten commas. The row keeps as many fields as the header.
        if (target.allProperties) row.append(kStatePropertyCount - 1, ',');
      }
    }
    if (!writer.row(row)) return kExitIo;
    // The next point: the last axis fastest.
    std::size_t i = axes.size();
    while (i > 0 && ++at[i - 1] == axes[i - 1].values.size()) at[--i] = 0;
    // Zero is reached only when every axis has wrapped. With axes of 2 and 3 values, the step
    // after position (0,2) resets the last axis and gives (1,0), with i = 1; the step after (1,2)
    // resets both, and the table ends after six rows. Without axes i is zero at once, and the
    // table has one row.
    if (i == 0) break;
  }
  // Writes what is left in the buffer, which for a table smaller than kTableFlushAt is all of it.
  return writer.flush() ? kExitOk : kExitIo;
}

int runHelp(const Registry& registry, const std::vector<std::string>& words,
            const std::string& general, std::FILE* out, std::FILE* err) {
  if (words.size() > 2) return usageError(err, "help takes one name, of a function or a command");
  if (words.size() == 1) return writeOut(out, general, err) ? kExitOk : kExitIo;
  const std::string& name = words[1];
  // Commands are looked up before functions, so a function with the name of a command would be
  // reached only through the command's help.
  for (const auto& [command, text] : kCommandHelp) {
    if (command == name) return writeOut(out, text, err) ? kExitOk : kExitIo;
  }
  if (const steamcalc::function_info* f = registry.find(name)) {
    return writeOut(out, functionHelp(*f), err) ? kExitOk : kExitIo;
  }
  std::vector<std::string_view> names = registry.names();
  // Suggestions for a mistyped name are drawn from functions and commands alike, as help accepts
  // both.
  for (const auto& command : kCommandHelp) names.push_back(command.first);
  return usageError(err, "no function or command '" + printable(name) + "'" +
                             didYouMean(name, names) + "; steamcalc list shows every function");
}

}  // namespace cli
