// The Windows test host: loads the library DLL with LoadLibrary next to the
// stand-in MCADUSER.DLL, exactly as the worksheet host loads a user function
// library, and checks what the library registers and how its functions
// behave when called through the registered pointers:
//
// - a refused error table: nothing else registered, the DLL stays loaded;
// - the error table and every record, byte for byte, against the published
//   catalogue (tests/support/expected_catalogue.h), in the order in which the
//   native build registers them. The stand-in copies the table and each
//   record with their texts during the host call, as a host that keeps its
//   own handle may, and the checks read these copies: a record must be
//   complete when it is registered. The library's records must still hold
//   what was copied once the library has started and after every call;
// - every case of the case file (written by the native build's wincases),
//   called through the stand-in's copy of the record on the main thread in
//   the state the host started in: the same code, the result record
//   untouched on error, `imag` untouched, the same value as natively within
//   the tolerance of its group (see kTolerances); these answers are the
//   reference of the checks below;
// - every case again with the floating-point exceptions invalid,
//   divide-by-zero and overflow unmasked in both the x87 and the SSE unit:
//   no trap, no escaping C++ exception, the floating-point state unchanged,
//   the reference answer bit for bit;
// - every case in each floating-point state a host may set (x87 precision
//   24 and 53 bits, directed rounding, flush-to-zero with denormals-are-
//   zero) and from worker threads made with CreateThread: the reference
//   answer bit for bit, the caller's control and status words unchanged.
//
//   testhost32.exe LIBRARY.dll CASES.txt
//
// Prints the first failures (and counts all), the cases and codes per
// function, the largest difference from the native answers per group, the
// number of answers that differ in each state, and a last line "N passed,
// M failed"; exits with 0 only when nothing failed.
#include <float.h>
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/invoke.h"
#include "host/mcad.h"
#include "host/standin/mcaduser_dll.h"
#include "support/expected_catalogue.h"
#include "tests/windows/case_file.h"

namespace {

// Relative tolerance between the native and the Windows value. Both builds
// compute in IEEE double with the same operations; what may differ is the C
// runtime's exp, log and pow, by an ulp or so.
constexpr double kRelativeTolerance = 1e-12;

// Contents of the result record before a call, to see what the library
// writes; the arguments' imaginary parts are NaN, so that a function that
// read one would not give the native value (computed with imag 0).
constexpr double kUntouchedReal = -123456.789;
constexpr double kUntouchedImag = 98765.4321;
constexpr double kArgumentImag = std::numeric_limits<double>::quiet_NaN();

constexpr int kMaxPrintedFailures = 60;

// ---------------------------------------------------------------------------
// Tally.

long passed = 0;
long failed = 0;

void fail(const std::string& what) {
  ++failed;
  if (failed <= kMaxPrintedFailures) std::printf("FAIL %s\n", what.c_str());
  if (failed == kMaxPrintedFailures + 1) std::printf("(further failures are only counted)\n");
}

bool check(bool ok, const std::string& what) {
  if (ok) {
    ++passed;
  } else {
    fail(what);
  }
  return ok;
}

// ---------------------------------------------------------------------------
// Floating-point state and traps.

// x87 exception flags and the summary bit in the status word.
constexpr std::uint16_t kX87Flags = 0x00BF;
// x87 masks of invalid, divide-by-zero and overflow.
constexpr std::uint16_t kX87Unmasked = 0x0001 | 0x0004 | 0x0008;

struct FpState {
  std::uint16_t x87Control;
  std::uint16_t x87Status;
  std::uint32_t mxcsr;
};

FpState readFp() {
  FpState s;
  __asm__ __volatile__("fnstcw %0" : "=m"(s.x87Control) : : "memory");
  __asm__ __volatile__("fnstsw %0" : "=m"(s.x87Status) : : "memory");
  __asm__ __volatile__("stmxcsr %0" : "=m"(s.mxcsr) : : "memory");
  return s;
}

std::string describe(const FpState& s) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "x87 control %04x, x87 flags %02x, mxcsr %08lx", s.x87Control,
                s.x87Status & kX87Flags, static_cast<unsigned long>(s.mxcsr));
  return buf;
}

bool sameControl(const FpState& a, const FpState& b) {
  return a.x87Control == b.x87Control && (a.x87Status & kX87Flags) == (b.x87Status & kX87Flags) &&
         a.mxcsr == b.mxcsr;
}

