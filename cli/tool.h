// The commands of steamcalc. Every worksheet function is reached through the
// library's public API (steamcalc/catalogue.hpp), which calls the entry
// point of the record that the worksheet host receives.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cli/options.h"
#include "steamcalc/catalogue.hpp"

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;      // unknown name, wrong arguments, invalid line
inline constexpr int kExitWorksheet = 3;  // the worksheet function returned an error code
inline constexpr int kExitIo = 4;         // the input could not be read or the output written

// Longest batch line that is read; a longer one is answered as invalid.
inline constexpr std::size_t kMaxLineBytes = 1 << 16;

// Significant digits of a value in the answers of a batch.
inline constexpr int kBatchDigits = 17;

// The library's functions by name, in the order in which the worksheet host
// registers them, and its error messages.
class Registry {
 public:
  Registry();

  const steamcalc::function_info* find(std::string_view name) const;
  const std::vector<const steamcalc::function_info*>& functions() const { return functions_; }
  const std::vector<std::string_view>& names() const { return names_; }
  // The host's message of error `code` (Windows-1250), empty for an unknown
  // code.
  std::string_view message(int code) const { return steamcalc::host_error_message(code); }

 private:
  std::vector<const steamcalc::function_info*> functions_;
  std::vector<std::string_view> names_;
  std::unordered_map<std::string_view, const steamcalc::function_info*> byName_;
};

// `steamcalc NAME ARG...`: prints the value, or a message on `err`: for an
// argument outside its range the library's English message (the argument,
// its value and its range), with `hostTexts` also the worksheet host's.
int runCall(const Registry& registry, const std::vector<std::string>& words, int digits,
            bool hostTexts, std::FILE* out, std::FILE* err);

// `steamcalc list`: every registered function, in registration order, with
// what it gives in English and its unit, or with `hostTexts` the
// description the worksheet host registers (in UTF-8).
int runList(const Registry& registry, bool hostTexts, std::FILE* out, std::FILE* err);

// " (did you mean A, B?)" with the names among `names` closest to `word`
// (at most five, then ", ..."), or empty when none is close.
std::string didYouMean(std::string_view word, const std::vector<std::string_view>& names);

// `steamcalc state NAME=VALUE NAME=VALUE` (words[0] is "state"): every
// property of the state with its English name and unit, one per line, or
// (options.json, options.csv) a JSON object, or a CSV header and row.
// Digits 0: 6 digits for the text, for programs the shortest text that
// reads back as each value. kExitWorksheet where the pair has no state,
// with the library's message (and for --json and --csv an answer that says
// so on `out`).
int runState(const std::vector<std::string>& words, const Options& options, std::FILE* out,
             std::FILE* err);

// `steamcalc table FUNCTION NAME=VALUES...` (words[0] is "table"): CSV
// with a header (the units beside the names) and one row per point of the
// grid, the last field empty or the reason why the point has no value.
// Digits 0: the shortest text that reads back as each number. A progress
// line on `err` when it is a terminal and the table takes long.
int runTable(const Registry& registry, const std::vector<std::string>& words,
             const Options& options, std::FILE* out, std::FILE* err);

// `steamcalc help [NAME]` (words[0] is "help"): a function's arguments,
// units, ranges, error codes and description, the use of a command, or
// the tool's help without NAME.
int runHelp(const Registry& registry, const std::vector<std::string>& words, bool hostTexts,
            std::FILE* out, std::FILE* err);

// The table of the functions in Markdown, in stored order: the call, the
// result with its unit, and each argument's unit and tested range with its
// code. README's table of the functions is this text (`steamcalc list
// --markdown`).
std::string functionTable();

// Input bytes of a block of batch lines: the lines that one worker computes
// at a time, cut at the first line end from this size on.
inline constexpr std::size_t kBatchBlockBytes = 16 << 10;

struct BatchOptions {
  int digits = kBatchDigits;                 // significant digits of a value
  std::FILE* err = stderr;                   // where a failed read or write is reported
  const char* inputName = "standard input";  // the input, as a message names it
  // Threads that compute the answers: 1 computes them in the calling
  // thread; more start that many workers, each taking a block of lines at a
  // time, while the calling thread reads the input and writes the answers
  // in input order. The answers are the same bytes for every count.
  unsigned threads = 1;
  std::size_t blockBytes = kBatchBlockBytes;  // at least 1
  bool header = false;                        // the first line is copied as it stands, not computed
  // Where a progress line goes when it is a terminal (nullptr: nowhere).
  std::FILE* progress = nullptr;
};

// `steamcalc batch`: one output line per input line, in input order. When
// `in` has a file descriptor it is read through it; whenever a read would
// wait for more (a pipe or a terminal that holds nothing now), every line
// read so far is computed and its answer written before the tool waits, so
// that a program that writes a line and waits gets its answer. Nothing may
// have been read from `in` before. At most a few blocks per thread are held
// at once, whatever the length of the input. Returns kExitOk, kExitUsage
// when a line was invalid, or kExitIo when reading or writing failed (after
// the answers to the lines read so far, as far as they could be written; a
// failed write stops the reading and the computing).
int runBatch(const Registry& registry, std::FILE* in, std::FILE* out,
             const BatchOptions& options = {});

// The CPUs this process may run on (its affinity mask), at least 1: the
// tool's default thread count.
unsigned availableCores();

// The answer to one batch line (without the newline), and whether it was valid.
std::string batchLine(const Registry& registry, std::string_view line, bool& valid,
                      int digits = kBatchDigits);

// Appends the answer to one batch line (without the newline) to `out`;
// returns whether the line was valid.
bool appendBatchLine(const Registry& registry, std::string_view line, int digits, std::string& out);

// Writes `text` to standard output `out` and flushes it; on failure reports
// "steamcalc: cannot write standard output: REASON" on `err` and returns
// false.
bool writeOut(std::FILE* out, std::string_view text, std::FILE* err);

}  // namespace cli
