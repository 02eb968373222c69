// The calling contract shared by every worksheet function: read the real
// parts, test the ranges in argument order (lower bound, then upper bound,
// both inclusive; NaN fails the lower bound), return the first failing code
// without touching the result, otherwise convert, call one property function,
// scale, store into `real` and return 0. `imag` is never read or written.
#pragma once

#include <cfenv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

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
// and an optional test on the argument set that runs after the ranges.
template <std::size_t N>
struct Worksheet {
  typename PropertyFn<N>::type property;
  Range range[N];
  double argScale[N];
  double resultScale;
  int (*validate)(const double (&x)[N]);
};

// Computes with all floating-point exceptions masked and restores the
// caller's floating-point environment (masks and flags) on exit, so that no
// trap and no stray status flag reaches the host. The "memory" clobbers keep
// the arguments' loads and the result's store between the two halves.
#if defined(__x86_64__) && !defined(_WIN32) && (defined(__GNUC__) || defined(__clang__))
// On x86-64 Unix all double arithmetic, the C library's exp, log and pow
// included, runs in the SSE unit, so its control and status register is all
// there is to guard; saving and restoring it directly is far cheaper than the
// full floating-point environment.
class FloatingPointGuard {
 public:
  FloatingPointGuard() noexcept {
    __asm__ __volatile__("stmxcsr %0" : "=m"(mxcsr_) : : "memory");
    const std::uint32_t quiet = (mxcsr_ | kSseMasks) & ~kSseFlags;
    __asm__ __volatile__("ldmxcsr %0" : : "m"(quiet) : "memory");
  }
  ~FloatingPointGuard() { __asm__ __volatile__("ldmxcsr %0" : : "m"(mxcsr_) : "memory"); }
  FloatingPointGuard(const FloatingPointGuard&) = delete;
  FloatingPointGuard& operator=(const FloatingPointGuard&) = delete;

 private:
  static constexpr std::uint32_t kSseFlags = 0x003F;  // MXCSR exception flags
  static constexpr std::uint32_t kSseMasks = 0x1F80;  // MXCSR exception masks
  std::uint32_t mxcsr_;
};
#elif defined(__MINGW32__) && (defined(__i386__) || defined(__x86_64__))
// mingw-w64's feholdexcept and fesetenv save, mask and restore only the x87
// unit and leave the SSE control and status register alone, yet the library
// does its double arithmetic in SSE, while the C runtime's exp, log and pow
// use the x87 unit (and 32-bit code returns doubles in it). Both units are
// therefore saved and masked by hand.
class FloatingPointGuard {
 public:
  FloatingPointGuard() noexcept {
    // fnstenv masks every x87 exception after storing the environment.
    __asm__ __volatile__("fnstenv %0\n\tfnclex" : "=m"(x87_) : : "memory");
    __asm__ __volatile__("stmxcsr %0" : "=m"(mxcsr_) : : "memory");
    const std::uint32_t quiet = (mxcsr_ | kSseMasks) & ~kSseFlags;
    __asm__ __volatile__("ldmxcsr %0" : : "m"(quiet) : "memory");
  }
  ~FloatingPointGuard() {
    __asm__ __volatile__("ldmxcsr %0" : : "m"(mxcsr_) : "memory");
    __asm__ __volatile__("fldenv %0" : : "m"(x87_) : "memory");
  }
  FloatingPointGuard(const FloatingPointGuard&) = delete;
  FloatingPointGuard& operator=(const FloatingPointGuard&) = delete;

 private:
  static constexpr std::uint32_t kSseFlags = 0x003F;  // MXCSR exception flags
  static constexpr std::uint32_t kSseMasks = 0x1F80;  // MXCSR exception masks
  std::uint32_t x87_[7];  // control, status and tag words, last instruction and operand
  std::uint32_t mxcsr_;
};
#else
class FloatingPointGuard {
 public:
  FloatingPointGuard() noexcept { std::feholdexcept(&saved_); }
  ~FloatingPointGuard() { std::fesetenv(&saved_); }
  FloatingPointGuard(const FloatingPointGuard&) = delete;
  FloatingPointGuard& operator=(const FloatingPointGuard&) = delete;

 private:
  std::fenv_t saved_;
};
#endif

namespace detail {
template <std::size_t N, std::size_t... I>
double callProperty(const Worksheet<N>& w, const double (&x)[N], std::index_sequence<I...>) {
  return w.property((x[I] * w.argScale[I])...);
}
}  // namespace detail

template <std::size_t N, typename... Arg>
std::int32_t evaluate(const Worksheet<N>& w, COMPLEXSCALAR* result, const Arg*... args) noexcept {
  static_assert(sizeof...(Arg) == N, "one argument record per argument");
  FloatingPointGuard guard;
  // Bounds the work of the call: an iteration that would not end gets NaN
  // from the equations once the budget is spent.
  const steam::EvaluationBudget budget;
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