// Unmasks invalid, divide-by-zero and overflow as a host may, through the C
// runtime, with every flag cleared. The 64-bit runtime sets only the SSE
// unit, so the x87 control word is set as well.
FpState unmaskTraps() {
  _clearfp();
  unsigned int word = 0;
  _controlfp_s(&word, _MCW_EM & ~(_EM_INVALID | _EM_ZERODIVIDE | _EM_OVERFLOW), _MCW_EM);
  std::uint16_t x87;
  __asm__ __volatile__("fnstcw %0" : "=m"(x87) : : "memory");
  x87 = static_cast<std::uint16_t>(x87 & ~kX87Unmasked);
  __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(x87) : "memory");
  return readFp();
}

// Masks every exception again and clears the flags.
void maskTraps() {
  _clearfp();
  unsigned int word = 0;
  _controlfp_s(&word, _MCW_EM, _MCW_EM);
  std::uint16_t x87;
  __asm__ __volatile__("fnstcw %0" : "=m"(x87) : : "memory");
  x87 = static_cast<std::uint16_t>(x87 | 0x003F);
  __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(x87) : "memory");
}

// Floating-point traps seen by the handler below, and the last one's code.
volatile LONG traps = 0;
volatile DWORD lastTrap = 0;

bool isFloatingPointTrap(DWORD code) {
  switch (code) {
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_STACK_CHECK:
    case EXCEPTION_FLT_UNDERFLOW:
    case 0xC00002B4:  // STATUS_FLOAT_MULTIPLE_FAULTS (SSE)
    case 0xC00002B5:  // STATUS_FLOAT_MULTIPLE_TRAPS (SSE)
      return true;
    default:
      return false;
  }
}

// Counts a floating-point trap, then masks every exception and clears the
// flags in the interrupted context and resumes it, so that the faulting
// instruction completes with the default result and the run goes on to
// report the failure.
LONG CALLBACK onException(EXCEPTION_POINTERS* e) {
  const DWORD code = e->ExceptionRecord->ExceptionCode;
  if (!isFloatingPointTrap(code)) return EXCEPTION_CONTINUE_SEARCH;
  InterlockedIncrement(&traps);
  lastTrap = code;
  CONTEXT* c = e->ContextRecord;
#if defined(_WIN64)
  c->MxCsr = (c->MxCsr | 0x1F80u) & ~0x3Fu;
  c->FltSave.MxCsr = c->MxCsr;
  c->FltSave.ControlWord |= 0x3F;
  c->FltSave.StatusWord &= static_cast<WORD>(~kX87Flags);
#else
  c->FloatSave.ControlWord |= 0x3F;
  c->FloatSave.StatusWord &= ~static_cast<DWORD>(kX87Flags);
  // The same registers in the FXSAVE image: control word at 0, status word
  // at 2, MXCSR at 24.
  BYTE* fx = c->ExtendedRegisters;
  std::uint16_t control, status;
  std::uint32_t mxcsr;
  std::memcpy(&control, fx, 2);
  std::memcpy(&status, fx + 2, 2);
  std::memcpy(&mxcsr, fx + 24, 4);
  control = static_cast<std::uint16_t>(control | 0x3F);
  status = static_cast<std::uint16_t>(status & ~kX87Flags);
  mxcsr = (mxcsr | 0x1F80u) & ~0x3Fu;
  std::memcpy(fx, &control, 2);
  std::memcpy(fx + 2, &status, 2);
  std::memcpy(fx + 24, &mxcsr, 4);
#endif
  return EXCEPTION_CONTINUE_EXECUTION;
}

// The trap detection itself: with the exceptions unmasked, an ordered
// comparison with NaN (SSE) and a division by zero (x87) must each trap
// once, or the trap checks of the cases would prove nothing.
void checkTrapsAreSeen() {
  volatile double nan = std::numeric_limits<double>::quiet_NaN();
  LONG before = traps;
  unmaskTraps();
  volatile bool ordered = nan >= 0.01;
  maskTraps();
  (void)ordered;
  check(traps == before + 1, "an ordered comparison with NaN traps when unmasked (SSE)");

  std::uint16_t control;
  __asm__ __volatile__("fnstcw %0" : "=m"(control) : : "memory");
  before = traps;
  unmaskTraps();
  __asm__ __volatile__("fldz\n\tfld1\n\tfdivp\n\tfwait" : : : "memory");
  // The trap leaves the x87 register stack as the division left it.
  __asm__ __volatile__("fninit\n\tfldcw %0" : : "m"(control) : "memory");
  maskTraps();
  check(traps == before + 1, "a division by zero traps when unmasked (x87)");
}

