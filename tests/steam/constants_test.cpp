#include "steam/constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "steam/saturation_line.h"
#include "support/worksheet.h"

namespace {

using namespace steam;
using support::sig;

// Tht is what the property functions compute at run time for 0.01 C, so the
// worksheet limit falls exactly on the engine's lowest temperature; likewise
// 800 C on Th4 and 100 MPa on Bt3.
TEST(Constants, BordersMatchTheRunTimeConversions) {
  volatile double t001 = 0.01, t800 = 800.0, p100 = 100.0, k = 273.15, mega = 1000000.0;
  EXPECT_EQ(Tht, (t001 + k) / Tk1);
  EXPECT_EQ(Th4, (t800 + k) / Tk1);
  EXPECT_EQ(Bt3, p100 * mega / pk1);
  EXPECT_EQ(Tht, reducedTemperature(t001));
  EXPECT_EQ(Th3, reducedTemperature(550.0));
}

TEST(Helpers, DabsKeepsZeroSignAndNan) {
  EXPECT_EQ(dabs(-2.5), 2.5);
  EXPECT_EQ(dabs(2.5), 2.5);
  EXPECT_TRUE(std::signbit(dabs(-0.0)));
  EXPECT_FALSE(std::signbit(dabs(0.0)));
  EXPECT_TRUE(std::isnan(dabs(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Helpers, DmaxAndDminTiesAndNan) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A tie: dmax gives the second argument, dmin the first (told apart by sign).
  EXPECT_TRUE(std::signbit(dmax(0.0, -0.0)));
  EXPECT_FALSE(std::signbit(dmin(0.0, -0.0)));
  EXPECT_EQ(dmax(1.0, 2.0), 2.0);
  EXPECT_EQ(dmax(3.0, 2.0), 3.0);
  EXPECT_EQ(dmin(1.0, 2.0), 1.0);
  EXPECT_EQ(dmin(3.0, 2.0), 2.0);
  // A NaN in either argument: dmax yields par2, dmin yields par1.
  EXPECT_EQ(dmax(nan, 2.0), 2.0);
  EXPECT_TRUE(std::isnan(dmax(2.0, nan)));
  EXPECT_TRUE(std::isnan(dmin(nan, 2.0)));
  EXPECT_EQ(dmin(2.0, nan), 2.0);
}

TEST(Helpers, PoMultipliesStepByStep) {
  EXPECT_EQ(Po(0.0, 0), 1.0);
  EXPECT_EQ(Po(std::numeric_limits<double>::quiet_NaN(), 0), 1.0);
  EXPECT_EQ(Po(2.0, -2), 0.25);
  EXPECT_EQ(Po(-3.0, 3), -27.0);
  volatile double f = 1.1;
  double fac = 1.0;
  for (int i = 0; i < 7; ++i) fac *= f;
  EXPECT_EQ(Po(f, 7), fac);
  EXPECT_EQ(Po(f, -7), 1.0 / fac);
}

// Reference values of the two fits of the saturation line: the pressure at
// 100 C and at 647.3 K, the temperature at 22.12 and 0.101325 MPa, and the
// borders Btt, Bt1 and Btm1 that the pressure fit gives.
TEST(SaturationLine, ReferenceValues) {
  EXPECT_EQ(sig(fPs(373.15 / 647.3), 8), "0.0045806746");
  EXPECT_EQ(sig(fPs(373.15 / 647.3) * pk1 * 1e-6, 8), "0.10132452");
  EXPECT_EQ(sig(fPs(1.0), 7), "1.000154");
  EXPECT_EQ(sig(fPs(1.0) * pk1 * 1e-6, 6), "22.1234");
  // At the lowest temperature the series gives Btt to ten digits, at Th1 Bt1,
  // at Thm1 Btm1 to eight.
  EXPECT_EQ(sig(fPs(Tht), 10), sig(Btt, 10));
  EXPECT_EQ(sig(fPs(Th1), 10), sig(Bt1, 10));
  EXPECT_EQ(sig(fPs(Thm1) * pk1 * 1e-6, 8), sig(Btm1 * pk1 * 1e-6, 8));
  EXPECT_NEAR(fTs(1.0), 1.0000095782854936, 1e-15);
  EXPECT_EQ(sig(fTs(1.0) * Tk1 - 273.15, 7), "374.1562");
  EXPECT_EQ(sig(fTs(0.101325 / 22.12) * Tk1 - 273.15, 7), "100.0013");
}

// The two fits are separate: each inverts the other only to a few 1e-5.
TEST(SaturationLine, FitsInvertEachOtherClosely) {
  for (double t = 0.01; t <= 374.1; t += 0.5) {
    const double theta = reducedTemperature(t);
    EXPECT_NEAR(fTs(fPs(theta)), theta, 5e-5) << "t = " << t;
  }
  EXPECT_EQ(sig(fTs(fPs(373.15 / 647.3)) * Tk1 - 273.15, 7), "100.0012");
}

TEST(SaturationLine, OutsideItsDomainIsNotANumber) {
  EXPECT_TRUE(std::isnan(fPs(1.0 / 0.95 * 1.01)));
  EXPECT_TRUE(std::isnan(fTs(-1.0)));
}

}  // namespace
