// The precise states' own tables and edges, below the public API: the
// lowest pressure, the bound of the saturated vapour that spares its
// volume iteration, and the ends of the wet band.
#include "states/values.h"

#include <gtest/gtest.h>

#include <cmath>

#include "states/saturated.h"
#include "states/starts.h"
#include "states/states.h"
#include "steam/constants.h"

namespace {

using namespace states;

TEST(LowestPressure, SmallestDoubleNotBelowTheTriplePointPressure) {
  const double p = lowestPressure();
  EXPECT_GE(steam::reducedPressure(p), steam::Btt);
  EXPECT_LT(steam::reducedPressure(std::nextafter(p, 0.0)), steam::Btt);
  EXPECT_TRUE(pressureInRange(p));
  EXPECT_FALSE(pressureInRange(std::nextafter(p, 0.0)));
  EXPECT_TRUE(pressureInRange(kPmaxMPa));
  EXPECT_FALSE(pressureInRange(std::nextafter(kPmaxMPa, 200.0)));
  EXPECT_FALSE(pressureInRange(std::nan("")));
}

// The bound lies above the saturated vapour's enthalpy and entropy all
// along the line (a value above it is steam without the vapour's volume
// iteration), and no further above than its slack (0.05 kJ/kg, 5e-4
// kJ/(kg K)) and the change of the vapour's value over a kelvin on either
// side.
TEST(VapourBound, AboveTheSaturatedVapourAlongTheLine) {
  struct Case {
    Property q;
    double slack;
  };
  for (const Case c : {Case{kEnthalpy, 0.05}, Case{kEntropy, 5e-4}}) {
    for (double t = kTmin; t <= kSaturationEndTemperature; t += 0.173) {
      SCOPED_TRACE(testing::Message() << "t = " << t << ", q = " << c.q);
      const double bound = vapourBound(t, c.q);
      const double vapour = saturatedValue(t, c.q, true);
      ASSERT_TRUE(std::isfinite(bound));
      EXPECT_GT(bound, vapour);
      double reach = 0.0;
      if (t + 1.0 <= kSaturationEndTemperature) {
        reach = std::fabs(saturatedValue(t + 1.0, c.q, true) - vapour);
      }
      if (t - 1.0 >= kTmin) {
        reach = std::fmax(reach, std::fabs(saturatedValue(t - 1.0, c.q, true) - vapour));
      }
      EXPECT_LE(bound - vapour, c.slack + reach + 1e-12 * std::fabs(vapour));
    }
    EXPECT_TRUE(std::isnan(vapourBound(0.0, c.q)));
    EXPECT_TRUE(std::isnan(vapourBound(374.2, c.q)));
  }
  EXPECT_TRUE(std::isnan(vapourBound(100.0, kVolume)));
}

// A value within a few roundings of a saturated one is that end exactly,
// and the wet state at x = 1 is the saturated vapour itself.
TEST(WetBand, EndsAreExact) {
  const Saturated sat = saturatedAt(250.0);
  const double h1 = sat.liquid.h, h2 = sat.vapour.h;
  EXPECT_EQ(dryness(h1 + 4 * edgeTolerance(h1, kEnthalpy) / 8, h1, h2, kEnthalpy), 0.0);
  EXPECT_EQ(dryness(h2 - 4 * edgeTolerance(h2, kEnthalpy) / 8, h1, h2, kEnthalpy), 1.0);
  EXPECT_GT(dryness(h1 + 2 * edgeTolerance(h1, kEnthalpy), h1, h2, kEnthalpy), 0.0);
  EXPECT_EQ(dryness(h1 - 100.0, h1, h2, kEnthalpy), 0.0);
  EXPECT_EQ(dryness(h2 + 100.0, h1, h2, kEnthalpy), 1.0);
  const Point top = wetState(sat, sat.p, 1.0);
  EXPECT_EQ(top.v, sat.vapour.v);
  EXPECT_EQ(top.h, sat.vapour.h);
  EXPECT_EQ(top.s, sat.vapour.s);
  EXPECT_EQ(top.phase, Phase::kWet);
  const Point bottom = wetState(sat, sat.p, 0.0);
  EXPECT_EQ(bottom.h, sat.liquid.h);
  EXPECT_EQ(*bottom.x, 0.0);
}

}  // namespace
