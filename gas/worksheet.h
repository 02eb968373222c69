// Worksheet functions of air, flue gas and the cross-flow heat exchanger, as
// the host calls them: result record first, then one record per argument.
#pragma once

#include <cstdint>

#include "host/mcad.h"

namespace gas {

using Arg = const COMPLEXSCALAR*;

}  // namespace gas
