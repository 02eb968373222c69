// Calls worksheet functions the way the host does: through the record that
// the library registered with the stand-in host.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "host/invoke.h"
#include "host/mcad.h"
#include "host/standin/standin.h"

namespace support {

// Distinctive contents of a result record before a call, to see whether the
// function wrote it.
inline constexpr double kUntouchedReal = -123456.789;
inline constexpr double kUntouchedImag = 98765.4321;

// The registered record of `name`; loads the library first when needed.
inline const FUNCTIONINFO& record(std::string_view name) {
  const FUNCTIONINFO* f = standin::find(name);
  if (f == nullptr) {
    standin::refuseTable(false);
    standin::attach();
    f = standin::find(name);
  }
  if (f == nullptr) {
    ADD_FAILURE() << "no worksheet function " << name;
    static const FUNCTIONINFO kNone{};
    return kNone;
  }
  return *f;
}

struct Outcome {
  std::int32_t code;
  COMPLEXSCALAR result;
};

// Calls `name` with the given real parts (imaginary parts set to a marker
// value) on a result record that holds kUntouchedReal, kUntouchedImag.
inline Outcome call(std::string_view name, std::initializer_list<double> args) {
  COMPLEXSCALAR in[MAX_ARGS] = {};
  std::size_t i = 0;
  for (const double a : args) in[i++] = {a, 7.5};
  Outcome o{0, {kUntouchedReal, kUntouchedImag}};
  const FUNCTIONINFO& f = record(name);
  EXPECT_EQ(f.nArgs, args.size()) << name;
  o.code = host::invoke(f, &o.result, in);
  return o;
}

// The value of a call that must succeed (NaN and a test failure otherwise).
inline double value(std::string_view name, std::initializer_list<double> args) {
  const Outcome o = call(name, args);
  EXPECT_EQ(o.code, 0) << name;
  EXPECT_EQ(o.result.imag, kUntouchedImag) << name << ": imag was written";
  return o.code == 0 ? o.result.real : std::numeric_limits<double>::quiet_NaN();
}

// True when the record holds exactly what it held before the call.
inline bool untouched(const COMPLEXSCALAR& r) {
  const COMPLEXSCALAR before{kUntouchedReal, kUntouchedImag};
  return std::memcmp(&r, &before, sizeof r) == 0;
}

// x rounded to `digits` significant digits, as a printed table shows it.
inline std::string sig(double x, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", digits, x);
  return buf;
}

// x rounded to `digits` significant digits with the trailing zeros kept, as
// a property table prints it.
inline std::string printed(double x, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%#.*g", digits, x);
  return buf;
}

// Whether x, rounded to as many significant digits as `text` shows, reads
// as `text` ("0.0317050" has six, "0.69" two).
inline testing::AssertionResult printedAs(double x, const char* text) {
  int digits = 0;
  for (const char* c = text; *c != '\0' && *c != 'e'; ++c) {
    if (*c >= '1' && *c <= '9') ++digits;
    if (*c == '0' && digits > 0) ++digits;
  }
  const std::string want = sig(std::strtod(text, nullptr), digits);
  const std::string got = sig(x, digits);
  if (got == want) return testing::AssertionSuccess();
  return testing::AssertionFailure() << sig(x, 17) << " reads " << got << ", printed " << text;
}

}  // namespace support
