/*
 * Defines the per-thread record that countEvaluation advances and budgets limit.
 */
#include "steam/evaluations.h"

namespace steam {

thread_local EvaluationCounter evaluationCounter;

}  // namespace steam
