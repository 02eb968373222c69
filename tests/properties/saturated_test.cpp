#include "properties/saturated.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/worksheet.h"

namespace {

using support::call;
using support::sig;
using support::value;

struct Row {
  double t;
  const char* v1;
  const char* v2;
  const char* h1;
  const char* h2;
  const char* s1;
  const char* s2;
};

// The reference table of the saturated liquid and vapour, six significant
// digits.
TEST(SaturatedStates, ReferenceTable) {
  const Row rows[] = {
      {100, "0.00104371", "1.67386", "419.065", "2676.33", "1.30687", "7.35643"},
      {300, "0.00140406", "0.0216195", "1345.4", "2748.52", "3.25581", "5.7039"},
      {374, "0.00283378", "0.00348142", "2039.14", "2150.56", "4.33727", "4.50943"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.t);
    EXPECT_EQ(sig(value("v1Sat", {r.t}), 6), r.v1);
    EXPECT_EQ(sig(value("v2Sat", {r.t}), 6), r.v2);
    EXPECT_EQ(sig(value("h1Sat", {r.t}), 6), r.h1);
    EXPECT_EQ(sig(value("h2Sat", {r.t}), 6), r.h2);
    EXPECT_EQ(sig(value("s1Sat", {r.t}), 6), r.s1);
    EXPECT_EQ(sig(value("s2Sat", {r.t}), 6), r.s2);
  }
}

// The liquid equation changes at 340 C (still subregion 1) with a small jump.
TEST(SaturatedStates, LiquidEquationChangesAt340C) {
  EXPECT_EQ(sig(value("h1Sat", {340.0}), 6), "1596.7");
  EXPECT_EQ(sig(value("h1Sat", {340.000001}), 6), "1596.83");
}

TEST(SaturatedStates, RangeChecks) {
  for (const char* name : {"h1Sat", "h2Sat", "v1Sat", "v2Sat", "s1Sat", "s2Sat"}) {
    for (const double t : {0.009, 374.2, std::numeric_limits<double>::quiet_NaN(), -300.0}) {
      const support::Outcome o = call(name, {t});
      EXPECT_EQ(o.code, 1) << name << "(" << t << ")";
      EXPECT_TRUE(support::untouched(o.result)) << name << "(" << t << ")";
    }
    EXPECT_EQ(call(name, {0.01}).code, 0) << name;
    EXPECT_EQ(call(name, {374.12}).code, 0) << name;
  }
}

// From 374.1057998758 C the saturated liquid and vapour are one state, and
// above the end of the saturation line (374.1165481 C) up to the highest
// accepted temperature, 374.12 C, the line goes on: both are the state of
// the (t,p) functions at (t, pSat(t)), to the last bit. Below, two states
// (at 374.1 C the vapour is 5 % larger).
TEST(SaturatedStates, OneStateAtTheTopOfTheLine) {
  const struct {
    const char* liquid;
    const char* vapour;
    const char* tp;
  } sets[] = {{"h1Sat", "h2Sat", "h_tp"}, {"v1Sat", "v2Sat", "v_tp"}, {"s1Sat", "s2Sat", "s_tp"}};
  for (const auto& q : sets) {
    for (const double t : {374.1057999, 374.11, 374.1165, 374.1165481, 374.1166, 374.118, 374.12}) {
      SCOPED_TRACE(testing::Message() << q.liquid << " " << t);
      const double y = value(q.liquid, {t});
      EXPECT_TRUE(std::isfinite(y));
      EXPECT_EQ(value(q.vapour, {t}), y);
      EXPECT_EQ(value(q.tp, {t, value("pSat", {t})}), y);
    }
    for (const double t : {374.0, 374.1, 374.1057998}) {
      SCOPED_TRACE(testing::Message() << q.liquid << " " << t);
      EXPECT_LT(value(q.liquid, {t}) * 1.01, value(q.vapour, {t}));
    }
  }
  // No state beyond the accepted range (the worksheet functions refuse it).
  EXPECT_TRUE(std::isnan(props::_Hf_T(374.2)));
  EXPECT_TRUE(std::isnan(props::_Vg_T(374.2)));
}

// Every value is finite from the lowest temperature to where the liquid and
// vapour become one state, and the liquid lies below the vapour in volume,
// enthalpy and entropy.
TEST(SaturatedStates, FiniteOverTheWholeLine) {
  auto check = [](double t) {
    SCOPED_TRACE(t);
    const double v1 = props::_Vf_T(t), v2 = props::_Vg_T(t);
    const double h1 = props::_Hf_T(t), h2 = props::_Hg_T(t);
    const double s1 = props::_Sf_T(t), s2 = props::_Sg_T(t);
    for (const double x : {v1, v2, h1, h2, s1, s2}) ASSERT_TRUE(std::isfinite(x));
    EXPECT_LT(v1, v2);
    EXPECT_LT(h1, h2);
    EXPECT_LT(s1, s2);
  };
  for (double t = 0.01; t < 374.1057; t += 0.73) check(t);
  for (double t = 371.340; t <= 371.35; t += 0.0007) check(t);
  for (const double t : {0.01, 340.0, 371.346, 371.35, 374.0, 374.1, 374.1057998}) check(t);
}

// Along the saturation line dp/dT = (s'' - s')/(v'' - v') (Clapeyron) holds
// to the accuracy of the fits.
TEST(SaturatedStates, ClapeyronHolds) {
  for (const double t : {50.0, 150.0, 250.0, 330.0}) {
    const double dt = 0.01;
    const double dpdt = (value("pSat", {t + dt}) - value("pSat", {t - dt})) / (2 * dt) * 1e6;
    const double ratio = (props::_Sg_T(t) - props::_Sf_T(t)) / (props::_Vg_T(t) - props::_Vf_T(t));
    EXPECT_NEAR(ratio / dpdt, 1.0, 2e-3) << t;
  }
}

}  // namespace

namespace {

// Bit for bit, or both NaN.
bool same(double a, double b) { return a == b || (a != a && b != b); }

// The values of a saturation point are those of the six functions, in
// whichever order they are asked for, over the whole line, at its end and
// beyond it (NaN where the functions give NaN).
TEST(SaturationPoint, ValuesAreTheFunctionsBitForBit) {
  for (double t = 0.01; t <= 376.0; t += 0.0731) {
    SCOPED_TRACE(t);
    for (int order = 0; order < 2; ++order) {
      props::SaturationPoint at(t);
      double v[6];
      if (order == 0) {
        v[0] = at.vf(), v[1] = at.hf(), v[2] = at.sf(), v[3] = at.vg(), v[4] = at.hg(),
        v[5] = at.sg();
      } else {
        v[5] = at.sg(), v[4] = at.hg(), v[3] = at.vg(), v[2] = at.sf(), v[1] = at.hf(),
        v[0] = at.vf();
      }
      EXPECT_TRUE(same(v[0], props::_Vf_T(t)));
      EXPECT_TRUE(same(v[1], props::_Hf_T(t)));
      EXPECT_TRUE(same(v[2], props::_Sf_T(t)));
      EXPECT_TRUE(same(v[3], props::_Vg_T(t)));
      EXPECT_TRUE(same(v[4], props::_Hg_T(t)));
      EXPECT_TRUE(same(v[5], props::_Sg_T(t)));
    }
  }
  props::SaturationPoint end(374.1165481);
  EXPECT_TRUE(same(end.hg(), props::_Hg_T(374.1165481)));
  EXPECT_TRUE(same(end.hf(), props::_Hf_T(374.1165481)));
}

}  // namespace
