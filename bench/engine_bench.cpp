// Time per call of the engine's equations and of the worksheet functions
// that iterate on them, to see what the per-call evaluation budget costs:
// every equation evaluation counts itself and tests the budget of the call.
#include <benchmark/benchmark.h>

#include "host/invoke.h"
#include "host/standin/standin.h"
#include "steam/evaluations.h"
#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/fun4.h"

namespace {

// Reduced states inside each subregion.
void Fun1(benchmark::State& state) {
  double T = 0.6, P = 0.1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(T);
    benchmark::DoNotOptimize(steam::fun1(T, P, 3));
  }
}
BENCHMARK(Fun1);

void Fun2(benchmark::State& state) {
  double T = 0.9, V = 20.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(T);
    benchmark::DoNotOptimize(steam::fun2(T, V, 3));
  }
}
BENCHMARK(Fun2);

void Fun3(benchmark::State& state) {
  double T = 0.99, V = 1.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(T);
    benchmark::DoNotOptimize(steam::fun3(T, V, 3));
  }
}
BENCHMARK(Fun3);

void Fun4(benchmark::State& state) {
  double T = 1.2, V = 3.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(T);
    benchmark::DoNotOptimize(steam::fun4(T, V, 3));
  }
}
BENCHMARK(Fun4);

// One worksheet call through its record, with the arguments of the state.
void Worksheet(benchmark::State& state, const char* name, double a, double b) {
  const FUNCTIONINFO* f = standin::find(name);
  if (f == nullptr) {
    state.SkipWithError("not registered");
    return;
  }
  COMPLEXSCALAR args[MAX_ARGS] = {{a, 0.0}, {b, 0.0}};
  COMPLEXSCALAR result{0.0, 0.0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(host::invoke(*f, &result, args));
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK_CAPTURE(Worksheet, h_tp_steam, "h_tp", 300.0, 1.0);
BENCHMARK_CAPTURE(Worksheet, h_tp_dense, "h_tp", 360.0, 25.0);
BENCHMARK_CAPTURE(Worksheet, t_ph_steam, "t_ph", 1.0, 3000.0);
BENCHMARK_CAPTURE(Worksheet, t_ps_dense, "t_ps", 25.0, 4.5);
BENCHMARK_CAPTURE(Worksheet, s_tv_wet, "s_tv", 372.0, 0.004);
BENCHMARK_CAPTURE(Worksheet, v1Sat_near_critical, "v1Sat", 373.9, 0.0);

}  // namespace
