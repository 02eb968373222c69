// Deterministic random argument sets for every registered function, for
// comparisons over broad grids: the Windows DLL against the native build,
// one floating-point state against another. Each argument is drawn where its
// functions compute: a tested argument inside its accepted range (pressures
// evenly in the logarithm), enthalpy, entropy and volume over the states of
// the engine, the gas temperatures over the span of the gas formulas, and
// the heat exchanger's temperatures in an order that makes most sets
// feasible. The numbers depend only on the seed and the function's name, so
// the same function gets the same states whatever else is registered.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/mcad.h"
#include "support/families.h"

namespace support {

class RandomStates {
 public:
  RandomStates(std::uint64_t seed, std::string_view name) : state_(seed) {
    // FNV-1a of the name, mixed into the seed.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    state_ ^= h;
  }

  // One argument set for f (f.nArgs values); empty when f belongs to no
  // known family.
  std::vector<double> arguments(const FUNCTIONINFO& f) {
    std::vector<double> x;
    const Family* fam = familyOf(f);
    if (fam == nullptr) return x;
    std::string_view text(f.lpstrParameters);
    for (std::size_t i = 0; i < f.nArgs; ++i) {
      const std::size_t comma = text.find(',');
      x.push_back(draw(text.substr(0, comma), fam->tests[i], x));
      text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    }
    return x;
  }

 private:
  // splitmix64
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  double uniform(double lo, double hi) { return lo + (hi - lo) * unit(); }
  double logUniform(double lo, double hi) {
    return std::exp(std::log(lo) + (std::log(hi) - std::log(lo)) * unit());
  }

  // The argument named `name`, tested by `test` (code 0: untested); `before`
  // holds the arguments drawn so far.
  double draw(std::string_view name, const ArgumentTest& test, const std::vector<double>& before) {
    if (name == "p") return logUniform(test.lo, test.hi);
    if (name == "t") return test.code != 0 ? uniform(test.lo, test.hi) : uniform(0.0, 1500.0);
    if (name == "h") return uniform(1.0, 4200.0);                // kJ/kg
    if (name == "s") return uniform(0.01, 11.0);                 // kJ/(kg K)
    if (name == "v") return logUniform(0.0009, 250.0);           // m3/kg
    if (name == "r") return uniform(0.001, 0.4);                 // volume fraction
    if (name == "n") return std::floor(uniform(1.0, 6.0));       // passes
    if (name == "tsp1") return uniform(300.0, 1200.0);           // hot inlet
    if (name == "tsp2") return uniform(100.0, before.back());    // hot outlet
    if (name == "t1") return uniform(0.0, before.back());        // cold inlet
    if (name == "t2") return uniform(before.back(), before[1]);  // cold outlet
    return uniform(0.0, 1.0);
  }

  std::uint64_t state_;
};

}  // namespace support
