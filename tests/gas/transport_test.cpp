#include "gas/transport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "support/worksheet.h"

namespace {

using support::call;
using support::sig;
using support::value;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using support::printedAs;

// A NaN with the quiet bit set, as arithmetic produces it.
bool quietNan(double x) {
  std::uint64_t bits;
  // memcpy reads the bits without breaking the aliasing rules. Bit 51 is the top fraction bit of
  // an IEEE double and marks a NaN as quiet; isnan is still needed, because an ordinary number
  // such as 1.5 has that bit set too.
  std::memcpy(&bits, &x, sizeof bits);
  return std::isnan(x) && ((bits >> 51) & 1u) == 1u;
}

constexpr const char* kOfTemperature[6] = {"ViscAir",   "ViscGas", "LambdaAir",
                                           "LambdaGas", "PrAir",   "PrGas"};

struct Row {
  double t;
  const char* printed[6];  // in the order of kOfTemperature
};

// The reference table of air and flue gas: kinematic viscosities in m2/s,
// conductivities in W/(m K), Prandtl numbers.
TEST(AirAndFlueGas, PropertiesOfTemperatureAsPrinted) {
  // The figures are text so that a trailing zero, as in 0.0317050, is kept; a double would lose
  // it.
  const Row table[] = {
      {0, {"1.33344e-05", "1.22236e-05", "0.0244806", "0.0228423", "0.69", "0.763"}},
      {100, {"2.30488e-05", "2.07429e-05", "0.0317050", "0.0313043", "0.69273", "0.668535"}},
      {500, {"7.93770e-05", "7.29684e-05", "0.0563091", "0.0654992", "0.70365", "0.628595"}},
      {1000, {"0.000180740", "0.000166818", "0.0803652", "0.109023", "0.7173", "0.579190"}},
  };
  for (const Row& r : table) {
    for (int k = 0; k < 6; ++k) {
      const char* name = kOfTemperature[k];
      EXPECT_TRUE(printedAs(value(name, {r.t}), r.printed[k])) << name << "(" << r.t << ")";
    }
  }
}

struct Correction {
  double r;
  const char* mpr;
  const char* mlambda;  // at 500 C
  const char* mvisc;    // at 500 C
};

// The reference table of the water-vapour corrections of flue gas, those of
// the conductivity and viscosity at 500 C.
TEST(AirAndFlueGas, WaterVapourCorrectionsAsPrinted) {
  // All three corrections are just below 1 at r = 0.10 and just above it at 0.11, so these two
  // rows bracket the point where they change nothing.
  const Correction table[] = {
      {0.05, "0.964750", "0.939952", "0.978389"},
      {0.10, "0.994065", "0.993065", "0.998548"},
      {0.11, "1.00003", "1.00077", "1.00093"},
      {0.20, "1.05539", "1.05146", "1.01239"},
  };
  for (const Correction& c : table) {
    SCOPED_TRACE(testing::Message() << "r = " << c.r);
    EXPECT_TRUE(printedAs(value("MPr", {c.r}), c.mpr));
    EXPECT_TRUE(printedAs(value("MLambda", {500.0, c.r}), c.mlambda));
    EXPECT_TRUE(printedAs(value("MVisc", {500.0, c.r}), c.mvisc));
  }
}

// At 0 C each polynomial is its constant term; the conductivities carry the
// factor from kcal/(m h K) after the polynomial.
TEST(AirAndFlueGas, PolynomialsAtZeroAreTheirConstantTerms) {
  EXPECT_EQ(value("ViscAir", {0.0}), 1.3334426e-05);
  EXPECT_EQ(value("ViscGas", {0.0}), 1.222359e-05);
  // EXPECT_EQ compares doubles exactly, so the product is left to the compiler; a product rounded
  // by hand could differ in the last bit.
  EXPECT_EQ(value("LambdaAir", {0.0}), 0.021049487 * 1.163);
  EXPECT_EQ(value("LambdaGas", {0.0}), 0.019640869 * 1.163);
  EXPECT_EQ(value("PrAir", {0.0}), 0.69);
  EXPECT_EQ(value("PrGas", {0.0}), 0.678 + 0.085);
}

// The worksheet functions test nothing and scale nothing: far outside the
// fits' temperatures, and for arguments that are not numbers, they store
// what the formula gives and return 0.
TEST(AirAndFlueGas, WorksheetPassesEveryArgumentToTheFormula) {
  using F1 = double (*)(double);
  struct One {
    const char* name;
    F1 f;
  };
  const One ones[] = {
      {"ViscAir", gas::_ViscAir},     {"ViscGas", gas::_ViscGas}, {"LambdaAir", gas::_LambdaAir},
      {"LambdaGas", gas::_LambdaGas}, {"MPr", gas::_MPr},         {"PrAir", gas::_PrAir},
      {"PrGas", gas::_PrGas},
  };
  for (const One& o : ones) {
    for (const double x : {-273.15, -50.0, 20.0, 1500.0, 5000.0, 1e6}) {
      EXPECT_EQ(value(o.name, {x}), o.f(x)) << o.name << "(" << x << ")";
    }
    // call is used here because the return code and the imaginary part matter as well. NaN never
    // equals itself, so the real part needs isnan, and imag must still hold the marker that shows
    // nothing wrote it.
    const support::Outcome nan = call(o.name, {kNan});
    EXPECT_EQ(nan.code, 0) << o.name;
    EXPECT_TRUE(std::isnan(nan.result.real)) << o.name;
    EXPECT_EQ(nan.result.imag, support::kUntouchedImag) << o.name;
  }
  using F2 = double (*)(double, double);
  struct Two {
    const char* name;
    F2 f;
  };
  for (const Two& o : {Two{"MLambda", gas::_MLambda}, Two{"MVisc", gas::_MVisc}}) {
    for (const double t : {-50.0, 0.0, 1500.0, 5000.0}) {
      for (const double r : {0.001, 0.07, 0.3}) {
        EXPECT_EQ(value(o.name, {t, r}), o.f(t, r)) << o.name << "(" << t << ", " << r << ")";
      }
    }
    // One argument is NaN at a time while the other is ordinary, so each must carry the NaN
    // through by itself.
    for (const auto& args : {std::pair{kNan, 0.1}, std::pair{500.0, kNan}}) {
      const support::Outcome nan = call(o.name, {args.first, args.second});
      EXPECT_EQ(nan.code, 0) << o.name;
      EXPECT_TRUE(std::isnan(nan.result.real)) << o.name;
    }
  }
}

// Vapour fractions where the corrections have no value give a quiet NaN,
// not an infinity or a number; just inside the limits they compute.
TEST(AirAndFlueGas, CorrectionsOutsideTheirDomainAreQuietNaN) {
  struct Case {
    const char* name;
    double t, r;
    bool defined;
  };
  // MLambda fails at zero itself, since 1e-300 still computes. MVisc has a limit on both sides,
  // between 0.0001922 and 0.0001923 and between 0.3497 and 0.3499. The rows at 1e6 and -1000 show
  // fractions above the upper limit still failing at extreme temperatures.
  const Case table[] = {
      {"MLambda", 500, 0.0, false},     {"MLambda", 500, -0.0, false},
      {"MLambda", 0, 0.0, false},       {"MLambda", 500, -0.05, false},
      {"MLambda", 500, -kInf, false},   {"MLambda", 500, 1e-300, true},
      {"MLambda", 500, 0.9, true},      {"MVisc", 500, 0.0, false},
      {"MVisc", 500, -0.0, false},      {"MVisc", 500, -0.1, false},
      {"MVisc", 500, 0.0001922, false}, {"MVisc", 500, 0.0001923, true},
      {"MVisc", 500, 0.3497, true},     {"MVisc", 500, 0.3499, false},
      {"MVisc", 500, 0.5, false},       {"MVisc", 500, 1.0, false},
      {"MVisc", 1e6, 0.5, false},       {"MVisc", -1000, 0.36, false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(testing::Message() << c.name << "(" << c.t << ", " << c.r << ")");
    const double x = value(c.name, {c.t, c.r});
    if (c.defined) {
      EXPECT_TRUE(std::isfinite(x)) << x;
    } else {
      EXPECT_TRUE(quietNan(x)) << x;
    }
  }
}

}  // namespace
