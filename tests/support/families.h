// How each family of worksheet functions answers: which arguments it tests,
// against which range and with which code, which codes a test on the whole
// argument set may add, and one argument set that it computes. A record is
// placed in its family by its parameter text (and, for the one-argument
// functions of a temperature, by its name), so that the robustness tests and
// the fuzz target cover every registered function, also ones added later.
// Also the values that these tests feed to each kind of argument: special
// doubles, the range bounds and the subregion borders in the units of the
// worksheet, and values given in the wrong unit.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "host/mcad.h"

namespace support {

// More equation evaluations than any state needs, by about three times (the
// most, some 4,300, go to states from enthalpy or entropy at the top of the
// saturation line and just above the critical pressure, 22.11 to 22.16
// MPa), and well below the budget of a worksheet call: a call that needs
// more works on the wrong state or does not converge.
inline constexpr std::uint64_t kEvaluationAlarm = 15000;

// Range test of one argument: lo <= x <= hi passes (a NaN fails), anything
// else returns `code`. A code of 0: the argument is not tested.
struct ArgumentTest {
  double lo;
  double hi;
  int code;
};

inline constexpr ArgumentTest kNotTested{0, 0, 0};

struct Family {
  const char* title;       // as the README table names it
  const char* parameters;  // parameter text of its records
  // Which names belong (nullptr: any name with the parameter text).
  bool (*byName)(std::string_view name);
  ArgumentTest tests[5];
  // Codes that a test on the whole argument set may return after the
  // ranges have passed (0 ends the list).
  int setCodes[2];
  // An argument set that computes.
  double typical[5];
  // Whether an argument set that passes the tests must give a finite value
  // (nullptr: no such promise).
  bool (*mustBeFinite)(const double* x);
};

namespace detail {

inline bool endsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}
inline bool startsWith(std::string_view s, std::string_view start) {
  return s.substr(0, start.size()) == start;
}
// Heat capacity, viscosity and conductivity on the saturation line: their
// temperature range ends at 374.0 C.
inline bool saturatedTransport(std::string_view n) {
  return endsWith(n, "Sat") &&
         (startsWith(n, "Cp") || startsWith(n, "Visc") || startsWith(n, "Lambda"));
}
inline bool saturationPressure(std::string_view n) { return n == "pSat"; }
inline bool saturatedState(std::string_view n) {
  return endsWith(n, "Sat") && !saturatedTransport(n) && !saturationPressure(n);
}
inline bool gasOfTemperature(std::string_view n) { return !endsWith(n, "Sat"); }
// Properties from temperature and pressure by the equations of state.
inline bool ofState(std::string_view n) { return endsWith(n, "_tp"); }

inline bool always(const double*) { return true; }
// The saturated states end with the engine's saturation line, 374.1165481 C.
inline bool onTheSaturationLine(const double* x) { return x[0] <= 374.1165481; }

}  // namespace detail
inline constexpr ArgumentTest kSatT{0.01, 374.12, 1};
inline constexpr ArgumentTest kSatTTransport{0.01, 374.0, 1};
inline constexpr ArgumentTest kSatP{0.0006112, 22.115, 2};
inline constexpr ArgumentTest kT{0.01, 800.0, 3};
inline constexpr ArgumentTest kP{0.0006112, 100.0, 4};

