// Calling a registered worksheet function through its record, as the host
// does: the variadic pointer is cast back to the exact signature of nArgs.
#pragma once

#include <cstdint>

#include "host/mcad.h"

namespace host {

// Returned when a record has an argument count that no worksheet function uses.
inline constexpr std::int32_t kNoSuchSignature = -1;

// args points to nArgs argument records.
inline std::int32_t invoke(const FUNCTIONINFO& f, COMPLEXSCALAR* result,
                           const COMPLEXSCALAR* args) {
  switch (f.nArgs) {
    case 1:
      return reinterpret_cast<WorksheetFn1>(f.lpfnMyCFunction)(result, &args[0]);
    case 2:
      return reinterpret_cast<WorksheetFn2>(f.lpfnMyCFunction)(result, &args[0], &args[1]);
    case 5:
      return reinterpret_cast<WorksheetFn5>(f.lpfnMyCFunction)(result, &args[0], &args[1], &args[2],
                                                               &args[3], &args[4]);
    default:
      return kNoSuchSignature;
  }
}

}  // namespace host
