// Fuzz target of `steamcalc batch`: arbitrary bytes (NULs, bytes above
// 0x7F, carriage returns, overlong lines) as its input. Checked: one output
// line per input line, in order; each answer is the echo of a blank or
// comment line, a value, "error N" with a code of the error table, or
// "invalid: ..."; and the exit status is non-zero exactly when some line was
// invalid.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/text.h"
#include "cli/tool.h"

namespace {

const cli::Registry& registry() {
  static const cli::Registry r;
  return r;
}

[[noreturn]] void fail(const char* what, std::string_view line) {
  std::fprintf(stderr, "\n%s: '%s'\n", what, cli::printable(line).c_str());
  std::abort();
}

std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    out.push_back(text.substr(0, nl));
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return out;
}

bool blankOrComment(std::string_view line) {
  if (!line.empty() && line.front() == '#') return true;
  for (const char c : line) {
    if (c != ' ' && c != '\t' && c != '\r') return false;
  }
  return true;
}

bool isValue(std::string_view answer) {
  if (answer == "nan" || answer == "inf" || answer == "-inf") return true;
  const std::optional<double> v = cli::parseNumber(answer);
  return v.has_value();
}

bool isError(std::string_view answer) {
  if (answer.substr(0, 6) != "error ") return false;
  const std::string code(answer.substr(6));
  for (int k = 1; k <= 15; ++k) {
    if (code == std::to_string(k)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  registry();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::FILE* in = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (size == 0) in = std::tmpfile();
  char* buffer = nullptr;
  std::size_t length = 0;
  std::FILE* out = open_memstream(&buffer, &length);
  if (in == nullptr || out == nullptr) std::abort();
  const int status = cli::runBatch(registry(), in, out);
  std::fclose(in);
  std::fclose(out);
  const std::string output(buffer, length);
  std::free(buffer);

  const std::vector<std::string_view> given = lines(input);
  if (output.size() > 0 && output.back() != '\n') fail("output without final newline", output);
  const std::vector<std::string_view> answers = lines(output);
  if (answers.size() != given.size()) fail("not one answer per line", input);
  bool anyInvalid = false;
  for (std::size_t i = 0; i < given.size(); ++i) {
    const std::string_view a = answers[i];
    if (given[i].size() > cli::kMaxLineBytes) {
      if (a.substr(0, 9) != "invalid: ") fail("overlong line not invalid", a);
      anyInvalid = true;
    } else if (blankOrComment(given[i])) {
      if (a != given[i]) fail("blank or comment line not echoed", given[i]);
    } else if (a.substr(0, 9) == "invalid: ") {
      anyInvalid = true;
    } else if (!isValue(a) && !isError(a)) {
      fail("answer is no value, error or invalid", a);
    }
  }
  if ((status != 0) != anyInvalid) fail("exit status does not match the invalid lines", input);
  return 0;
}
