#include "steam/volume.h"

#include <gtest/gtest.h>

#include <cmath>

#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/fun4.h"
#include "steam/region.h"
#include "steam/saturation_line.h"
#include "support/worksheet.h"

namespace {

using namespace steam;
using support::sig;

double theta(double t) { return reducedTemperature(t); }
double beta(double p) { return reducedPressure(p); }
double up(double x) { return std::nextafter(x, 2 * x + 1); }

// Pressure of the state's own equation at volume V, minus P, relative to P.
double relativeResidual(double T, double P, double V) {
  const int code = RegTP(T, P);
  double p = NAN;
  if (code >= 21 && code <= 23) p = fun2(T, V, 1);
  if (code == 31 || code == 32) p = fun3(T, V, 1);
  if (code == 4) p = fun4(T, V, 1);
  if (code == 1) return (fun1(T, P, 1) - V) / V;
  return (p - P) / P;
}

struct VolumeCase {
  double t, p;
  int code;
  const char* chi;  // reduced volume, printed digits
  int digits;
};

// Reference volumes of the volume solver, reduced, with the code of each
// state; at 200 C, 1 MPa also its start point VPPA and the volume in m3/kg.
TEST(Vg, ReferenceVolumes) {
  const VolumeCase cases[] = {
      {200, 1, 22, "64.96668", 7},   {345, 20, 31, "0.5090756", 7},
      {345, 22, 32, "0.5017752", 7}, {373.5, 22.05, 21, "0.7555215", 7},
      {400, 25, 23, "1.89567", 7},   {600, 10, 4, "12.09241", 7},
  };
  for (const VolumeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t << " C, " << c.p << " MPa");
    const double T = theta(c.t), P = beta(c.p);
    EXPECT_EQ(RegTP(T, P), c.code);
    const double chi = Vg(T, P);
    EXPECT_EQ(sig(chi, c.digits), c.chi);
  }
  EXPECT_EQ(sig(VPPA(beta(1), theta(200)), 7), "64.95464");
  EXPECT_EQ(sig(Vg(theta(200), beta(1)) * vk1, 7), "0.2059444");
  // Subregion 1 needs no iteration.
  const std::uint64_t before = evaluations();
  EXPECT_EQ(Vg(theta(100), beta(1)), fun1(theta(100), beta(1), 1));
  EXPECT_EQ(evaluations() - before, 2u);
}

// Reference volumes of the saturated liquid at 345, 372 and 200 C (there by
// the subregion 1 equation itself) and of the saturated vapour at 200 C.
TEST(SaturatedVolumes, ReferenceValues) {
  const double T345 = theta(345), T372 = theta(372), T200 = theta(200);
  EXPECT_EQ(sig(Vfs(T345, fPs(T345)), 7), "0.5318207");
  EXPECT_EQ(sig(Vfs(T372, fPs(T372)), 7), "0.7546729");
  EXPECT_EQ(Vfs(T200, fPs(T200)), fun1(T200, fPs(T200), 1));
  EXPECT_EQ(sig(Vfs(T200, fPs(T200)), 7), "0.3648253");
  EXPECT_EQ(sig(Vgs(T200, fPs(T200)), 7), "40.10647");
  EXPECT_TRUE(std::isnan(Vfs(up(Thm1), 1.0)));
  EXPECT_TRUE(std::isnan(Vgs(up(Thm1), 1.0)));
}

// Reference temperature of the isochore solver: 430 kg/m3 at 25 MPa, 381.22
// C, after five evaluations of the subregion 3 equation.
TEST(Tvp, ReferenceValueInFiveEvaluations) {
  const std::uint64_t before = evaluations();
  const double T = Tvp(V_L, beta(25));
  EXPECT_EQ(evaluations() - before, 5u);
  EXPECT_EQ(sig(T, 7), "1.01092");
  EXPECT_EQ(sig(T * Tk1 - 273.15, 5), "381.22");
}

// Just below 371.35 C the saturated-liquid volume of the subregion 3
// equation lies above the scan; it is still found, continuous with the
// temperatures below. (The secant stops on a relative step of 1e-4, which
// leaves the pressure a few parts in a million off.)
TEST(SaturatedVolumes, LiquidJustBelow37135) {
  double previous = Vfs(theta(371.30), fPs(theta(371.30)));
  for (double t = 371.3400; t <= 371.35; t += 0.0005) {
    SCOPED_TRACE(t);
    const double T = std::fmin(theta(t), Th2);
    const double P = fPs(T);
    const double V = Vfs(T, P);
    ASSERT_TRUE(std::isfinite(V));
    EXPECT_LT(std::fabs(fun3(T, V, 1) - P), 2e-5 * P);
    EXPECT_GT(V, previous);
    EXPECT_LT(V, previous * 1.01);
    previous = V;
  }
  EXPECT_TRUE(std::isfinite(Vfs(Th2, fPs(Th2))));
}

// Between about 22.1096 MPa and Btm1 the saturation temperature fTs lies
// above the end of the saturation line; the liquid-side states of subregion 2
// still get their volume there.
TEST(Vg, LiquidSideNearTheTopOfTheSaturationLine) {
  for (const double t : {373.5, 374.0}) {
    for (double p = 22.105; p <= Btm1 * 22.12; p += 0.0005) {
      SCOPED_TRACE(testing::Message() << t << " C, " << p << " MPa");
      const double T = theta(t), P = std::fmin(beta(p), Btm1);
      const double V = Vg(T, P);
      ASSERT_TRUE(std::isfinite(V));
      EXPECT_LT(std::fabs(relativeResidual(T, P, V)), 1e-6);
    }
  }
}

