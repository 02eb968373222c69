// `steamcalc help`: a function's arguments, units, ranges, error codes and
// description, from the library's table, or the use of a command.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/text.h"
#include "cli/tool.h"
#include "steamcalc/catalogue.hpp"
#include "steamcalc/error.hpp"

namespace cli {

namespace {

// "t outside 0.01 to 800 °C": the statement of an argument's own range.
std::string rangeStatement(const steamcalc::argument_info& a) {
  return std::string(a.name) + " outside " + shortestValue(a.low) + " to " + shortestValue(a.high) +
         (a.unit.empty() ? "" : " " + std::string(a.unit));
}

// The help of one function, from the library's table. The errors are
// stated by each argument's own range; the worksheet host's message of a
// code (which some ranges share) only with `hostTexts`.
std::string functionHelp(const steamcalc::function_info& f, bool hostTexts) {
  // Two sources of errors feed one list: the range of each tested argument, then the codes of the
  // rule that tests the arguments together. The list is printed after both, in that order.
  std::string text =
      std::string(f.name) + "(" + std::string(f.parameters) + "): " + std::string(f.description);
  if (!f.result_unit.empty()) text += ", " + std::string(f.result_unit);
  text += "\nGroup: " + std::string(f.family) + "\n\nArguments:\n";
  std::size_t width = 0;
  // The longest name sets the column. With names of 1 and 3 characters width is 3, and the short
  // one gets 3 + 2 - 1 = 4 blanks; since width is the maximum, the subtraction below cannot wrap
  // around.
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
    // Continued lines start at width + 4: the indent of 2, the name column and the 2 blanks after
    // it, so they line up under the quantity.
    text += wrapLines(line + "\n", 80, std::string(width + 4, ' '));
  }
  if (!f.set_rule.empty()) {
    text += "\nThe arguments are tested together, with " + std::string(f.set_rule) + ":\n";
    for (const int code : f.set_codes) {
      // A zero in set_codes marks no error and is passed over.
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
      // Pads a one-digit code to two characters; the max keeps resize from cutting a longer code
      // short.
      number.resize(std::max<std::size_t>(number.size(), 2), ' ');
      text += "  " + number + "  " + statement + "\n";
      if (hostTexts) {
        // The host's texts are in code page 1250 and are converted, as the rest of the help is
        // UTF-8. Six blanks put the message under the statement: 2 of indent, 2 for the code, 2
        // between.
        text += "      \"" +
                steamcalc::utf8_from_cp1250(trimBlanks(steamcalc::host_error_message(code))) +
                "\"\n";
      }
    }
  }
  std::string call = "steamcalc " + std::string(f.name);
  std::string table = "steamcalc table " + std::string(f.name);
  // Both example calls name the arguments in the order of the table, which is the order a call
  // takes them in.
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

int runHelp(const Registry& registry, const std::vector<std::string>& words, bool hostTexts,
            std::FILE* out, std::FILE* err) {
  // words[0] is "help" itself, so one word asks for the tool's help and two name a subject.
  if (words.size() > 2) return usageError(err, "help takes one name, of a function or a command");
  if (words.size() == 1) return writeOut(out, toolHelp(), err) ? kExitOk : kExitIo;
  const std::string& name = words[1];
  // Commands are looked up first, so a command would hide a function of the same name. An empty
  // name matches no command and goes on to the registry.
  if (const CommandInfo* c = findCommand(name)) {
    return writeOut(out, commandHelp(*c), err) ? kExitOk : kExitIo;
  }
  if (const steamcalc::function_info* f = registry.find(name)) {
    return writeOut(out, functionHelp(*f, hostTexts), err) ? kExitOk : kExitIo;
  }
  std::vector<std::string_view> names = registry.names();
  for (const CommandInfo& c : kCommands) {
    // The entry for a plain function call has no name and would be a useless suggestion.
    if (!c.name.empty()) names.push_back(c.name);
  }
  return usageError(err, "no function or command '" + printable(name) + "'" +
                             didYouMean(name, names) + "; steamcalc list shows every function");
}

}  // namespace cli
