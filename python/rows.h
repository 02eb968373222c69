// The evaluation of each worksheet function over a scalar and over an
// iteration space, one instance per row of the library's table. Each runs
// the non-throwing form of the public function of that row, inlined into
// its loop: the same code as steamcalc::h_tp(t, p, status) and the others,
// so every element has exactly their value.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <utility>

#include "api/call.h"
#include "host/functions.h"
#include "python/space.h"
#include "steamcalc/error.hpp"

namespace pysteam {

inline constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// The value of row I at x[0 .. arity), with s the call's status.
using ScalarRow = double (*)(const double* x, steamcalc::status& s);

// Row I over the elements [begin, end) of a space whose operand 0 is the
// result and operands 1 .. arity the arguments; returns the C-order index of
// the first element whose arguments were refused, or kNone.
using ArrayRow = std::size_t (*)(const Space& space, std::size_t begin, std::size_t end);

namespace detail {

template <std::size_t I, std::size_t... K>
double scalarRow(const double* x, steamcalc::status& s) {
  return steamcalc::detail::evaluate<I>(s, x[K]...);
}

template <std::size_t I, std::size_t... K>
std::size_t arrayRow(const Space& space, std::size_t begin, std::size_t end) {
  std::size_t first = kNone;
  space.forEachRun(
      begin, end,
      [&](const Pointers& p, const Strides& step, std::ptrdiff_t count, std::size_t flat) {
        for (std::ptrdiff_t j = 0; j < count; ++j) {
          steamcalc::status s;
          const double value =
              steamcalc::detail::evaluate<I>(s, load(p[K + 1] + j * step[K + 1])...);
          store(p[0] + j * step[0], value);
          if (s.code != 0 && first == kNone) first = flat + static_cast<std::size_t>(j);
        }
      });
  return first;
}

template <std::size_t I, std::size_t... K>
constexpr ScalarRow scalarOf(std::index_sequence<K...>) {
  return &scalarRow<I, K...>;
}

template <std::size_t I, std::size_t... K>
constexpr ArrayRow arrayOf(std::index_sequence<K...>) {
  return &arrayRow<I, K...>;
}

template <std::size_t I>
using Arguments = std::make_index_sequence<host::kFunctions[I].property.arity>;

template <std::size_t... I>
constexpr std::array<ScalarRow, sizeof...(I)> scalarRows(std::index_sequence<I...>) {
  return {{scalarOf<I>(Arguments<I>{})...}};
}

template <std::size_t... I>
constexpr std::array<ArrayRow, sizeof...(I)> arrayRows(std::index_sequence<I...>) {
  return {{arrayOf<I>(Arguments<I>{})...}};
}

}  // namespace detail

// By the row's index (steamcalc::function_info::index).
inline constexpr std::array<ScalarRow, host::kFunctionCount> kScalarRows =
    detail::scalarRows(std::make_index_sequence<host::kFunctionCount>{});
inline constexpr std::array<ArrayRow, host::kFunctionCount> kArrayRows =
    detail::arrayRows(std::make_index_sequence<host::kFunctionCount>{});

}  // namespace pysteam
