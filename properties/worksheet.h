// Worksheet functions of water and steam, as the host calls them: result
// record first, then one record per argument; 0 or an error code.
#pragma once

#include <cstdint>

#include "host/mcad.h"

namespace props {

using Arg = const COMPLEXSCALAR*;

// Saturation line.
std::int32_t MCAD_CDECL pSatFun(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL tSatFun(COMPLEXSCALAR* result, Arg p);

}  // namespace props
