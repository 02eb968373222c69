#include "steam/region_ph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "steam/constants.h"
#include "steam/saturation_line.h"
#include "steam/state.h"

namespace {

using namespace steam;

double P(double p) { return reducedPressure(p); }
double H(double h) { return h * 1000 / pvk1; }   // kJ/kg
double S(double s) { return s * 1000 / pvTk1; }  // kJ/(kg K)

struct Case {
  double p;  // MPa
  double x;  // kJ/kg or kJ/(kg K)
  int code;
};

// Reference codes of the state selection from pressure (MPa) and enthalpy
// (kJ/kg), and the ends of the range.
TEST(RegPH, CodesInWorksheetUnits) {
  const Case cases[] = {{1, 500, 11},   {1, 1500, 7},   {1, 3000, 22}, {1, 3700, 4},
                        {22, 1000, 12}, {22, 1900, 32}, {22, 2100, 5}, {22, 2500, 22},
                        {30, 3000, 23}, {100, 50, 12},  {15, 1700, 6}, {0.0006112, 0, 11},
                        {100, 0, 12},   {100, 5000, 4}};
  for (const Case& c : cases) EXPECT_EQ(RegPH(P(c.p), H(c.x)), c.code) << c.p << ", " << c.x;
}

// Reference codes of the state selection from pressure (MPa) and entropy
// (kJ/(kg K)).
TEST(RegPS, CodesInWorksheetUnits) {
  const Case cases[] = {{15, 3.0, 12}, {22, 3.0, 12}, {30, 3.0, 12}, {21.5, 4.3, 5},
                        {1, 1.0, 11},  {1, 5.0, 7},   {1, 7.0, 22},  {1, 8.0, 4}};
  for (const Case& c : cases) EXPECT_EQ(RegPS(P(c.p), S(c.x)), c.code) << c.p << ", " << c.x;
}

TEST(RegPH, OutOfRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const auto& [p, h] : {std::pair{std::nextafter(Btt, 0.0), 1.0},
                             {std::nextafter(Bt3, 9.0), 1.0},
                             {1.0, -1e-300},
                             {nan, 1.0},
                             {1.0, nan}}) {
    EXPECT_EQ(RegPH(p, h), 0) << p << ", " << h;
    EXPECT_EQ(RegPS(p, h), 0) << p << ", " << h;
  }
  EXPECT_EQ(RegPH(Btt, 0.0), 11);
  EXPECT_EQ(RegPH(Bt3, 0.0), 12);
}

// A value equal to a boundary goes to the colder state.
TEST(RegPH, TiesGoToTheColderState) {
  const struct {
    double p;
    int liquid, wet;
  } bands[] = {{1.0, 11, 7}, {15.0, 31, 6}, {22.0, 21, 5}};
  for (const auto& b : bands) {
    SCOPED_TRACE(b.p);
    const double Pr = P(b.p);
    ASSERT_EQ(RegPH(Pr, 1e9), 4);  // passes every step: all boundaries fresh
    const double hs1 = Hs1, hs2 = Hs2, h3 = H3;
    EXPECT_EQ(RegPH(Pr, hs1), b.liquid);
    EXPECT_EQ(RegPH(Pr, hs2), b.wet);
    EXPECT_EQ(RegPH(Pr, h3), 22);
    EXPECT_EQ(RegPH(Pr, std::nextafter(h3, 1e9)), 4);
    ASSERT_EQ(RegPS(Pr, 1e9), 4);
    const double ss1 = Ss1, ss2 = Ss2, s3 = S3;
    EXPECT_EQ(RegPS(Pr, ss1), b.liquid);
    EXPECT_EQ(RegPS(Pr, ss2), b.wet);
    EXPECT_EQ(RegPS(Pr, s3), 22);
  }
  ASSERT_EQ(RegPH(P(30), 1e9), 4);
  const double h3 = H3;
  EXPECT_EQ(RegPH(P(30), h3), 23);
}

// Each band by its lower limit: Bt1 belongs to the lowest band, Btm1 to the
// band below the critical pressure, with every code of that band.
TEST(RegPH, BandLimitsBelongToTheLowerBand) {
  auto codes = [](double Pr) {
    std::vector<int> seen;
    for (double h = 0; h <= 4200; h += 1) {
      const int c = RegPH(Pr, H(h));
      if (seen.empty() || seen.back() != c) seen.push_back(c);
    }
    return seen;
  };
  EXPECT_EQ(codes(Bt1), (std::vector<int>{11, 7, 22, 4}));
  // At Btm1 the saturated liquid and vapour are one state (their enthalpies
  // agree to the solvers' tolerance): there is no wet band, the liquid ends
  // at its saturated state and the steam begins there. Probe between the
  // boundaries.
  ASSERT_EQ(RegPH(Btm1, 1e9), 4);
  const double h1 = H1__, hl = HL, hs1 = Hs1, h3 = H3;
  EXPECT_LT(h1, hl);
  EXPECT_LT(hl, hs1);
  EXPECT_LT(hs1, h3);
  EXPECT_EQ(RegPH(Btm1, h1), 12);
  EXPECT_EQ(RegPH(Btm1, (h1 + hl) / 2), 32);
  EXPECT_EQ(RegPH(Btm1, (hl + hs1) / 2), 21);
  EXPECT_EQ(RegPH(Btm1, hs1), 21);
  EXPECT_EQ(RegPH(Btm1, std::nextafter(hs1, 1e9)), 22);
  EXPECT_EQ(RegPH(Btm1, (hs1 + h3) / 2), 22);
  EXPECT_EQ(RegPH(Btm1, h3 * 1.01), 4);
  EXPECT_EQ(codes(Bt2), (std::vector<int>{12, 31, 6, 22, 4}));
  EXPECT_EQ(codes(std::nextafter(Btm1, 9.0)), (std::vector<int>{12, 32, 23, 4}));
  // The whole band up to Btm1 has its saturation state. In the last
  // hundredth of a kelvin below the end of the line the saturated vapour and
  // liquid of the subregion 2 equation coincide (the isotherm has one root),
  // and the wet band is then empty: the two solvers find the same root, the
  // liquid's to its secant tolerance, so that their enthalpies agree to
  // about one part in 1e6 either way.
  for (double p = 22.1; p <= Btm1 * 22.12; p += 0.0007) {
    SCOPED_TRACE(p);
    const double Pr = std::fmin(P(p), Btm1);
    std::vector<int> seen = codes(Pr);
    seen.erase(std::remove(seen.begin(), seen.end(), 5), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{12, 32, 21, 22, 4}));
    RegPH(Pr, 1e9);
    EXPECT_LE(Ts__, Thm1);
    EXPECT_TRUE(std::isfinite(Hs1));
    EXPECT_LE(Hs1 - Hs2, 1e-6 * Hs1);
  }
}

// At the highest pressures the 430 kg/m3 isochore of the subregion 3
// equation lies above 550 C: subregion 3 then reaches up to 550 C.
TEST(RegPH, DenseFluidUpTo550CAtTheHighestPressures) {
  for (double p = 90; p <= 100; p += 0.5) {
    SCOPED_TRACE(p);
    RegPH(P(p), H(5000));
    EXPECT_LE(TL, Th3);
    EXPECT_LE(HL, H3);
  }
}

}  // namespace
