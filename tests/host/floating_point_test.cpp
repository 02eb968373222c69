// Every worksheet call computes in one floating-point state, whatever the
// caller's: the same answers bit for bit under every rounding mode and with
// flush-to-zero and denormals-are-zero set, and the caller's state back
// unchanged. Also the guards themselves, each unit on its own.
#include "host/floating_point.h"

#include <fenv.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/invoke.h"
#include "host/mcad.h"
#include "host/standin/standin.h"
#include "support/families.h"
#include "support/random_states.h"

namespace {

#if defined(__x86_64__)
std::uint32_t mxcsr() {
  std::uint32_t m;
  __asm__ __volatile__("stmxcsr %0" : "=m"(m) : : "memory");
  return m;
}
void setMxcsr(std::uint32_t m) { __asm__ __volatile__("ldmxcsr %0" : : "m"(m) : "memory"); }
std::uint16_t x87Control() {
  std::uint16_t c;
  __asm__ __volatile__("fnstcw %0" : "=m"(c) : : "memory");
  return c;
}
std::uint16_t x87Status() {
  std::uint16_t s;
  __asm__ __volatile__("fnstsw %0" : "=m"(s) : : "memory");
  return s;
}
void setX87Control(std::uint16_t c) { __asm__ __volatile__("fldcw %0" : : "m"(c) : "memory"); }
void clearX87() { __asm__ __volatile__("fnclex" : : : "memory"); }

constexpr std::uint32_t kFlushToZero = 0x8000;
constexpr std::uint32_t kDenormalsAreZero = 0x0040;
#endif

// The caller's floating-point state as far as a call could change it.
struct CallerState {
  int rounding;
  int flags;
  std::uint32_t sse = 0;
  std::uint16_t x87 = 0;
  std::uint16_t x87Flags = 0;
};

CallerState callerState() {
  CallerState s{fegetround(), fetestexcept(FE_ALL_EXCEPT)};
#if defined(__x86_64__)
  s.sse = mxcsr();
  s.x87 = x87Control();
  s.x87Flags = x87Status() & 0x7F;
#endif
  return s;
}

bool operator==(const CallerState& a, const CallerState& b) {
  return a.rounding == b.rounding && a.flags == b.flags && a.sse == b.sse && a.x87 == b.x87 &&
         a.x87Flags == b.x87Flags;
}

struct Call {
  const FUNCTIONINFO* f;
  std::vector<double> args;
};

struct Answer {
  std::int32_t code;
  COMPLEXSCALAR result;
};

Answer answer(const Call& c) {
  COMPLEXSCALAR args[MAX_ARGS] = {};
  for (std::size_t i = 0; i < c.args.size(); ++i) args[i] = {c.args[i], 0.0};
  Answer a{0, {-1.0, -2.0}};
  a.code = host::invoke(*c.f, &a.result, args);
  return a;
}

std::string text(const Call& c) {
  std::string s = std::string(c.f->lpstrName) + "(";
  char buf[32];
  for (std::size_t i = 0; i < c.args.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%s%.17g", i ? ", " : "", c.args[i]);
    s += buf;
  }
  return s + ")";
}

// Every registered function at its typical state and at 200 random states
// over its range, and the states whose answers moved most with the rounding
// mode before the library fixed it.
std::vector<Call> grid() {
  standin::attach();
  std::vector<Call> calls;
  for (const FUNCTIONINFO* f : standin::functions()) {
    const support::Family* fam = support::familyOf(*f);
    if (fam == nullptr) {
      ADD_FAILURE() << f->lpstrName << " belongs to no family";
      continue;
    }
    calls.push_back({f, std::vector<double>(fam->typical, fam->typical + f->nArgs)});
    support::RandomStates states(97, f->lpstrName);
    for (int k = 0; k < 200; ++k) calls.push_back({f, states.arguments(*f)});
  }
  for (const FUNCTIONINFO* f : standin::functions()) {
    if (std::strcmp(f->lpstrName, "h_tv") == 0) calls.push_back({f, {340, 0.00080072863410817798}});
    if (std::strcmp(f->lpstrName, "v_tp") == 0) calls.push_back({f, {800, 50}});
  }
  return calls;
}

// A state the caller may be in: set() enters it, reset() leaves it.
struct ModeCase {
  const char* name;
  void (*set)();
  void (*reset)();
};

const ModeCase kModes[] = {
    {"FE_UPWARD", [] { fesetround(FE_UPWARD); }, [] { fesetround(FE_TONEAREST); }},
    {"FE_DOWNWARD", [] { fesetround(FE_DOWNWARD); }, [] { fesetround(FE_TONEAREST); }},
    {"FE_TOWARDZERO", [] { fesetround(FE_TOWARDZERO); }, [] { fesetround(FE_TONEAREST); }},
#if defined(__x86_64__)
    {"flush-to-zero and denormals-are-zero",
     [] { setMxcsr(mxcsr() | kFlushToZero | kDenormalsAreZero); },
     [] { setMxcsr(mxcsr() & ~(kFlushToZero | kDenormalsAreZero)); }},
    {"x87 at 24 bits, rounding up",
     [] { setX87Control(static_cast<std::uint16_t>((x87Control() & ~0x0F00) | 0x0800)); },
     [] { setX87Control(0x037F); }},
#endif
};

TEST(FloatingPointState, EveryFunctionAnswersAlikeInEveryCallerState) {
  const std::vector<Call> calls = grid();
  ASSERT_GT(calls.size(), standin::functions().size() * 200u);
  std::vector<Answer> reference;
  for (const Call& c : calls) reference.push_back(answer(c));

  for (const ModeCase& m : kModes) {
    SCOPED_TRACE(m.name);
    int failures = 0;
    std::feclearexcept(FE_ALL_EXCEPT);
    m.set();
    const CallerState set = callerState();
    for (std::size_t i = 0; i < calls.size() && failures < 10; ++i) {
      const Answer a = answer(calls[i]);
      const CallerState after = callerState();
      const bool same = a.code == reference[i].code &&
                        std::memcmp(&a.result, &reference[i].result, sizeof a.result) == 0;
      const bool restored = after == set;
      if (!same || !restored) {
        m.reset();
        ++failures;
        ADD_FAILURE() << text(calls[i]) << ": "
                      << (same ? "" : "another answer than in the default state; ")
                      << (restored ? "" : "the caller's floating-point state changed");
        m.set();
      }
    }
    m.reset();
    std::feclearexcept(FE_ALL_EXCEPT);
  }
}

// ---------------------------------------------------------------------------
// The guards one by one.

// The portable guard: round to nearest, no flag, no trap inside; the caller's
// rounding, flags and traps outside.
TEST(FloatingPointState, FenvGuardSetsNearestAndRestores) {
  fesetround(FE_UPWARD);
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(FE_INEXACT);
#if defined(__GLIBC__)
  feenableexcept(FE_DIVBYZERO);
#endif
#if defined(__x86_64__)
  setMxcsr(mxcsr() | kFlushToZero | kDenormalsAreZero);
#endif
  const CallerState before = callerState();
  {
    host::FenvState guard;
#if defined(__x86_64__)
    EXPECT_EQ(mxcsr() & (kFlushToZero | kDenormalsAreZero), 0u);
#endif
    EXPECT_EQ(fegetround(), FE_TONEAREST);
    EXPECT_EQ(fetestexcept(FE_ALL_EXCEPT), 0);
#if defined(__GLIBC__)
    EXPECT_EQ(fegetexcept(), 0);
#endif
    volatile double zero = 0.0;
    volatile double x = 1.0 / zero;  // would trap with the caller's mask
    EXPECT_GT(x, 0.0);
  }
  EXPECT_TRUE(callerState() == before);
#if defined(__GLIBC__)
  EXPECT_EQ(fegetexcept(), FE_DIVBYZERO);
  fedisableexcept(FE_ALL_EXCEPT);
#endif
#if defined(__x86_64__)
  setMxcsr(mxcsr() & ~(kFlushToZero | kDenormalsAreZero));
#endif
  fesetround(FE_TONEAREST);
  std::feclearexcept(FE_ALL_EXCEPT);
}

#if defined(__x86_64__)

TEST(FloatingPointState, SseGuardSetsTheCallStateAndRestoresEveryBit) {
  // Rounding up, flush-to-zero, denormals-are-zero, divide-by-zero unmasked
  // and the inexact and underflow flags set.
  const std::uint32_t caller =
      (0x1F80 & ~0x0200u) | 0x4000 | kFlushToZero | kDenormalsAreZero | 0x0020 | 0x0010;
  const std::uint32_t saved = mxcsr();
  setMxcsr(caller);
  std::uint32_t inside;
  {
    host::SseState guard;
    inside = mxcsr();
    volatile double zero = 0.0;
    volatile double x = 1.0 / zero;
    (void)x;
  }
  const std::uint32_t after = mxcsr();
  setMxcsr(saved);
  EXPECT_EQ(inside, host::kCallMxcsr);
  EXPECT_EQ(after, caller);
}

// A caller already in the call's modes: the guard loads MXCSR only where
// the call changed it, and every flag of the caller's, and none of the
// call's, is there afterwards.
TEST(FloatingPointState, SseGuardOfACallerInTheCallModesRestoresItsFlags) {
  struct Case {
    const char* name;
    std::uint32_t caller;
    bool divides;  // the call divides by zero (divide-by-zero flag)
  };
  const Case cases[] = {
      {"no flag, call raises precision only", host::kCallMxcsr, false},
      {"no flag, call divides by zero", host::kCallMxcsr, true},
      {"precision flag, call raises it again", host::kCallMxcsr | 0x0020, false},
      {"precision flag, call divides by zero", host::kCallMxcsr | 0x0020, true},
      {"every flag", host::kCallMxcsr | host::kMxcsrFlags, true},
  };
  const std::uint32_t saved = mxcsr();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setMxcsr(c.caller);
    std::uint32_t inside;
    {
      host::SseState guard;
      inside = mxcsr();
      volatile double one = 1.0, three = 3.0, zero = 0.0;
      volatile double x = one / three;  // inexact
      if (c.divides) x = one / zero;
      (void)x;
    }
    const std::uint32_t after = mxcsr();
    setMxcsr(saved);
    EXPECT_EQ(inside & ~host::kMxcsrFlags, host::kCallMxcsr);
    EXPECT_EQ(after, c.caller);
  }
}

