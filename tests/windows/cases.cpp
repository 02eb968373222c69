// wincases: writes the cases of the Windows test host together with the
// answers of this (native) build, for every worksheet function that the
// library registers. The cases of a function follow from its parameter text:
// each parameter name has a list of sample values, inside, on and just
// outside the accepted ranges, and special values (NaN, infinities, zero,
// the extremes of double); a function's cases are every combination of the
// samples of its parameters, followed by random argument sets over the
// ranges where it computes (tests/support/random_states.h, a fixed seed).
//
//   wincases > cases.txt
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "host/invoke.h"
#include "host/mcad.h"
#include "host/standin/standin.h"
#include "support/random_states.h"
#include "tests/windows/case_file.h"

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

// Special values that every argument gets.
const std::vector<double> kSpecial = {kNan, kInf, -kInf, 0.0, -0.0, kMax, -kMax, kTiny};

// Each bound with its two neighbouring doubles, so that the inclusive tests
// show on both sides.
std::vector<double> around(std::initializer_list<double> bounds) {
  std::vector<double> out;
  for (const double b : bounds) {
    out.push_back(std::nextafter(b, -kInf));
    out.push_back(b);
    out.push_back(std::nextafter(b, kInf));
  }
  return out;
}

std::vector<double> join(std::initializer_list<std::vector<double>> parts) {
  std::vector<double> out;
  for (const std::vector<double>& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Temperatures, C: the worksheet bounds (0.01, 374.0 of the transport
// functions, 374.12, 800), the engine's borders between its equations and
// temperatures far outside, which the gas functions take unchecked.
std::vector<double> temperatures() {
  return join({around({0.01, 374.0, 374.12, 800.0}),
               {-273.15, -40.0, 1.0,   20.0,  50.0,  100.0,  150.0,  200.0,       250.0,
                300.0,   340.0, 350.0, 360.0, 370.0, 371.35, 373.0,  374.1165481, 400.0,
                450.0,   500.0, 550.0, 600.0, 700.0, 1000.0, 1200.0, 1500.0},
               kSpecial});
}

// Pressures, MPa: the worksheet bounds (0.0006112, 22.115, 100), the
// reference pressure 22.12 and pressures across the engine's range.
std::vector<double> pressures() {
  return join({around({0.0006112, 22.115, 100.0}),
               {-1.0, 0.001, 0.002, 0.01, 0.1,   0.101325, 0.5,  1.0,  2.0,  5.0,  10.0, 15.0,
                16.5, 20.0,  21.0,  22.0, 22.12, 25.0,     30.0, 40.0, 50.0, 70.0, 90.0},
               kSpecial});
}

// Entropies, kJ/(kg K), from below the liquid at the triple point to beyond
// steam at low pressure; not tested by the worksheet functions.
std::vector<double> entropies() {
  return join({{-1.0, 0.1, 0.5, 1.0, 2.0, 3.0, 3.5, 4.0, 4.4, 5.0, 5.5, 6.0, 6.5, 7.0, 7.5, 8.0,
                9.0, 10.0, 12.0},
               kSpecial});
}

// Enthalpies, kJ/kg, likewise.
std::vector<double> enthalpies() {
  return join({{-100.0, 1.0,    50.0,   100.0,  300.0,  500.0,  800.0,  1000.0,
                1300.0, 1500.0, 1800.0, 2000.0, 2100.0, 2200.0, 2500.0, 2700.0,
                2800.0, 3000.0, 3200.0, 3500.0, 4000.0, 4500.0, 5000.0},
               kSpecial});
}

// Specific volumes, m3/kg, from compressed water to steam at low pressure,
// with the reference volume 0.00317.
std::vector<double> volumes() {
  return join({{-0.001, 0.0009,  0.001, 0.00101, 0.0011, 0.0012, 0.0015, 0.002,
                0.0025, 0.00317, 0.004, 0.006,   0.01,   0.02,   0.05,   0.1,
                0.5,    1.0,     2.0,   10.0,    50.0,   100.0,  200.0},
               kSpecial});
}

// Volume fractions of water vapour in flue gas.
std::vector<double> fractions() {
  return join({{-0.5, 0.01, 0.05, 0.1, 0.11, 0.15, 0.2, 0.3, 0.5, 0.8, 1.0, 1.5}, kSpecial});
}

// The heat exchanger's parameter n and terminal temperatures, C. They
// combine into feasible exchangers, into both infeasible kinds (p1 > 1 with
// R1 <= 1, p2 > 1 with R1 > 1) and into degenerate sets (equal temperatures,
// zero differences); NaN and infinity stand for the special values, since
// the product of all specials over five arguments would be large.
std::vector<double> passes() { return {kNan, -1.0, 0.0, 0.5, 1.0, 2.0, 3.0, 6.0}; }
std::vector<double> hotInlets() { return {kNan, 300.0, 500.0, 600.0, 1000.0}; }
std::vector<double> hotOutlets() { return {100.0, 300.0, 400.0, 590.0, 600.0}; }
std::vector<double> coldInlets() { return {100.0, 200.0, 300.0}; }
std::vector<double> coldOutlets() { return {kInf, 110.0, 250.0, 300.0, 520.0}; }

struct Parameter {
  const char* name;
  std::vector<double> (*samples)();
};

const Parameter kParameters[] = {
    {"t", temperatures},  {"p", pressures},   {"s", entropies},    {"h", enthalpies},
    {"v", volumes},       {"r", fractions},   {"n", passes},       {"tsp1", hotInlets},
    {"tsp2", hotOutlets}, {"t1", coldInlets}, {"t2", coldOutlets},
};

const Parameter* parameter(const std::string& name) {
  for (const Parameter& p : kParameters) {
    if (name == p.name) return &p;
  }
  return nullptr;
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> out(1);
  for (const char c : text) {
    if (c == separator) {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

// States whose answers move most with the floating-point state of the
// calling thread when the library does not fix it (NaN at 24-bit x87
// precision, off by per cent, or by orders of magnitude under directed
// rounding), and one whose heat capacity differs most from the native one.
struct State {
  const char* name;
  std::vector<double> args;
};
const State kSensitive[] = {
    {"Lambda1Sat", {80.709218327559753}},
    {"v2Sat", {374.11121699137937}},
    {"x_ph", {22.113436822203617, 2084}},
    {"h_tv", {340, 0.00080072863410817798}},
    {"v_tp", {800, 50}},
    {"Cp2Sat", {256.98911904251418}},
};

// Random argument sets per function, and the seed of their generator.
constexpr int kRandomCases = 1250;
constexpr std::uint64_t kSeed = 20240611;

void writeCase(const FUNCTIONINFO& f, const COMPLEXSCALAR* args, std::FILE* out) {
  std::string line = std::string("case ") + f.lpstrName;
  for (std::size_t i = 0; i < f.nArgs; ++i) line += ' ' + cases::formatNumber(args[i].real);
  COMPLEXSCALAR result{0.0, 0.0};
  const std::int32_t code = host::invoke(f, &result, args);
  line += " = " + std::to_string(code);
  if (code == 0) line += ' ' + cases::formatNumber(result.real);
  std::fprintf(out, "%s\n", line.c_str());
}

void writeSensitiveCases(const FUNCTIONINFO& f, std::FILE* out) {
  for (const State& s : kSensitive) {
    if (s.name != std::string(f.lpstrName) || s.args.size() != f.nArgs) continue;
    COMPLEXSCALAR args[MAX_ARGS] = {};
    for (std::size_t i = 0; i < s.args.size(); ++i) args[i].real = s.args[i];
    writeCase(f, args, out);
  }
}

// kRandomCases random argument sets of f with the native answers. False
// when the generator knows no family of f.
bool writeRandomCases(const FUNCTIONINFO& f, std::FILE* out) {
  support::RandomStates states(kSeed, f.lpstrName);
  for (int k = 0; k < kRandomCases; ++k) {
    const std::vector<double> x = states.arguments(f);
    if (x.size() != f.nArgs) {
      std::fprintf(stderr, "wincases: no random states for %s\n", f.lpstrName);
      return false;
    }
    COMPLEXSCALAR args[MAX_ARGS] = {};
    for (std::size_t i = 0; i < x.size(); ++i) args[i].real = x[i];
    writeCase(f, args, out);
  }
  return true;
}

// Writes every combination of the samples of the function's parameters with
// the native answer. False when a parameter has no samples.
bool writeCases(const FUNCTIONINFO& f, std::FILE* out) {
  const std::vector<std::string> names = split(f.lpstrParameters, ',');
  if (names.size() != f.nArgs) {
    std::fprintf(stderr, "wincases: %s has %u arguments but parameters '%s'\n", f.lpstrName,
                 static_cast<unsigned>(f.nArgs), f.lpstrParameters);
    return false;
  }
  std::vector<std::vector<double>> samples;
  for (const std::string& n : names) {
    const Parameter* p = parameter(n);
    if (p == nullptr) {
      std::fprintf(stderr, "wincases: no sample values for parameter '%s' of %s\n", n.c_str(),
                   f.lpstrName);
      return false;
    }
    samples.push_back(p->samples());
  }
  std::vector<std::size_t> index(samples.size(), 0);
  for (;;) {
    COMPLEXSCALAR args[MAX_ARGS] = {};
    for (std::size_t i = 0; i < samples.size(); ++i) args[i].real = samples[i][index[i]];
    writeCase(f, args, out);

    std::size_t k = 0;
    while (k < samples.size() && ++index[k] == samples[k].size()) index[k++] = 0;
    if (k == samples.size()) return true;
  }
}

}  // namespace

int main() {
  standin::attach();
  const std::vector<const FUNCTIONINFO*> functions = standin::functions();
  if (functions.empty()) {
    std::fprintf(stderr, "wincases: the library registered no function\n");
    return 1;
  }
  std::printf("# Cases and native answers for the Windows test host.\n");
  for (const FUNCTIONINFO* f : functions) {
    std::printf("record %s %u %s\n", f->lpstrName, static_cast<unsigned>(f->nArgs),
                f->lpstrParameters);
  }
  for (const FUNCTIONINFO* f : functions) {
    if (!writeCases(*f, stdout) || !writeRandomCases(*f, stdout)) return 1;
    writeSensitiveCases(*f, stdout);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
