// Time per worksheet call through the registered record, for a few functions
// on 2048 random states (fixed seed) of one kind each: compressed liquid,
// superheated steam below 550 C, supercritical fluid below 550 C and steam
// from 550 to 800 C, chosen by the region the engine gives the state. The
// functions from enthalpy or entropy get the enthalpy and entropy of those
// same states. Names: case/FUNCTION/KIND; the reported time is per call,
// beside the number of equation evaluations per call (evals/call).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/cases.h"
#include "host/invoke.h"
#include "host/standin/standin.h"
#include "properties/saturation.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/region.h"
#include "steamcalc/steamcalc.hpp"

namespace {

enum class Kind { kLiquid, kSuperheated, kSupercritical, kHot };

constexpr std::size_t kStates = 2048;

// splitmix64 from a seed: the same numbers on every machine.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  double between(double lo, double hi) {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return lo + (hi - lo) * (static_cast<double>(z >> 11) * 0x1.0p-53);
  }
  double logBetween(double lo, double hi) { return std::exp(between(std::log(lo), std::log(hi))); }

 private:
  std::uint64_t state_;
};

bool isKind(Kind kind, double t, double p) {
  const int code = steam::RegTP(steam::reducedTemperature(t), steam::reducedPressure(p));
  switch (kind) {
    case Kind::kLiquid:
      return code == 1;
    case Kind::kSuperheated:
      return code == 22;
    case Kind::kSupercritical:
      return (code == 23 || code == 32) && p > 22.12;
    case Kind::kHot:
      return code == 4;
  }
  return false;
}

// (t C, p MPa) of one kind: liquid from 0.01 to 340 C above its saturation
// pressure up to 100 MPa; steam from 100 to 550 C below its saturation
// pressure (and below 22 MPa) down to 0.01 MPa; supercritical fluid from
// 375 to 550 C and 22.2 to 100 MPa; steam from 550 to 800 C at 0.01 to
// 100 MPa. The pressures are even in the logarithm.
const std::vector<std::vector<double>>& temperaturePressure(Kind kind) {
  static std::vector<std::vector<double>> sets[4];
  std::vector<std::vector<double>>& s = sets[static_cast<int>(kind)];
  if (!s.empty()) return s;
  Random random(20261224 + static_cast<std::uint64_t>(kind));
  while (s.size() < kStates) {
    double t = 0, p = 0;
    switch (kind) {
      case Kind::kLiquid:
        t = random.between(0.01, 340.0);
        p = random.logBetween(props::_Ps_T(t) * 1.01, 100.0);
        break;
      case Kind::kSuperheated:
        t = random.between(100.0, 550.0);
        p = random.logBetween(0.01, t < 374.0 ? props::_Ps_T(t) / 1.01 : 22.0);
        break;
      case Kind::kSupercritical:
        t = random.between(375.0, 550.0);
        p = random.logBetween(22.2, 100.0);
        break;
      case Kind::kHot:
        t = random.between(550.01, 800.0);
        p = random.logBetween(0.01, 100.0);
        break;
    }
    if (isKind(kind, t, p)) s.push_back({t, p});
  }
  return s;
}

// (p, h) or (p, s) of the states of one kind, in the worksheet's units.
const std::vector<std::vector<double>>& pressureAnd(Kind kind, bool enthalpy) {
  static std::vector<std::vector<double>> sets[2][4];
  std::vector<std::vector<double>>& s = sets[enthalpy][static_cast<int>(kind)];
  if (!s.empty()) return s;
  for (const auto& tp : temperaturePressure(kind)) {
    const double t = tp[0], p = tp[1];
    s.push_back({p, enthalpy ? steamcalc::h_tp(t, p) : steamcalc::s_tp(t, p)});
  }
  return s;
}

void callRecord(benchmark::State& state, const FUNCTIONINFO* f,
                const std::vector<std::vector<double>>* args) {
  std::vector<std::vector<COMPLEXSCALAR>> records;
  for (const auto& a : *args) {
    std::vector<COMPLEXSCALAR> r;
    for (const double x : a) r.push_back({x, 0.0});
    records.push_back(r);
  }
  COMPLEXSCALAR result{0.0, 0.0};
  // Equation evaluations per call, from one pass over the states.
  const std::uint64_t before = steam::evaluations();
  for (const auto& r : records) host::invoke(*f, &result, r.data());
  const double evaluations =
      static_cast<double>(steam::evaluations() - before) / static_cast<double>(records.size());
  for (auto _ : state) {
    for (const auto& r : records) {
      benchmark::DoNotOptimize(host::invoke(*f, &result, r.data()));
      benchmark::DoNotOptimize(result);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(records.size()));
  state.counters["evals/call"] = evaluations;
  state.counters["ns/call"] =
      benchmark::Counter(static_cast<double>(state.iterations() * records.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const char* name(Kind kind) {
  switch (kind) {
    case Kind::kLiquid:
      return "liquid";
    case Kind::kSuperheated:
      return "superheated";
    case Kind::kSupercritical:
      return "supercritical";
    case Kind::kHot:
      return "550-800C";
  }
  return "";
}

void add(const char* function, Kind kind, const std::vector<std::vector<double>>& args) {
  const FUNCTIONINFO* record = standin::find(function);
  if (record == nullptr) return;
  benchmark::RegisterBenchmark((std::string("case/") + function + "/" + name(kind)).c_str(),
                               callRecord, record, &args);
}

}  // namespace

namespace bench {

void registerCases() {
  constexpr Kind kAll[] = {Kind::kLiquid, Kind::kSuperheated, Kind::kSupercritical, Kind::kHot};
  for (const Kind kind : kAll) {
    for (const char* f : {"h_tp", "s_tp", "v_tp", "Cp", "Visc", "Lambda"}) {
      add(f, kind, temperaturePressure(kind));
    }
    for (const char* f : {"t_ph", "s_ph", "v_ph"}) add(f, kind, pressureAnd(kind, true));
    for (const char* f : {"t_ps", "h_ps", "v_ps"}) add(f, kind, pressureAnd(kind, false));
  }
}

}  // namespace bench
