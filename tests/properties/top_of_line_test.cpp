// The top of the saturation line, 22.0 to 22.12 MPa, by invariants along
// isobars, dense in h (0.01 kJ/kg) and s (1e-5 kJ/(kg K)) over the values
// near the critical point: t_ph and t_ps never fall as h or s rises, nor
// h_ps as s rises; a state is wet (0 < x < 1) exactly where its temperature
// is tSat; and over 14 to 25 MPa the (t,p) functions give back the h or s
// of every one-phase answer. Before, x_ph reported wet states at 22.1096 to
// 22.1117 MPa whose t_ph was not tSat, h_ps gave one state for every
// entropy of the gap at 22.1095 MPa, the steam's volume flipped between the
// roots of its isotherm within microkelvins at 22.1125 MPa, and the answers
// near the critical point lay up to 0.65 K (83 kJ/kg) from their root.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "properties/ph_ps.h"
#include "properties/saturated.h"
#include "properties/saturation.h"
#include "properties/tp.h"
#include "steam/codes.h"
#include "steam/state.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

bool wet(int code) { return code == steam::kWet1 || code == steam::kWet3 || code == steam::kWet2; }

// One of the two pairs in worksheet-near units (J/kg, J/(kg K)).
struct Pair {
  const char* name;
  double (*t)(double, double);
  double (*x)(double, double);
  const int& code;
  double from, to, step;  // kJ/kg or kJ/(kg K)
};

const Pair kPairs[] = {
    {"(p,h)", props::_T_PH, props::_X_PH, steam::PHcase, 1990.0, 2215.0, 0.01},
    {"(p,s)", props::_T_PS, props::_X_PS, steam::PScase, 4.24, 4.58, 1e-5},
};

// Along the isobar p of a pair at n values from `from` in steps `step`: the
// temperature never falls, and a state is wet exactly where 0 < x < 1 and
// exactly there at tSat; with (p,s) h_ps never falls either. Failures are
// counted, the first few reported.
void checkIsobar(const Pair& pair, double p, double from, double step, long n) {
  const double ts = props::_Ts_P(p);
  double tPrev = -kInf, hPrev = -kInf;
  int failures = 0;
  auto fail = [&](const std::string& what, double y) {
    if (++failures <= 5) ADD_FAILURE() << pair.name << " at " << p << " MPa, " << y << ": " << what;
  };
  for (long i = 0; i <= n; ++i) {
    const double y = from + step * static_cast<double>(i);
    const double t = pair.t(p, 1000 * y);
    const bool wetCode = wet(pair.code);
    if (!std::isfinite(t)) fail("no temperature", y);
    if (t < tPrev) fail("t falls from " + std::to_string(tPrev) + " to " + std::to_string(t), y);
    tPrev = t;
    const double x = pair.x(p, 1000 * y);
    const bool inBand = x > 0 && x < 1;
    if (inBand != (t == ts) || inBand != wetCode) {
      fail("x = " + std::to_string(x) + " with t - tSat = " + std::to_string(t - ts), y);
    }
    if (&pair == &kPairs[1]) {
      const double h = props::_H_PS(p, 1000 * y);
      if (!(h >= hPrev)) fail("h_ps falls from " + std::to_string(hPrev), y);
      hPrev = h;
    }
  }
  EXPECT_EQ(failures, 0) << pair.name << " at " << p << " MPa";
}

class TopOfTheLine : public testing::TestWithParam<double> {};

TEST_P(TopOfTheLine, TemperatureRisesAndWetExactlyAtTSat) {
  for (const Pair& pair : kPairs) {
    const long n = std::lround((pair.to - pair.from) / pair.step);
    checkIsobar(pair, GetParam(), pair.from, pair.step, n);
  }
}

