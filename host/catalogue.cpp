#include "host/catalogue.h"

#include <cstdint>
#include <utility>

#include "host/functions.h"
#include "host/worksheet.h"

namespace host {

namespace {

// The record of row I: its texts, its generated entry point, and as many
// argument types (complex scalars) as the property function has arguments.
template <std::size_t I, std::size_t... K>
constexpr Record recordOf(std::index_sequence<K...>) {
  constexpr std::uint32_t n = kFunctions[I].property.arity;
  return {kFunctions[I].name,
          kFunctions[I].parameters,
          kFunctions[I].hostDescription,
          EntryPoint(&Entry<I>::call),
          COMPLEX_SCALAR,
          n,
          {(K < n ? COMPLEX_SCALAR : 0u)...}};
}

template <std::size_t... I>
constexpr std::array<Record, sizeof...(I)> records(std::index_sequence<I...>) {
  return {{recordOf<I>(std::make_index_sequence<MAX_ARGS>{})...}};
}

}  // namespace

// constexpr: the compiler refuses any record that would need code to run at
// start-up.
constexpr std::array<Record, kCatalogueSize> kCatalogue =
    records(std::make_index_sequence<kCatalogueSize>{});

}  // namespace host
