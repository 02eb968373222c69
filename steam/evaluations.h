// Count of equation-of-state evaluations (fun1 to fun4) made by the calling
// thread, for tests and benchmarks that bound the work of one call. Builds
// without STEAM_COUNT_EVALUATIONS count nothing and report 0.
#pragma once

#include <cstdint>

namespace steam {

#if defined(STEAM_COUNT_EVALUATIONS) && STEAM_COUNT_EVALUATIONS
extern thread_local std::uint64_t evaluationCount;
inline void countEvaluation() { ++evaluationCount; }
inline std::uint64_t evaluations() { return evaluationCount; }
#else
inline void countEvaluation() {}
inline std::uint64_t evaluations() { return 0; }
#endif

}  // namespace steam
