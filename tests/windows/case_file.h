// The file that carries the cases and the native build's answers to the
// Windows test host. Plain text, one item per line:
//
//   record NAME NARGS PARAMETERS     every registered function, in the order
//                                    of registration
//   case NAME A1 ... An = CODE       a call that returns error CODE
//   case NAME A1 ... An = 0 VALUE    a call that succeeds with VALUE
//
// Numbers are written with 17 significant digits, which reads back as the
// same double, and as nan, inf and -inf.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace cases {

inline constexpr int kDigits = 17;

inline std::string formatNumber(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.*g", kDigits, x);
  return buf;
}

// False when `token` is not a number as formatNumber writes it.
inline bool parseNumber(const std::string& token, double& x) {
  if (token == "nan") {
    x = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (token == "inf" || token == "-inf") {
    x = token[0] == '-' ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    return true;
  }
  if (token.empty()) return false;
  char* end = nullptr;
  x = std::strtod(token.c_str(), &end);
  return end == token.c_str() + token.size() && std::isfinite(x);
}

}  // namespace cases
