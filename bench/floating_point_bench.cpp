// Cost of fixing the floating-point state around one worksheet call, per
// guard: MXCSR alone (the x86-64 Unix builds), the x87 control word when the
// call leaves the x87 status word alone and when it changes it (both taken in
// the Windows builds, with MXCSR), and the portable <cfenv> guard.
#include <benchmark/benchmark.h>

#include "host/floating_point.h"

namespace {

#if defined(__x86_64__)

void SseState(benchmark::State& state) {
  for (auto _ : state) {
    host::SseState guard;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(SseState);

void X87StateUntouched(benchmark::State& state) {
  for (auto _ : state) {
    host::X87State guard;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(X87StateUntouched);

// An x87 instruction inside changes the condition codes (and, the first
// time, the inexact flag): the environment is loaded on the way out.
void X87StateChanged(benchmark::State& state) {
  for (auto _ : state) {
    host::X87State guard;
    __asm__ __volatile__("fld1\n\tfadd %%st(0), %%st(0)\n\tfsqrt\n\tfxam\n\tfstp %%st(0)"
                         :
                         :
                         : "memory");
  }
}
BENCHMARK(X87StateChanged);

#endif

void FenvState(benchmark::State& state) {
  for (auto _ : state) {
    host::FenvState guard;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FenvState);

}  // namespace