// ---------------------------------------------------------------------------
// The case file.

struct RecordLine {
  std::string name;
  unsigned nArgs;
  std::string parameters;
};

struct Case {
  std::string name;
  std::vector<double> args;
  int code;
  double value;
  std::string text;  // the line, for messages
};

struct CaseFile {
  std::vector<RecordLine> records;
  std::vector<Case> cases;
};

bool readCaseFile(const char* path, CaseFile& file) {
  std::ifstream in(path);
  if (!in) {
    std::printf("cannot read %s\n", path);
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    bool ok = false;
    if (kind == "record") {
      RecordLine r;
      ok = static_cast<bool>(words >> r.name >> r.nArgs >> r.parameters);
      if (ok) file.records.push_back(r);
    } else if (kind == "case") {
      Case c;
      c.text = line.substr(5);
      words >> c.name;
      std::string w;
      while (words >> w && w != "=") {
        double x;
        if (!cases::parseNumber(w, x)) break;
        c.args.push_back(x);
      }
      std::string value;
      ok = w == "=" && static_cast<bool>(words >> c.code);
      if (ok && c.code == 0) ok = (words >> value) && cases::parseNumber(value, c.value);
      if (ok) file.cases.push_back(c);
    }
    if (!ok) {
      std::printf("%s:%d: cannot read '%s'\n", path, number, line.c_str());
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// What the stand-in received.

std::vector<StandinCall> receivedCalls() {
  std::vector<StandinCall> out(static_cast<std::size_t>(StandinCallCount()));
  for (std::size_t i = 0; i < out.size(); ++i) StandinCallAt(static_cast<int>(i), &out[i]);
  return out;
}

// True when `p` lies in the image of the module `m`.
bool insideModule(const void* p, HMODULE m) {
  MEMORY_BASIC_INFORMATION info;
  if (VirtualQuery(p, &info, sizeof info) == 0) return false;
  return info.AllocationBase == static_cast<void*>(m);
}

DWORD WINAPI idleThread(LPVOID) { return 0; }

// Starts and ends a thread, which makes the loader call the library's
// entry routine with DLL_THREAD_ATTACH and DLL_THREAD_DETACH.
void runThread() {
  HANDLE t = CreateThread(nullptr, 0, idleThread, nullptr, 0, nullptr);
  if (t != nullptr) {
    WaitForSingleObject(t, INFINITE);
    CloseHandle(t);
  }
}

std::string address(const void* p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%p", p);
  return buf;
}

std::string lastError(const char* what) {
  return std::string(what) + " failed, error " + std::to_string(GetLastError());
}

// ---------------------------------------------------------------------------
// Registration.

// A refused error table: the library registers nothing more and stays
// loaded; later entry calls (thread attach and detach, process detach)
// register nothing either.
void checkRefusal(const char* library) {
  StandinReset();
  StandinRefuseTable(1);
  HMODULE m = LoadLibraryA(library);
  StandinRefuseTable(0);
  if (!check(m != nullptr, lastError("LoadLibrary with a refusing host"))) return;
  const std::vector<StandinCall> got = receivedCalls();
  check(got.size() == 1, "refused table: " + std::to_string(got.size()) +
                             " host calls received, expected the table call only");
  if (!got.empty()) {
    check(got[0].kind == kStandinErrorTable && got[0].count == 15 && got[0].module == m,
          "refused table: the one call is the error table with 15 messages");
  }
  check(GetModuleHandleA(library) == m, "refused table: the library stays loaded");
  runThread();
  check(StandinCallCount() == 1, "refused table: thread attach and detach register nothing");
  FreeLibrary(m);
  check(StandinCallCount() == 1, "refused table: process detach registers nothing");
  check(GetModuleHandleA(library) == nullptr, "the library unloads after FreeLibrary");
}

const expected::Record* expectedRecord(const char* name) {
  for (const expected::Record& r : expected::kCatalogue) {
    if (std::strcmp(r.name, name) == 0) return &r;
  }
  return nullptr;
}

void checkErrorTable(const StandinCall& c, HMODULE m) {
  check(c.kind == kStandinErrorTable, "the first host call is the error table");
  check(c.module == m, "the error table comes with the library's module handle");
  check(c.passedTable != nullptr && insideModule(c.passedTable, m),
        "the error table lies in the library's image");
  if (!check(c.count == 15 && c.table != nullptr, "the error table has 15 messages")) return;
  for (int k = 1; k <= 15; ++k) {
    const char* text = c.table[k - 1];
    const expected::Message& want = expected::kMessages[k - 1];
    check(text != nullptr && std::strlen(text) == want.bytes &&
              std::memcmp(text, want.text, want.bytes + 1) == 0,
          "message " + std::to_string(k) + " is not byte for byte '" + want.text + "'");
  }
}

// One registered record against the published catalogue: `passed` is the
// record the library handed over, `f` the stand-in's copy of it, made during
// the host call. True when the copy's function can be called.
bool checkRecord(const FUNCTIONINFO* passed, const FUNCTIONINFO* f, HMODULE m,
                 unsigned& lastPosition) {
  if (!check(passed != nullptr && insideModule(passed, m),
             "a record lies in the library's image")) {
    return false;
  }
  if (!check(f != nullptr && f->lpstrName != nullptr && f->lpstrParameters != nullptr &&
                 f->lpstrDescription != nullptr,
             "a record has a null text at registration")) {
    return false;
  }
  const std::string name = f->lpstrName;
  const expected::Record* want = expectedRecord(name.c_str());
  if (!check(want != nullptr, name + ": not in the published catalogue")) return false;
  check(std::strcmp(f->lpstrParameters, want->parameters) == 0,
        name + ": parameters '" + f->lpstrParameters + "', expected '" + want->parameters + "'");
  check(std::strlen(f->lpstrDescription) == want->descriptionBytes &&
            std::strcmp(f->lpstrDescription, want->description) == 0,
        name + ": description '" + f->lpstrDescription + "', expected '" + want->description +
            "' (" + std::to_string(want->descriptionBytes) + " bytes)");
  check(f->returnType == COMPLEX_SCALAR, name + ": returnType " + std::to_string(f->returnType));
  check(f->nArgs == want->nArgs, name + ": nArgs " + std::to_string(f->nArgs));
  bool types = true;
  for (std::uint32_t k = 0; k < MAX_ARGS; ++k) {
    types = types && f->argType[k] == (k < f->nArgs ? COMPLEX_SCALAR : 0u);
  }
  check(types, name + ": argType is not 1 for each argument and 0 for the rest");
  const bool callable =
      check(f->lpfnMyCFunction != nullptr &&
                insideModule(reinterpret_cast<const void*>(f->lpfnMyCFunction), m),
            name + ": the function pointer at registration (" +
                address(reinterpret_cast<const void*>(f->lpfnMyCFunction)) +
                ") does not point into the library");
  check(want->registration > lastPosition, name + ": registered out of order");
  lastPosition = want->registration;
  return callable;
}

// The library's table and records hold what they held when the stand-in
// copied them: the same pointers, numbers and text bytes.
void checkUnchanged(const std::string& when) {
  char text[2048];
  const int n = StandinDifferences(text, sizeof text);
  if (check(n == 0,
            std::to_string(n) + " differences between the records at registration and " + when)) {
    return;
  }
  std::printf("%s", text);
}

// Loads the library into an accepting host and checks everything it
// registered. Returns the module (nullptr when it did not load) and the
// registered records by name.
HMODULE checkRegistration(const char* library, const CaseFile& file,
                          std::map<std::string, const FUNCTIONINFO*>& byName) {
  StandinReset();
  HMODULE m = LoadLibraryA(library);
  if (!check(m != nullptr, lastError("LoadLibrary"))) return nullptr;
  const std::vector<StandinCall> got = receivedCalls();
  if (!check(!got.empty(), "the library made no host call")) return m;
  checkErrorTable(got[0], m);

  std::vector<const FUNCTIONINFO*> records;
  std::set<std::string> names;
  unsigned lastPosition = 0;
  for (std::size_t i = 1; i < got.size(); ++i) {
    check(got[i].kind == kStandinFunction && got[i].module == m,
          "host call " + std::to_string(i) + " is not a function with the library's handle");
    if (got[i].kind != kStandinFunction) continue;
    const FUNCTIONINFO* f = got[i].info;
    records.push_back(f);
    // Only a copy whose pointer was right at registration is called.
    if (checkRecord(got[i].passedInfo, f, m, lastPosition)) byName[f->lpstrName] = f;
    if (f != nullptr && f->lpstrName != nullptr) names.insert(f->lpstrName);
  }

  // The same functions in the same order as the native build registers.
  std::string native, windows;
  for (const RecordLine& r : file.records) native += r.name + " ";
  for (const FUNCTIONINFO* f : records) {
    windows += std::string(f != nullptr && f->lpstrName != nullptr ? f->lpstrName : "(null)") + " ";
  }
  check(native == windows, "registered: " + windows + "; the native build registers: " + native);
  check(names.size() == records.size(), "a name is registered twice");
  checkUnchanged("after the library's start-up");

  runThread();
  check(StandinCallCount() == static_cast<int>(got.size()),
        "thread attach and detach register nothing");
  return m;
}

// ---------------------------------------------------------------------------
// Agreement with the native build.

// How far a Windows value may lie from the native one: |a - b| <= relative *
// max(|a|, |b|, floor). Both builds compute in IEEE double with the same
// operations in the same order; they differ only where the C runtime's exp,
// log and pow differ from the native ones (in the last bit; 37 of the 81,000
// values of the case file differ at all), and in what a function makes of
// that bit. The bounds follow from the largest differences measured over the
// case file (a grid of every function and 1,250 random states each) and once
// over 32,000 more states near the critical point and at low pressure.
struct Tolerance {
  const char* group;
  double relative;
  double floor;
};

// The heat capacities are one-sided differences of the enthalpy over 0.1 K:
// the difference of two enthalpies of some 2800 kJ/kg is divided by cp times
// 0.1 K, about 0.26 kJ/kg for steam, which turns enthalpies that differ by
// 1e-13 into heat capacities that differ by 1e-9. Largest measured: 1.6e-9
// (Cp2Sat at 177.86 C; Cp2Sat(256.98911904251418) differs by 9.8e-11).
constexpr Tolerance kHeatCapacity{"heat capacity (difference quotients)", 1e-8, 0.0};
// The dryness fraction (h - h')/(h'' - h') carries the absolute error of the
// enthalpies over h'' - h', whatever its own size: relative to 1, not to x.
// Largest measured: 8.1e-14 (x_ph at 0.000809 MPa, x = 0.024, which is
// 3.4e-12 of x).
constexpr Tolerance kDryness{"dryness fraction (relative to 1)", 1e-12, 1.0};
// Everything else, the conductivity included, whose difference quotients of
// the pressure enter only a small term. Largest measured: 9.3e-14 (h2Sat at
// 221.09 C); the conductivity 2.3e-14.
constexpr Tolerance kOthers{"every other function", 1e-12, 0.0};

constexpr const Tolerance* kTolerances[] = {&kHeatCapacity, &kDryness, &kOthers};

const Tolerance& toleranceOf(const std::string& name) {
  if (name == "Cp" || name == "Cp1Sat" || name == "Cp2Sat") return kHeatCapacity;
  if (name == "x_ph" || name == "x_ps") return kDryness;
  return kOthers;
}

// The difference of a and b in units of the family's tolerance scale
// (relative to max(|a|, |b|, floor)); 0 for equal values, also equal
// infinities and two NaNs, infinity when only one is NaN or infinite.
double difference(double a, double b, const Tolerance& t) {
  if (std::isnan(a) || std::isnan(b)) {
    return std::isnan(a) && std::isnan(b) ? 0.0 : std::numeric_limits<double>::infinity();
  }
  if (a == b) return 0.0;
  if (std::isinf(a) || std::isinf(b)) return std::numeric_limits<double>::infinity();
  return std::fabs(a - b) / std::fmax(std::fmax(std::fabs(a), std::fabs(b)), t.floor);
}

struct PerFunction {
  long cases = 0;
  std::map<int, long> codes;
};

struct Largest {
  double difference = 0.0;
  std::string where = "(all values identical)";
  long values = 0;
  long differing = 0;  // values not bit-identical to the native ones
  long beyond = 0;     // values beyond the tolerance
};

// ---------------------------------------------------------------------------
// Calls.

// What one call gave: the code and the whole result record.
struct Outcome {
  std::int32_t code = host::kNoSuchSignature;
  COMPLEXSCALAR result{kUntouchedReal, kUntouchedImag};
  bool threw = false;
};

bool identical(const Outcome& a, const Outcome& b) {
  return a.code == b.code && a.threw == b.threw &&
         std::memcmp(&a.result, &b.result, sizeof a.result) == 0;
}

std::string describe(const Outcome& o) {
  if (o.threw) return "a C++ exception";
  std::string s = "code " + std::to_string(o.code);
  if (o.code == 0) s += ", " + cases::formatNumber(o.result.real);
  char bits[40];
  std::uint64_t b;
  std::memcpy(&b, &o.result.real, sizeof b);
  std::snprintf(bits, sizeof bits, " (%016llx)", static_cast<unsigned long long>(b));
  return s + bits;
}

// One call of a case through the record, as the host makes it.
Outcome call(const Case& c, const FUNCTIONINFO& f) {
  COMPLEXSCALAR args[MAX_ARGS] = {};
  for (std::size_t i = 0; i < c.args.size() && i < MAX_ARGS; ++i) {
    args[i] = {c.args[i], kArgumentImag};
  }
  Outcome o;
  try {
    o.code = host::invoke(f, &o.result, args);
  } catch (...) {
    o.threw = true;
  }
  return o;
}

// A case with the record it calls.
struct Call {
  const Case* c;
  const FUNCTIONINFO* f;
  const Tolerance* tolerance;
};

// The reference answers: every call on the main thread in the state in which
// the host started, checked against the native answer of the case file.
std::vector<Outcome> callAgainstNative(const std::vector<Call>& calls,
                                       std::map<std::string, Largest>& largest) {
  std::vector<Outcome> out;
  out.reserve(calls.size());
  for (const Call& k : calls) {
    const Case& c = *k.c;
    const Outcome o = call(c, *k.f);
    out.push_back(o);
    std::string problems;
    if (o.threw) problems += "; a C++ exception escaped";
    if (o.code != c.code) {
      problems += "; code " + std::to_string(o.code) + ", native " + std::to_string(c.code);
    } else if (o.code != 0) {
      const COMPLEXSCALAR before{kUntouchedReal, kUntouchedImag};
      if (std::memcmp(&o.result, &before, sizeof o.result) != 0) {
        problems += "; result record written on error";
      }
    } else {
      if (std::memcmp(&o.result.imag, &kUntouchedImag, sizeof(double)) != 0) {
        problems += "; imag written";
      }
      Largest& l = largest[k.tolerance->group];
      const double d = difference(o.result.real, c.value, *k.tolerance);
      ++l.values;
      if (d > 0.0) ++l.differing;
      if (d > k.tolerance->relative) {
        ++l.beyond;
        problems += "; value " + cases::formatNumber(o.result.real) + ", native " +
                    cases::formatNumber(c.value);
      }
      if (d > l.difference) {
        l.difference = d;
        l.where = c.name + " " + c.text.substr(c.name.size() + 1) + " (Windows " +
                  cases::formatNumber(o.result.real) + ")";
      }
    }
    check(problems.empty(), c.text + problems);
  }
  return out;
}

// Every call once more with the exceptions invalid, divide-by-zero and
// overflow unmasked in both units: no trap, no escaping C++ exception, the
// control and status state as set, and the reference answer bit for bit.
void callWithTrapsUnmasked(const std::vector<Call>& calls, const std::vector<Outcome>& reference) {
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const Case& c = *calls[i].c;
    const LONG trapsBefore = traps;
    const FpState set = unmaskTraps();
    const Outcome o = call(c, *calls[i].f);
    const FpState after = readFp();
    maskTraps();

    std::string problems;
    if (o.threw) problems += "; a C++ exception escaped";
    if (traps != trapsBefore) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "; trapped (exception %08lx)",
                    static_cast<unsigned long>(lastTrap));
      problems += buf;
    }
    if (!sameControl(set, after)) {
      problems += "; floating-point state " + describe(after) + ", set " + describe(set);
    }
    if (!identical(o, reference[i])) {
      problems += "; " + describe(o) + ", with traps masked " + describe(reference[i]);
    }
    check(problems.empty(), "traps unmasked: " + c.text + problems);
  }
}

