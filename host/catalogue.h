// The records of the worksheet functions, in stored order, and the order in
// which the entry routine registers them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "host/functions.h"
#include "host/mcad.h"

namespace host {

// The entry point of one worksheet function under its own exact type.
union EntryPoint {
  constexpr EntryPoint(WorksheetFn1 f) : one(f) {}
  constexpr EntryPoint(WorksheetFn2 f) : two(f) {}
  constexpr EntryPoint(WorksheetFn5 f) : five(f) {}
  WorksheetFn1 one;
  WorksheetFn2 two;
  WorksheetFn5 five;
};

// A FUNCTIONINFO as the library stores it: the same fields in the same
// places, the function pointer held under the worksheet function's own type.
// Turning a function pointer into the host's variadic LPCFUNCTION is no
// constant expression, so a table of FUNCTIONINFO would be filled in by
// start-up code, which on Windows runs only after the entry routine has
// handed the records to the host; a table of these is complete in the image
// before any code of the library runs. The host reads the bytes; every
// function pointer has the same representation.
struct Record {
  const char* lpstrName;
  const char* lpstrParameters;
  const char* lpstrDescription;
  EntryPoint lpfnMyCFunction;
  std::uint32_t returnType;
  std::uint32_t nArgs;
  std::uint32_t argType[MAX_ARGS];
};

static_assert(std::is_standard_layout_v<Record> && std::is_standard_layout_v<FUNCTIONINFO>);
static_assert(std::is_trivially_copyable_v<Record>);
static_assert(sizeof(Record) == sizeof(FUNCTIONINFO) && alignof(Record) == alignof(FUNCTIONINFO));
static_assert(sizeof(EntryPoint) == sizeof(LPCFUNCTION));
static_assert(offsetof(Record, lpstrName) == offsetof(FUNCTIONINFO, lpstrName));
static_assert(offsetof(Record, lpstrParameters) == offsetof(FUNCTIONINFO, lpstrParameters));
static_assert(offsetof(Record, lpstrDescription) == offsetof(FUNCTIONINFO, lpstrDescription));
static_assert(offsetof(Record, lpfnMyCFunction) == offsetof(FUNCTIONINFO, lpfnMyCFunction));
static_assert(offsetof(Record, returnType) == offsetof(FUNCTIONINFO, returnType));
static_assert(offsetof(Record, nArgs) == offsetof(FUNCTIONINFO, nArgs));
static_assert(offsetof(Record, argType) == offsetof(FUNCTIONINFO, argType));

// Records in stored order, one per row of host/functions.h, generated from
// the rows. They and their texts are constant data of the image, valid
// while the library is loaded; the host only reads them.
inline constexpr std::size_t kCatalogueSize = kFunctionCount;
extern const std::array<Record, kCatalogueSize> kCatalogue;

// Record `r` as the host receives it. Its interface takes the record
// non-const but only reads it.
inline FUNCTIONINFO* hostRecord(const Record& r) {
  return reinterpret_cast<FUNCTIONINFO*>(const_cast<Record*>(&r));
}

namespace detail {

// Pairs of records that are registered in the reverse of their stored order.
struct Swapped {
  const char* storedFirst;
  const char* registeredFirst;
};
inline constexpr Swapped kSwapped[] = {{"v_ph", "s_ph"}, {"MLambda", "MVisc"}};

// True when rows i and i+1 are registered the other way round.
constexpr bool swappedAt(std::size_t i) {
  if (i + 1 >= kFunctionCount) return false;
  for (const Swapped& s : kSwapped) {
    if (sameText(kFunctions[i].name, s.storedFirst) &&
        sameText(kFunctions[i + 1].name, s.registeredFirst)) {
      return true;
    }
  }
  return false;
}

}  // namespace detail

// Index into kCatalogue of the record registered in position k (0-based):
// the stored order, except that s_ph goes before v_ph and MVisc before
// MLambda, which are stored the other way round. Each swap is its own
// inverse, so this is also the registration position of record k.
constexpr std::size_t registrationIndex(std::size_t k) {
  if (detail::swappedAt(k)) return k + 1;
  if (k > 0 && detail::swappedAt(k - 1)) return k - 1;
  return k;
}

namespace detail {

// The registration order takes every record once and moves exactly the two
// swapped pairs.
constexpr bool isTheRegistrationOrder() {
  std::size_t moved = 0;
  bool seen[kCatalogueSize] = {};
  for (std::size_t k = 0; k < kCatalogueSize; ++k) {
    const std::size_t i = registrationIndex(k);
    if (seen[i] || registrationIndex(i) != k) return false;
    seen[i] = true;
    if (i != k) ++moved;
  }
  return moved == 2 * (sizeof(kSwapped) / sizeof(kSwapped[0]));
}
static_assert(isTheRegistrationOrder());

}  // namespace detail

}  // namespace host
