// steamcalc: the worksheet functions and precise states from the command
// line. The commands and options are the tables of cli/options.cpp; each
// command is in cli/tool.cpp (a call, list), cli/batch.cpp (batch),
// cli/state_command.cpp, cli/table_command.cpp and cli/help_command.cpp.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/text.h"
#include "cli/tool.h"
#include "steamcalc/version.hpp"

namespace {

int usage(const std::string& message) {
  std::fprintf(stderr, "steamcalc: %s\n", message.c_str());
  return cli::kExitUsage;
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

int runBatch(const cli::Registry& registry, const cli::CommandLine& line) {
  const std::vector<std::string>& words = line.words;
  if (words.size() > 2) {
    return usage("batch takes at most one argument, the input file (standard input without)");
  }
  cli::BatchOptions batch;
  if (line.options.digits != 0) batch.digits = line.options.digits;
  batch.threads = line.options.threads != 0 ? line.options.threads : cli::availableCores();
  batch.header = line.options.header;
  batch.progress = stderr;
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

int run(int argc, char** argv) {
  cli::CommandLine line;
  std::string error;
  if (!cli::parseCommandLine(argc, argv, line, error)) return usage(error);
  const cli::Options& options = line.options;
  if (options.help) {
    return cli::writeOut(stdout, cli::toolHelp(), stderr) ? cli::kExitOk : cli::kExitIo;
  }
  if (options.version) {
    const std::string text = std::string("steamcalc ") + steamcalc::version() + "\n";
    return cli::writeOut(stdout, text, stderr) ? cli::kExitOk : cli::kExitIo;
  }
  if (line.words.empty()) {
    std::fputs(cli::toolHelp().c_str(), stderr);
    return cli::kExitUsage;
  }
  const cli::Registry registry;
  switch (line.command->bit) {
    case cli::kListCommand:
      if (line.words.size() > 1) return usage("list takes no arguments");
      if (options.markdown) {
        return cli::writeOut(stdout, cli::functionTable(), stderr) ? cli::kExitOk : cli::kExitIo;
      }
      return cli::runList(registry, options.hostTexts, stdout, stderr);
    case cli::kHelpCommand:
      return cli::runHelp(registry, line.words, options.hostTexts, stdout, stderr);
    case cli::kStateCommand:
      return cli::runState(line.words, options, stdout, stderr);
    case cli::kTableCommand:
      return cli::runTable(registry, line.words, options, stdout, stderr);
    case cli::kBatchCommand:
      return runBatch(registry, line);
    default:
      return cli::runCall(registry, line.words, options.digits != 0 ? options.digits : 6,
                          options.hostTexts, stdout, stderr);
  }
}

}  // namespace

int main(int argc, char** argv) { return closeOutput(run(argc, argv)); }
