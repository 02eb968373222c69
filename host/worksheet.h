// The worksheet functions as the host calls them, generated from the rows of
// host/functions.h: Entry<I>::call is the worksheet function of row I (the
// host's h_tpFun for the row of h_tp, FiCrossFunction for the row of
// FiCross; the row's `entry` field names it), which follows the calling
// contract of host/contract.h with the row's ranges, factors, property
// function and set test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "host/contract.h"
#include "host/functions.h"
#include "host/mcad.h"

namespace host {

namespace detail {

template <std::size_t I, std::size_t... K>
constexpr Worksheet<sizeof...(K)> worksheetOf(std::index_sequence<K...>) {
  return {kFunctions[I].property.template get<sizeof...(K)>(),
          {kFunctions[I].args[K].range...},
          {kFunctions[I].args[K].scale...},
          kFunctions[I].resultScale,
          kFunctions[I].setTest,
          evaluatesWater(kFunctions[I].family)};
}

}  // namespace detail

// The contract's view of row I.
template <std::size_t I>
inline constexpr Worksheet<kFunctions[I].property.arity> kWorksheet =
    detail::worksheetOf<I>(std::make_index_sequence<kFunctions[I].property.arity>{});

template <std::size_t I, typename = std::make_index_sequence<kFunctions[I].property.arity>>
struct Entry;

template <std::size_t I, std::size_t... K>
struct Entry<I, std::index_sequence<K...>> {
  template <std::size_t>
  using Arg = const COMPLEXSCALAR*;

  // The result record first, then one read-only record per argument; 0 or
  // the code of the error message to show.
  static std::int32_t MCAD_CDECL call(COMPLEXSCALAR* result, Arg<K>... args) noexcept {
    return evaluate(kWorksheet<I>, result, args...);
  }
};

}  // namespace host
