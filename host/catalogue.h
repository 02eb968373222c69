// The records of the worksheet functions, one table in stored order, and the
// order in which the entry routine registers them.
#pragma once

#include <cstddef>

#include "host/mcad.h"

namespace host {

// Records in stored order. They and their texts stay valid while the library
// is loaded; the host only reads them.
extern const FUNCTIONINFO kCatalogue[];
extern const std::size_t kCatalogueSize;

// Index into kCatalogue of the record registered in position k (0-based):
// the stored order, except that s_ph goes before v_ph and MVisc before
// MLambda, which are stored the other way round.
std::size_t registrationIndex(std::size_t k);

}  // namespace host
