// steamcalc: the worksheet functions and precise states from the command
// line.
//
//   steamcalc NAME ARG...                value of one function (--digits N, 1 to 17)
//   steamcalc list                       the functions, in English (--host-texts)
//   steamcalc help NAME                  a function's arguments, ranges and errors
//   steamcalc batch [FILE]               one line "NAME ARG ARG..." per call from
//                                        FILE or stdin, on every core (--threads N)
//   steamcalc state p=16.5 h=3404.75     every property of a state (--json, --csv)
//   steamcalc table h_tp t=100:600:50 p=1,5,10   a CSV table over a grid
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/text.h"
#include "cli/tool.h"
#include "steamcalc/version.hpp"

namespace {

int usage(const std::string& message) {
  std::fprintf(stderr, "steamcalc: %s\n", message.c_str());
  return cli::kExitUsage;
}

// A word that starts with '-' and is no number (such as -5 or -inf) is an
// option; every option the tool has is parsed before this is asked.
bool looksLikeOption(std::string_view word) {
  return word.size() > 1 && word.front() == '-' && !cli::parseNumber(word).has_value();
}

std::string unknownOption(std::string_view word) {
  const std::vector<std::string_view> options = {"--digits",     "--threads", "--json", "--csv",
                                                 "--host-texts", "--version", "--help"};
  std::string message = "unknown option '" + cli::printable(word) + "'";
  const std::vector<std::string_view> close =
      cli::closestNames(word.substr(0, word.find('=')), options, 1);
  if (!close.empty()) message += " (did you mean " + std::string(close[0]) + "?)";
  return message;
}

// Closes standard output, reporting a failure that the last flush did not
// show. A descriptor that was never open (steamcalc ... >&-) fails to close
// with EBADF; that matters only if something was written, which the flush
// after every write has reported already.
int closeOutput(int status) {
  if (std::fclose(stdout) != 0 && errno != EBADF && status != cli::kExitIo) {
    std::fprintf(stderr, "steamcalc: cannot write standard output: %s\n", std::strerror(errno));
    return cli::kExitIo;
  }
  return status;
}

int run(int argc, char** argv) {
  CLI::App app{
      "Water and steam, air and flue-gas property functions.\n"
      "  steamcalc NAME ARG...   print the value of one function (6 digits)\n"
      "  steamcalc list          list the functions with their arguments, in English\n"
      "  steamcalc help NAME     arguments, units, ranges and errors of a function,\n"
      "                          or the use of a command\n"
      "  steamcalc batch [FILE]  read 'NAME ARG ARG...' lines from FILE or standard input,\n"
      "                          one answer per line (17 digits), on every core\n"
      "  steamcalc state NAME=VALUE NAME=VALUE\n"
      "                          every property of a state of water or steam from (t,p),\n"
      "                          (p,h), (p,s), (t,v), (p,x), (t,x) or (h,s)\n"
      "  steamcalc table FUNCTION NAME=VALUES...\n"
      "                          a CSV table of a function or a state property over a grid\n"
      "Exit status: 0 done, 2 usage error or invalid batch line, 3 worksheet error or no\n"
      "state, 4 the input could not be read or the output written.",
      "steamcalc"};
  int digits = 6;
  unsigned threads = 0;
  bool version = false;
  bool json = false;
  bool csv = false;
  bool hostTexts = false;
  app.add_option("--digits", digits, "significant digits of the printed values (1 to 17)")
      ->check(CLI::Range(1, 17));
  app.add_option("--threads", threads,
                 "batch: threads that compute (default: every CPU the tool may run on)")
      ->check(CLI::Range(1, 1024));
  app.add_flag("--json", json, "state: a JSON object");
  app.add_flag("--csv", csv, "state: a CSV header and row");
  app.add_flag("--host-texts", hostTexts,
               "list: the descriptions the worksheet host registers (Polish)");
  app.add_flag("--version", version, "print the version and exit");
  // `list --markdown`: the table of README, generated from the library's own
  // table of the functions. Not in the help.
  bool markdown = false;
  app.add_flag("--markdown", markdown)->group("");
  // Words are taken as extras so that arguments such as -inf or -5 stay in
  // order with the name instead of being read as options.
  app.allow_extras();
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return cli::writeOut(stdout, app.help(), stderr) ? cli::kExitOk : cli::kExitIo;
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return cli::kExitUsage;
  }
  if (version) {
    const std::string line = std::string("steamcalc ") + steamcalc::version() + "\n";
    return cli::writeOut(stdout, line, stderr) ? cli::kExitOk : cli::kExitIo;
  }

