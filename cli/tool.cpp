#include "cli/tool.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

#include "cli/text.h"
#include "steamcalc/catalogue.hpp"

namespace cli {

namespace {

// Names offered for an unknown function name.
constexpr std::size_t kSuggestions = 5;

// A call's name and arguments are always among the stored fields.
static_assert(Fields::kKept > steamcalc::max_arguments);

// Outcome of one call: a value, a worksheet error code, or a reason why the
// fields do not make a call.
struct Outcome {
  enum Kind { kValue, kError, kInvalid } kind;
  double value = 0.0;
  int code = 0;
  std::string reason;
  bool unknownName = false;  // kInvalid: the name is no function's
  // kError: the call that failed.
  const steamcalc::function_info* function = nullptr;
  double args[steamcalc::max_arguments] = {};
};

Outcome invalid(std::string reason) { return {Outcome::kInvalid, 0.0, 0, std::move(reason)}; }

std::string unknownName(const Registry& registry, std::string_view name) {
  return "unknown function '" + printable(name) + "'" + didYouMean(name, registry.names());
}

// The call that `fields` make. Empty fields after the function's last
// argument are ignored: a spreadsheet pads the shorter rows of a range with
// empty cells (pSat,100,,). Any other empty field is an error, never a
// separator to skip, so an argument cannot move to another position.
Outcome callByFields(const Registry& registry, const Fields& fields, bool decimalComma) {
  if (fields.unbalancedQuote) return invalid("unbalanced quote");
  // A line of separators only (",", or "," with blanks) names no function.
  if (fields.count == 0 || fields.firstEmpty == 0) return invalid("no function name");
  const steamcalc::function_info* f = registry.find(fields.field[0]);
  if (f == nullptr) {
    Outcome o = invalid(unknownName(registry, fields.field[0]));
    o.unknownName = true;
    return o;
  }
  // The fields that count: up to the last filled one, and the name and
  // the function's arguments even where they are empty.
  const std::size_t used =
      std::max(fields.filled, std::min<std::size_t>(fields.count, f->arity + 1));
  if (fields.firstEmpty < used) {
    return invalid("argument " + std::to_string(fields.firstEmpty) + " is empty");
  }
  const std::size_t given = used - 1;
  if (given != f->arity) {
    return invalid(std::string(f->name) + " takes " + std::to_string(f->arity) + " argument" +
                   (f->arity == 1 ? "" : "s") + " (" + std::string(f->parameters) + "), got " +
                   std::to_string(given));
  }
  double args[steamcalc::max_arguments] = {};
  for (std::size_t i = 0; i < given; ++i) {
    const std::optional<double> x = parseNumber(fields.field[i + 1], decimalComma);
    if (!x) return invalid("not a number: '" + printable(fields.field[i + 1]) + "'");
    args[i] = *x;
  }
  steamcalc::status s;
  const double value = steamcalc::call(*f, args, given, s);
  if (s.code != 0) {
    Outcome o{Outcome::kError, 0.0, s.code, {}};
    o.function = f;
    std::copy(args, args + given, o.args);
    return o;
  }
  return {Outcome::kValue, value, 0, {}};
}

bool isBlank(std::string_view line) {
  for (const char c : line) {
    if (c != ' ' && c != '\t' && c != '\r') return false;
  }
  return true;
}

void reportWriteFailure(std::FILE* err, int error) {
  std::fprintf(err, "steamcalc: cannot write standard output: %s\n", std::strerror(error));
}

}  // namespace

std::string didYouMean(std::string_view word, const std::vector<std::string_view>& names) {
  const std::vector<std::string_view> close = closestNames(word, names, kSuggestions + 1);
  if (close.empty()) return {};
  std::string text = " (did you mean ";
  for (std::size_t i = 0; i < close.size() && i < kSuggestions; ++i) {
    if (i > 0) text += ", ";
    text += close[i];
  }
  return text + (close.size() > kSuggestions ? ", ...?)" : "?)");
}

Registry::Registry() {
  const steamcalc::function_list all = steamcalc::functions();
  functions_.resize(all.size());
  for (const steamcalc::function_info& f : all) functions_[f.registration] = &f;
  for (const steamcalc::function_info* f : functions_) {
    byName_.emplace(f->name, f);
    names_.emplace_back(f->name);
  }
}

const steamcalc::function_info* Registry::find(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

bool writeOut(std::FILE* out, std::string_view text, std::FILE* err) {
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
    reportWriteFailure(err, errno);
    return false;
  }
  return true;
}

int runCall(const Registry& registry, const std::vector<std::string>& words, int digits,
            bool hostTexts, std::FILE* out, std::FILE* err) {
  // Words of the command line are fields as they stand: the shell has
  // already split and unquoted them.
  Fields fields;
  for (const std::string& w : words) fields.add(w);
  const Outcome o = callByFields(registry, fields, false);
  switch (o.kind) {
    case Outcome::kValue:
      return writeOut(out, formatValue(o.value, digits) + "\n", err) ? kExitOk : kExitIo;
    case Outcome::kError: {
      // The throwing form gives the English message of the argument's own
      // range.
      std::string message = "error " + std::to_string(o.code);
      try {
        steamcalc::call(*o.function, o.args, o.function->arity);
      } catch (const steamcalc::range_error& e) {
        message = e.what();
      }
      std::fprintf(err, "steamcalc: %s\n", message.c_str());
      const std::string_view text = registry.message(o.code);
      if (hostTexts && !text.empty()) {
        std::fprintf(err, "steamcalc: the worksheet host's message: %s\n",
                     steamcalc::utf8_from_cp1250(trimBlanks(text)).c_str());
      }
      return kExitWorksheet;
    }
    case Outcome::kInvalid:
      std::fprintf(err, "steamcalc: %s%s\n", o.reason.c_str(),
                   o.unknownName ? "; steamcalc list shows every function" : "");
      return kExitUsage;
  }
  return kExitUsage;
}

int runList(const Registry& registry, bool hostTexts, std::FILE* out, std::FILE* err) {
  std::string text;
  for (const steamcalc::function_info* f : registry.functions()) {
    // The call in a column of 28 bytes, then the description.
    std::string call =
        steamcalc::utf8_from_cp1250(std::string(f->name) + "(" + std::string(f->parameters) + ")");
    if (call.size() < 28) call.append(28 - call.size(), ' ');
    if (hostTexts) {
      text += call + " " + steamcalc::utf8_from_cp1250(f->host_description) + "\n";
    } else {
      text += call + " " + std::string(f->description) +
              (f->result_unit.empty() ? "" : ", " + std::string(f->result_unit)) + "\n";
    }
  }
  return writeOut(out, text, err) ? kExitOk : kExitIo;
}

namespace {

// "0.0006112", "374.12", "800": the shortest text that reads back as x.
std::string shortest(double x) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string withUnit(std::string text, std::string_view unit) {
  if (!unit.empty()) text += " " + std::string(unit);
  return text;
}

// "t 0.01 to 800 °C (3); p 0.0006112 to 100 MPa (4)", "p 0.0006112 to 100 MPa
// (4); h in kJ/kg: not tested", "n; tsp1, tsp2, t1, t2 in °C: not tested;
// R = ...": the untested arguments last, those of one unit in a row named
// together, then the test on the whole set.
std::string argumentsCell(const steamcalc::function_info& f) {
  std::vector<std::string> parts;
  std::string untested;
  for (std::size_t k = 0; k < f.arity;) {
    const steamcalc::argument_info& a = f.arguments[k];
    if (a.tested) {
      parts.push_back(std::string(a.name) + " " + shortest(a.low) + " to " +
                      withUnit(shortest(a.high), a.unit) + " (" + std::to_string(a.code) + ")");
      ++k;
      continue;
    }
    std::string names(a.name);
    std::size_t next = k + 1;
    for (; next < f.arity && !f.arguments[next].tested && f.arguments[next].unit == a.unit;
         ++next) {
      names += ", " + std::string(f.arguments[next].name);
    }
    if (!untested.empty()) untested += "; ";
    untested += a.unit.empty() ? names : names + " in " + std::string(a.unit);
    k = next;
  }
  if (!untested.empty()) parts.push_back(untested + ": not tested");
  if (!f.set_rule.empty()) {
    std::string rule(f.set_rule);
    const char* separator = ": ";
    for (const int code : f.set_codes) {
      if (code == 0) continue;
      rule += separator + std::string(steamcalc::error_message(code)) + " (" +
              std::to_string(code) + ")";
      separator = ", ";
    }
    parts.push_back(rule);
  }
  std::string cell;
  for (const std::string& p : parts) cell += (cell.empty() ? "" : "; ") + p;
  return cell;
}

}  // namespace

std::string functionTable() {
  std::string text =
      "| Function | Result | Arguments and tested range (code) |\n"
      "|---|---|---|\n";
  for (const steamcalc::function_info& f : steamcalc::functions()) {
    text += "| `" + std::string(f.name) + "(" + std::string(f.parameters) + ")` | " +
            std::string(f.description) +
            (f.result_unit.empty() ? "" : ", " + std::string(f.result_unit)) + " | " +
            argumentsCell(f) + " |\n";
  }
  return text;
}

bool appendBatchLine(const Registry& registry, std::string_view line, int digits,
                     std::string& out) {
  if (isBlank(line) || line.front() == '#') {
    out += line;
    return true;
  }
  // A row of empty cells (";;", a spreadsheet's empty row) is a blank line.
  if (line.find_first_not_of(";\t, \r") == std::string_view::npos) {
    out += line;
    return true;
  }
  const Fields fields = splitFields(line);
  // ';' and tab lines are a spreadsheet's export or clipboard, whose
  // numbers may have a decimal comma.
  const bool decimalComma =
      fields.separator == Separator::kSemicolon || fields.separator == Separator::kTab;
  const Outcome o = callByFields(registry, fields, decimalComma);
  switch (o.kind) {
    case Outcome::kValue:
      appendValue(out, o.value, digits);
      return true;
    case Outcome::kError:
      out += "error ";
      out += std::to_string(o.code);
      return true;
    case Outcome::kInvalid:
      break;
  }
  out += "invalid: ";
  out += o.reason;
  return false;
}

std::string batchLine(const Registry& registry, std::string_view line, bool& valid, int digits) {
  std::string out;
  valid = appendBatchLine(registry, line, digits, out);
  return out;
}

}  // namespace cli
