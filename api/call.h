// How the public functions call a worksheet function: through the entry
// point generated from its row (host/worksheet.h), which applies the
// calling contract (the fixed floating-point state, the evaluation budget,
// the range checks, the unit factors), so that every value is the
// worksheet's bit for bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "host/functions.h"
#include "host/mcad.h"
#include "host/worksheet.h"
#include "steamcalc/error.hpp"

namespace steamcalc::detail {

// Row of the function `name` whose parameter text is `parameters`; no
// constant (and so a compile error where a row is required) when the table
// has no such row.
constexpr std::size_t row(const char* name, const char* parameters) {
  const std::size_t i = host::indexOf(name);
  if (i == host::kFunctionCount ||
      !host::detail::sameText(host::kFunctions[i].parameters, parameters)) {
    throw "no row of this name and parameter text";
  }
  return i;
}

// After a nonzero code: which argument failed its range (the first, as the
// contract tests them in order), or -1 when the ranges passed and the set
// test refused the arguments.
int failedArgument(std::size_t row, const double* x) noexcept;

// The exception of a nonzero code of row `row` with arguments x.
[[noreturn]] void throwRangeError(std::size_t row, const double* x, const status& s);

template <std::size_t I, std::size_t... K>
std::int32_t enter(COMPLEXSCALAR* result, const COMPLEXSCALAR* args, std::index_sequence<K...>) {
  return host::Entry<I>::call(result, &args[K]...);
}

// The non-throwing form of row I: the value with s.code 0, or NaN with the
// code and the failed argument.
template <std::size_t I, typename... X>
double evaluate(status& s, X... x) noexcept {
  static_assert(sizeof...(X) == host::kFunctions[I].property.arity);
  const COMPLEXSCALAR args[] = {{x, 0.0}...};
  COMPLEXSCALAR result{0.0, 0.0};
  s.code = enter<I>(&result, args, std::index_sequence_for<X...>{});
  if (s.code != 0) {
    const double values[] = {x...};
    s.argument = failedArgument(I, values);
    return std::numeric_limits<double>::quiet_NaN();
  }
  s.argument = -1;
  return result.real;
}

// The throwing form of row I.
template <std::size_t I, typename... X>
double evaluateOrThrow(X... x) {
  status s;
  const double value = evaluate<I>(s, x...);
  if (s.code != 0) {
    const double values[] = {x...};
    throwRangeError(I, values, s);
  }
  return value;
}

}  // namespace steamcalc::detail
