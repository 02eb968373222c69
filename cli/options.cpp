/*
 * Turns the arguments of the program into a CommandLine and writes the help texts, both from two
 * tables, commands and options, which are linked by one bit per command. parseCommandLine first
 * separates words from options, storing each option through Options::set, and only then finds the
 * command and checks that the options suit it and one another. The help functions walk the same
 * tables, so an entry's order and wording there are what the user sees. Placeholders in the
 * command texts are filled from the tables of states whenever a command's help is built.
 */
#include "cli/options.h"

#include <algorithm>
#include <iterator>

#include "cli/state.h"
#include "cli/text.h"

namespace cli {

// In the texts, {pairs}, {given} and {properties} stand for what the tables
// of the precise states hold (cli/state.h).
const CommandInfo kCommands[6] = {
    {"", kCallCommand, "NAME ARG...", "the value of one function (6 significant digits)",
     "  Prints the value of the worksheet function NAME at its arguments, in the\n"
     "  worksheet's units, such as 'steamcalc h_tp 500 10'. An argument outside its\n"
     "  range prints the function's message in English on standard error and exits\n"
     "  with 3 (--host-texts: the worksheet host's message beside it).\n"},
    {"list", kListCommand, "list", "the functions, their arguments and results, in English",
     "  Every function with its arguments and what it gives, in English, in the order\n"
     "  the worksheet host registers them.\n"},
    {"help", kHelpCommand, "help [NAME]",
     "a function's arguments, units, ranges and errors, or a command's use",
     "  The arguments, units, ranges and errors of the function NAME, or the use of\n"
     "  the command NAME; without NAME the tool's help.\n"},
    {"batch", kBatchCommand, "batch [FILE]",
     "'NAME ARG ARG...' lines from FILE or standard input, one answer each",
     "  Reads lines 'NAME ARG ARG...' from FILE, or from standard input without one\n"
     "  (or with -), and writes one answer per line, in order: the value with 17\n"
     "  significant digits (nan where there is no value), 'error K' for a worksheet\n"
     "  error, or 'invalid: REASON'. Blank lines, lines of separators only (an empty\n"
     "  spreadsheet row) and lines starting with # are copied. The fields may be\n"
     "  separated by blanks, commas, semicolons or tabs, as a spreadsheet writes\n"
     "  them; in semicolon and tab lines a number may have a decimal comma. UTF-8\n"
     "  (with or without a byte-order mark) and UTF-16 with a byte-order mark are\n"
     "  read. Computes on every CPU the tool may run on; the answers are the same\n"
     "  bytes on any number of threads. Each answer is written as soon as the input\n"
     "  has nothing more to read for the moment. Exit status 0, or 2 if a line was\n"
     "  invalid.\n"},
    {"state", kStateCommand, "state NAME=VALUE NAME=VALUE",
     "every property of a state of water or steam from a pair",
     "  Every property of a state of water or steam from the pair {pairs} in\n"
     "  either order, such as 'steamcalc state p=16.5 h=3404.75': {given}.\n"
     "  One property per line with its name and unit (6 digits), or for programs a\n"
     "  JSON object or a CSV header and row (keys {properties};\n"
     "  each number the shortest that reads back as the value; null or an empty\n"
     "  field where the state has no such value). With --saturated a wet state is\n"
     "  followed by its saturated liquid and vapour (JSON: keys liquid and vapour, null\n"
     "  for one phase; CSV: a first column 'of' and a row for each). A pair without a\n"
     "  state: the\n"
     "  message on standard error (and with --json a JSON object {\"error\": ...,\n"
     "  \"code\": ...} on standard output) and exit status 3.\n"},
    {"table", kTableCommand, "table FUNCTION NAME=VALUES...",
     "a CSV table of a function or a state property over a grid",
     "  A CSV table of a worksheet function (steamcalc table FUNCTION NAME=VALUES...),\n"
     "  of one property KEY of a state (table state.KEY NAME=VALUES NAME=VALUES, KEY\n"
     "  one of {properties}) or of all of them (table state ...), over a\n"
     "  grid: a header with the units, then one row per point, the arguments in the\n"
     "  order given (the first changing slowest), the value, and an error column,\n"
     "  empty where the point has a value and otherwise the reason why not.\n"
     "  VALUES: numbers and ranges a:b:step separated by commas, such as\n"
     "  'steamcalc table h_tp t=100:600:50 p=1,5,10'; a range holds a + k*step up\n"
     "  to b, b included when it is hit to within rounding. The names are those of\n"
     "  the function's arguments (steamcalc help FUNCTION), or of the pair of a state.\n"
     "  For a spreadsheet with a decimal comma: --decimal-comma (with ';' between the\n"
     "  fields).\n"},
};

// An empty value column makes an option a plain switch; otherwise it names the value the option
// needs. The bits say which commands accept it, and kNoCommand marks the options that are answered
// before any command is chosen. The help lists the entries in this order. --help has to stay last,
// because findOption maps -h to the last entry. A new id also needs its case in Options::set.
const OptionInfo kOptions[15] = {
    {OptionId::kDigits, "--digits", "N",
     kCallCommand | kBatchCommand | kStateCommand | kTableCommand,
     "significant digits of the values, 1 to 17"},
    {OptionId::kThreads, "--threads", "N", kBatchCommand,
     "threads that compute, 1 to 1024 (default: every CPU the tool may run on)"},
    {OptionId::kHeader, "--header", "", kBatchCommand,
     "the first line is a header: copied, not computed"},
    {OptionId::kJson, "--json", "", kStateCommand, "a JSON object"},
    {OptionId::kCsv, "--csv", "", kStateCommand, "a CSV header and row"},
    {OptionId::kSi, "--si", "", kStateCommand | kTableCommand,
     "the state's values in SI units: K, Pa, m3/kg, J/kg, J/(kg K) (the worksheet "
     "functions keep theirs)"},
    {OptionId::kSeparator, "--separator", "C", kStateCommand | kTableCommand,
     "CSV field separator: ',' (the default), ';' or 'tab'"},
    {OptionId::kDecimalComma, "--decimal-comma", "", kStateCommand | kTableCommand,
     "CSV numbers with a decimal comma, fields separated by ';' unless --separator says"},
    {OptionId::kBom, "--bom", "", kStateCommand | kTableCommand,
     "CSV starting with a UTF-8 byte-order mark, for spreadsheets that look for one"},
    {OptionId::kSaturated, "--saturated", "", kStateCommand,
     "also the saturated liquid and vapour at the temperature of a wet state"},
    {OptionId::kLower, "--lower", "", kStateCommand | kTableCommand,
     "of two states of (t,h), (t,s) on their isotherm or of (p,v), (p,rho) on their isobar, the "
     "one at the lower pressure or temperature (default: the higher)"},
    {OptionId::kHostTexts, "--host-texts", "", kCallCommand | kListCommand | kHelpCommand,
     "the worksheet host's own (Polish) texts beside or instead of the English ones"},
    {OptionId::kMarkdown, "--markdown", "", kListCommand,
     "the table of the functions in Markdown, as README.md holds it"},
    {OptionId::kVersion, "--version", "", kNoCommand, "the version, and nothing else"},
    {OptionId::kHelp, "--help", "", kNoCommand, "this help (also -h and 'steamcalc help')"},
};

// The sizes are fixed by hand, so a new entry means changing the bound of its array and the number
// here.
static_assert(std::size(kOptions) == 15 && std::size(kCommands) == 6);

namespace {

constexpr std::string_view kExitStatus =
    "Exit status: 0 done; 2 a usage error or an invalid batch line; 3 a worksheet\n"
    "error, or no state for the pair; 4 the input could not be read or the output\n"
    "written.\n";

const OptionInfo* findOption(std::string_view name) {
  for (const OptionInfo& o : kOptions) {
    if (o.name == name) return &o;
  }
  // -h has no entry of its own and borrows the last one, --help. Other names must match in full;
  // abbreviations are not accepted.
  if (name == "-h") return &kOptions[std::size(kOptions) - 1];
  return nullptr;
}

// A word that starts with '-' and is no number (such as -5 or -inf) is an
// option.
bool looksLikeOption(std::string_view word) {
  // A lone '-' stays a word, since batch takes it for standard input. The test for a number lets
  // negative arguments of a function through without "--" before them.
  return word.size() > 1 && word.front() == '-' && !parseNumber(word).has_value();
}

bool wholeNumber(std::string_view text, long low, long high, long& n) {
  // At most nine digits, so n cannot pass 999999999 and fits a long of 32 bits; the range is
  // checked only after the digits are read. Signs, blanks and points are refused by the loop,
  // while leading zeros are allowed: "007" is 7.
  if (text.empty() || text.size() > 9) return false;
  n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    n = 10 * n + (c - '0');
  }
  return n >= low && n <= high;
}

// "state and table", "a function call, batch, state and table".
std::string commandNames(unsigned commands) {
  // Names come out in the order of kCommands, whatever the order of the bits.
  std::vector<std::string> names;
  for (const CommandInfo& c : kCommands) {
    if ((commands & c.bit) != 0)
      names.push_back(c.name.empty() ? "a function call" : std::string(c.name));
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The first name gets nothing before it, the last " and ", those between a comma: three names
    // give "a, b and c", two give "a and b", and one stands alone.
    text += i == 0 ? "" : i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

std::string replaceAll(std::string text, std::string_view from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    // The search goes on behind the inserted text, so a replacement that itself contains `from` is
    // not replaced again and cannot make the loop endless.
    at += to.size();
  }
  return text;
}

// The command's details with the tables of the precise states filled in.
std::string detailsOf(const CommandInfo& c) {
  std::string text(c.details);
  // The placeholders are filled before the lines are wrapped, because the inserted lists change
  // the length of the lines they land in.
  text = replaceAll(text, "{pairs}", statePairs());
  text = replaceAll(text, "{given}", givenQuantities());
  text = replaceAll(text, "{properties}", statePropertyKeys());
  // One paragraph, filled again to the width.
  std::string paragraph;
  // Takes the text apart at its line ends, drops each line's indent and joins the lines with
  // single blanks. The line breaks in the table therefore serve only the source; where the help
  // breaks is decided by wrapLines below.
  for (std::size_t at = 0; at < text.size();) {
    std::size_t nl = text.find('\n', at);
    // A last line without a line end runs to the end of the text; `at` then becomes size + 1,
    // which ends the loop.
    if (nl == std::string::npos) nl = text.size();
    std::string_view line = std::string_view(text).substr(at, nl - at);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    if (!paragraph.empty() && !line.empty()) paragraph += ' ';
    paragraph += line;
    at = nl + 1;
  }
  return wrapLines("  " + paragraph + "\n", 80, "  ");
}

std::string optionLine(const OptionInfo& o, bool withCommands) {
  std::string head = "  " + std::string(o.name);
  if (!o.value.empty()) head += " " + std::string(o.value);
  // The explanation starts in column 21, or two blanks after a longer head. "  --digits N" has 12
  // characters, 14 with the blanks, and is padded to 21; a head of more than 19 would push its
  // text to the right, out of line with the continued lines, but would not be cut.
  head.resize(std::max<std::size_t>(head.size() + 2, 21), ' ');
  std::string text(o.help);
  // Options of no command, --version and --help, get no list, as they work without one.
  if (withCommands && o.commands != kNoCommand) text += " (" + commandNames(o.commands) + ")";
  return wrapLines(head + text + "\n", 80, std::string(21, ' '));
}

std::string usageOf(const CommandInfo& c) {
  std::string text = "steamcalc " + std::string(c.synopsis);
  for (const OptionInfo& o : kOptions) {
    // The same bit test as in parseCommandLine, so the use shows just those options that the
    // command accepts.
    if ((o.commands & c.bit) == 0) continue;
    text += " [" + std::string(o.name) + (o.value.empty() ? "" : " " + std::string(o.value)) + "]";
  }
  return wrapLines(text + "\n", 80, "    ");
}

}  // namespace

const CommandInfo* findCommand(std::string_view name) {
  for (const CommandInfo& c : kCommands) {
    // The nameless entry of the function call is not found by name; nullptr tells parseCommandLine
    // to fall back on it, and runHelp to look for a function.
    if (!c.name.empty() && c.name == name) return &c;
  }
  return nullptr;
}

// Stores one option; on a bad value it returns false with the reason and leaves the options as
// they were. The switches ignore `value`, since parseCommandLine has already refused one for them.
// An option given twice keeps its last value. Whether options fit together is not judged here,
// because others may still follow.
bool Options::set(const OptionInfo& o, std::string_view value, std::string& error) {
  long n = 0;
  switch (o.id) {
    case OptionId::kDigits:
      // Zero is refused because 0 in `digits` stands for "not given": the callers then use their
      // own default, such as 6 for a function call.
      if (!wholeNumber(value, 1, 17, n)) {
        error = "--digits takes a whole number from 1 to 17, not '" + printable(value) + "'";
        return false;
      }
      digits = static_cast<int>(n);
      return true;
    case OptionId::kThreads:
      // Zero is kept out here too, as 0 threads means that the number of available cores is taken.
      if (!wholeNumber(value, 1, 1024, n)) {
        error = "--threads takes a whole number from 1 to 1024, not '" + printable(value) + "'";
        return false;
      }
      threads = static_cast<unsigned>(n);
      return true;
    case OptionId::kSeparator:
      if (value == "," || value == ";") {
        style.separator = value[0];
      } else if (value == "tab" || value == "\t") {
        style.separator = '\t';
      } else {
        error = "--separator takes ',', ';' or 'tab', not '" + printable(value) + "'";
        return false;
      }
      // Remembers that the separator was chosen, so that a ',' the user asked for can be told from
      // the default ',' when --decimal-comma is checked.
      separatorGiven = true;
      return true;
    case OptionId::kHeader:
      header = true;
      return true;
    case OptionId::kJson:
      json = true;
      return true;
    case OptionId::kCsv:
      csv = true;
      return true;
    case OptionId::kSi:
      si = true;
      return true;
    case OptionId::kDecimalComma:
      // The separator is left alone here, as --separator may come later on the line;
      // parseCommandLine settles it once all words are read.
      style.decimalComma = true;
      return true;
    case OptionId::kSaturated:
      saturated = true;
      return true;
    case OptionId::kLower:
      lower = true;
      return true;
    case OptionId::kBom:
      style.byteOrderMark = true;
      return true;
    case OptionId::kHostTexts:
      hostTexts = true;
      return true;
    case OptionId::kMarkdown:
      markdown = true;
      return true;
    case OptionId::kVersion:
      version = true;
      return true;
    case OptionId::kHelp:
      help = true;
      return true;
  }
  return false;
}

// Works in two passes, since options may stand before the command word: the loop collects words
// and options, and the checks after it need the command and the full set of options. On failure
// `line` may be partly filled and `error` has the reason.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error) {
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (options && word == "--") {
      // Only the first "--" is dropped. From there on each word is taken as it stands, a second
      // "--" or a name with a leading '-' included.
      options = false;
      continue;
    }
    if (!options || !looksLikeOption(word)) {
      line.words.emplace_back(word);
      continue;
    }
    const std::size_t eq = word.find('=');
    // Without '=' eq is npos and the whole word is the name; "--digits=9" splits into "--digits"
    // and "9".
    const std::string_view name = word.substr(0, eq);
    const OptionInfo* o = findOption(name);
    if (o == nullptr) {
      std::vector<std::string_view> names;
      for (const OptionInfo& known : kOptions) names.push_back(known.name);
      error = "unknown option '" + printable(name) + "'";
      const std::vector<std::string_view> close = closestNames(name, names, 1);
      if (!close.empty()) error += " (did you mean " + std::string(close[0]) + "?)";
      error += "; steamcalc --help lists the options";
      return false;
    }
    std::string_view value;
    if (o->value.empty()) {
      // Even "--json=" with nothing behind it is refused, because the '=' alone shows that a value
      // was meant.
      if (eq != std::string_view::npos) {
        error = std::string(o->name) + " takes no value";
        return false;
      }
    } else if (eq != std::string_view::npos) {
      value = word.substr(eq + 1);
    } else if (i + 1 < argc) {
      // The next word is taken whatever it looks like, and skipped by the loop. In "--digits
      // --json" the value is "--json", which Options::set then refuses as a number.
      value = argv[++i];
    } else {
      error = std::string(o->name) + " needs a value " + std::string(o->value) + ": " +
              std::string(o->help);
      return false;
    }
    if (!line.options.set(*o, value, error)) return false;
    // Kept in the order typed, for the check against the command below. The pointers lead into
    // kOptions and stay valid as long as the program runs.
    line.given.push_back(o);
  }
  const Options& op = line.options;
  // --help and --version win over the command and over the checks below, which would refuse them
  // as options of no command. No command is looked up on this return or the next, so run() has to
  // deal with help, version and an empty list of words before it uses line.command.
  if (op.help || op.version) return true;
  if (line.words.empty()) return true;
  line.command = findCommand(line.words[0]);
  // A first word that is no command is taken as the name of a function. It stays in words[0], and
  // whether such a function exists is not checked here.
  if (line.command == nullptr) line.command = &kCommands[0];
  for (const OptionInfo* o : line.given) {
    // The first option in the order typed that does not suit the command is the one reported.
    if ((o->commands & line.command->bit) != 0) continue;
    const std::string to =
        line.command->name.empty() ? "a function call" : std::string(line.command->name);
    error = std::string(o->name) + " does not apply to " + to;
    if (o->commands != kNoCommand) error += " (only to " + commandNames(o->commands) + ")";
    return false;
  }
  if (op.json && op.csv) {
    error = "--json and --csv exclude each other";
    return false;
  }
  if (op.markdown && op.hostTexts) {
    error = "--markdown and --host-texts exclude each other";
    return false;
  }
  const bool csvStyle = op.separatorGiven || op.style.decimalComma || op.style.byteOrderMark;
  // state prints CSV only on request, so these options would have no effect without --csv. table
  // writes CSV anyway and does not accept --csv, hence the test for the command.
  if (line.command->bit == kStateCommand && csvStyle && !op.csv) {
    error = "--separator, --decimal-comma and --bom shape CSV: give --csv too";
    return false;
  }
  // With ',' for both, 1,5 could be one number or two fields. Only a separator the user typed is
  // refused; the default ',' is replaced just below.
  if (op.style.decimalComma && op.separatorGiven && op.style.separator == ',') {
    error = "--decimal-comma needs another separator than ','";
    return false;
  }
  // Numbers with a decimal comma are separated by ';', as such spreadsheets
  // write them.
  if (op.style.decimalComma && !op.separatorGiven) line.options.style.separator = ';';
  return true;
}

