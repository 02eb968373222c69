// The calling contract shared by every worksheet function: read the real
// parts, test the ranges in argument order (lower bound, then upper bound,
// both inclusive; NaN fails the lower bound), return the first failing code
// without touching the result, otherwise convert, call one property function,
// scale, store into `real` and return 0. `imag` is never read or written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "host/floating_point.h"
#include "host/mcad.h"
#include "steam/evaluations.h"

namespace host {

// Accepted range of one argument, lo <= x <= hi; `code` is returned when the
// argument fails. A code of 0 marks an argument that is not tested.
struct Range {
  double lo;
  double hi;
  int code;
};

inline constexpr Range kUntested{0.0, 0.0, 0};

// Argument and result factors of the worksheet functions.
inline constexpr double kUnscaled = 1.0;
inline constexpr double kJoulesPerKilojoule = 1000.0;  // kJ arguments into J
inline constexpr double kKilojoulesPerJoule = 0.001;   // J results into kJ

// 0 when x passes, otherwise the range's code. The lower bound is tested
// first and is written so that a NaN fails it.
constexpr int check(double x, const Range& r) {
  if (r.code == 0) return 0;
  if (!(x >= r.lo)) return r.code;
  if (x > r.hi) return r.code;
  return 0;
}

template <std::size_t N>
struct PropertyFn;
template <>
struct PropertyFn<1> {
  using type = double (*)(double);
};
template <>
struct PropertyFn<2> {
  using type = double (*)(double, double);
};
template <>
struct PropertyFn<5> {
  using type = double (*)(double, double, double, double, double);
};

// One worksheet function as data: its property function, the range of each
// argument, the factor applied to each argument before the call (1000 turns
// kJ into J) and to the result (0.001 turns J into kJ; 1 leaves it as is),
// and an optional test on the argument set (its N values in worksheet
// units) that runs after the ranges.
template <std::size_t N>
struct Worksheet {
  typename PropertyFn<N>::type property;
  Range range[N];
  double argScale[N];
  double resultScale;
  int (*validate)(const double* x);
  // Whether the property function evaluates the equations of state of
  // water and steam; only those calls need the evaluation budget.
  bool budgeted = true;
};

namespace detail {
template <std::size_t N, std::size_t... I>
double callProperty(const Worksheet<N>& w, const double (&x)[N], std::index_sequence<I...>) {
  return w.property((x[I] * w.argScale[I])...);
}
}  // namespace detail

template <std::size_t N, typename... Arg>
std::int32_t evaluate(const Worksheet<N>& w, COMPLEXSCALAR* result, const Arg*... args) noexcept {
  static_assert(sizeof...(Arg) == N, "one argument record per argument");
  // One fixed floating-point state for the whole call, the caller's back on
  // return (host/floating_point.h).
  FloatingPointGuard guard;
  // Bounds the work of the call: an iteration that would not end gets NaN
  // from the equations once the budget is spent. A function that evaluates
  // no equation of state has nothing to bound and leaves the thread's
  // storage alone (each look-up of it is a call of the runtime in a shared
  // library or a DLL, longer than a gas property itself).
  const steam::EvaluationBudget budget(steam::kEvaluationBudget, w.budgeted);
  const double x[N] = {args->real...};
  for (std::size_t i = 0; i < N; ++i) {
    if (const int code = check(x[i], w.range[i])) return code;
  }
  if (w.validate != nullptr) {
    if (const int code = w.validate(x)) return code;
  }
  double value;
  try {
    value = detail::callProperty(w, x, std::make_index_sequence<N>{});
  } catch (...) {
    // The engine throws nothing; should a future change let something
    // escape, the host still gets a value and no exception.
    value = std::numeric_limits<double>::quiet_NaN();
  }
  // Iterations cut off by the budget end on whatever iterate they had (a
  // bracket end, say), which is no answer.
  if (budget.spent()) value = std::numeric_limits<double>::quiet_NaN();
  result->real = value * w.resultScale;
  return 0;
}

}  // namespace host
