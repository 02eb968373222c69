#include "gas/cross_flow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "host/errors.h"
#include "support/worksheet.h"

namespace {

using support::call;
using support::sig;
using support::value;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using support::printedAs;

struct Set {
  double n, tsp1, tsp2, t1, t2;
};

std::ostream& operator<<(std::ostream& os, const Set& s) {
  return os << "(n = " << s.n << "; " << s.tsp1 << ", " << s.tsp2 << ", " << s.t1 << ", " << s.t2
            << ")";
}

double worksheet(const char* name, const Set& s) {
  return value(name, {s.n, s.tsp1, s.tsp2, s.t1, s.t2});
}

gas::FiCrossIteration iterate(const Set& s, double* trace = nullptr, int size = 0) {
  return gas::iterateFiCross(s.n, s.tsp1, s.tsp2, s.t1, s.t2, trace, size);
}

struct Reference {
  Set set;
  const char* F;
  int rounds;
  const char* dt;
};

// The reference table of the cross-flow exchanger: the factor F, the rounds
// of its iteration and the mean temperature difference in K.
TEST(CrossFlow, FactorRoundsAndMeanDifferenceAsPrinted) {
  const Reference table[] = {
      {{1, 600, 300, 100, 250}, "0.929955", 4, "249.266"},
      {{2, 600, 300, 100, 250}, "0.978138", 3, "262.181"},
      {{3, 600, 300, 100, 250}, "0.989948", 3, "265.347"},
      {{1, 500, 300, 100, 300}, "0.892730", 4, "178.546"},
      {{1, 1000, 400, 200, 300}, "0.963321", 4, "384.479"},
      {{1, 600, 590, 100, 110}, "0.999944", 2, "489.972"},
  };
  for (const Reference& r : table) {
    SCOPED_TRACE(testing::Message() << r.set);
    const double F = worksheet("FiCross", r.set);
    EXPECT_TRUE(printedAs(F, r.F));
    EXPECT_TRUE(printedAs(worksheet("dtCross", r.set), r.dt));
    const gas::FiCrossIteration it = iterate(r.set);
    EXPECT_EQ(it.rounds, r.rounds);
    EXPECT_EQ(it.F, F);
  }
}

// The iteration stops at the first round that changes F by at most 0.001,
// here the fourth: the reference rounds of the table's first exchanger.
TEST(CrossFlow, SuccessiveFactorsOfTheIteration) {
  double trace[8] = {};
  const gas::FiCrossIteration it = iterate({1, 600, 300, 100, 250}, trace, 8);
  ASSERT_EQ(it.rounds, 4);
  const char* printed[4] = {"0.904206", "0.926939", "0.929643", "0.929955"};
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(printedAs(trace[k], printed[k])) << "round " << k + 1;
  EXPECT_GT(std::fabs(trace[2] - trace[1]), 0.001);
  EXPECT_LE(std::fabs(trace[3] - trace[2]), 0.001);
  EXPECT_EQ(trace[3], it.F);
  EXPECT_EQ(trace[4], 0.0) << "a fifth round was written";
}

// Exchangers with many transfer units, where the single-pass form switches
// to its branch for y above 2 (y just above 2 in the first two sets). The
// values are those of this iteration in double precision, computed apart
// from the library to ten digits: the rounded Pi = 3.1415927 of the
// correlation moves them in the eighth or ninth digit against the full pi.
TEST(CrossFlow, LongExchangersToTenDigits) {
  const Reference table[] = {
      {{1, 600, 240, 100, 360}, "0.7853819691", 4, nullptr},
      {{1, 600, 250, 100, 400}, "0.7514525949", 2, nullptr},
      {{1, 600, 200, 100, 400}, "0.6771675844", 5, nullptr},
      {{2, 600, 180, 100, 520}, "0.5768578839", 6, nullptr},
      {{1, 600, 110, 100, 590}, "0.06207961782", 8, nullptr},
      {{3, 600, 105, 100, 595}, "0.06165733616", 8, nullptr},
  };
  for (const Reference& r : table) {
    SCOPED_TRACE(testing::Message() << r.set);
    EXPECT_TRUE(printedAs(worksheet("FiCross", r.set), r.F));
    EXPECT_EQ(iterate(r.set).rounds, r.rounds);
  }
}

// R1 = 1 exactly takes the limiting form of the transfer units (the general
// one is 0/0 there); the factor joins the general form continuously.
TEST(CrossFlow, EqualTemperatureChangesAreContinuous) {
  const double atOne = worksheet("FiCross", {1, 500, 300, 100, 300});
  ASSERT_FALSE(std::isnan(atOne));
  for (const double d : {-1e-3, -1e-6, 1e-6, 1e-3}) {
    const double near = worksheet("FiCross", {1, 500, 300, 100, 300 + d});
    EXPECT_NEAR(near, atOne, 2e-6) << "t2 = 300 + " << d;
  }
  for (const double n : {2.0, 4.0}) {
    const double a = worksheet("FiCross", {n, 500, 300, 100, 300});
    EXPECT_NEAR(worksheet("FiCross", {n, 500, 300, 100, 300.001}), a, 2e-6) << n;
  }
}

// dtCross is F times the counterflow logarithmic mean difference; with
// equal terminal differences the mean is their common value.
TEST(CrossFlow, MeanDifferenceIsFactorTimesLogarithmicMean) {
  const Set equal[] = {{1, 500, 300, 100, 300}, {3, 400, 250, 50, 200}, {1, 120, 80, 20, 60}};
  for (const Set& s : equal) {
    EXPECT_EQ(worksheet("dtCross", s), worksheet("FiCross", s) * (s.tsp1 - s.t2)) << s;
  }
  const Set sets[] = {{1, 600, 300, 100, 250},  {2, 600, 300, 100, 250}, {1, 1000, 400, 200, 300},
                      {6, 900, 350, 30, 280},   {1, 150, 140, 20, 100},  {0.5, 80, 40, 10, 30},
                      {1.5, 700, 650, 300, 500}};
  for (const Set& s : sets) {
    const double dt1 = s.tsp1 - s.t2, dt2 = s.tsp2 - s.t1;
    const double lmtd = (dt1 - dt2) / std::log(dt1 / dt2);
    EXPECT_NEAR(worksheet("dtCross", s), worksheet("FiCross", s) * lmtd, 1e-12 * lmtd) << s;
  }
}

// Only the ratios of the differences enter: shifting every temperature (C
// to K) leaves F as it is, scaling the differences scales dtCross.
TEST(CrossFlow, OnlyTheDifferencesMatter) {
  const Set sets[] = {{1, 600, 300, 100, 250}, {2, 600, 300, 100, 250}, {3, 410, 200, 15, 190}};
  for (const Set& s : sets) {
    SCOPED_TRACE(testing::Message() << s);
    const Set kelvin{s.n, s.tsp1 + 273.15, s.tsp2 + 273.15, s.t1 + 273.15, s.t2 + 273.15};
    EXPECT_NEAR(worksheet("FiCross", kelvin), worksheet("FiCross", s), 1e-12);
    EXPECT_NEAR(worksheet("dtCross", kelvin), worksheet("dtCross", s), 1e-9);
    const Set half{s.n, s.tsp1 / 2, s.tsp2 / 2, s.t1 / 2, s.t2 / 2};
    EXPECT_NEAR(worksheet("FiCross", half), worksheet("FiCross", s), 1e-12);
    EXPECT_NEAR(worksheet("dtCross", half), worksheet("dtCross", s) / 2, 1e-9);
  }
}

// Every n up to 1 is a single pass; more passes bring F towards 1.
TEST(CrossFlow, PassCount) {
  const Set s{1, 600, 300, 100, 250};
  const double single = worksheet("FiCross", s);
  for (const double n : {0.5, 0.0, -2.0, 1.0 - 1e-12, -kInf}) {
    EXPECT_EQ(worksheet("FiCross", {n, s.tsp1, s.tsp2, s.t1, s.t2}), single) << "n = " << n;
  }
  double last = single;
  for (const double n : {1.5, 2.0, 3.0, 6.0, 20.0}) {
    const double F = worksheet("FiCross", {n, s.tsp1, s.tsp2, s.t1, s.t2});
    EXPECT_GT(F, last) << "n = " << n;
    EXPECT_LT(F, 1.0) << "n = " << n;
    last = F;
  }
}

// Over feasible exchangers F lies in (0, 1] and the iteration settles within
// a few rounds.
TEST(CrossFlow, FeasibleExchangersSettleQuickly) {
  int worst = 0;
  for (const double n : {0.5, 1.0, 2.0, 3.0, 6.0}) {
    for (const double p1 : {0.05, 0.2, 0.4, 0.6, 0.8, 0.9, 0.95}) {
      for (const double R1 : {0.1, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 4.0}) {
        if (R1 * p1 >= 0.97) continue;  // the heated stream nearly at tsp1
        const Set s{n, 500.0, 500.0 - 400.0 * p1, 100.0, 100.0 + 400.0 * p1 * R1};
        SCOPED_TRACE(testing::Message() << s);
        const gas::FiCrossIteration it = iterate(s);
        EXPECT_GT(it.F, 0.0);
        EXPECT_LE(it.F, 1.0);
        EXPECT_LE(it.rounds, 8);
        if (it.rounds > worst) worst = it.rounds;
      }
    }
  }
  EXPECT_GE(worst, 4);
}

struct Rejected {
  Set set;
  int code;
};

// R1 = (t2 - t1)/(tsp1 - tsp2) and p1 = (tsp1 - tsp2)/(tsp1 - t1): with R1
// above 1, p1 above 1/R1 gives 12; otherwise p1 above 1 gives 11. A p1 that
// is not a number fails too. Nothing is written on a failure.
TEST(CrossFlow, InfeasibleSetsAreRejected) {
  const Rejected table[] = {
      {{1, 300, 100, 200, 250}, host::kCrossRBelowOne},      // p1 = 2, R1 = 0.25
      {{1, 500, 400, 100, 520}, host::kCrossRAboveOne},      // R1 = 4.2, p1 = 0.25
      {{1, 600, 99.999, 100, 200}, host::kCrossRBelowOne},   // p1 just above 1
      {{1, 500, 400, 100, 500.001}, host::kCrossRAboveOne},  // p1 just above 1/R1
      {{1, 100, 100, 100, 100}, host::kCrossRBelowOne},      // p1 and R1 both 0/0
      {{1, 100, 100, 100, 50}, host::kCrossRBelowOne},       // p1 = 0/0, R1 = -inf
      {{1, 100, 100, 100, 200}, host::kCrossRAboveOne},      // p1 = 0/0, R1 = +inf
      {{1, kNan, 300, 100, 250}, host::kCrossRBelowOne},
      {{1, 600, kNan, 100, 250}, host::kCrossRBelowOne},
      {{1, 600, 300, kNan, 250}, host::kCrossRBelowOne},      // R1 = 0.5, p1 NaN
      {{1, 600, 300, kNan, 550}, host::kCrossRBelowOne},      // R1 and p1 NaN
      {{1, kInf, 300, 100, 250}, host::kCrossRBelowOne},      // p1 = inf/inf
      {{1, 600, 300, 100, kInf}, host::kCrossRAboveOne},      // R1 = inf, 1/R1 = 0
      {{1, 600, -kInf, 100, 250}, host::kCrossRBelowOne},     // R1 = 0, p1 = +inf
      {{1, -1e308, 1e308, 0, 1e308}, host::kCrossRBelowOne},  // overflow: p1 = +inf, R1 = -0
      {{1, 600, 300, 600, 250}, host::kCrossRBelowOne},       // tsp1 = t1: p1 = +inf
      {{kNan, 300, 100, 200, 250}, host::kCrossRBelowOne},    // n is not tested
  };
  for (const Rejected& r : table) {
    for (const char* name : {"FiCross", "dtCross"}) {
      SCOPED_TRACE(testing::Message() << name << r.set);
      const support::Outcome o = call(name, {r.set.n, r.set.tsp1, r.set.tsp2, r.set.t1, r.set.t2});
      EXPECT_EQ(o.code, r.code);
      EXPECT_TRUE(support::untouched(o.result));
    }
  }
}

// p1 = 1 with R1 at most 1, and p1 = 1/R1 with R1 above 1, are feasible.
TEST(CrossFlow, FeasibilityBoundsAreInclusive) {
  const Set accepted[] = {
      {1, 600, 100, 100, 200},  // p1 = 1, R1 = 0.2
      {1, 500, 400, 100, 500},  // R1 = 4, p1 = 1/R1 = 0.25
      {1, 500, 300, 100, 300},  // R1 = 1
      {1, 500, 100, 100, 500},  // R1 = 1, p1 = 1
  };
  for (const Set& s : accepted) {
    for (const char* name : {"FiCross", "dtCross"}) {
      EXPECT_EQ(call(name, {s.n, s.tsp1, s.tsp2, s.t1, s.t2}).code, 0) << name << s;
    }
  }
}

// Sets that pass the test but describe no exchanger give NaN or a number,
// never an endless iteration; none writes imag.
TEST(CrossFlow, DegenerateSetsGiveNaNOrAValue) {
  struct Degenerate {
    Set set;
    bool nan;
  };
  const Degenerate table[] = {
      {{1, 300, 300, 100, 250}, true},     // tsp1 = tsp2: R1 = +inf, p1 = 0
      {{1, 300, 300, 100, 50}, true},      // tsp1 = tsp2: R1 = -inf, p1 = 0
      {{1, 300, 400, 300, 250}, true},     // tsp1 = t1: p1 = -inf
      {{1, 600, 100, 100, 200}, true},     // p1 = 1: infinite transfer units, dt2 = 0
      {{1, 500, 400, 100, 500}, true},     // p2 = 1: dt1 = 0
      {{1, 311, 285, 100, 311}, true},     // p2 = 1, where R1 p1 rounds below 1
      {{2, 348, 101, 100, 348}, true},     // the same, several passes
      {{1, 500, 100, 100, 500}, true},     // R1 = 1 and p1 = 1
      {{1, 600, 300, 250, 100}, true},     // R1 < 0: the heated stream cools
      {{3, 600, 300, 250, 100}, true},     // the same, several passes
      {{1, 300, 400, 100, 350}, true},     // dt1 < 0 < dt2, R1 < 0
      {{1, 600, 300, 100, 100}, false},    // R1 = 0: nothing heated, F = 1
      {{kNan, 600, 300, 100, 250}, true},  // no pass count
      {{kInf, 600, 300, 100, 250}, true},  // (n - 1)/n is inf/inf
      {{1, 600, 300, 100, kNan}, true},    // R1 NaN, p1 = 0.6
      {{1, 600, 300, -kInf, 250}, true},   // R1 = inf, p1 = 0
      {{1, 100, 200, 300, 250}, false},    // every difference reversed
  };
  for (const Degenerate& d : table) {
    const Set& s = d.set;
    SCOPED_TRACE(testing::Message() << s);
    const gas::FiCrossIteration it = iterate(s);
    EXPECT_LE(it.rounds, 500);
    const double F = worksheet("FiCross", s);
    const double dt = worksheet("dtCross", s);
    if (d.nan) {
      EXPECT_TRUE(std::isnan(F)) << F;
      EXPECT_TRUE(std::isnan(dt)) << dt;
      EXPECT_LE(it.rounds, 1) << "rounds after the factor was lost";
    } else {
      EXPECT_TRUE(std::isfinite(F)) << F;
      EXPECT_TRUE(std::isfinite(dt)) << dt;
    }
  }
}

// The property functions test nothing. A stream that leaves at the other's
// inlet temperature needs infinitely many transfer units: no factor and no
// mean difference, also where the worksheet would reject the set.
TEST(CrossFlow, NoFactorWithoutFiniteTransferUnits) {
  const Set sets[] = {
      {1, 500, 100, 100, 300},  // p1 = 1 with R1 = 0.5
      {1, 500, 100, 100, 600},  // p1 = 1 with R1 = 1.25
      {3, 500, 100, 100, 600},  // the same, several passes
      {1, 500, 400, 100, 500},  // p2 = 1 with R1 = 4
      {1, 311, 285, 100, 311},  // p2 = 1 with R1 = 8.115...
  };
  for (const Set& s : sets) {
    SCOPED_TRACE(testing::Message() << s);
    EXPECT_TRUE(std::isnan(gas::_FiCross(s.n, s.tsp1, s.tsp2, s.t1, s.t2)));
    EXPECT_TRUE(std::isnan(gas::_dtCross(s.n, s.tsp1, s.tsp2, s.t1, s.t2)));
  }
}

}  // namespace
