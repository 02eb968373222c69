// The records of the worksheet functions, one table in stored order, and the
// order in which the entry routine registers them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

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

// Records in stored order. They and their texts are constant data of the
// image, valid while the library is loaded; the host only reads them.
extern const Record kCatalogue[];
extern const std::size_t kCatalogueSize;

// Record `r` as the host receives it. Its interface takes the record
// non-const but only reads it.
inline FUNCTIONINFO* hostRecord(const Record& r) {
  return reinterpret_cast<FUNCTIONINFO*>(const_cast<Record*>(&r));
}

// Index into kCatalogue of the record registered in position k (0-based):
// the stored order, except that s_ph goes before v_ph and MVisc before
// MLambda, which are stored the other way round.
std::size_t registrationIndex(std::size_t k);

}  // namespace host
