#include "bench/states.h"

#include <string_view>

#include "host/functions.h"

namespace bench {

namespace {

const States kSaturationPressure = {{0.01}, {50.0}, {100.0}, {200.0}, {300.0}, {374.0}};

const States kSaturationTemperature = {{0.0006112}, {0.01}, {0.101325}, {1.0}, {10.0}, {22.0}};

// Saturated liquid and vapour: the lowest temperature, the subregion borders
// of the liquid (340 and 371.35 C) and the near-critical end.
const States kSaturation = {
    {0.01}, {50.0}, {100.0}, {200.0}, {300.0}, {345.0}, {372.0}, {374.0},
};

// Temperature and pressure: liquid, steam, just below the saturation line,
// near-critical, supercritical, above 550 C, and the ends of the range.
const States kTemperaturePressure = {
    {20.0, 1.0},   {300.0, 1.0},  {179.85, 1.0}, {350.0, 18.0},  {373.5, 22.0},     {380.0, 25.0},
    {450.0, 30.0}, {550.0, 10.0}, {600.0, 20.0}, {800.0, 100.0}, {0.01, 0.0006112},
};

// Pressure and entropy: liquid, wet, steam, near-critical, supercritical,
// high pressure.
const States kPressureEntropy = {
    {1.0, 1.0},  {1.0, 5.0},  {1.0, 7.0},  {15.0, 3.0},
    {21.5, 4.3}, {22.0, 4.2}, {30.0, 5.5}, {100.0, 6.0},
};

// Pressure and enthalpy: the same kinds of states.
const States kPressureEnthalpy = {
    {1.0, 500.0},   {1.0, 1500.0},  {1.0, 3000.0},  {15.0, 1700.0},
    {22.0, 1900.0}, {22.0, 2100.0}, {30.0, 3000.0}, {100.0, 3500.0},
};

// Temperature and volume: liquid, wet, compressed water, dense and wet
// near-critical, above 550 C.
const States kTemperatureVolume = {
    {100.0, 0.001}, {100.0, 1.0},  {300.0, 0.0014}, {372.0, 0.002},
    {372.0, 0.003}, {450.0, 0.01}, {600.0, 0.05},   {800.0, 0.005},
};

// Air and flue gas: temperatures, water-vapour fractions, and both.
const States kGasTemperature = {{0.0}, {100.0}, {300.0}, {500.0}, {1000.0}, {1400.0}};
const States kGasFraction = {{0.02}, {0.05}, {0.1}, {0.15}, {0.2}, {0.3}};
const States kGasTemperatureFraction = {
    {100.0, 0.05}, {300.0, 0.08}, {500.0, 0.11}, {800.0, 0.15}, {1200.0, 0.2},
};

// Cross-flow exchangers of one to four passes.
const States kCrossFlow = {
    {1.0, 600.0, 300.0, 100.0, 250.0},  {2.0, 600.0, 300.0, 100.0, 250.0},
    {3.0, 600.0, 300.0, 100.0, 250.0},  {1.0, 500.0, 300.0, 100.0, 300.0},
    {1.0, 1000.0, 400.0, 200.0, 300.0}, {4.0, 900.0, 350.0, 30.0, 280.0},
};

}  // namespace

const States& statesOf(std::size_t row) {
  const host::Function& f = host::kFunctions[row];
  const std::string_view parameters = f.parameters;
  switch (f.family) {
    case host::Family::kSaturationLine:
      return parameters == "t" ? kSaturationPressure : kSaturationTemperature;
    case host::Family::kSaturated:
    case host::Family::kSaturatedTransport:
      return kSaturation;
    case host::Family::kTemperaturePressure:
    case host::Family::kTransport:
      return kTemperaturePressure;
    case host::Family::kPressureEntropy:
      return kPressureEntropy;
    case host::Family::kPressureEnthalpy:
      return kPressureEnthalpy;
    case host::Family::kTemperatureVolume:
      return kTemperatureVolume;
    case host::Family::kGasTransport:
    case host::Family::kGasHeatCapacity:
      if (parameters == "r") return kGasFraction;
      if (parameters == "t,r") return kGasTemperatureFraction;
      return kGasTemperature;
    case host::Family::kCrossFlow:
      return kCrossFlow;
  }
  return kGasTemperature;
}

}  // namespace bench
