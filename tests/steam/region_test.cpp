#include "steam/region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "steam/borders.h"
#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/fun2.h"
#include "steam/saturation_line.h"

namespace {

using namespace steam;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

double up(double x) { return std::nextafter(x, 2 * x + 1); }
double down(double x) { return std::nextafter(x, -1.0); }

struct StateCase {
  double t;  // C
  double p;  // MPa
  int code;
};

// Reference codes of the region selection from temperature and pressure,
// and the ends of the range.
TEST(RegTP, StatesInWorksheetUnits) {
  const StateCase cases[] = {
      {20, 1, 1},           {300, 1, 22},    {350, 18, 31},      {380, 25, 32}, {450, 30, 23},
      {373.5, 22, 21},      {372, 21.5, 22}, {600, 20, 4},       {800, 100, 4}, {0.01, 1, 1},
      {0.01, 0.0006112, 1}, {550, 100, 32},  {550.0001, 100, 4},
  };
  for (const StateCase& c : cases) {
    EXPECT_EQ(RegTP(reducedTemperature(c.t), reducedPressure(c.p)), c.code)
        << c.t << " C, " << c.p << " MPa";
  }
}

TEST(RegTP, TiesAtTheBorders) {
  // On the 430 kg/m3 isochore: not 32; a millionth above it: 32.
  const double betaL = fun2(0.998, V_L, 1);
  EXPECT_NEAR(betaL, 0.990414, 5e-7);
  EXPECT_EQ(RegTP(0.998, betaL), 21);
  EXPECT_EQ(RegTP(0.998, betaL * (1 + 1e-6)), 32);
  // Above Thm1: Btm1 is still 22, just above it 23, up to the isochore.
  const double betaL11 = fun2(1.1, V_L, 1);
  EXPECT_NEAR(betaL11, 2.184972, 5e-7);
  EXPECT_EQ(RegTP(1.1, Btm1), 22);
  EXPECT_EQ(RegTP(1.1, up(Btm1)), 23);
  EXPECT_EQ(RegTP(1.1, betaL11), 23);
  EXPECT_EQ(RegTP(1.1, up(betaL11)), 32);
  // At Th2: Bt2 lies below the saturation pressure, so it is steam; just
  // above the saturation pressure the state is dense fluid.
  EXPECT_LT(Bt2, fPs(Th2));
  EXPECT_EQ(RegTP(Th2, Bt2), 22);
  EXPECT_EQ(RegTP(Th2, up(fPs(Th2))), 32);
  // On the saturation line: steam.
  EXPECT_EQ(RegTP(0.8, fPs(0.8)), 22);
  EXPECT_EQ(RegTP(0.8, up(fPs(0.8))), 1);
  EXPECT_EQ(RegTP(Th1, up(fPs(Th1))), 1);  // Th1 belongs to the colder band
  EXPECT_EQ(RegTP(up(Th1), 0.8), 31);
  EXPECT_EQ(RegTP(Th1 + 0.001, Bt2), 31);
  EXPECT_EQ(RegTP(Th1 + 0.001, up(Bt2)), 32);
  EXPECT_EQ(RegTP(Thm1, Btm1), 22);
  EXPECT_EQ(RegTP(Th3, 0.5), 22);
  EXPECT_EQ(RegTP(Th3, 1.0), 23);
  EXPECT_EQ(RegTP(up(Th3), 0.5), 4);
}

TEST(RegTP, OutsideTheEngine) {
  EXPECT_EQ(RegTP(Th4, Bt3), 4);
  EXPECT_EQ(RegTP(Tht, Bt3), 1);
  EXPECT_EQ(RegTP(Tht, Btt), 22);
  const double outside[][2] = {{down(Tht), 1.0}, {up(Th4), 1.0}, {1.0, down(Btt)}, {1.0, up(Bt3)},
                               {kNan, 1.0},      {1.0, kNan},    {-1.0, 1.0},      {1.0, -1.0}};
  for (const auto& s : outside) EXPECT_EQ(RegTP(s[0], s[1]), 0) << s[0] << ", " << s[1];
}

// RegTP by its definition up to Th2, where the code follows from the
// saturation pressure fPs(T) and Bt2 alone.
int definedCode(double T, double P) {
  if (T <= Th1) return fPs(T) < P ? 1 : 22;
  if (fPs(T) >= P) return 22;
  return P <= Bt2 ? 31 : 32;
}

// Up to Th2, over a dense grid of temperatures and of pressures from the
// saturation pressure at Tht to 100 MPa (denser beside the saturation
// pressures at Th1 and Th2, above which RegTP needs no fPs), RegTP gives
// the code of its definition.
TEST(RegTP, CodesUpTo371CAreTheSaturationLinesOwn) {
  std::vector<double> pressures;
  for (double P = Btt; P <= Bt3; P *= 1.01) pressures.push_back(P);
  for (const double border : {fPs(Th1), fPs(Th2)}) {
    for (double f = 0.9999; f <= 1.0001; f += 1e-6) pressures.push_back(border * f);
  }
  pressures.push_back(Bt2);
  int checked = 0;
  for (int i = 0; i <= 1000; ++i) {
    double T = Tht + (Th2 - Tht) * i / 1000;
    if (i == 1000) T = Th2;
    for (const double P : pressures) {
      if (RegTP(T, P) != definedCode(T, P)) {
        ADD_FAILURE() << "T " << T << " P " << P << ": " << RegTP(T, P) << " against "
                      << definedCode(T, P);
        return;
      }
      ++checked;
    }
  }
  for (const double T : {Th1, up(Th1), Th2}) {
    for (double P = 0.99 * fPs(T); P <= 1.01 * fPs(T); P *= 1.0000002) {
      ASSERT_EQ(RegTP(T, P), definedCode(T, P)) << T << " " << P;
    }
  }
  EXPECT_GT(checked, 1500000);
}

TEST(RegTs, Bands) {
  const struct {
    double T;
    int code;
  } cases[] = {{Tht, 7},       {Th1, 7},  {up(Th1), 6},  {Th2, 6},
               {up(Th2), 5},   {Thm1, 5}, {up(Thm1), 0}, {Th3, 0},
               {down(Tht), 0}, {kNan, 0}, {up(Th4), 0},  {reducedTemperature(0.01), 7}};
  for (const auto& c : cases) EXPECT_EQ(RegTs(c.T), c.code) << c.T;
}

}  // namespace

