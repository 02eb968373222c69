#include "steamcalc/error.hpp"

#include <charconv>
#include <cstddef>
#include <string>

#include "api/call.h"
#include "host/contract.h"
#include "host/errors.h"
#include "host/functions.h"
#include "steamcalc/catalogue.hpp"

namespace steamcalc {

range_error::~range_error() = default;

std::string range_error::host_message_utf8() const { return utf8_from_cp1250(host_message_); }

namespace detail {

namespace {

// The shortest text that reads back as x: 900, 0.0006112, 1e-300, nan.
std::string number(double x) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string withUnit(double x, const char* unit) {
  std::string s = number(x);
  if (unit != nullptr && *unit != '\0') s += std::string(" ") + unit;
  return s;
}

// "h_tp: t = 900 °C is outside the range 0.01 to 800 °C (error 3)", or for a
// set test "FiCross(n = 1, tsp1 = 600, ...): the arguments fail the test
// with R = ..., p = ...: R > 1 needs p ≤ 1/R (error 12)".
std::string message(const host::Function& f, const double* x, const status& s) {
  const std::string code = " (error " + std::to_string(s.code) + ")";
  if (s.argument >= 0) {
    const host::Argument& a = f.args[s.argument];
    return std::string(f.name) + ": " + a.name + " = " + withUnit(x[s.argument], a.unit) +
           " is outside the range " + number(a.range.lo) + " to " + withUnit(a.range.hi, a.unit) +
           code;
  }
  std::string m = std::string(f.name) + "(";
  for (std::uint32_t k = 0; k < f.property.arity; ++k) {
    if (k > 0) m += ", ";
    m += std::string(f.args[k].name) + " = " + number(x[k]);
  }
  m += "): the arguments fail the test";
  if (f.setRule != nullptr) m += std::string(" with ") + f.setRule;
  const std::string_view rule = error_message(s.code);
  if (!rule.empty()) m += ": " + std::string(rule);
  return m + code;
}

}  // namespace

int failedArgument(std::size_t row, const double* x) noexcept {
  const host::Function& f = host::kFunctions[row];
  for (std::uint32_t k = 0; k < f.property.arity; ++k) {
    if (host::check(x[k], f.args[k].range) != 0) return static_cast<int>(k);
  }
  return -1;
}

void throwRangeError(std::size_t row, const double* x, const status& s) {
  throw range_error(s.code, message(host::kFunctions[row], x, s),
                    std::string(host_error_message(s.code)), s.argument);
}

}  // namespace detail

}  // namespace steamcalc
