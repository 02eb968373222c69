// The commands and options of steamcalc, as tables: the parser, the help
// texts and the refusal of an option given to a command it does not apply
// to are all made from them. A new option is a row of kOptions and its case
// in Options::set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// The commands, as bits of the set of commands an option applies to.
enum CommandBit : unsigned {
  kCallCommand = 1u << 0,  // steamcalc NAME ARG...
  kListCommand = 1u << 1,
  kHelpCommand = 1u << 2,
  kBatchCommand = 1u << 3,
  kStateCommand = 1u << 4,
  kTableCommand = 1u << 5,
  kNoCommand = 0,  // --version and --help, which stand alone
};

struct CommandInfo {
  std::string_view name;  // "batch"; empty for a function call
  CommandBit bit;
  std::string_view synopsis;  // "batch [FILE]", the words after steamcalc
  std::string_view summary;   // one line for the tool's help
  std::string_view details;   // the text of `steamcalc help COMMAND`
};

enum class OptionId {
  kDigits,
  kThreads,
  kHeader,
  kJson,
  kCsv,
  kSi,
  kSeparator,
  kDecimalComma,
  kBom,
  kSaturated,
  kLower,
  kHostTexts,
  kMarkdown,
  kVersion,
  kHelp,
};

struct OptionInfo {
  OptionId id;
  std::string_view name;   // "--digits"
  std::string_view value;  // the value's name in the help, "N"; empty for a flag
  unsigned commands;       // CommandBit of the commands it applies to
  std::string_view help;
};

extern const CommandInfo kCommands[6];
extern const OptionInfo kOptions[15];

// How `table` and `state --csv` write CSV.
struct CsvStyle {
  char separator = ',';
  bool decimalComma = false;   // numbers with a decimal comma (3374,14)
  bool byteOrderMark = false;  // a UTF-8 byte-order mark first
};

// The options given on a command line.
struct Options {
  int digits = 0;        // 0: not given
  unsigned threads = 0;  // 0: not given
  bool header = false;
  bool json = false;
  bool csv = false;
  bool si = false;
  bool separatorGiven = false;
  CsvStyle style;
  bool saturated = false;
  bool lower = false;  // of two states of a pair on its line, the lower one
  bool hostTexts = false;
  bool markdown = false;
  bool version = false;
  bool help = false;

  // Sets option `o` from its value (empty for a flag); false with the
  // reason when the value is none the option takes.
  bool set(const OptionInfo& o, std::string_view value, std::string& error);
};

struct CommandLine {
  Options options;
  std::vector<const OptionInfo*> given;  // in command-line order
  std::vector<std::string> words;        // the command (or function) and its arguments
  const CommandInfo* command = nullptr;  // of words[0]; the call's row for a function name
};

// Reads the command line; false with the message (without "steamcalc: ")
// on a usage error: an unknown option, an option without its value or
// with one it does not take, an option given to a command it does not
// apply to, or options that exclude each other.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error);

// The command of that name, or nullptr.
const CommandInfo* findCommand(std::string_view name);

// `steamcalc --help`: every command and every option.
std::string toolHelp();

// `steamcalc help COMMAND`: its use, what it does, and its options.
std::string commandHelp(const CommandInfo& command);

}  // namespace cli
