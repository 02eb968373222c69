#include "steam/evaluations.h"

namespace steam {

thread_local std::uint64_t evaluationCount = 0;
thread_local std::uint64_t evaluationLimit = kNoEvaluationLimit;

}  // namespace steam