namespace {

// The code without the isochore's evaluation is RegTP's, over a grid that
// crosses every border (the temperatures on each side of Th2, Thm1 and Th3
// included, the pressures up to and just above Bt2), and up to Bt2 it
// evaluates nothing: the isochore's pressure lies above Bt2 from Th2 to Th3.
TEST(Region, KnownIsochoreGivesTheCodesOfRegTP) {
  for (double T = Th2; T <= Th3; T += 1e-4) {
    EXPECT_GT(fun2(T, V_L, kPressure), Bt2) << T;
  }
  const double temperatures[] = {Th1, Th2, Thm1, Th3};
  const double pressures[] = {Btt, Bt2, Btm1};
  std::vector<double> Ts, Ps;
  for (double T = Tht; T <= Th4 + 0.01; T += 0.0037) Ts.push_back(T);
  for (double T : temperatures) {
    Ts.push_back(std::nextafter(T, 0.0)), Ts.push_back(T), Ts.push_back(std::nextafter(T, 2.0));
  }
  for (double P = Btt * 0.9; P <= Bt3 * 1.01; P *= 1.05) Ps.push_back(P);
  for (double P = 0.5; P <= 1.0; P += 0.0013) Ps.push_back(P);
  for (double P : pressures) {
    Ps.push_back(std::nextafter(P, 0.0)), Ps.push_back(P), Ps.push_back(std::nextafter(P, 2.0));
  }
  for (double P : Ps) {
    for (double T : Ts) {
      const std::uint64_t before = evaluations();
      const int code = RegTPKnownIsochore(T, P);
      if (P <= Bt2) {
        EXPECT_EQ(evaluations(), before) << T << " " << P;
      }
      ASSERT_EQ(code, RegTP(T, P)) << T << " " << P;
    }
  }
}

}  // namespace