  // After "--" every word is an argument.
  std::vector<std::string> words;
  bool options = true;
  for (const std::string& w : app.remaining()) {
    if (options && w == "--") {
      options = false;
    } else if (options && looksLikeOption(w)) {
      return usage(unknownOption(w));
    } else {
      words.push_back(w);
    }
  }
  if (words.empty()) {
    std::fprintf(stderr, "%s", app.help().c_str());
    return cli::kExitUsage;
  }
  const std::string& command = words[0];
  const bool digitsGiven = app.count("--digits") > 0;

  // Each option applies to the commands named here only.
  struct Applies {
    const char* option;
    bool given;
    std::vector<std::string_view> commands;
  };
  const Applies applies[] = {
      {"--digits", digitsGiven, {"", "batch", "state", "table"}},
      {"--threads", app.count("--threads") > 0, {"batch"}},
      {"--json", json, {"state"}},
      {"--csv", csv, {"state"}},
      {"--host-texts", hostTexts, {"list"}},
      {"--markdown", markdown, {"list"}},
  };
  const std::vector<std::string_view> commands = {"list", "help", "batch", "state", "table"};
  const bool isCommand =
      std::find(commands.begin(), commands.end(), std::string_view(command)) != commands.end();
  for (const Applies& a : applies) {
    if (!a.given) continue;
    const std::string_view as = isCommand ? std::string_view(command) : std::string_view();
    if (std::find(a.commands.begin(), a.commands.end(), as) != a.commands.end()) continue;
    if (!isCommand) return usage(std::string(a.option) + " does not apply to a function call");
    return usage(std::string(a.option) + " does not apply to " + command);
  }
  if (json && csv) return usage("--json and --csv exclude each other");
  if (markdown && hostTexts) return usage("--markdown and --host-texts exclude each other");

  const cli::Registry registry;
  if (command == "list") {
    if (words.size() > 1) return usage("list takes no arguments");
    if (markdown) {
      return cli::writeOut(stdout, cli::functionTable(), stderr) ? cli::kExitOk : cli::kExitIo;
    }
    return cli::runList(registry, hostTexts, stdout, stderr);
  }
  if (command == "help") return cli::runHelp(registry, words, app.help(), stdout, stderr);
  if (command == "state") {
    const cli::StateFormat format = json  ? cli::StateFormat::kJson
                                    : csv ? cli::StateFormat::kCsv
                                          : cli::StateFormat::kText;
    return cli::runState(words, format, digitsGiven ? digits : 0, stdout, stderr);
  }
  if (command == "table") {
    return cli::runTable(registry, words, digitsGiven ? digits : 0, stdout, stderr);
  }
  if (command == "batch") {
    if (words.size() > 2) {
      return usage("batch takes at most one argument, the input file (standard input without)");
    }
    cli::BatchOptions batch;
    if (digitsGiven) batch.digits = digits;
    batch.threads = app.count("--threads") > 0 ? threads : cli::availableCores();
    std::FILE* in = stdin;
    std::string name;
    if (words.size() == 2 && words[1] != "-") {
      in = std::fopen(words[1].c_str(), "rb");
      if (in == nullptr) {
        std::fprintf(stderr, "steamcalc: cannot open '%s': %s\n", words[1].c_str(),
                     std::strerror(errno));
        return cli::kExitIo;
      }
      name = "'" + words[1] + "'";
      batch.inputName = name.c_str();
    }
    const int status = cli::runBatch(registry, in, stdout, batch);
    if (in != stdin) std::fclose(in);
    return status;
  }
  return cli::runCall(registry, words, digits, stdout, stderr);
}

}  // namespace

int main(int argc, char** argv) { return closeOutput(run(argc, argv)); }
