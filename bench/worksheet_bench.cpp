// Time per worksheet call through the registered record, as the host calls.
// Each function is measured over a set of states spread over its range; the
// reported time is per call.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/states.h"
#include "host/invoke.h"
#include "host/standin/standin.h"

namespace {

void callAll(benchmark::State& state, const FUNCTIONINFO* f,
             const std::vector<std::vector<double>>* args) {
  std::vector<std::vector<COMPLEXSCALAR>> records;
  for (const auto& a : *args) {
    std::vector<COMPLEXSCALAR> r;
    for (const double x : a) r.push_back({x, 0.0});
    records.push_back(r);
  }
  COMPLEXSCALAR result{0.0, 0.0};
  for (auto _ : state) {
    for (const auto& r : records) {
      benchmark::DoNotOptimize(host::invoke(*f, &result, r.data()));
      benchmark::DoNotOptimize(result);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(records.size()));
  state.counters["ns/call"] =
      benchmark::Counter(static_cast<double>(state.iterations() * records.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

int main(int argc, char** argv) {
  standin::attach();
  for (const auto* family : {&bench::waterStates(), &bench::gasStates()}) {
    for (const bench::States& s : *family) {
      const FUNCTIONINFO* f = standin::find(s.name);
      if (f == nullptr) continue;
      benchmark::RegisterBenchmark(s.name, callAll, f, &s.args);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
