// Time of one evaluation of each equation of state, per selector, on states
// spread over its subregion (reduced variables); and of the subregion 2 and
// 3 equations on an isotherm whose temperature terms are formed beforehand,
// as a volume solve evaluates them; and of the values of the subregion 2 to
// 4 equations with their derivatives (the pressure and the entropy, 2, or
// the enthalpy, 3), as a Newton step on a state at a pressure takes them.
#include <benchmark/benchmark.h>

#include <vector>

#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/fun4.h"
#include "steam/isotherm.h"

namespace {

struct Point {
  double T, second;  // reduced temperature; reduced pressure (fun1) or volume
};

// Subregion 1: 20 to 340 C, 1 to 100 MPa.
const std::vector<Point> kLiquid = {
    {0.4528, 0.0452}, {0.5764, 0.904}, {0.7309, 2.26}, {0.8854, 0.678}, {0.9472, 4.52}};
// Subregion 2: dilute steam to near-critical fluid.
const std::vector<Point> kSteam = {
    {0.6537, 610.9}, {0.8855, 81.38}, {0.9, 5.0}, {1.0, 1.0}, {1.2, 3.0}};
// Subregion 3: compressed water above 340 C and dense near-critical fluid.
const std::vector<Point> kDense = {{0.96, 0.5}, {1.0042, 0.6309}, {1.1, 0.7336}, {1.2, 0.6}};
// Subregion 4: 550 to 800 C.
const std::vector<Point> kHot = {{1.2717, 2.0}, {1.3904, 2.103}, {1.4, 5.0}, {1.6, 20.0}};

void equation(benchmark::State& state, double (*f)(double, double, int),
              const std::vector<Point>& points) {
  const int icase = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (const Point& p : points) benchmark::DoNotOptimize(f(p.T, p.second, icase));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
}

void fun1(benchmark::State& state) { equation(state, steam::fun1, kLiquid); }
void fun2(benchmark::State& state) { equation(state, steam::fun2, kSteam); }
void fun3(benchmark::State& state) { equation(state, steam::fun3, kDense); }
void fun4(benchmark::State& state) { equation(state, steam::fun4, kHot); }

void onIsotherm(benchmark::State& state, int eq, const std::vector<Point>& points) {
  const int icase = static_cast<int>(state.range(0));
  std::vector<steam::Isotherm> isotherms;
  for (const Point& p : points) isotherms.emplace_back(eq, p.T);
  for (auto _ : state) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      benchmark::DoNotOptimize(isotherms[i](points[i].second, icase));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
}

void isotherm2(benchmark::State& state) { onIsotherm(state, steam::kByFun2, kSteam); }
void isotherm3(benchmark::State& state) { onIsotherm(state, steam::kByFun3, kDense); }

void withSlopes(benchmark::State& state, steam::Slopes (*f)(double, double, int),
                const std::vector<Point>& points) {
  const int icase = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (const Point& p : points) benchmark::DoNotOptimize(f(p.T, p.second, icase).yV);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
}

void fun2Slopes(benchmark::State& state) { withSlopes(state, steam::fun2Slopes, kSteam); }
void fun3Slopes(benchmark::State& state) { withSlopes(state, steam::fun3Slopes, kDense); }
void fun4Slopes(benchmark::State& state) { withSlopes(state, steam::fun4Slopes, kHot); }

}  // namespace

// The argument is the selector: 1 volume or pressure, 2 entropy, 3 enthalpy.
BENCHMARK(fun1)->DenseRange(1, 3);
BENCHMARK(fun2)->DenseRange(1, 3);
BENCHMARK(fun3)->DenseRange(1, 3);
BENCHMARK(fun4)->DenseRange(1, 3);
BENCHMARK(isotherm2)->DenseRange(1, 3);
BENCHMARK(isotherm3)->DenseRange(1, 3);
BENCHMARK(fun2Slopes)->DenseRange(2, 3);
BENCHMARK(fun3Slopes)->DenseRange(2, 3);
BENCHMARK(fun4Slopes)->DenseRange(2, 3);
