// The commands of steamcalc. Every worksheet function is reached through the
// record that the library registered with the (stand-in) host.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/mcad.h"

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;      // unknown name, wrong arguments, invalid line
inline constexpr int kExitWorksheet = 3;  // the worksheet function returned an error code
inline constexpr int kExitIo = 4;         // the input could not be read or the output written

// Longest batch line that is read; a longer one is answered as invalid.
inline constexpr std::size_t kMaxLineBytes = 1 << 16;

// Significant digits of a value in the answers of a batch.
inline constexpr int kBatchDigits = 17;

// The registered functions by name, and the error table, as the host got them.
class Registry {
 public:
  // Loads the library into the stand-in host.
  Registry();

  const FUNCTIONINFO* find(std::string_view name) const;
  const std::vector<const FUNCTIONINFO*>& functions() const { return functions_; }
  const std::vector<std::string_view>& names() const { return names_; }
  // Message of error `code` (Windows-1250), or nullptr for an unknown code.
  const char* message(int code) const;

 private:
  std::vector<const FUNCTIONINFO*> functions_;
  std::vector<std::string_view> names_;
  std::unordered_map<std::string_view, const FUNCTIONINFO*> byName_;
  const char* const* table_ = nullptr;
  int tableSize_ = 0;
};

// `steamcalc NAME ARG...`: prints the value, or a message on `err`.
int runCall(const Registry& registry, const std::vector<std::string>& words, int digits,
            std::FILE* out, std::FILE* err);

// `steamcalc list`: every registered function with its texts, in UTF-8.
int runList(const Registry& registry, std::FILE* out, std::FILE* err);

struct BatchOptions {
  int digits = kBatchDigits;                 // significant digits of a value
  std::FILE* err = stderr;                   // where a failed read or write is reported
  const char* inputName = "standard input";  // the input, as a message names it
};

// `steamcalc batch`: one output line per input line. When `in` has a file
// descriptor it is read through it, so that the lines a pipe or a terminal
// holds are answered before the tool waits for more; nothing may have been
// read from `in` before. Returns kExitOk, kExitUsage when a line was
// invalid, or kExitIo when reading or writing failed (after the answers to
// the lines read so far, as far as they could be written).
int runBatch(const Registry& registry, std::FILE* in, std::FILE* out,
             const BatchOptions& options = {});

// The answer to one batch line (without the newline), and whether it was valid.
std::string batchLine(const Registry& registry, std::string_view line, bool& valid,
                      int digits = kBatchDigits);

// Writes `text` to standard output `out` and flushes it; on failure reports
// "steamcalc: cannot write standard output: REASON" on `err` and returns
// false.
bool writeOut(std::FILE* out, std::string_view text, std::FILE* err);

}  // namespace cli