// ---------------------------------------------------------------------------
// Floating-point states of the host.

// x87 control word fields and MXCSR fields.
constexpr std::uint16_t kX87Precision = 0x0300;
constexpr std::uint16_t kX87Rounding = 0x0C00;
constexpr std::uint32_t kSseRounding = 0x6000;
constexpr std::uint32_t kSseFlushToZero = 0x8000;
constexpr std::uint32_t kSseDenormalsAreZero = 0x0040;

// A state a host may set before it calls: through the C runtime's _controlfp
// (mask 0: not at all), then made sure of in both units, since the 64-bit
// runtime sets only MXCSR and ignores the precision.
struct HostState {
  const char* name;
  unsigned int value;
  unsigned int mask;
  std::uint16_t x87Field;  // the x87 control bits to set ...
  std::uint16_t x87Value;  // ... to this
  std::uint32_t sseField;  // the MXCSR bits to set ...
  std::uint32_t sseValue;  // ... to this
};

const HostState kHostStates[] = {
    {"_PC_24", _PC_24, _MCW_PC, kX87Precision, 0x0000, 0, 0},
    {"_PC_53", _PC_53, _MCW_PC, kX87Precision, 0x0200, 0, 0},
    {"_RC_UP", _RC_UP, _MCW_RC, kX87Rounding, 0x0800, kSseRounding, 0x4000},
    {"_RC_DOWN", _RC_DOWN, _MCW_RC, kX87Rounding, 0x0400, kSseRounding, 0x2000},
    {"_RC_CHOP", _RC_CHOP, _MCW_RC, kX87Rounding, 0x0C00, kSseRounding, 0x6000},
    {"flush-to-zero and denormals-are-zero", 0, 0, 0, 0, kSseFlushToZero | kSseDenormalsAreZero,
     kSseFlushToZero | kSseDenormalsAreZero},
};

