// The one floating-point state in which every worksheet call computes,
// whatever state the calling thread of the host is in: round to nearest, no
// flush-to-zero and no denormals-are-zero, every exception masked (so that
// no flag traps); on x86 also a fixed x87 control word, since the C
// runtime's exp, log and pow of the Windows builds run on the x87 unit and
// follow its precision and rounding. Without it a host thread at 24-bit
// precision or with directed rounding gets other numbers (or NaN) from the
// same call, and threads of one host (a new Windows thread starts at 53
// bits, the mingw main thread at 64) disagree in the last bits.
//
// A guard object sets the state for the scope of one call and gives the
// caller back its own control and status words (x87 and SSE) unchanged, so
// that no trap, no flag and no mode of the library's reaches the host. The
// "memory" clobbers keep the loads of the arguments and the store of the
// result between the two halves.
//
// Loading a control register costs about as much as the shortest calls
// (ldmxcsr and fldcw wait for the instructions before them), so each guard
// reads the registers and loads only what differs: a caller already in the
// call's modes keeps its flags inside the call (the library reads no flag,
// and the flags decide no result), and gets the register back only if the
// call changed it.
#pragma once

#include <cfenv>
#include <cstdint>

namespace host {

// MXCSR of every call: all six exceptions masked (0x1F80), no flag, round to
// nearest, flush-to-zero (bit 15) and denormals-are-zero (bit 6) off.
inline constexpr std::uint32_t kCallMxcsr = 0x1F80;

// x87 control word of every call: all exceptions masked (0x3F), round to
// nearest (bits 10-11 zero), precision control 64 bits (bits 8-9 = 11), the
// state in which the mingw main thread starts. At this precision the C
// runtime's exp, log and pow agree best with the native ones: over the grid
// of the Windows tests 37 of 81,000 values differ from the native answers in
// the last bits, at 53 bits 3,152, and at 24 bits some are NaN or far off.
// The library's own double arithmetic runs in SSE and does not depend on it.
inline constexpr std::uint16_t kCallX87Control = 0x037F;

#if (defined(__i386__) || defined(__x86_64__)) && (defined(__GNUC__) || defined(__clang__))

// The six flag bits of MXCSR (invalid, denormal, divide-by-zero, overflow,
// underflow, precision); the other bits are the modes.
inline constexpr std::uint32_t kMxcsrFlags = 0x003F;

// Sets the modes of MXCSR to those of kCallMxcsr (and clears the flags when
// it sets them) and restores the caller's MXCSR, modes and flags.
class SseState {
 public:
  SseState() noexcept {
    __asm__ __volatile__("stmxcsr %0" : "=m"(saved_) : : "memory");
    if ((saved_ & ~kMxcsrFlags) != kCallMxcsr) {
      __asm__ __volatile__("ldmxcsr %0" : : "m"(kCallMxcsr) : "memory");
    }
  }
  ~SseState() {
    std::uint32_t now;
    __asm__ __volatile__("stmxcsr %0" : "=m"(now) : : "memory");
    if (now != saved_) __asm__ __volatile__("ldmxcsr %0" : : "m"(saved_) : "memory");
  }
  SseState(const SseState&) = delete;
  SseState& operator=(const SseState&) = delete;

 private:
  std::uint32_t saved_;
};

// Sets the x87 control word to kCallX87Control and restores the caller's
// control and status words. Storing and loading the whole x87 environment
// costs several times more than the control word alone, so it is done only
// when needed: when the caller has an exception pending (which would trap
// at the first x87 instruction of the call, and is cleared), or when the
// call has changed the status word (flags, condition codes), which only a
// load of the environment can set back.
class X87State {
 public:
  X87State() noexcept {
    __asm__ __volatile__("fnstcw %0\n\tfnstsw %1" : "=m"(control_), "=m"(status_) : : "memory");
    if ((status_ & kPending) != 0) __asm__ __volatile__("fnclex" : : : "memory");
    if (control_ != kCallX87Control) {
      __asm__ __volatile__("fldcw %0" : : "m"(kCallX87Control) : "memory");
    }
  }
  ~X87State() {
    std::uint16_t now;
    __asm__ __volatile__("fnstsw %0" : "=m"(now) : : "memory");
    if (now == status_) {
      if (control_ != kCallX87Control) {
        __asm__ __volatile__("fldcw %0" : : "m"(control_) : "memory");
      }
      return;
    }
    // fnstenv stores the present environment (and masks every exception);
    // the caller's control and status words replace the stored ones.
    Environment e;
    __asm__ __volatile__("fnstenv %0" : "=m"(e) : : "memory");
    e.control = control_;
    e.status = status_;
    __asm__ __volatile__("fldenv %0" : : "m"(e) : "memory");
  }
  X87State(const X87State&) = delete;
  X87State& operator=(const X87State&) = delete;

 private:
  // The 28-byte environment of fnstenv and fldenv (32-bit protected-mode
  // layout, also in 64-bit mode); each word is followed by two unused bytes.
  struct Environment {
    std::uint16_t control;
    std::uint16_t unused1;
    std::uint16_t status;
    std::uint16_t unused2;
    std::uint32_t rest[5];  // tag word, last instruction and operand pointers
  };
  static_assert(sizeof(Environment) == 28);
  // Error summary: an unmasked exception flag is set.
  static constexpr std::uint16_t kPending = 0x0080;
  std::uint16_t control_;
  std::uint16_t status_;
};

#endif

// The same through <cfenv>, for other processors: the default environment
// (round to nearest, on the common processors no flush-to-zero), non-stop
// mode with every flag clear, and round to nearest in any case; the caller's
// environment comes back on exit.
class FenvState {
 public:
  FenvState() noexcept {
    std::fegetenv(&saved_);
    std::fesetenv(FE_DFL_ENV);
    std::fenv_t ignored;
    std::feholdexcept(&ignored);
    std::fesetround(FE_TONEAREST);
  }
  ~FenvState() { std::fesetenv(&saved_); }
  FenvState(const FenvState&) = delete;
  FenvState& operator=(const FenvState&) = delete;

 private:
  std::fenv_t saved_;
};

#if defined(__x86_64__) && !defined(_WIN32) && (defined(__GNUC__) || defined(__clang__))
// On x86-64 Unix all double arithmetic, the C library's exp, log and pow
// included, runs in the SSE unit: MXCSR is the whole state.
class FloatingPointGuard {
  SseState sse_;
};
#elif defined(__MINGW32__) && (defined(__i386__) || defined(__x86_64__))
// The library's double arithmetic runs in SSE (also in the 32-bit build),
// the C runtime's exp, log and pow on the x87 unit: both are set. (mingw-w64's
// <cfenv> sets the x87 unit only.)
class FloatingPointGuard {
  X87State x87_;
  SseState sse_;
};
#else
using FloatingPointGuard = FenvState;
#endif

}  // namespace host