// The x87 guard, on both of its ways out: the call leaves the status word as
// it was (the control word alone is set back), or it changes flags and
// condition codes (the whole environment is set back).
TEST(FloatingPointState, X87GuardSetsTheCallStateAndRestoresControlAndStatus) {
  const std::uint16_t saved = x87Control();
  // 24-bit precision, rounding toward zero, every exception masked; and the
  // call's own control word, which the guard need not load.
  for (const std::uint16_t caller : {std::uint16_t{0x0C7F}, host::kCallX87Control})
    for (const bool computes : {false, true}) {
      for (const bool callerFlags : {false, true}) {
        SCOPED_TRACE(testing::Message() << "caller's control word " << std::hex << caller
                                        << std::dec << ", x87 arithmetic inside " << computes
                                        << ", caller's flags set " << callerFlags);
        clearX87();
        setX87Control(caller);
        if (callerFlags) {
          // 1/0 with the exception masked sets the divide-by-zero flag.
          __asm__ __volatile__("fldz\n\tfld1\n\tfdivp\n\tfstp %%st(0)" : : : "memory");
        }
        const std::uint16_t statusBefore = x87Status();
        std::uint16_t inside;
        {
          host::X87State guard;
          inside = x87Control();
          if (computes) {
            // The square root of 2 is inexact; fxam sets the condition codes.
            __asm__ __volatile__("fld1\n\tfadd %%st(0), %%st(0)\n\tfsqrt\n\tfxam\n\tfstp %%st(0)"
                                 :
                                 :
                                 : "memory");
          }
        }
        const std::uint16_t controlAfter = x87Control();
        const std::uint16_t statusAfter = x87Status();
        clearX87();
        setX87Control(saved);
        EXPECT_EQ(inside, host::kCallX87Control);
        EXPECT_EQ(controlAfter, caller);
        EXPECT_EQ(statusAfter, statusBefore);
        EXPECT_EQ((statusBefore & 0x04) != 0, callerFlags);
      }
    }
}

