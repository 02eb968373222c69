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

// Pressure and entropy: liquid, wet, steam, near-critical, supercritical,
// high pressure.
const std::vector<std::vector<double>> kPressureEntropy = {
    {1.0, 1.0},  {1.0, 5.0},  {1.0, 7.0},  {15.0, 3.0},
    {21.5, 4.3}, {22.0, 4.2}, {30.0, 5.5}, {100.0, 6.0},
};

// Pressure and enthalpy: the same kinds of states.
const std::vector<std::vector<double>> kPressureEnthalpy = {
    {1.0, 500.0},   {1.0, 1500.0},  {1.0, 3000.0},  {15.0, 1700.0},
    {22.0, 1900.0}, {22.0, 2100.0}, {30.0, 3000.0}, {100.0, 3500.0},
};

// Temperature and volume: liquid, wet, compressed water, dense and wet
// near-critical, above 550 C.
const std::vector<std::vector<double>> kTemperatureVolume = {
    {100.0, 0.001}, {100.0, 1.0},  {300.0, 0.0014}, {372.0, 0.002},
    {372.0, 0.003}, {450.0, 0.01}, {600.0, 0.05},   {800.0, 0.005},
};

}  // namespace

const std::vector<States>& waterStates() {
  static const std::vector<States> s = {
      {"pSat", {{0.01}, {50.0}, {100.0}, {200.0}, {300.0}, {374.0}}},
      {"tSat", {{0.0006112}, {0.01}, {0.101325}, {1.0}, {10.0}, {22.0}}},
      {"h1Sat", kSaturation},
      {"h2Sat", kSaturation},
      {"v1Sat", kSaturation},
      {"v2Sat", kSaturation},
      {"s1Sat", kSaturation},
      {"s2Sat", kSaturation},
      {"Cp1Sat", kSaturation},
      {"Cp2Sat", kSaturation},
      {"Visc1Sat", kSaturation},
      {"Visc2Sat", kSaturation},
      {"Lambda1Sat", kSaturation},
      {"Lambda2Sat", kSaturation},
      {"h_tp", kTemperaturePressure},
      {"v_tp", kTemperaturePressure},
      {"s_tp", kTemperaturePressure},
      {"Cp", kTemperaturePressure},
      {"Visc", kTemperaturePressure},
      {"Lambda", kTemperaturePressure},
      {"t_ps", kPressureEntropy},
      {"h_ps", kPressureEntropy},
      {"v_ps", kPressureEntropy},
      {"x_ps", kPressureEntropy},
      {"t_ph", kPressureEnthalpy},
      {"v_ph", kPressureEnthalpy},
      {"s_ph", kPressureEnthalpy},
      {"x_ph", kPressureEnthalpy},
      {"s_tv", kTemperatureVolume},
      {"h_tv", kTemperatureVolume},
      {"p_tv", kTemperatureVolume},
  };
  return s;
}

}  // namespace bench
