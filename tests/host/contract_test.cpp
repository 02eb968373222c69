// The calling contract on a small fixture worksheet function of two
// arguments, with distinct codes per argument so that the order of the
// checks shows.
#include "host/contract.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Seen {
  int calls = 0;
  double a = 0, b = 0;
} seen;

double property(double a, double b) {
  ++seen.calls;
  seen.a = a;
  seen.b = b;
  return a + b;
}

// a in [0, 1] with code 7; b in [2, 3] with code 8, scaled by 1000 on entry;
// the result scaled by 0.001.
constexpr host::Worksheet<2> kFixture{
    property, {{0.0, 1.0, 7}, {2.0, 3.0, 8}}, {1.0, 1000.0}, 0.001, nullptr};

std::int32_t fixtureFun(COMPLEXSCALAR* r, const COMPLEXSCALAR* a, const COMPLEXSCALAR* b) {
  return host::evaluate(kFixture, r, a, b);
}

struct Case {
  double a, b;
  int code;
};

constexpr COMPLEXSCALAR kBefore{-1.25, 3.5};

TEST(Contract, ChecksInArgumentOrderLowerThenUpperBothInclusive) {
  const Case cases[] = {
      {0.0, 2.0, 0},     {1.0, 3.0, 0},       {0.5, 2.5, 0},  // bounds are inside
      {-1e-300, 2.0, 7}, {1.0000001, 2.0, 7},                 // first argument out
      {0.5, 1.999, 8},   {0.5, 3.0001, 8},                    // second argument out
      {kNan, 2.5, 7},    {0.5, kNan, 8},                      // NaN fails the lower bound
      {kNan, kNan, 7},   {5.0, -5.0, 7},                      // the first failure wins
      {-kInf, 2.5, 7},   {kInf, 2.5, 7},      {0.5, kInf, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "a = " << c.a << ", b = " << c.b);
    seen = {};
    COMPLEXSCALAR r = kBefore;
    const COMPLEXSCALAR a{c.a, kNan}, b{c.b, kNan};
    EXPECT_EQ(fixtureFun(&r, &a, &b), c.code);
    if (c.code != 0) {
      EXPECT_EQ(std::memcmp(&r, &kBefore, sizeof r), 0) << "result written on failure";
      EXPECT_EQ(seen.calls, 0) << "property called on failure";
    } else {
      EXPECT_EQ(seen.calls, 1);
      EXPECT_EQ(seen.a, c.a);
      EXPECT_EQ(seen.b, c.b * 1000.0);
      EXPECT_EQ(r.real, (c.a + c.b * 1000.0) * 0.001);
      EXPECT_EQ(r.imag, kBefore.imag) << "imag written";
    }
  }
}

double passThrough(double x) { return x; }
constexpr host::Worksheet<1> kUnchecked{passThrough, {host::kUntested}, {1.0}, 1.0, nullptr};

TEST(Contract, UntestedArgumentsReachThePropertyAsTheyAre) {
  for (const double x : {kNan, kInf, -kInf, -0.0, 1e308}) {
    COMPLEXSCALAR r = kBefore;
    const COMPLEXSCALAR a{x, 0.0};
    EXPECT_EQ(host::evaluate(kUnchecked, &r, &a), 0);
    EXPECT_EQ(std::memcmp(&r.real, &x, sizeof x), 0) << x;
    EXPECT_EQ(r.imag, kBefore.imag);
  }
}

int rejectNegativeSum(const double* x) { return x[0] + x[1] < 0 ? 12 : 0; }
constexpr host::Worksheet<2> kValidated{
    property, {host::kUntested, {-10.0, 10.0, 4}}, {1.0, 1.0}, 1.0, rejectNegativeSum};

TEST(Contract, SetTestRunsAfterTheRanges) {
  COMPLEXSCALAR r = kBefore;
  const COMPLEXSCALAR a{-5.0, 0.0}, b{2.0, 0.0}, far{20.0, 0.0};
  EXPECT_EQ(host::evaluate(kValidated, &r, &a, &far), 4);
  EXPECT_EQ(host::evaluate(kValidated, &r, &a, &b), 12);
  EXPECT_EQ(std::memcmp(&r, &kBefore, sizeof r), 0);
}

double divideByZero(double x) { return x / 0.0 + std::sqrt(-1.0 - x * 0.0); }
constexpr host::Worksheet<1> kTrapping{divideByZero, {host::kUntested}, {1.0}, 1.0, nullptr};

// The host's floating-point environment comes back as it was: no new flag,
// no lost flag, and no trap even when the host has unmasked them.
TEST(Contract, FloatingPointEnvironmentIsRestored) {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(FE_INEXACT);
  COMPLEXSCALAR r = kBefore;
  const COMPLEXSCALAR a{1.0, 0.0};
  EXPECT_EQ(host::evaluate(kTrapping, &r, &a), 0);
  EXPECT_TRUE(std::isnan(r.real));
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_INEXACT);
#if defined(__GLIBC__)
  feenableexcept(FE_DIVBYZERO | FE_INVALID);
  const COMPLEXSCALAR nan{kNan, 0.0};
  EXPECT_EQ(host::evaluate(kTrapping, &r, &a), 0);       // would trap without the guard
  EXPECT_EQ(host::evaluate(kFixture, &r, &nan, &a), 7);  // an ordered compare with NaN
  EXPECT_EQ(fegetexcept(), FE_DIVBYZERO | FE_INVALID);
  fedisableexcept(FE_ALL_EXCEPT);
#endif
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