void setX87Control(std::uint16_t control) {
  __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(control) : "memory");
}
void setMxcsr(std::uint32_t mxcsr) { __asm__ __volatile__("ldmxcsr %0" : : "m"(mxcsr) : "memory"); }

// Sets the state; false when the units do not hold it afterwards.
bool enter(const HostState& s) {
  if (s.mask != 0) {
    unsigned int word = 0;
    _controlfp_s(&word, s.value, s.mask);
  }
  FpState now = readFp();
  setX87Control(static_cast<std::uint16_t>((now.x87Control & ~s.x87Field) | s.x87Value));
  setMxcsr((now.mxcsr & ~s.sseField) | s.sseValue);
  now = readFp();
  return (now.x87Control & s.x87Field) == s.x87Value && (now.mxcsr & s.sseField) == s.sseValue;
}

// Every call in a state the host has set: the reference answer bit for bit,
// and the state (x87 control and status words, MXCSR) as it was before.
void callInHostState(const HostState& s, const std::vector<Call>& calls,
                     const std::vector<Outcome>& reference) {
  const FpState initial = readFp();
  if (!check(enter(s), std::string("the host state ") + s.name + " could not be set")) return;
  long differing = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const FpState before = readFp();
    const Outcome o = call(*calls[i].c, *calls[i].f);
    const FpState after = readFp();
    std::string problems;
    if (before.x87Control != after.x87Control || before.x87Status != after.x87Status ||
        before.mxcsr != after.mxcsr) {
      problems += "; floating-point state " + describe(after) + ", before " + describe(before);
    }
    if (!identical(o, reference[i])) {
      ++differing;
      problems += "; " + describe(o) + ", in the default state " + describe(reference[i]);
    }
    if (!problems.empty()) {
      // The message needs the runtime's printf, which runs in the host's state.
      const FpState held = readFp();
      maskTraps();
      setX87Control(initial.x87Control);
      setMxcsr(initial.mxcsr);
      fail(std::string(s.name) + ": " + calls[i].c->text + problems);
      setX87Control(held.x87Control);
      setMxcsr(held.mxcsr);
    } else {
      ++passed;
    }
  }
  setX87Control(initial.x87Control);
  setMxcsr(initial.mxcsr);
  std::printf("host state %s: %ld of %zu calls differ from the default state\n", s.name, differing,
              calls.size());
}

