#include "gas/heat_capacity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "support/worksheet.h"

namespace {

using support::call;
using support::sig;
using support::value;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

using support::printedAs;

constexpr const char* kNames[6] = {"CpCO2", "CpN2", "CpO2", "CpH2O", "CpAir", "CpAsh"};

struct Row {
  double t;
  const char* printed[6];  // in the order of kNames
};

// The reference table of the specific heats: kJ/(m3 K) per normal m3 for
// the gases and air, kJ/(kg K) for ash.
TEST(HeatCapacity, WorksheetValuesAsPrinted) {
  const Row table[] = {
      {0, {"1.61306", "1.29776", "1.30359", "1.49079", "1.32298", "0.739496"}},
      {100, {"1.71352", "1.30002", "1.32409", "1.50337", "1.32928", "0.803620"}},
      {500, {"2.01840", "1.32915", "1.39927", "1.58165", "1.36934", "0.918947"}},
      {1000, {"2.23347", "1.39194", "1.47700", "1.71626", "1.43744", "0.982828"}},
  };
  for (const Row& r : table) {
    for (int k = 0; k < 6; ++k) {
      EXPECT_TRUE(printedAs(value(kNames[k], {r.t}), r.printed[k]))
          << kNames[k] << "(" << r.t << ")";
    }
  }
}

// Humid air is 0.21 O2, 0.79 N2 and 0.0161 H2O per normal m3 of dry air.
TEST(HeatCapacity, AirIsTheMixtureOfItsGases) {
  for (const double t : {-40.0, 0.0, 20.0, 150.0, 400.0, 750.0, 1200.0, 1500.0}) {
    const double mix =
        0.21 * value("CpO2", {t}) + 0.79 * value("CpN2", {t}) + 0.0161 * value("CpH2O", {t});
    EXPECT_NEAR(value("CpAir", {t}), mix, 1e-14 * mix) << t;
  }
}

TEST(HeatCapacity, AshAtZeroIsTheConstantTermInKilojoules) {
  EXPECT_DOUBLE_EQ(value("CpAsh", {0.0}), 0.17661723 * 4.187);
}

// The gas fits are in kelvin: at t = -273.15 C only the constant term is
// left, times the normal density (molar mass over normal molar volume).
TEST(HeatCapacity, GasFitsAreInKelvin) {
  struct Gas {
    const char* name;
    double a0, molarMass, molarVolume;
  };
  const Gas gases[] = {
      {"CpCO2", 647.48, 44.01, 22.26},
      {"CpN2", 1043.5, 28.016, 22.4},
      {"CpO2", 870.61, 32.0, 22.39},
      {"CpH2O", 1834.3, 18.0162, 22.4},
  };
  for (const Gas& g : gases) {
    EXPECT_DOUBLE_EQ(value(g.name, {-273.15}), g.a0 * (g.molarMass / g.molarVolume) * 0.001)
        << g.name;
  }
}

// No argument is tested; the stored value is the property function's value
// in kJ, for any argument, NaN included.
TEST(HeatCapacity, WorksheetPassesEveryArgumentAndConvertsToKilojoules) {
  using F = double (*)(double);
  const F fs[6] = {gas::_CpCO2, gas::_CpN2, gas::_CpO2, gas::_CpH2O, gas::_CpAir, gas::_CpAsh};
  for (int k = 0; k < 6; ++k) {
    for (const double t : {-300.0, 0.0, 25.0, 1500.0, 3000.0, 1e5}) {
      EXPECT_EQ(value(kNames[k], {t}), fs[k](t) * 0.001) << kNames[k] << "(" << t << ")";
    }
    const support::Outcome nan = call(kNames[k], {kNan});
    EXPECT_EQ(nan.code, 0) << kNames[k];
    EXPECT_TRUE(std::isnan(nan.result.real)) << kNames[k];
    EXPECT_EQ(nan.result.imag, support::kUntouchedImag) << kNames[k];
  }
}

}  // namespace
