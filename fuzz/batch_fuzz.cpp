// Fuzz target of `steamcalc batch`: arbitrary bytes (NULs, bytes above
// 0x7F, carriage returns, separators, quotes, overlong lines) as its input.
// Checked: one output line per input line, in order; each answer is the echo
// of a blank or comment line, a value, "error N" with a code of the error
// table, or "invalid: ..."; a line that is answered with a value or an error
// code has no empty field before a filled one (cut at its separators as a
// spreadsheet writes them) and an even number of quotes; and the exit status
// is non-zero exactly when some line was invalid. The same input on three
// threads, cut into blocks of a size the input chooses, gives the same
// bytes and status. Input that starts with a UTF-16 byte-order mark is
// checked as the UTF-8 text it stands for.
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

void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The text that the batch reads from `input`: the input itself, or after a
// UTF-16 byte-order mark its units as UTF-8 (U+FFFD for an unpaired
// surrogate and for a lone last byte).
std::string textOf(std::string_view input) {
  const bool little = input.substr(0, 2) == "\xFF\xFE";
  if (!little && input.substr(0, 2) != "\xFE\xFF") return std::string(input);
  std::vector<std::uint32_t> units;
  for (std::size_t i = 2; i + 1 < input.size(); i += 2) {
    const auto b0 = static_cast<unsigned char>(input[i]);
    const auto b1 = static_cast<unsigned char>(input[i + 1]);
    units.push_back(little ? b0 | (b1 << 8) : (b0 << 8) | b1);
  }
  std::string text;
  for (std::size_t k = 0; k < units.size(); ++k) {
    const std::uint32_t u = units[k];
    const bool high = u >= 0xD800 && u < 0xDC00;
    if (high && k + 1 < units.size() && units[k + 1] >= 0xDC00 && units[k + 1] < 0xE000) {
      appendUtf8(text, 0x10000 + ((u - 0xD800) << 10) + (units[k + 1] - 0xDC00));
      ++k;
    } else {
      appendUtf8(text, u >= 0xD800 && u < 0xE000 ? 0xFFFD : u);
    }
  }
  if (input.size() % 2 == 1) appendUtf8(text, 0xFFFD);
  return text;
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

// Lines copied as they stand: blanks, a comment, or a spreadsheet's empty
// row (separators and blanks only, such as ";;" or ",\t").
bool blankOrComment(std::string_view line) {
  if (!line.empty() && line.front() == '#') return true;
  for (const char c : line) {
    if (c != ' ' && c != '\t' && c != '\r' && c != ';' && c != ',') return false;
  }
  return true;
}

// True when the line, cut at its separators, has an empty field before a
// filled one: the first of ';', tab, ',' outside double quotes separates
// fields one by one, or else runs of blanks do; a field of blanks only or of
// two quotes is empty. Also true for an odd number of quotes.
bool emptyBeforeFilled(std::string_view line) {
  bool quoted = false;
  bool semicolon = false, tab = false, comma = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted) {
      semicolon = semicolon || c == ';';
      tab = tab || c == '\t';
      comma = comma || c == ',';
    }
  }
  if (quoted) return true;
  const char sep = semicolon ? ';' : tab ? '\t' : comma ? ',' : ' ';
  auto blank = [sep](char c) { return c == ' ' || c == '\r' || (c == '\t' && sep != '\t'); };
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i < line.size() && line[i] == '"') quoted = !quoted;
    const bool ends =
        i == line.size() || (!quoted && (sep == ' ' ? blank(line[i]) : line[i] == sep));
    if (!ends) continue;
    std::string_view f = line.substr(start, i - start);
    start = i + 1;
    while (!f.empty() && blank(f.front())) f.remove_prefix(1);
    while (!f.empty() && blank(f.back())) f.remove_suffix(1);
    // Between blanks there is no field; an explicit one is written "".
    if (sep == ' ' && f.empty()) continue;
    fields.push_back(f == "\"\"" ? std::string_view() : f);
  }
  bool sawEmpty = false;
  for (const std::string_view f : fields) {
    if (f.empty()) {
      sawEmpty = true;
    } else if (sawEmpty) {
      return true;
    }
  }
  return false;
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

// The output and exit status of runBatch on `data`.
std::string batch(const std::uint8_t* data, std::size_t size, const cli::BatchOptions& options,
                  int& status) {
  std::FILE* in = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (size == 0) in = std::tmpfile();
  char* buffer = nullptr;
  std::size_t length = 0;
  std::FILE* out = open_memstream(&buffer, &length);
  if (in == nullptr || out == nullptr) std::abort();
  status = cli::runBatch(registry(), in, out, options);
  std::fclose(in);
  std::fclose(out);
  const std::string output(buffer, length);
  std::free(buffer);
  return output;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  int status = 0;
  const std::string output = batch(data, size, {}, status);
  cli::BatchOptions threads;
  threads.threads = 3;
  threads.blockBytes = 1 + (size > 0 ? data[size - 1] % 64 : 0);
  int threadsStatus = 0;
  if (batch(data, size, threads, threadsStatus) != output || threadsStatus != status) {
    fail("the answers on three threads differ from those of one", input);
  }

  const std::string text = textOf(input);
  const std::vector<std::string_view> given = lines(text);
  if (output.size() > 0 && output.back() != '\n') fail("output without final newline", output);
  const std::vector<std::string_view> answers = lines(output);
  if (answers.size() != given.size()) fail("not one answer per line", input);
  bool anyInvalid = false;
  for (std::size_t i = 0; i < given.size(); ++i) {
    const std::string_view a = answers[i];
    std::string_view g = given[i];
    // A byte-order mark at the start of the input is no part of the line.
    if (i == 0 && g.substr(0, 3) == "\xEF\xBB\xBF") g.remove_prefix(3);
    if (g.size() > cli::kMaxLineBytes) {
      if (a.substr(0, 9) != "invalid: ") fail("overlong line not invalid", a);
      anyInvalid = true;
    } else if (blankOrComment(g)) {
      if (a != g) fail("blank or comment line not echoed", g);
    } else if (a.substr(0, 9) == "invalid: ") {
      anyInvalid = true;
    } else if (!isValue(a) && !isError(a)) {
      fail("answer is no value, error or invalid", a);
    } else if (emptyBeforeFilled(g)) {
      fail("a call made from a line with an empty field or an odd quote", g);
    }
  }
  if ((status != 0) != anyInvalid) fail("exit status does not match the invalid lines", input);
  return 0;
}