// ---------------------------------------------------------------------------
// Worker threads.

// Threads that the test host makes with CreateThread, in the state a new
// Windows thread starts in, each calling every kThreads-th case at once with
// the others.
constexpr unsigned kThreads = 4;

struct Worker {
  const std::vector<Call>* calls;
  std::vector<Outcome>* outcomes;
  std::vector<char>* stateChanged;  // per call: the thread's state changed
  unsigned first;
  FpState initial;
};

DWORD WINAPI workerThread(LPVOID p) {
  Worker& w = *static_cast<Worker*>(p);
  w.initial = readFp();
  for (std::size_t i = w.first; i < w.calls->size(); i += kThreads) {
    const FpState before = readFp();
    (*w.outcomes)[i] = call(*(*w.calls)[i].c, *(*w.calls)[i].f);
    const FpState after = readFp();
    (*w.stateChanged)[i] = before.x87Control != after.x87Control ||
                           before.x87Status != after.x87Status || before.mxcsr != after.mxcsr;
  }
  return 0;
}

void callFromThreads(const std::vector<Call>& calls, const std::vector<Outcome>& reference) {
  std::vector<Outcome> outcomes(calls.size());
  std::vector<char> stateChanged(calls.size(), 0);
  Worker workers[kThreads];
  HANDLE handles[kThreads];
  unsigned started = 0;
  for (unsigned k = 0; k < kThreads; ++k) {
    workers[k] = {&calls, &outcomes, &stateChanged, k, {}};
    handles[k] = CreateThread(nullptr, 0, workerThread, &workers[k], 0, nullptr);
    if (!check(handles[k] != nullptr, lastError("CreateThread"))) break;
    ++started;
  }
  if (started != kThreads) {
    for (unsigned k = 0; k < started; ++k) {
      WaitForSingleObject(handles[k], INFINITE);
      CloseHandle(handles[k]);
    }
    return;
  }
  WaitForMultipleObjects(kThreads, handles, TRUE, INFINITE);
  for (unsigned k = 0; k < kThreads; ++k) CloseHandle(handles[k]);
  std::printf("worker threads start with %s\n", describe(workers[0].initial).c_str());
  long differing = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    std::string problems;
    if (stateChanged[i]) problems += "; the thread's floating-point state changed";
    if (!identical(outcomes[i], reference[i])) {
      ++differing;
      problems += "; " + describe(outcomes[i]) + ", on the main thread " + describe(reference[i]);
    }
    check(problems.empty(), "worker thread: " + calls[i].c->text + problems);
  }
  std::printf("worker threads: %ld of %zu calls differ from the main thread\n", differing,
              calls.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::printf("usage: %s LIBRARY.dll CASES.txt\n", argv[0]);
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const char* library = argv[1];
  CaseFile file;
  if (!readCaseFile(argv[2], file) || file.records.empty() || file.cases.empty()) {
    std::printf("no cases\n0 passed, 1 failed\n");
    return 1;
  }
  AddVectoredExceptionHandler(1, onException);
  std::printf("%s: %zu functions, %zu cases\n", library, file.records.size(), file.cases.size());
  std::printf("main thread starts with %s\n", describe(readFp()).c_str());

  checkTrapsAreSeen();
  checkRefusal(library);
  std::map<std::string, const FUNCTIONINFO*> byName;
  HMODULE m = checkRegistration(library, file, byName);
  if (m == nullptr) {
    std::printf("%ld passed, %ld failed\n", passed, failed);
    return 1;
  }

  std::vector<Call> calls;
  std::map<std::string, PerFunction> perFunction;
  std::set<std::string> unregistered;
  for (const Case& c : file.cases) {
    const auto it = byName.find(c.name);
    if (it == byName.end()) {
      if (unregistered.insert(c.name).second) fail(c.name + " has cases but no callable record");
      continue;
    }
    const FUNCTIONINFO& f = *it->second;
    if (!check(c.args.size() == f.nArgs, c.text + ": the wrong number of arguments")) continue;
    calls.push_back({&c, &f, &toleranceOf(c.name)});
    PerFunction& p = perFunction[c.name];
    ++p.cases;
    ++p.codes[c.code];
  }
  for (const RecordLine& r : file.records) {
    const PerFunction& p = perFunction[r.name];
    std::string codes;
    for (const auto& [code, count] : p.codes) {
      codes += " " + std::to_string(code) + ":" + std::to_string(count);
    }
    std::printf("  %-12s %6ld cases, codes%s\n", r.name.c_str(), p.cases, codes.c_str());
    check(p.codes.count(0) == 1, r.name + ": no case that succeeds");
  }

  std::map<std::string, Largest> largest;
  const std::vector<Outcome> reference = callAgainstNative(calls, largest);
  std::printf("largest difference from the native answers (tolerance):\n");
  for (const Tolerance* t : kTolerances) {
    const Largest& l = largest[t->group];
    std::printf("  %s: %.3g (%.0e); of %ld values %ld differ, %ld beyond; at %s\n", t->group,
                l.difference, t->relative, l.values, l.differing, l.beyond, l.where.c_str());
  }
  callWithTrapsUnmasked(calls, reference);
  for (const HostState& s : kHostStates) callInHostState(s, calls, reference);
  callFromThreads(calls, reference);

  checkUnchanged("after every call");
  const int registered = StandinCallCount();
  FreeLibrary(m);
  check(StandinCallCount() == registered, "process detach registers nothing");

  std::printf("%ld passed, %ld failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
