/*
 * Returns the version text fixed by a macro at compile time.
 */
#include "steamcalc/version.hpp"

namespace steamcalc {

const char* version() noexcept { return STEAMCALC_VERSION_STRING; }

}  // namespace steamcalc
