// steamcalc: the worksheet functions from the command line.
//
//   steamcalc NAME ARG...   value of one function (--digits N, 1 to 17)
//   steamcalc list          the registered functions with their texts
//   steamcalc batch         one line "NAME ARG ARG..." per call from stdin
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/tool.h"

int main(int argc, char** argv) {
  CLI::App app{
      "Water and steam, air and flue-gas property functions.\n"
      "  steamcalc NAME ARG...   print the value of one function\n"
      "  steamcalc list          list the functions with their arguments\n"
      "  steamcalc batch         read 'NAME ARG ARG...' lines from stdin, one result per line",
      "steamcalc"};
  int digits = 6;
  app.add_option("--digits", digits, "significant digits of the printed value (1 to 17)")
      ->check(CLI::Range(1, 17));
  // Words are taken as extras so that arguments such as -inf or -5 stay in
  // order with the name instead of being read as options.
  app.allow_extras();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help ends well; every other parse error is a usage error.
    return app.exit(e) == 0 ? cli::kExitOk : cli::kExitUsage;
  }

  std::vector<std::string> words;
  for (const std::string& w : app.remaining()) {
    if (w != "--") words.push_back(w);
  }
  if (words.empty()) {
    std::fprintf(stderr, "%s", app.help().c_str());
    return cli::kExitUsage;
  }

  const cli::Registry registry;
  if (words[0] == "list" && words.size() == 1) return cli::runList(registry, stdout);
  if (words[0] == "batch" && words.size() == 1) return cli::runBatch(registry, stdin, stdout);
  return cli::runCall(registry, words, digits, stdout, stderr);
}