namespace {

// Given the isochore's temperature, the codes are RegTP's wherever the
// temperature lies more than 1e-9 from it, over the pressures above Bt2;
// given its estimate, wherever it lies more than the estimate's error from
// that, up to the band's edges.
TEST(Region, BesideTheIsochoreGivesTheCodesOfRegTP) {
  int dense = 0, other = 0;
  for (double P = Bt2 * 1.0001; P <= Bt3; P *= 1.013) {
    const double Ti = isochoreTemperature(P);
    const double Te = isochoreTemperatureEstimate(P);
    for (double T = Tht; T <= Th4; T += 0.00071) {
      const int code = RegTPBesideIsochore(T, P, Ti);
      ASSERT_EQ(code, RegTP(T, P)) << T << " " << P;
      ASSERT_EQ(RegTPBesideIsochore(T, P, Te, kIsochoreEstimateError), code) << T << " " << P;
      if (T > Th2 && T <= Th3) ++(code == kDenseFluid ? dense : other);
    }
    if (Ti == Ti && Ti > Th2) {
      EXPECT_EQ(RegTPBesideIsochore(Ti - 2e-9, P, Ti), kDenseFluid) << P;
      EXPECT_NE(RegTPBesideIsochore(Ti + 2e-9, P, Ti), kDenseFluid) << P;
      for (const double T :
           {Te - 1.001 * kIsochoreEstimateError, Te - 0.999 * kIsochoreEstimateError,
            Te + 0.999 * kIsochoreEstimateError, Te + 1.001 * kIsochoreEstimateError}) {
        EXPECT_EQ(RegTPBesideIsochore(T, P, Te, kIsochoreEstimateError), RegTP(T, P))
            << T << " " << P;
      }
    }
  }
  EXPECT_GT(dense, 1000);
  EXPECT_GT(other, 1000);
}

}  // namespace

namespace {

// Given the saturation temperature at the pressure, the codes and the side
// of the line are RegTP's and fPs's at every temperature: the dense grid
// of the line, and the doubles around the saturation temperature and
// around the edges of the band within which fPs decides.
TEST(Region, BesideTheSaturationTemperatureGivesTheCodesOfRegTP) {
  std::vector<double> Ps;
  for (double P = Btt; P <= Btm1; P *= 1.011) Ps.push_back(P);
  for (const double P : {Btt, Bt1, Bt2, 0.6604, 0.9673, 0.99, Btm1}) Ps.push_back(P);
  int liquid = 0, steamSide = 0, lines = 0;
  for (const double P : Ps) {
    // None at the ends (Btt and Btm1 lie a little outside fPs's range).
    const double Ts = saturationTemperature(P);
    if (!(Ts == Ts)) continue;
    ++lines;
    std::vector<double> temps;
    for (double T = Tht; T <= Th4; T += 0.00071) temps.push_back(T);
    double below = Ts, above = Ts;
    for (int k = 0; k < 4; ++k) {
      temps.push_back(below), temps.push_back(above);
      below = std::nextafter(below, 0.0), above = std::nextafter(above, 2.0);
    }
    for (const double f : {0.999e-9, 1.001e-9, 1e-7}) {
      temps.push_back(Ts * (1 - f)), temps.push_back(Ts * (1 + f));
    }
    const double Ti = P > Bt2 ? isochoreTemperature(P) : kNan;
    for (const double T : temps) {
      const int code = RegTP(T, P);
      ASSERT_EQ(RegTPKnownIsochore(T, P, Ts), code) << T << " " << P;
      if (P > Bt2) {
        ASSERT_EQ(RegTPBesideIsochore(T, P, Ti, 1e-9, Ts), code) << T << " " << P;
      }
      if (T <= Thm1) {
        const bool side = fPs(T) >= P;
        ASSERT_EQ(onSteamSide(T, P, Ts), side) << T << " " << P;
        ++(side ? steamSide : liquid);
      }
    }
  }
  EXPECT_GE(lines, static_cast<int>(Ps.size()) - 3);  // Btt twice, Btm1
  EXPECT_GT(liquid, 10000);
  EXPECT_GT(steamSide, 10000);
}

}  // namespace