inline const Family kFamilies[] = {
    {"saturation pressure", "t", detail::saturationPressure, {kSatT}, {0}, {100}, detail::always},
    {"saturation temperature", "p", nullptr, {kSatP}, {0}, {1}, detail::always},
    {"saturated liquid and vapour",
     "t",
     detail::saturatedState,
     {kSatT},
     {0},
     {150},
     detail::onTheSaturationLine},
    {"saturated heat capacity and transport",
     "t",
     detail::saturatedTransport,
     {kSatTTransport},
     {0},
     {150},
     nullptr},
    {"temperature and pressure", "t,p", detail::ofState, {kT, kP}, {0}, {300, 5}, detail::always},
    {"heat capacity and transport of temperature and pressure",
     "t,p",
     nullptr,
     {kT, kP},
     {0},
     {300, 5},
     nullptr},
    {"pressure and entropy", "p,s", nullptr, {kP, kNotTested}, {0}, {5, 6.5}, nullptr},
    {"pressure and enthalpy", "p,h", nullptr, {kP, kNotTested}, {0}, {5, 2900}, nullptr},
    {"temperature and volume", "t,v", nullptr, {kT, kNotTested}, {0}, {300, 0.05}, nullptr},
    {"air and flue gas, of temperature",
     "t",
     detail::gasOfTemperature,
     {kNotTested},
     {0},
     {300},
     nullptr},
    {"flue gas, of water-vapour fraction", "r", nullptr, {kNotTested}, {0}, {0.1}, nullptr},
    {"flue gas, of temperature and fraction",
     "t,r",
     nullptr,
     {kNotTested, kNotTested},
     {0},
     {300, 0.1},
     nullptr},
    {"cross-flow heat exchanger",
     "n,tsp1,tsp2,t1,t2",
     nullptr,
     {},
     {11, 12},
     {1, 600, 300, 100, 250},
     nullptr},
};

// The family of a function or record, or nullptr when none fits (a function
// that these tests do not know yet).
inline const Family* familyOf(std::string_view name, std::string_view parameters) {
  for (const Family& fam : kFamilies) {
    if (parameters != fam.parameters) continue;
    if (fam.byName != nullptr && !fam.byName(name)) continue;
    return &fam;
  }
  return nullptr;
}
inline const Family* familyOf(const FUNCTIONINFO& f) {
  return familyOf(f.lpstrName, f.lpstrParameters);
}

// The code that the ranges give for x (nArgs values), 0 when all pass.
inline int rangeCode(const Family& fam, const double* x, std::size_t nArgs) {
  for (std::size_t i = 0; i < nArgs && i < 5; ++i) {
    const ArgumentTest& t = fam.tests[i];
    if (t.code == 0) continue;
    if (!(x[i] >= t.lo) || x[i] > t.hi) return t.code;
  }
  return 0;
}

// True when `code` is an answer the family may give to x: the code of the
// ranges when they fail, otherwise 0 or one of the codes of the set test.
inline bool allowedCode(const Family& fam, const double* x, std::size_t nArgs, int code) {
  const int expected = rangeCode(fam, x, nArgs);
  if (expected != 0) return code == expected;
  if (code == 0) return true;
  for (const int c : fam.setCodes) {
    if (c != 0 && c == code) return true;
  }
  return false;
}

// What an argument stands for, from its name in the parameter text.
enum class Kind { kTemperature, kPressure, kEnthalpy, kEntropy, kVolume, kFraction, kCount };

inline Kind kindOf(std::string_view parameter) {
  if (parameter == "p") return Kind::kPressure;
  if (parameter == "h") return Kind::kEnthalpy;
  if (parameter == "s") return Kind::kEntropy;
  if (parameter == "v") return Kind::kVolume;
  if (parameter == "r") return Kind::kFraction;
  if (parameter == "n") return Kind::kCount;
  return Kind::kTemperature;  // t, tsp1, tsp2, t1, t2
}

