// Time per precise state of water and steam (steamcalc::water::State), for
// each input pair, over states drawn at random (fixed seed) from each phase:
// compressed liquid, wet, superheated steam, supercritical fluid. The
// reported time is per state.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "properties/saturation.h"
#include "steam/evaluations.h"
#include "steamcalc/water_state.hpp"

namespace {

using steamcalc::water::State;

enum Phase { kLiquid, kWet, kSteam, kSupercritical };

// Random states of one phase: liquid from 0.01 to 370 C above the saturation
// pressure up to 100 MPa; wet from 0.01 to 370 C with 0 <= x <= 1; steam
// below the saturation pressure (above 0.0006112 MPa) up to 800 C, and
// below 22 MPa above 374 C; supercritical from 375 to 800 C and 23 to
// 100 MPa.
const std::vector<State>& states(Phase phase) {
  static std::vector<State> sets[4];
  std::vector<State>& s = sets[phase];
  if (!s.empty()) return s;
  std::mt19937_64 rng(20261223 + phase);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  auto between = [&](double a, double b) { return a + (b - a) * u(rng); };
  auto logBetween = [&](double a, double b) { return std::exp(between(std::log(a), std::log(b))); };
  while (s.size() < 64) {
    switch (phase) {
      case kLiquid: {
        const double t = between(0.01, 370.0);
        s.push_back(State::from_tp(t, logBetween(props::_Ps_T(t) * 1.01, 100.0)));
        break;
      }
      case kWet:
        s.push_back(State::from_tx(between(0.01, 370.0), u(rng)));
        break;
      case kSteam: {
        const double t = between(0.01, 800.0);
        const double top = t < 374.0 ? props::_Ps_T(t) * 0.99 : 22.0;
        s.push_back(State::from_tp(t, logBetween(0.0006112, top)));
        break;
      }
      case kSupercritical:
        s.push_back(State::from_tp(between(375.0, 800.0), between(23.0, 100.0)));
        break;
    }
  }
  return s;
}

enum Pair { kTP, kPH, kPS, kTV, kPX, kTX, kHS, kTH, kTS, kPV, kVU, kDerived };

State make(Pair pair, const State& st) {
  switch (pair) {
    case kTP:
      return State::from_tp(st.t(), st.p());
    case kPH:
      return State::from_ph(st.p(), st.h());
    case kPS:
      return State::from_ps(st.p(), st.s());
    case kTV:
      return State::from_tv(st.t(), st.v());
    case kPX:
      return State::from_px(st.p(), *st.x());
    case kTX:
      return State::from_tx(st.t(), *st.x());
    case kTH:
      return State::from_th(st.t(), st.h());
    case kTS:
      return State::from_ts(st.t(), st.s());
    case kPV:
      return State::from_pv(st.p(), st.v());
    case kVU:
      return State::from_vu(st.v(), st.u());
    case kDerived:
      return st;
    default:
      return State::from_hs(st.h(), st.s());
  }
}

// The counters of a case that makes n states an iteration: items, time per
// state and the equation evaluations per state (fun1 to fun4, their
// derivatives among them) since `before`.
void countStates(benchmark::State& state, std::size_t n, std::uint64_t before) {
  state.SetItemsProcessed(state.iterations() * static_cast<long>(n));
  state.counters["ns/state"] =
      benchmark::Counter(static_cast<double>(state.iterations() * n),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["evals"] = static_cast<double>(steam::evaluations() - before) /
                            static_cast<double>(state.iterations() * n);
}

void perState(benchmark::State& state, Pair pair, Phase phase) {
  const std::vector<State>& s = states(phase);
  const std::uint64_t before = steam::evaluations();
  for (auto _ : state) {
    for (const State& st : s) {
      if (pair == kDerived) {
        // The properties of the second derivatives of a state at hand.
        benchmark::DoNotOptimize(st.on_request(State::kDerivatives).w);
        continue;
      }
      const State r = make(pair, st);
      benchmark::DoNotOptimize(r.t());
    }
  }
  countStates(state, s.size(), before);
}

// (p, h) along one isobar, as a table or an array of states at one
// pressure asks for them: 64 enthalpies from the liquid to the steam at 5
// MPa.
void phAlongIsobar(benchmark::State& state) {
  std::vector<double> h;
  for (int k = 0; k < 64; ++k) h.push_back(100.0 + 55.0 * k);
  for (auto _ : state) {
    for (const double hk : h) benchmark::DoNotOptimize(State::from_ph(5.0, hk).t());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(h.size()));
}

// (h, s) pairs without a state, drawn at random (fixed seed) over h 0 to
// 4200 kJ/kg and s 0 to 12 kJ/(kg K) among those that are refused.
const std::vector<std::pair<double, double>>& pairsWithoutState() {
  static std::vector<std::pair<double, double>> pairs;
  if (!pairs.empty()) return pairs;
  std::mt19937_64 rng(20261230);
  std::uniform_real_distribution<double> h(0.0, 4200.0), s(0.0, 12.0);
  while (pairs.size() < 64) {
    const std::pair<double, double> hs{h(rng), s(rng)};
    try {
      State::from_hs(hs.first, hs.second);
    } catch (const std::exception&) {
      pairs.push_back(hs);
    }
  }
  return pairs;
}

// The time to refuse an (h, s) pair without a state.
void hsRefused(benchmark::State& state) {
  const auto& pairs = pairsWithoutState();
  const std::uint64_t before = steam::evaluations();
  for (auto _ : state) {
    for (const auto& [h, s] : pairs) {
      try {
        benchmark::DoNotOptimize(State::from_hs(h, s).t());
      } catch (const std::exception& e) {
        benchmark::DoNotOptimize(e.what());
      }
    }
  }
  countStates(state, pairs.size(), before);
}

}  // namespace

// (t, p): the worksheet functions' values.
BENCHMARK_CAPTURE(perState, State_tp_liquid, kTP, kLiquid);
BENCHMARK_CAPTURE(perState, State_tp_steam, kTP, kSteam);
BENCHMARK_CAPTURE(perState, State_tp_supercritical, kTP, kSupercritical);
// T(p, h) and the rest of the state.
BENCHMARK_CAPTURE(perState, State_ph_liquid, kPH, kLiquid);
BENCHMARK_CAPTURE(perState, State_ph_wet, kPH, kWet);
BENCHMARK_CAPTURE(perState, State_ph_steam, kPH, kSteam);
BENCHMARK_CAPTURE(perState, State_ph_supercritical, kPH, kSupercritical);
BENCHMARK(phAlongIsobar)->Name("State_ph_isobar");
// T(p, s) and h(p, s) come from one state.
BENCHMARK_CAPTURE(perState, State_ps_liquid, kPS, kLiquid);
BENCHMARK_CAPTURE(perState, State_ps_wet, kPS, kWet);
BENCHMARK_CAPTURE(perState, State_ps_steam, kPS, kSteam);
BENCHMARK_CAPTURE(perState, State_ps_supercritical, kPS, kSupercritical);
BENCHMARK_CAPTURE(perState, State_tv_liquid, kTV, kLiquid);
BENCHMARK_CAPTURE(perState, State_tv_wet, kTV, kWet);
BENCHMARK_CAPTURE(perState, State_tv_steam, kTV, kSteam);
BENCHMARK_CAPTURE(perState, State_tv_supercritical, kTV, kSupercritical);
BENCHMARK_CAPTURE(perState, State_px_wet, kPX, kWet);
BENCHMARK_CAPTURE(perState, State_tx_wet, kTX, kWet);
BENCHMARK_CAPTURE(perState, State_hs_liquid, kHS, kLiquid);
BENCHMARK_CAPTURE(perState, State_hs_wet, kHS, kWet);
BENCHMARK_CAPTURE(perState, State_hs_steam, kHS, kSteam);
BENCHMARK_CAPTURE(perState, State_hs_supercritical, kHS, kSupercritical);
BENCHMARK(hsRefused)->Name("State_hs_refused");

// The pairs along an isotherm, an isobar and an isochore.
BENCHMARK_CAPTURE(perState, State_th_liquid, kTH, kLiquid);
BENCHMARK_CAPTURE(perState, State_th_wet, kTH, kWet);
BENCHMARK_CAPTURE(perState, State_th_steam, kTH, kSteam);
BENCHMARK_CAPTURE(perState, State_th_supercritical, kTH, kSupercritical);
BENCHMARK_CAPTURE(perState, State_ts_liquid, kTS, kLiquid);
BENCHMARK_CAPTURE(perState, State_ts_wet, kTS, kWet);
BENCHMARK_CAPTURE(perState, State_ts_steam, kTS, kSteam);
BENCHMARK_CAPTURE(perState, State_ts_supercritical, kTS, kSupercritical);
BENCHMARK_CAPTURE(perState, State_pv_liquid, kPV, kLiquid);
BENCHMARK_CAPTURE(perState, State_pv_wet, kPV, kWet);
BENCHMARK_CAPTURE(perState, State_pv_steam, kPV, kSteam);
BENCHMARK_CAPTURE(perState, State_pv_supercritical, kPV, kSupercritical);
BENCHMARK_CAPTURE(perState, State_vu_liquid, kVU, kLiquid);
BENCHMARK_CAPTURE(perState, State_vu_wet, kVU, kWet);
BENCHMARK_CAPTURE(perState, State_vu_steam, kVU, kSteam);
BENCHMARK_CAPTURE(perState, State_vu_supercritical, kVU, kSupercritical);

// The cost of the derived properties (cp, cv, w, kappa, the coefficients)
// of a state at hand.
BENCHMARK_CAPTURE(perState, State_derived_liquid, kDerived, kLiquid);
BENCHMARK_CAPTURE(perState, State_derived_steam, kDerived, kSteam);
BENCHMARK_CAPTURE(perState, State_derived_supercritical, kDerived, kSupercritical);
