// Count of equation-of-state evaluations (fun1 to fun4) made by the calling
// thread, and the budget that bounds the work of one worksheet call. Every
// build counts: the count is what ends a call whose iterations would not.
#pragma once

#include <cstdint>

namespace steam {

inline constexpr std::uint64_t kNoEvaluationLimit = ~std::uint64_t{0};

// One record per thread, so that counting and testing the limit look up
// the thread's storage once (on Windows each look-up is a call).
struct EvaluationCounter {
  // Evaluations made by this thread so far.
  std::uint64_t count = 0;
  // Number of the last evaluation that this thread may make; past it the
  // equations return NaN at once, which ends every iteration of the engine
  // (a NaN residual stops a secant and narrows a bisection to its end).
  // Outside a budget there is no limit.
  std::uint64_t limit = kNoEvaluationLimit;
};
extern thread_local EvaluationCounter evaluationCounter;

// Evaluations allowed to one worksheet call. The most that any call needs
// (over the whole argument ranges, the critical region, the subregion seams
// and the special values NaN, infinities, zeros, subnormals and huge values)
// is about 4,300, for states from enthalpy or entropy at the top of the
// saturation line and just above the critical pressure (s_ph(22.1119,
// 2073.5) in a grid of 22.10 to 22.12 MPa by 0.00005 MPa and 0.5 kJ/kg,
// h_ps(22.13, 4.3), t_ph(22.16, 1997)), where the temperature search runs to
// full precision on a jump of the steam's volume between the branches of a
// flat isotherm; the budget lies well above that, so that it never binds on
// a state that converges, and bounds a call to about 25 ms.
inline constexpr std::uint64_t kEvaluationBudget = 250000;

// Counts one evaluation; false when it is past this thread's limit, and
// the equation then returns NaN without computing.
inline bool countEvaluation() {
  EvaluationCounter& c = evaluationCounter;
  return ++c.count <= c.limit;
}

inline std::uint64_t evaluations() { return evaluationCounter.count; }

// The last evaluation that this thread may make (kNoEvaluationLimit outside
// a budget).
inline std::uint64_t evaluationLimit() { return evaluationCounter.limit; }

// Limits this thread to `budget` further evaluations while the object lives
// (a budget already open with less left keeps its tighter limit) and
// restores the previous limit when it ends.
class EvaluationBudget {
 public:
  explicit EvaluationBudget(std::uint64_t budget = kEvaluationBudget) noexcept
      : EvaluationBudget(budget, true) {}
  // An inactive budget (`active` false) neither limits nor looks at the
  // thread's count, and is never spent.
  EvaluationBudget(std::uint64_t budget, bool active) noexcept : active_(active) {
    if (!active_) return;
    saved_ = evaluationCounter.limit;
    const std::uint64_t limit = evaluationCounter.count + budget;
    if (limit < saved_) evaluationCounter.limit = limit;
  }
  ~EvaluationBudget() {
    if (active_) evaluationCounter.limit = saved_;
  }

  // True once an evaluation has been refused: the iterations were cut off
  // and whatever they returned is no result.
  bool spent() const { return active_ && evaluationCounter.count > evaluationCounter.limit; }
  EvaluationBudget(const EvaluationBudget&) = delete;
  EvaluationBudget& operator=(const EvaluationBudget&) = delete;

 private:
  bool active_;
  std::uint64_t saved_ = kNoEvaluationLimit;
};

// Lifts this thread's limit while the object lives and restores it when it
// ends, and with it the count: what is evaluated meanwhile is no work of the
// call that happens to run it. For tables formed once, on first use: their
// values must not depend on how much of the budget of the call that forms
// them is left (or the states that start from them would differ from
// process to process by a few roundings), nor the work of that call on
// whether it is the first.
class UnlimitedEvaluations {
 public:
  UnlimitedEvaluations() noexcept
      : savedLimit_(evaluationCounter.limit), savedCount_(evaluationCounter.count) {
    evaluationCounter.limit = kNoEvaluationLimit;
  }
  ~UnlimitedEvaluations() {
    evaluationCounter.limit = savedLimit_;
    evaluationCounter.count = savedCount_;
  }
  UnlimitedEvaluations(const UnlimitedEvaluations&) = delete;
  UnlimitedEvaluations& operator=(const UnlimitedEvaluations&) = delete;

 private:
  std::uint64_t savedLimit_;
  std::uint64_t savedCount_;
};

}  // namespace steam