// Where the wet band ends (22.106782 MPa), tSat passes the end of the line
// (22.1096 MPa), pSat's two-phase region ends (22.1117 MPa), the steam's
// root switches within its isotherm's loop (22.1125 MPa), the line ends
// (22.11456438 MPa), and beside them.
INSTANTIATE_TEST_SUITE_P(Isobars, TopOfTheLine,
                         testing::Values(22.0, 22.05, 22.1, 22.106782, 22.1068, 22.1095, 22.1117217,
                                         22.1125, 22.11456438, 22.1146, 22.12),
                         [](const testing::TestParamInfo<double>& info) {
                           std::string name = std::to_string(info.param);
                           for (char& c : name) c = c == '.' ? '_' : c;
                           return "p" + name.substr(0, name.find_last_not_of('0') + 1);
                         });

// Every isobar from 22.0 to 22.12 MPa by 0.001 MPa, coarser in h and s.
TEST(TopOfTheLine, EveryIsobarCoarsely) {
  for (int k = 0; k <= 120; ++k) {
    const double p = 22.0 + 0.001 * k;
    checkIsobar(kPairs[0], p, 1900.0, 1.3, 320);
    checkIsobar(kPairs[1], p, 4.1, 0.0021, 360);
  }
}

// The saturated functions have values over their whole range, 0.01 to
// 374.12 C, also above the end of the saturation line; the liquid lies
// below the vapour up to where they become one state, and from there on
// they are that one state.
TEST(TopOfTheLine, SaturatedFunctionsHaveValuesUpTo37412C) {
  double (*const liquid[])(double) = {props::_Vf_T, props::_Hf_T, props::_Sf_T};
  double (*const vapour[])(double) = {props::_Vg_T, props::_Hg_T, props::_Sg_T};
  int failures = 0;
  for (long i = 0; i <= 12000; ++i) {
    const double t = 374.0 + 1e-5 * static_cast<double>(i);
    for (int q = 0; q < 3; ++q) {
      const double a = liquid[q](t), b = vapour[q](t);
      const bool ok = std::isfinite(a) && std::isfinite(b) && (t > 374.1057998758 ? a == b : a < b);
      if (!ok && ++failures <= 5) ADD_FAILURE() << t << " C: " << a << ", " << b;
    }
  }
  EXPECT_EQ(failures, 0);
}

// Over 14 to 25 MPa the (t,p) functions give back the h (s) of every
// one-phase answer of t_ph (t_ps): within the 2 kJ/kg (0.002 kJ/(kg K))
// that the iteration's stop leaves, and to 1e-9 in the near-critical box
// (350 to 400 C from 16.5 MPa), but for a value in the jump of a seam,
// where the answer is the temperature of the jump. Before, they missed it
// by up to 83 kJ/kg near the critical point.
TEST(TopOfTheLine, InversesReproduceTheirInputFrom14To25MPa) {
  struct Side {
    const char* name;
    double (*t)(double, double);
    double (*back)(double, double);
    const int& code;
    double from, to, step, kept;
  } sides[] = {
      {"t_ph", props::_T_PH, props::_H_TP, steam::PHcase, 1400.0, 2900.0, 1.3, 2.0},
      {"t_ps", props::_T_PS, props::_S_TP, steam::PScase, 3.5, 5.8, 0.0021, 0.002},
  };
  for (const Side& side : sides) {
    int failures = 0;
    for (double p = 14.0; p <= 25.0; p += 0.25) {
      for (double y = side.from; y <= side.to; y += side.step) {
        const double t = side.t(p, 1000 * y);
        if (wet(side.code) || side.code == steam::kJumpMixture || !std::isfinite(t)) continue;
        const double back = side.back(t, p) / 1000;
        const bool box = t >= 350 && t <= 400 && p >= 16.5;
        if (std::fabs(back - y) <= (box ? 1e-9 * y : side.kept)) continue;
        // A jump: the values on the two sides of t bracket the given one.
        const double below = side.back(t - 1e-9, p) / 1000;
        const double above = side.back(t + 1e-9, p) / 1000;
        if (box && (below - y) * (above - y) <= 0) continue;
        if (++failures <= 5) {
          ADD_FAILURE() << side.name << "(" << p << ", " << y << ") = " << t << " gives back "
                        << back;
        }
      }
    }
    EXPECT_EQ(failures, 0) << side.name;
  }
}

}  // namespace