std::string toolHelp() {
  std::string text =
      "steamcalc: property functions of water and steam, air and flue gas, and\n"
      "cross-flow heat exchangers, in the worksheet's units.\n\nUsage:\n";
  for (const CommandInfo& c : kCommands) {
    text += "  steamcalc " + std::string(c.synopsis) + "\n";
    text += "      " + std::string(c.summary) + "\n";
  }
  text += "\nOptions:\n";
  // Options of all commands are mixed in this list, so each line names the commands it belongs to;
  // commandHelp leaves that out, having picked the options of one command.
  for (const OptionInfo& o : kOptions) text += optionLine(o, true);
  text += "\n" + std::string(kExitStatus);
  text +=
      "'steamcalc help COMMAND' tells more of a command, 'steamcalc help NAME' of a\n"
      "function; 'steamcalc list' lists the functions.\n";
  return text;
}

std::string commandHelp(const CommandInfo& c) {
  std::string text = usageOf(c) + detailsOf(c);
  // Lets the heading be written just before the first option that applies, so a command without
  // options would get no empty section.
  bool any = false;
  for (const OptionInfo& o : kOptions) {
    if ((o.commands & c.bit) == 0) continue;
    if (!any) text += "\nOptions:\n";
    any = true;
    text += optionLine(o, false);
  }
  return text;
}

}  // namespace cli