// The kinds of the arguments of a record, in order.
inline std::vector<Kind> kindsOf(const FUNCTIONINFO& f) {
  std::vector<Kind> kinds;
  std::string_view text(f.lpstrParameters);
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    kinds.push_back(kindOf(text.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return kinds;
}

// Values that stand for no ordinary number or for an extreme one.
inline std::vector<double> specialValues() {
  using L = std::numeric_limits<double>;
  double negativeNaN = -L::quiet_NaN();
  double payloadNaN;
  const std::uint64_t bits = 0x7FF4000000000001ull;  // a signalling NaN's pattern
  std::memcpy(&payloadNaN, &bits, sizeof bits);
  return {L::quiet_NaN(),
          negativeNaN,
          payloadNaN,
          L::infinity(),
          -L::infinity(),
          0.0,
          -0.0,
          L::denorm_min(),
          -L::denorm_min(),
          L::min(),
          -L::min(),
          L::max(),
          -L::max(),
          1e300,
          -1e300,
          1e-300,
          1.0,
          -1.0,
          1e18,
          -1e18};
}

// Range bounds, subregion borders and wrong-unit values of one kind, in the
// worksheet's units.
inline std::vector<double> bordersOf(Kind kind) {
  switch (kind) {
    case Kind::kTemperature:
      // 0.01 triple point; 340, 371.35, 374.1165481, 550 subregion borders;
      // 374.0 and 374.12 range ends; 371.3459 start of the window without a
      // saturated-liquid scan root; 800 the top; kelvin and Fahrenheit values.
      return {0.01,   0.0,   -273.15, -40.0,       0.11,   20.0,   100.0,   300.0,  340.0, 371.3459,
              371.35, 374.0, 374.1,   374.1165481, 374.12, 374.15, 375.0,   550.0,  550.5, 600.0,
              615.0,  799.9, 800.0,   800.01,      373.15, 573.15, 1073.15, 1500.0, 2000.0};
    case Kind::kPressure:
      // range ends; subregion borders 14.6079, 21.3924, 22.1096, 22.11456438;
      // critical 22.12; pressures in bar, kPa and Pa.
      return {0.0006112, 0.0006,  0.00061119,  0.001,   0.1,    1.0,     10.0,  14.6079, 16.5,
              21.3924,   22.1096, 22.11456438, 22.115,  22.12,  22.13,   25.0,  50.0,    80.0,
              90.0,      95.9,    100.0,       100.001, 1000.0, 101.325, 1.0e5, 1.0e6,   1.0e8};
    case Kind::kEnthalpy:
      // kJ/kg; J/kg values; negative; near the critical enthalpy
      return {0.0,    1e-12,  -1e-12, 0.5,    42.0,   100.0,  500.0,  1000.0, 1500.0,
              1800.0, 2000.0, 2100.0, 2200.0, 2300.0, 2500.0, 2700.0, 2800.0, 3000.0,
              3500.0, 4000.0, 4200.0, 5000.0, 1e4,    1e5,    3e6,    -100.0, -3000.0};
    case Kind::kEntropy:
      // kJ/(kg K); J/(kg K) values; negative
      return {0.0, 1e-12, -1e-12, 0.001, 0.1,   0.5,    1.0,  2.0, 3.0, 3.5,
              4.0, 4.3,   4.4,    4.5,   4.75,  5.0,    6.0,  6.5, 7.0, 8.0,
              9.0, 10.0,  12.0,   15.0,  100.0, 6500.0, -1.0, -7.0};
    case Kind::kVolume:
      // m3/kg; 1/430 the 430 kg/m3 isochore; 0.00317 critical; litres
      return {0.0,       1e-12, -1e-12,    0.0005,    0.0009, 0.001,   0.00101, 0.0012, 0.0014,
              0.0016386, 0.002, 1.0 / 430, 0.0023262, 0.0031, 0.00317, 0.004,   0.01,   0.1,
              1.0,       10.0,  100.0,     1e3,       1e6,    -0.001,  -1.0,    1000.0};
    case Kind::kFraction:
      return {0.0,  1e-9,  0.000192, 0.0082, 0.05, 0.07, 0.1,  0.1065,
              0.35, 0.351, 0.5,      1.0,    2.0,  10.0, -0.1, -1.0};
    case Kind::kCount:
      return {0.0, 0.5, 1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 10.0, 100.0, 1e9, -1.0, -2.0};
  }
  return {};
}

// Every value of a kind that the sweep and the fuzz target use: the special
// values, the borders, and for each range bound of the family's functions
// (and each border) the doubles one and two ulps to either side.
inline std::vector<double> valuesOf(Kind kind) {
  std::vector<double> out = specialValues();
  for (const double b : bordersOf(kind)) {
    out.push_back(b);
    double below = b, above = b;
    for (int k = 0; k < 2; ++k) {
      below = std::nextafter(below, -std::numeric_limits<double>::infinity());
      above = std::nextafter(above, std::numeric_limits<double>::infinity());
      out.push_back(below);
      out.push_back(above);
    }
  }
  return out;
}

}  // namespace support
