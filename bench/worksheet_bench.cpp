// Time per worksheet call through the registered record, as the host calls,
// for every row of the table of the functions; and for a few functions the
// same calls through the public C++ API (the named throwing and
// non-throwing forms and the generic call), whose difference from the
// record's time is the cost of the API. Each function is measured over a set
// of states spread over its range; the reported time is per call.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/cases.h"
#include "bench/states.h"
#include "host/invoke.h"
#include "host/standin/standin.h"
#include "properties/saturation.h"
#include "steamcalc/steamcalc.hpp"

namespace {

void perCall(benchmark::State& state, std::size_t calls) {
  state.SetItemsProcessed(state.iterations() * static_cast<long>(calls));
  state.counters["ns/call"] =
      benchmark::Counter(static_cast<double>(state.iterations() * calls),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void callRecord(benchmark::State& state, const FUNCTIONINFO* f, const bench::States* args) {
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
  perCall(state, records.size());
}

void callGeneric(benchmark::State& state, const steamcalc::function_info* f,
                 const bench::States* args) {
  steamcalc::status s;
  for (auto _ : state) {
    for (const auto& a : *args) {
      benchmark::DoNotOptimize(steamcalc::call(*f, a.data(), a.size(), s));
    }
  }
  perCall(state, args->size());
}

// The named forms of a few functions, over the states of their rows.
template <typename Call>
void callNamed(benchmark::State& state, const bench::States* args, Call call) {
  for (auto _ : state) {
    for (const auto& a : *args) benchmark::DoNotOptimize(call(a.data()));
  }
  perCall(state, args->size());
}

void registerNamed() {
  const auto states = [](const char* name) {
    return &bench::statesOf(steamcalc::find_function(name)->index);
  };
  benchmark::RegisterBenchmark("api/pSat", callNamed<double (*)(const double*)>, states("pSat"),
                               [](const double* x) { return steamcalc::pSat(x[0]); });
  // tSat through the API against the property function alone: the API's
  // fixed cost (the floating-point guard, the range check, the budget) over
  // one of the shortest calls.
  benchmark::RegisterBenchmark("api/tSat", callNamed<double (*)(const double*)>, states("tSat"),
                               [](const double* x) { return steamcalc::tSat(x[0]); });
  benchmark::RegisterBenchmark("internal/tSat", callNamed<double (*)(const double*)>,
                               states("tSat"), [](const double* x) { return props::_Ts_P(x[0]); });
  benchmark::RegisterBenchmark("api/h_tp", callNamed<double (*)(const double*)>, states("h_tp"),
                               [](const double* x) { return steamcalc::h_tp(x[0], x[1]); });
  benchmark::RegisterBenchmark("api/ViscAir", callNamed<double (*)(const double*)>,
                               states("ViscAir"),
                               [](const double* x) { return steamcalc::ViscAir(x[0]); });
  static steamcalc::status quiet;
  benchmark::RegisterBenchmark("api-status/pSat", callNamed<double (*)(const double*)>,
                               states("pSat"),
                               [](const double* x) { return steamcalc::pSat(x[0], quiet); });
  benchmark::RegisterBenchmark("api-status/h_tp", callNamed<double (*)(const double*)>,
                               states("h_tp"),
                               [](const double* x) { return steamcalc::h_tp(x[0], x[1], quiet); });
  benchmark::RegisterBenchmark("api-status/ViscAir", callNamed<double (*)(const double*)>,
                               states("ViscAir"),
                               [](const double* x) { return steamcalc::ViscAir(x[0], quiet); });
  for (const char* name : {"pSat", "h_tp", "ViscAir"}) {
    benchmark::RegisterBenchmark((std::string("api-call/") + name).c_str(), callGeneric,
                                 steamcalc::find_function(name), states(name));
  }
}

}  // namespace

int main(int argc, char** argv) {
  standin::attach();
  for (const steamcalc::function_info& f : steamcalc::functions()) {
    const FUNCTIONINFO* record = standin::find(f.name);
    if (record == nullptr) continue;
    benchmark::RegisterBenchmark(std::string(f.name).c_str(), callRecord, record,
                                 &bench::statesOf(f.index));
  }
  registerNamed();
  bench::registerCases();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