// Above 80 MPa in subregion 4 the root lies on the large-volume side of the
// pressure maximum of the isotherm; the volume found must belong to P.
TEST(Vg, HighPressureSteamAbove550C) {
  for (double t = 550.5; t <= 800; t += 12.5) {
    for (double p = 60; p <= 100; p += 2.5) {
      SCOPED_TRACE(testing::Message() << t << " C, " << p << " MPa");
      const double T = theta(t), P = beta(p);
      const double V = Vg(T, P);
      ASSERT_TRUE(std::isfinite(V));
      EXPECT_GT(V * vk1, 0.0018);
      EXPECT_LT(std::fabs(relativeResidual(T, P, V)), 1e-6);
      // On the stable branch the pressure falls as the volume grows.
      EXPECT_LT(fun4(T, V * 1.001, 1), fun4(T, V, 1));
    }
  }
  for (const double t : {550.5, 555.0, 600.0}) {
    const double V = Vg(theta(t), beta(100));
    EXPECT_LT(std::fabs(relativeResidual(theta(t), beta(100), V)), 1e-9) << t;
  }
  const double V = Vg(theta(555), beta(90));
  EXPECT_LT(std::fabs(fun4(theta(555), V, 1) * pk1 * 1e-6 - 90), 1e-6);
}

// Every state of the engine gets a volume that satisfies its equation, on a
// coarse grid over the whole range.
TEST(Vg, SweepOverTheEngine) {
  for (double t = 0.01; t <= 800; t += 9.99) {
    for (double p = 0.0006112; p <= 100; p *= 1.6) {
      SCOPED_TRACE(testing::Message() << t << " C, " << p << " MPa");
      const double T = theta(t), P = beta(p);
      const double V = Vg(T, P);
      ASSERT_TRUE(std::isfinite(V));
      EXPECT_LT(std::fabs(relativeResidual(T, P, V)), 1e-6);
    }
  }
}

// Where the equations' isotherms loop or flatten, or the start points of the
// solver do not bracket the root, the volume is the root on the dense,
// falling branch: the compressed liquid just above 340 C near the saturation
// pressure (code 31) and at high pressure (32), the near-critical fluid above
// Btm1 (23), the dense fluid on the 430 kg/m3 isochore (21) and just above it
// (32). Along each isotherm the volume falls as the pressure rises.
TEST(Vg, DenseRootWhereTheIsothermLoopsOrFlattens) {
  const struct {
    double t, p0, p1, dp;
    int code;
  } walks[] = {
      {340.01, 20.0, 21.39, 0.01, 31},     {342.01, 20.0, 21.39, 0.01, 31},
      {347.4, 21.0, 21.39, 0.01, 31},      {340.0001, 84.0, 100.0, 0.1, 32},
      {340.04, 95.0, 100.0, 0.1, 32},      {373.96, 22.115, 22.15, 0.0005, 23},
      {374.26, 22.115, 22.24, 0.0005, 23}, {374.36, 22.19, 22.23, 0.0005, 23},
      {375.06, 22.43, 22.45, 0.0005, 23},
  };
  for (const auto& w : walks) {
    double previous = INFINITY;
    for (double p = w.p0; p <= w.p1; p += w.dp) {
      SCOPED_TRACE(testing::Message() << w.t << " C, " << p << " MPa");
      const double T = theta(w.t), P = beta(p);
      ASSERT_EQ(RegTP(T, P), w.code);
      const double V = Vg(T, P);
      ASSERT_TRUE(std::isfinite(V));
      EXPECT_LT(std::fabs(relativeResidual(T, P, V)), 1e-6);
      EXPECT_LT(V, previous);
      previous = V;
    }
  }
  // Code 21 on the isochore itself, where the residual at V_L is zero, and at
  // pressures where the saturated-liquid volume at fTsCovered(P), the
  // solver's far start point, has no value.
  for (const double t : {371.5, 373.0, 373.35}) {
    const double T = theta(t);
    const double P = fun2(T, V_L, 1);
    SCOPED_TRACE(testing::Message() << t << " C on the isochore");
    ASSERT_EQ(RegTP(T, P), 21);
    EXPECT_NEAR(Vg(T, P) / V_L, 1.0, 1e-6);
  }
  for (const double P : {0.995605936, 0.99730154, 0.999133496}) {
    SCOPED_TRACE(testing::Message() << "373.6 C, P = " << P);
    const double T = theta(373.6);
    ASSERT_EQ(RegTP(T, P), 21);
    const double V = Vg(T, P);
    ASSERT_TRUE(std::isfinite(V));
    EXPECT_LT(std::fabs(relativeResidual(T, P, V)), 1e-6);
  }
  // Just above the isochore: the subregion 3 root lies a little beyond V_L.
  for (const double t : {374.84, 376.71, 380.0, 385.0}) {
    const double T = theta(t);
    const double P = fun2(T, V_L, 1) * (1 + 1e-6);
    SCOPED_TRACE(testing::Message() << t << " C");
    ASSERT_EQ(RegTP(T, P), 32);
    const double V = Vg(T, P);
    ASSERT_TRUE(std::isfinite(V));
    EXPECT_LT(std::fabs(relativeResidual(T, P, V)), 1e-6);
    EXPECT_NEAR(V / V_L, 1.0, 1e-3);
  }
}

TEST(Vg, NoVolumeOutsideTheEngine) {
  EXPECT_TRUE(std::isnan(Vg(theta(800.001), beta(1))));
  EXPECT_TRUE(std::isnan(Vg(theta(100), beta(100.001))));
  EXPECT_TRUE(std::isnan(Vg(NAN, beta(1))));
  EXPECT_TRUE(std::isnan(VgF(1.0, 1.0, 1.0, 0)));
  EXPECT_TRUE(std::isnan(VgF(1.0, 1.0, 1.0, 1)));
}

}  // namespace