// A caller with an unmasked exception pending (its flag set, then unmasked)
// would trap at the first waiting x87 instruction of the call; the guard
// clears it for the call and hands it back pending.
TEST(FloatingPointState, X87GuardHoldsAPendingExceptionOfTheCaller) {
  const std::uint16_t saved = x87Control();
  clearX87();
  __asm__ __volatile__("fldz\n\tfld1\n\tfdivp\n\tfstp %%st(0)" : : : "memory");
  setX87Control(0x037B);  // divide-by-zero unmasked: now pending
  const std::uint16_t statusBefore = x87Status();
  std::uint16_t inside, statusInside;
  {
    host::X87State guard;
    inside = x87Control();
    statusInside = x87Status();
    __asm__ __volatile__("fld1\n\tfstp %%st(0)" : : : "memory");  // a waiting instruction
  }
  // Only no-wait instructions until the pending exception is cleared.
  const std::uint16_t controlAfter = x87Control();
  const std::uint16_t statusAfter = x87Status();
  clearX87();
  setX87Control(saved);
  EXPECT_NE(statusBefore & 0x80, 0) << "the exception was not pending";
  EXPECT_EQ(inside, host::kCallX87Control);
  EXPECT_EQ(statusInside & 0xFF, 0);
  EXPECT_EQ(controlAfter, 0x037B);
  EXPECT_EQ(statusAfter, statusBefore);
}

#endif

}  // namespace
