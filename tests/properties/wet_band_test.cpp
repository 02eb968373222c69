// The wet band of the (p,h) and (p,s) functions at every pressure of the
// saturation line, by invariants over dense grids of states beside its ends
// and across it: a state is wet exactly where its dryness fraction lies in
// (0, 1]; a wet state has the saturation temperature and mixes the
// saturated states by that fraction; a state beside the band has its own
// temperature, which the (t,p) functions give its value back at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "properties/ph_ps.h"
#include "properties/saturated.h"
#include "properties/saturation.h"
#include "steam/constants.h"
#include "steam/region.h"
#include "steam/region_ph.h"
#include "steam/saturation_line.h"
#include "steam/state.h"
#include "steam/temperature.h"
#include "support/worksheet.h"

namespace {

using support::value;

// Lowest pressure of the worksheet functions and the top of the saturation
// line (Btm1, rounded down), MPa.
constexpr double kLowest = 0.0006112;
constexpr double kTopOfLine = 22.1145643;

// The temperature of the wet states at p MPa, C: tSat, or at the top of the
// line, where tSat lies above its end, the temperature of the end of the
// line at which pSat gives p.
double wetTemperature(double p) {
  return steam::fTsCovered(steam::reducedPressure(p)) * steam::Tk1 - 273.15;
}

// The wet code of the band of p: liquid by the subregion 1, 3 or 2 equation.
int wetCodeAt(double p) {
  const double P = steam::reducedPressure(p);
  return P <= steam::Bt1 ? 7 : P <= steam::Bt2 ? 6 : 5;
}

// True from about 22.1096 MPa up, where tSat lies above the end of the
// saturation line and the wet temperature is the one at which pSat gives p.
// That is also the temperature at which the region selection changes phase
// at p, and steam beside the wet band whose root lies below it gets it.
bool covered(double p) { return steam::fTs(steam::reducedPressure(p)) > steam::Thm1; }

bool wetCode(int code) { return code == 5 || code == 6 || code == 7; }

bool liquidCode(int code) { return code == 11 || code == 31 || code == 21; }

// One side of the (p,h) and (p,s) functions.
struct Side {
  const char *t, *x, *v, *y;    // t_ph, x_ph, v_ph, s_ph
  const char *given1, *given2;  // h1Sat, h2Sat
  const char *mixed1, *mixed2;  // s1Sat, s2Sat
  const char* forward;          // h_tp
  const int& code;
  const double& end1;  // the boundaries the state selection left
  const double& end2;
  double unit;  // of the reduced property, J/kg or J/(kg K)
  double (*residual)(double T, double P, double X, int code);
};

const Side kPH{"t_ph",  "x_ph", "v_ph",        "s_ph",     "h1Sat",    "h2Sat",     "s1Sat",
               "s2Sat", "h_tp", steam::PHcase, steam::Hs1, steam::Hs2, steam::pvk1, steam::FTph};
const Side kPS{"t_ps",  "x_ps", "v_ps",        "h_ps",     "s1Sat",    "s2Sat",      "h1Sat",
               "h2Sat", "s_tp", steam::PScase, steam::Ss1, steam::Ss2, steam::pvTk1, steam::FTps};

// Values of the given property at p (worksheet units, ascending): beside
// each end of the wet band, at the ends and a rounding beside them, and
// across the band.
std::vector<double> besideAndAcross(double y1, double y2) {
  std::vector<double> y;
  for (const double d : {1e-8, 1e-6, 1e-5, 3e-5, 1e-4, 3e-4, 1e-3}) {
    for (const double end : {0.0, 1.0}) {
      y.push_back(y1 + (end - d) * (y2 - y1));
      y.push_back(y1 + (end + d) * (y2 - y1));
    }
  }
  for (int i = 1; i < 8; ++i) y.push_back(y1 + (y2 - y1) * i / 8);
  for (const double end : {y1, y2}) {
    y.push_back(end);
    y.push_back(std::nextafter(end, 0.0));
    y.push_back(std::nextafter(end, 1e9));
  }
  std::sort(y.begin(), y.end());
  return y;
}

// A one-phase state beside the wet band whose own equation at the
// saturation temperature and p lies on the far side of its value (the
// saturated states and the state's own equation at p differ; both the end
// of its bracket and its residual there say so): it is solved beyond the
// saturation temperature ts, where either the (t,p) functions give its
// value back, or they jump over it there (the region selection changes
// phase), or, where the region selection names the other phase beyond ts,
// its own equation gives it back.
void checkBeyondSaturation(const Side& s, double p, double y, double t, double ts) {
  const int code = s.code;
  const double P = steam::reducedPressure(p), X = y * 1000 / s.unit;
  const bool liquid = liquidCode(code);
  const double atTs = s.residual(steam::Ts__, P, X, code);
  if (liquid ? !(s.end1 < X && atTs < 0) : !(code == 22 && s.end2 > X && atTs > 0)) return;
  if (liquid) {
    EXPECT_GT(t, ts);
  } else if (covered(p)) {
    EXPECT_LE(t, ts);
  } else {
    EXPECT_LT(t, ts);
  }
  EXPECT_LT(std::fabs(t - ts), 0.02);
  const double T = steam::reducedTemperature(t);
  const int tp = steam::RegTP(T, P);
  const bool samePhase = liquid ? (tp == 1 || tp == 31 || tp == 21) : tp == 22;
  if (samePhase) {
    const double back = value(s.forward, {t, p});
    const bool given = std::fabs(back - y) <= 1e-9 * std::fabs(y) + 1e-12;
    const double before = value(s.forward, {t - 1e-7, p});
    const double after = value(s.forward, {t + 1e-7, p});
    const bool jump = (before - y) * (after - y) <= 0;
    EXPECT_TRUE(given || jump) << "t " << t << ": " << back;
  } else {
    EXPECT_LE(std::fabs(s.residual(T, P, X, code)), 1e-9 * (X + 1)) << "t " << t;
  }
}

// Checks one side at p.
void checkSide(const Side& s, double p) {
  const double ts = wetTemperature(p);
  if (!covered(p)) {
    ASSERT_EQ(ts, value("tSat", {p}));
  }
  const double g1 = value(s.given1, {ts}), g2 = value(s.given2, {ts});
  const double v1 = value("v1Sat", {ts}), v2 = value("v2Sat", {ts});
  const double m1 = value(s.mixed1, {ts}), m2 = value(s.mixed2, {ts});
  ASSERT_TRUE(std::isfinite(g1) && std::isfinite(g2) && std::isfinite(v1) && std::isfinite(v2));
  double previous = -1000;
  for (const double y : besideAndAcross(g1, g2)) {
    if (y < 0) continue;  // below the triple point's liquid at the lowest pressures
    SCOPED_TRACE(testing::Message() << s.t << "(" << p << ", " << y << ")");
    const double t = value(s.t, {p, y});
    const int code = s.code;
    const bool wet = wetCode(code);
    const double x = value(s.x, {p, y});
    ASSERT_TRUE(std::isfinite(t));
    EXPECT_GT(t, previous - 0.5);
    previous = t;
    if (std::isnan(x)) {
      // No two-phase region at this pressure.
      EXPECT_FALSE(wet);
      continue;
    }
    // At an end itself the rounding of the units of y decides the side.
    const bool atAnEnd = std::fabs(x) < 1e-12 || std::fabs(x - 1) < 1e-12;
    if (!atAnEnd) {
      EXPECT_EQ(wet, x > 0 && x <= 1) << "x " << x << ", code " << code;
    }
    if (wet) {
      EXPECT_EQ(code, wetCodeAt(p));
      EXPECT_EQ(t, ts);
      EXPECT_NEAR(value(s.v, {p, y}) / (v1 + x * (v2 - v1)), 1.0, 1e-11);
      EXPECT_NEAR(value(s.y, {p, y}) / (m1 + x * (m2 - m1)), 1.0, 1e-11);
      continue;
    }
    if (!covered(p)) {
      EXPECT_NE(t, ts) << "code " << code;
    }
    // The (t,p) functions give y back within the solvers' tolerance (0.25 K
    // near the critical point, a fraction of a millikelvin elsewhere).
    const double below = value(s.forward, {std::fmax(t - 0.25, 0.01), p}) - y;
    const double above = value(s.forward, {t + 0.25, p}) - y;
    EXPECT_LE(below * above, 0.0) << "t " << t << ", code " << code;
    checkBeyondSaturation(s, p, y, t, ts);
  }
}

// Pressures of the saturation line, evenly in ln p, and the borders of its
// bands: 14.605 to 14.6079 MPa, where the saturated liquid is by the
// subregion 3 equation and the liquid beside it by the subregion 1
// equation, the bands' limits, the end of the two-phase region at 22.10678
// MPa and the pressures above it where tSat passes the end of the line
// (22.1096 MPa) and pSat's own two-phase region ends (22.1117 MPa).
std::vector<double> pressures() {
  std::vector<double> p = {kLowest,   0.000611201, 14.6050,
                           14.6065,   14.6079,     0.6603924635 * 22.12,
                           14.6080,   21.3924,     0.9671049999 * 22.12 + 1e-6,
                           21.3951,   22.0372616,  22.1067,
                           22.1069,   22.1096,     22.10962,
                           22.1105,   22.1116,     22.1118,
                           kTopOfLine};
  const int n = 120;
  for (int i = 1; i < n; ++i) p.push_back(kLowest * std::pow(22.11 / kLowest, double(i) / n));
  return p;
}

TEST(WetBand, WetExactlyWhereTheDrynessFractionLiesInTheBandAtEveryPressure) {
  for (const double p : pressures()) {
    checkSide(kPH, p);
    checkSide(kPS, p);
  }
}

// The ends of the wet band are the very doubles of the saturated-state
// functions at tSat, and so are the volumes the wet states mix.
TEST(WetBand, EndsAreTheSaturatedStatesOfTheSaturationTemperature) {
  for (double lp = std::log(kLowest); lp < std::log(kTopOfLine); lp += 0.0037) {
    const double p = std::exp(lp);
    SCOPED_TRACE(p);
    const double P = steam::reducedPressure(p);
    const double ts = wetTemperature(p);
    ASSERT_EQ(steam::RegPH(P, 1e9), 4);  // passes every step of the band
    EXPECT_EQ(steam::Hs1 * steam::pvk1, props::_Hf_T(ts));
    EXPECT_EQ(steam::Hs2 * steam::pvk1, props::_Hg_T(ts));
    EXPECT_EQ(steam::VS1 * steam::vk1, props::_Vf_T(ts));
    EXPECT_EQ(steam::VS2 * steam::vk1, props::_Vg_T(ts));
    ASSERT_EQ(steam::RegPS(P, 1e9), 4);
    EXPECT_EQ(steam::Ss1 * steam::pvTk1, props::_Sf_T(ts));
    EXPECT_EQ(steam::Ss2 * steam::pvTk1, props::_Sg_T(ts));
    // A wet state mixes the same states: halfway in h, s is halfway in s.
    const double h1 = props::_Hf_T(ts), h2 = props::_Hg_T(ts);
    const double s1 = props::_Sf_T(ts), s2 = props::_Sg_T(ts);
    const double x = props::_X_PH(p, 0.5 * (h1 + h2));
    if (std::isnan(x)) continue;  // no two-phase region
    EXPECT_NEAR(x, 0.5, 1e-12);
    EXPECT_NEAR(props::_S_PH(p, 0.5 * (h1 + h2)) / (s1 + x * (s2 - s1)), 1.0, 1e-13);
    EXPECT_EQ(props::_T_PH(p, 0.5 * (h1 + h2)), props::_Ts_P(p));
  }
}

}  // namespace
