// The equations along an isotherm: every value is the equation's own at
// (T, V) to the last bit, each counts one evaluation, and past the budget
// it is NaN as the equation's is.
#include "steam/isotherm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/fun4.h"
#include "steam/region.h"
#include "steam/saturation_line.h"
#include "steam/volume.h"

namespace {

using namespace steam;

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

double equation(int eq, double T, double V, int icase) {
  switch (eq) {
    case kByFun2:
      return fun2(T, V, icase);
    case kByFun3:
      return fun3(T, V, icase);
    default:
      return fun4(T, V, icase);
  }
}

// Over each equation's temperatures and a wide span of volumes (also beyond
// its subregion, where the values are no states but still the equation's),
// for every selector and for the selectors that no caller passes.
TEST(Isotherm, ValuesAreTheEquationsToTheLastBit) {
  struct Span {
    int eq;
    double Tlo, Thi;
  };
  const Span spans[] = {{kByFun2, Tht, Th3}, {kByFun3, Th1, Th3}, {kByFun4, Th3, Th4}};
  for (const Span& s : spans) {
    for (int i = 0; i <= 60; ++i) {
      const double T = s.Tlo + (s.Thi - s.Tlo) * i / 60;
      const Isotherm iso(s.eq, T);
      ASSERT_EQ(iso.T(), T);
      for (double V = 0.3; V < 3e5; V *= 1.07) {
        for (int icase = 0; icase <= 4; ++icase) {
          const double expected = equation(s.eq, T, V, icase);
          const double got = iso(V, icase);
          ASSERT_TRUE(sameBits(got, expected) || (std::isnan(got) && std::isnan(expected)))
              << "fun" << s.eq << " T " << T << " V " << V << " icase " << icase << ": " << got
              << " against " << expected;
        }
        ASSERT_TRUE(sameBits(iso.pressure(V), equation(s.eq, T, V, kPressure)));
      }
    }
  }
  // An equation that is none of the three has no values.
  EXPECT_TRUE(std::isnan(Isotherm(kByFun1, 0.6)(1.0, kPressure)));
  EXPECT_TRUE(std::isnan(Isotherm(kOutside, 0.6)(1.0, kPressure)));
}

TEST(Isotherm, EachValueIsOneEvaluationAndNaNPastTheBudget) {
  for (const int eq : {kByFun2, kByFun3, kByFun4}) {
    SCOPED_TRACE(eq);
    const double T = eq == kByFun4 ? 1.4 : 1.1;
    const std::uint64_t before = evaluations();
    const Isotherm iso(eq, T);
    EXPECT_EQ(evaluations(), before);  // forming the terms is no evaluation
    ASSERT_TRUE(std::isfinite(iso(1.5, kEnthalpy)));
    EXPECT_EQ(evaluations(), before + 1);
    {
      EvaluationBudget budget(1);
      EXPECT_TRUE(std::isfinite(iso.pressure(1.5)));
      EXPECT_TRUE(std::isnan(iso.pressure(1.5)));
      EXPECT_TRUE(budget.spent());
    }
    EXPECT_TRUE(std::isfinite(iso.pressure(1.5)));
  }
}

// The volume iteration and the property on the code's isotherm are those
// from the temperature, over (T, P) states of every code.
TEST(Isotherm, VolumeAndPropertyOnTheIsothermAreTheEngines) {
  for (double T = Tht; T <= Th4; T += 0.0137) {
    for (double P = Btt; P <= Bt3; P *= 1.37) {
      const int code = RegTP(T, P);
      ASSERT_NE(code, kOutside);
      const double V = VgIn(T, P, code);
      if (code == kCompressedLiquid) continue;
      const Isotherm iso(equationOf(code), T);
      ASSERT_TRUE(sameBits(VgIn(iso, P, code), V)) << T << " " << P;
      const int other = equationOf(code) == kByFun2 ? kByFun3 : kByFun2;
      ASSERT_TRUE(std::isnan(VgIn(Isotherm(other, T), P, code)));
      for (const int icase : {kEntropy, kEnthalpy}) {
        ASSERT_TRUE(
            sameBits(propertyIn(T, P, code, icase), equation(equationOf(code), T, V, icase)))
            << T << " " << P << " " << icase;
      }
    }
  }
}

// The saturated vapour on the isotherm is Vgs's, and subregion2At is the
// subregion 2 equation at the volume of Vg, over the saturation line and
// the states at 550 C (and beside it, where the dense code's volume comes
// from the subregion 3 equation).
TEST(Isotherm, SaturatedVapourAndSubregion2ValuesAreTheEngines) {
  for (double T = Tht; T <= Thm1; T += 0.0011) {
    const double Ps = fPs(T);
    ASSERT_TRUE(sameBits(Vgs(isotherm2(T), Ps), Vgs(T, Ps))) << T;
    ASSERT_TRUE(sameBits(Vgs(isotherm2(T), Ps * 1.001), Vgs(T, Ps * 1.001))) << T;
  }
  EXPECT_TRUE(std::isnan(Vgs(isotherm2(Thm1 * 1.01), 1.0)));
  for (const double T : {Th2, 1.1, Th3}) {
    for (double P = Btt; P <= Bt3; P *= 1.13) {
      for (const int icase : {kEntropy, kEnthalpy}) {
        ASSERT_TRUE(sameBits(subregion2At(T, P, icase), fun2(T, Vg(T, P), icase)))
            << T << " " << P << " " << icase;
      }
    }
  }
}

}  // namespace
