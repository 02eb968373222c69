#include "bench/states.h"

namespace bench {

namespace {

// Saturated liquid and vapour: the lowest temperature, the subregion borders
// of the liquid (340 and 371.35 C) and the near-critical end.
const std::vector<std::vector<double>> kSaturation = {
    {0.01}, {50.0}, {100.0}, {200.0}, {300.0}, {345.0}, {372.0}, {374.0},
};

// Temperature and pressure: liquid, steam, just below the saturation line,
// near-critical, supercritical, above 550 C, and the ends of the range.
const std::vector<std::vector<double>> kTemperaturePressure = {
    {20.0, 1.0},   {300.0, 1.0},  {179.85, 1.0}, {350.0, 18.0},  {373.5, 22.0},     {380.0, 25.0},
    {450.0, 30.0}, {550.0, 10.0}, {600.0, 20.0}, {800.0, 100.0}, {0.01, 0.0006112},
};

}  // namespace

const std::vector<States>& waterStates() {
  static const std::vector<States> s = {
      {"pSat", {{0.01}, {50.0}, {100.0}, {200.0}, {300.0}, {374.0}}},
      {"tSat", {{0.0006112}, {0.01}, {0.101325}, {1.0}, {10.0}, {22.0}}},
      {"Cp1Sat", kSaturation},
      {"Cp2Sat", kSaturation},
      {"Visc1Sat", kSaturation},
      {"Visc2Sat", kSaturation},
      {"Lambda1Sat", kSaturation},
      {"Lambda2Sat", kSaturation},
      {"Cp", kTemperaturePressure},
      {"Visc", kTemperaturePressure},
      {"Lambda", kTemperaturePressure},
  };
  return s;
}

}  // namespace bench
