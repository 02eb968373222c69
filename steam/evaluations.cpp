#include "steam/evaluations.h"

namespace steam {

#if defined(STEAM_COUNT_EVALUATIONS) && STEAM_COUNT_EVALUATIONS
thread_local std::uint64_t evaluationCount = 0;
#endif

}  // namespace steam
