#include "cli/tool.h"

#include <cstdint>
#include <optional>

#include "cli/text.h"
#include "host/invoke.h"
#include "host/standin/standin.h"

namespace cli {

namespace {

constexpr int kBatchDigits = 17;

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }

std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isSeparator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !isSeparator(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Outcome of one call by words: a value, a worksheet error code, or a reason
// why the words do not make a call.
struct Outcome {
  enum Kind { kValue, kError, kInvalid } kind;
  double value = 0.0;
  int code = 0;
  std::string reason;
};

Outcome callByWords(const Registry& registry, const std::vector<std::string_view>& words) {
  // A line of separators only (",", or "," with blanks) names no function.
  if (words.empty()) return {Outcome::kInvalid, 0.0, 0, "no function name"};
  const FUNCTIONINFO* f = registry.find(words[0]);
  if (f == nullptr) {
    return {Outcome::kInvalid, 0.0, 0, "unknown function '" + printable(words[0]) + "'"};
  }
  const std::size_t given = words.size() - 1;
  if (given != f->nArgs) {
    return {Outcome::kInvalid, 0.0, 0,
            std::string(f->lpstrName) + " takes " + std::to_string(f->nArgs) + " argument" +
                (f->nArgs == 1 ? "" : "s") + " (" + f->lpstrParameters + "), got " +
                std::to_string(given)};
  }
  COMPLEXSCALAR args[MAX_ARGS] = {};
  for (std::size_t i = 0; i < given; ++i) {
    const std::optional<double> x = parseNumber(words[i + 1]);
    if (!x) return {Outcome::kInvalid, 0.0, 0, "not a number: '" + printable(words[i + 1]) + "'"};
    args[i].real = *x;
  }
  COMPLEXSCALAR result{0.0, 0.0};
  const std::int32_t code = host::invoke(*f, &result, args);
  if (code != 0) return {Outcome::kError, 0.0, code, {}};
  return {Outcome::kValue, result.real, 0, {}};
}

bool isBlank(std::string_view line) {
  for (const char c : line) {
    if (c != ' ' && c != '\t' && c != '\r') return false;
  }
  return true;
}

}  // namespace

Registry::Registry() {
  standin::attach();
  functions_ = standin::functions();
  for (const FUNCTIONINFO* f : functions_) byName_.emplace(f->lpstrName, f);
  for (const standin::Received& r : standin::received()) {
    if (r.kind == standin::Received::kErrorTable) {
      table_ = r.table;
      tableSize_ = r.count;
    }
  }
}

const FUNCTIONINFO* Registry::find(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const char* Registry::message(int code) const {
  if (table_ == nullptr || code < 1 || code > tableSize_) return nullptr;
  return table_[code - 1];
}

int runCall(const Registry& registry, const std::vector<std::string>& words, int digits,
            std::FILE* out, std::FILE* err) {
  const std::vector<std::string_view> views(words.begin(), words.end());
  const Outcome o = callByWords(registry, views);
  switch (o.kind) {
    case Outcome::kValue:
      std::fprintf(out, "%s\n", formatValue(o.value, digits).c_str());
      return kExitOk;
    case Outcome::kError: {
      const char* text = registry.message(o.code);
      const std::string utf8 = text ? cp1250ToUtf8(trimBlanks(text)) : "unknown error";
      std::fprintf(err, "error %d: %s\n", o.code, utf8.c_str());
      return kExitWorksheet;
    }
    case Outcome::kInvalid:
      std::fprintf(err, "steamcalc: %s\n", o.reason.c_str());
      return kExitUsage;
  }
  return kExitUsage;
}

int runList(const Registry& registry, std::FILE* out) {
  for (const FUNCTIONINFO* f : registry.functions()) {
    const std::string name = std::string(f->lpstrName) + "(" + f->lpstrParameters + ")";
    std::fprintf(out, "%-28s %s\n", cp1250ToUtf8(name).c_str(),
                 cp1250ToUtf8(f->lpstrDescription).c_str());
  }
  return kExitOk;
}

std::string batchLine(const Registry& registry, std::string_view line, bool& valid) {
  valid = true;
  if (isBlank(line) || line.front() == '#') return std::string(line);
  const Outcome o = callByWords(registry, splitWords(line));
  switch (o.kind) {
    case Outcome::kValue:
      return formatValue(o.value, kBatchDigits);
    case Outcome::kError:
      return "error " + std::to_string(o.code);
    case Outcome::kInvalid:
      break;
  }
  valid = false;
  return "invalid: " + o.reason;
}

int runBatch(const Registry& registry, std::FILE* in, std::FILE* out) {
  constexpr std::size_t kChunk = 1 << 16;
  constexpr std::size_t kFlushAt = 1 << 20;
  std::vector<char> chunk(kChunk);
  std::string pending;    // the start of a line that spans chunks
  bool overlong = false;  // the current line has passed kMaxLineBytes
  std::string output;
  output.reserve(kFlushAt + 4096);
  bool allValid = true;

  auto flushIfFull = [&] {
    if (output.size() >= kFlushAt) {
      std::fwrite(output.data(), 1, output.size(), out);
      output.clear();
    }
  };
  auto emit = [&](std::string_view line) {
    bool valid = true;
    output += batchLine(registry, line, valid);
    output += '\n';
    allValid = allValid && valid;
    flushIfFull();
  };
  auto emitOverlong = [&] {
    output += "invalid: line longer than " + std::to_string(kMaxLineBytes) + " bytes\n";
    allValid = false;
    flushIfFull();
  };
  // Adds a piece of the current line, dropping the line once it is too long.
  auto collect = [&](std::string_view piece) {
    if (overlong) return;
    if (pending.size() + piece.size() > kMaxLineBytes) {
      overlong = true;
      pending.clear();
      return;
    }
    pending.append(piece);
  };

  std::size_t n;
  while ((n = std::fread(chunk.data(), 1, chunk.size(), in)) > 0) {
    std::string_view data(chunk.data(), n);
    std::size_t nl;
    while ((nl = data.find('\n')) != std::string_view::npos) {
      if (!overlong && pending.empty() && nl <= kMaxLineBytes) {
        emit(data.substr(0, nl));
      } else {
        collect(data.substr(0, nl));
        if (overlong) {
          emitOverlong();
        } else {
          emit(pending);
        }
        pending.clear();
        overlong = false;
      }
      data.remove_prefix(nl + 1);
    }
    collect(data);
  }
  if (overlong) {
    emitOverlong();
  } else if (!pending.empty()) {
    emit(pending);
  }
  std::fwrite(output.data(), 1, output.size(), out);
  std::fflush(out);
  return allValid ? kExitOk : kExitUsage;
}

}  // namespace cli
