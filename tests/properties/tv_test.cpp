#include "properties/tv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "properties/tp.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/region_tv.h"
#include "steam/state.h"
#include "support/worksheet.h"

namespace {

using support::call;
using support::sig;
using support::value;

// Reference codes of the state selection from temperature and volume, and
// the pressures of the states.
TEST(RegTV, CodesAndPressures) {
  // At one temperature the code changes as the volume grows: at 100 C from 1 through 7 to 2, at
  // 372 C from 3 through 5 to 2. The middle code is the wet state, whose pressure at 100 C is the
  // saturation pressure.
  const struct {
    double t, v;
    int code;
    const char* p;  // MPa, printed digits; nullptr: not checked
    int digits;
  } cases[] = {
      {100, 0.001, 1, "99.834", 5},  {100, 1.0, 7, "0.10132", 5}, {100, 2.0, 2, nullptr, 0},
      {300, 0.0014, 1, "9.5042", 5}, {372, 0.002, 3, nullptr, 0}, {372, 0.003, 5, "21.562", 5},
      {372, 0.005, 2, nullptr, 0},   {600, 0.05, 4, "7.7555", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t << " C, " << c.v << " m3/kg");
    const double T = steam::reducedTemperature(c.t), V = c.v / steam::vk1;
    EXPECT_EQ(steam::RegTV(T, V), c.code);
    // PTV returns a reduced pressure; pk1 makes it Pa and 1e-6 makes that MPa.
    const double p = steam::PTV(T, V) * steam::pk1 * 1e-6;
    EXPECT_EQ(steam::TVcase, c.code);
    if (c.p != nullptr) {
      EXPECT_EQ(sig(p, c.digits), c.p);
    }
  }
}

TEST(RegTV, TiesAndBands) {
  using namespace steam;
  EXPECT_EQ(RegTV(Tht, 0.3), 1);
  EXPECT_EQ(RegTV(Tht, 1.0), 7);
  EXPECT_EQ(RegTV(Th4, 1.0), 4);
  // Both temperature limits belong to the range: the next double above Th4 or below Tht already
  // gives 0, the code for no region, as does NaN.
  EXPECT_EQ(RegTV(std::nextafter(Th4, 2.0), 1.0), 0);
  EXPECT_EQ(RegTV(std::nextafter(Tht, 0.0), 1.0), 0);
  EXPECT_EQ(RegTV(std::numeric_limits<double>::quiet_NaN(), 1.0), 0);
  EXPECT_EQ(RegTV(Th3, 1.0), 2);
  EXPECT_EQ(RegTV(Th3, V_L), 3);
  EXPECT_EQ(RegTV(0.998, V_L), 3);
  // Called for its side effect: a volume this large passes the saturated ones, so VS1 and VS2 are
  // set for this temperature. Without the call they would belong to an earlier one.
  RegTV(0.8, 1e9);
  // Copied first, because the calls below go through the same shared variables.
  const double vs1 = VS1, vs2 = VS2;
  EXPECT_EQ(RegTV(0.8, vs1), 1);
  EXPECT_EQ(RegTV(0.8, vs2), 7);
  RegTV(0.96, 1e9);
  EXPECT_EQ(RegTV(0.96, VS1), 3);
  RegTV(0.998, 1e9);
  const double vs1c = VS1;
  // A volume equal to VS1 counts as liquid at 0.8 and 0.96 but gives 2 here, so the tie depends on
  // the temperature band.
  EXPECT_EQ(RegTV(0.998, vs1c), 2);
}

// Reference values of the properties from temperature and volume:
// compressed liquid and wet steam at 100 C, steam at 600 C.
TEST(PropertiesTV, ReferenceValues) {
  const struct {
    double t, v;
    const char *p, *s, *h;
  } rows[] = {
      {100, 0.001, "99.834", "1.2374", "494.94"},
      {100, 1.0, "0.10132", "4.9195", "1767.03"},
      {600, 0.05, "7.7555", "7.0363", "3642.71"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.t << " C, " << r.v << " m3/kg");
    EXPECT_EQ(sig(value("p_tv", {r.t, r.v}), 5), r.p);
    EXPECT_EQ(sig(value("s_tv", {r.t, r.v}), 5), r.s);
    EXPECT_EQ(sig(value("h_tv", {r.t, r.v}), 6), r.h);
  }
}

TEST(PropertiesTV, WetStateHasTheSaturationPressure) {
  const double ps = value("pSat", {150.0});
  // In the wet region pressure depends on temperature alone, so three volumes thirtyfold apart
  // must give the very same double.
  for (const double v : {0.01, 0.1, 0.3}) EXPECT_EQ(value("p_tv", {150.0, v}), ps) << v;
}

TEST(PropertiesTV, TemperatureRange) {
  for (const char* name : {"s_tv", "h_tv", "p_tv"}) {
    for (const double t : {0.0099, 800.001, std::numeric_limits<double>::quiet_NaN()}) {
      const support::Outcome o = call(name, {t, 0.1});
      EXPECT_EQ(o.code, 3) << name << "(" << t << ")";
      EXPECT_TRUE(support::untouched(o.result));
    }
    EXPECT_TRUE(std::isfinite(value(name, {0.01, 0.1}))) << name;
    EXPECT_TRUE(std::isfinite(value(name, {800.0, 0.1}))) << name;
  }
}

// Small volumes above 550 C give no positive pressure: no state.
TEST(PropertiesTV, NoStateWithoutAPositivePressure) {
  // The first two rows are the hot, dense states; the other two reach the same NaN at ordinary
  // temperatures through a negative and a zero volume.
  for (const auto& [t, v] :
       {std::pair{560.0, 0.001}, {600.0, 0.0014}, {100.0, -0.001}, {300.0, 0.0}}) {
    SCOPED_TRACE(testing::Message() << t << " C, " << v << " m3/kg");
    EXPECT_TRUE(std::isnan(value("p_tv", {t, v})));
    EXPECT_TRUE(std::isnan(value("s_tv", {t, v})));
    EXPECT_TRUE(std::isnan(value("h_tv", {t, v})));
  }
}

// p_tv inverts v_tp for one-phase states.
TEST(PropertiesTV, RoundTripFromTemperatureAndPressure) {
  for (double t = 0.01; t <= 800; t += 13.3) {
    for (double p = 0.001; p <= 100; p *= 2.1) {
      SCOPED_TRACE(testing::Message() << t << " C, " << p << " MPa");
      const double v = value("v_tp", {t, p});
      // The ratio makes the tolerance relative: 1e-8 MPa at 0.001 MPa, about 7e-4 MPa at the
      // grid's top pressure of 68 MPa.
      EXPECT_NEAR(value("p_tv", {t, v}) / p, 1.0, 1e-5);
      EXPECT_NEAR(value("h_tv", {t, v}) / value("h_tp", {t, p}), 1.0, 1e-5);
    }
  }
}

}  // namespace

namespace {

// The internal energy of one region selection is h_tv - p_tv v bit for bit
// (NaN where they are): over the isochores of every phase, the wet ones
// among them, and volumes without a state.
TEST(PropertiesTV, EnergyIsEnthalpyLessPressureTimesVolume) {
  int states = 0, none = 0;
  for (double v = 0.0009; v <= 200.0; v *= 1.07) {
    for (double t = 0.01; t <= 800.0; t += 3.7) {
      const double expected = props::_H_TV(t, v) * 0.001 - props::pressureTV(t, v) * v * 1000.0;
      const double u = props::energyTV(t, v);
      if (expected == expected) {
        ++states;
        ASSERT_EQ(u, expected) << t << " " << v;
      } else {
        ++none;
        ASSERT_NE(u, u) << t << " " << v;
      }
    }
  }
  EXPECT_GT(states, 20000);
  EXPECT_GT(none, 100);
}

}  // namespace
