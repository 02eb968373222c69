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

// Indices into kCatalogue in the order of registration: the stored order,
// except that s_ph goes before v_ph and MVisc before MLambda.
extern const std::size_t kRegistrationOrder[];

}  // namespace host
