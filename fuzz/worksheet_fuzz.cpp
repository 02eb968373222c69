// Fuzz target of the worksheet functions. The input chooses one registered
// record and its argument doubles; the call goes through the record as the
// host makes it. Checked on every input:
//  - the code is the one the function's ranges give, or 0 or a code of its
//    test on the whole argument set;
//  - on a non-zero code the result record holds every byte it held before,
//    and on 0 its imaginary part is unchanged;
//  - the call stays well within the evaluation budget of a worksheet call:
//    the budget is a backstop, and a call that needs more than kAlarm
//    evaluations (about three times the most that any state needs) has an
//    iteration that works on the wrong state or does not converge;
//  - a valid call of the same function afterwards returns exactly what it
//    returned in the fresh process, so the call left no state behind;
//  - for an accepted temperature and pressure, the state goes back to its
//    temperature from its enthalpy and from its entropy (t_ph, t_ps) within
//    2 K, and to its pressure from its volume (p_tv) within 0.1 %: a solver
//    that ends on a root of the wrong state shows here.
// A failed check aborts, and libFuzzer keeps the input.
//
// Input layout: one byte chooses the function (modulo the number of
// records); then per argument a tag byte and its operand bytes (missing
// bytes read as 0):
//   tag % 4 == 0: the next 8 bytes are the double;
//   tag % 4 == 1: the value of the argument's kind with index (next byte);
//   tag % 4 == 2: the same, moved by (tag / 4) % 9 - 4 ulps;
//   tag % 4 == 3: a point of the kind's span, from the next 2 bytes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "host/invoke.h"
#include "host/mcad.h"
#include "host/standin/standin.h"
#include "steam/evaluations.h"
#include "support/families.h"

namespace {

struct Function {
  const FUNCTIONINFO* record;
  const support::Family* family;
  std::vector<std::vector<double>> values;  // per argument
  std::vector<support::Kind> kinds;
  COMPLEXSCALAR probeArgs[MAX_ARGS];
  std::int32_t probeCode;
  COMPLEXSCALAR probeResult;
};

std::vector<Function>& functions() {
  static std::vector<Function> f;
  return f;
}

// The most evaluations that one input took, printed at exit (a run over a
// corpus with -runs=0 reports it for the corpus).
std::uint64_t mostEvaluations = 0;
char mostCall[256] = "";

void printMost() {
  std::fprintf(stderr, "most evaluations in one call: %llu, %s (budget %llu)\n",
               static_cast<unsigned long long>(mostEvaluations), mostCall,
               static_cast<unsigned long long>(steam::kEvaluationBudget));
}

constexpr std::uint64_t kAlarm = support::kEvaluationAlarm;
static_assert(kAlarm < steam::kEvaluationBudget);

constexpr COMPLEXSCALAR kMarker{-123456.789, 98765.4321};

[[noreturn]] void fail(const Function& f, const COMPLEXSCALAR* args, const char* what) {
  std::fprintf(stderr, "\n%s(", f.record->lpstrName);
  for (std::uint32_t i = 0; i < f.record->nArgs; ++i) {
    std::fprintf(stderr, "%s%.17g", i ? ", " : "", args[i].real);
  }
  std::fprintf(stderr, "): %s\n", what);
  std::abort();
}

// Span of a kind where ordinary inputs lie, wider than every range.
void spanOf(support::Kind kind, double& lo, double& hi) {
  switch (kind) {
    case support::Kind::kTemperature:
      lo = -50, hi = 1600;
      return;
    case support::Kind::kPressure:
      lo = 0, hi = 110;
      return;
    case support::Kind::kEnthalpy:
      lo = -200, hi = 4500;
      return;
    case support::Kind::kEntropy:
      lo = -1, hi = 11;
      return;
    case support::Kind::kVolume:
      lo = 0, hi = 0.05;  // the dense states; larger volumes are plain steam
      return;
    case support::Kind::kFraction:
      lo = -0.05, hi = 0.5;
      return;
    case support::Kind::kCount:
      lo = 0, hi = 6;
      return;
  }
  lo = 0, hi = 1;
}

struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::uint8_t byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
};

double decode(Reader& in, const std::vector<double>& values, support::Kind kind) {
  const std::uint8_t tag = in.byte();
  switch (tag % 4) {
    case 0: {
      std::uint8_t b[8];
      for (std::uint8_t& x : b) x = in.byte();
      double d;
      std::memcpy(&d, b, sizeof d);
      return d;
    }
    case 1:
      return values[in.byte() % values.size()];
    case 2: {
      double d = values[in.byte() % values.size()];
      const int ulps = (tag / 4) % 9 - 4;
      const double dir = ulps < 0 ? -std::numeric_limits<double>::infinity()
                                  : std::numeric_limits<double>::infinity();
      for (int k = 0; k < std::abs(ulps); ++k) d = std::nextafter(d, dir);
      return d;
    }
    default: {
      double lo, hi;
      spanOf(kind, lo, hi);
      const unsigned u = in.byte() * 256u + in.byte();
      return lo + (hi - lo) * (u / 65535.0);
    }
  }
}

double callValue(const FUNCTIONINFO* f, double a, double b) {
  const COMPLEXSCALAR args[MAX_ARGS] = {{a, 0.0}, {b, 0.0}};
  COMPLEXSCALAR r = kMarker;
  return host::invoke(*f, &r, args) == 0 ? r.real : std::numeric_limits<double>::quiet_NaN();
}

// The records of the round trips, when they are registered.
struct RoundTrip {
  const FUNCTIONINFO *h_tp, *s_tp, *v_tp, *t_ph, *t_ps, *p_tv;
  bool complete() const { return h_tp && s_tp && v_tp && t_ph && t_ps && p_tv; }
};

RoundTrip& roundTrip() {
  static RoundTrip r{};
  return r;
}

void checkRoundTrip(const Function& f, const COMPLEXSCALAR* args) {
  const RoundTrip& r = roundTrip();
  const double t = args[0].real, p = args[1].real;
  const double h = callValue(r.h_tp, t, p);
  const double s = callValue(r.s_tp, t, p);
  const double v = callValue(r.v_tp, t, p);
  if (!std::isfinite(h) || !std::isfinite(s) || !std::isfinite(v)) {
    fail(f, args, "no finite enthalpy, entropy or volume");
  }
  // Enthalpy and entropy below 0 lie outside the (p,h) and (p,s) functions.
  if (h >= 0 && !(std::fabs(callValue(r.t_ph, p, h) - t) <= 2.0)) {
    fail(f, args, "t_ph does not give the temperature back");
  }
  if (s >= 0 && !(std::fabs(callValue(r.t_ps, p, s) - t) <= 2.0)) {
    fail(f, args, "t_ps does not give the temperature back");
  }
  if (!(std::fabs(callValue(r.p_tv, t, v) - p) <= 1e-3 * p)) {
    fail(f, args, "p_tv does not give the pressure back");
  }
}

void probe(const Function& f, std::int32_t& code, COMPLEXSCALAR& result) {
  result = kMarker;
  code = host::invoke(*f.record, &result, f.probeArgs);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::atexit(printMost);
  standin::attach();
  for (const FUNCTIONINFO* r : standin::functions()) {
    Function f{};
    f.record = r;
    f.family = support::familyOf(*r);
    if (f.family == nullptr) {
      std::fprintf(stderr, "no family for %s(%s)\n", r->lpstrName, r->lpstrParameters);
      std::abort();
    }
    f.kinds = support::kindsOf(*r);
    for (const support::Kind k : f.kinds) f.values.push_back(support::valuesOf(k));
    for (std::uint32_t i = 0; i < r->nArgs; ++i) f.probeArgs[i] = {f.family->typical[i], 0.0};
    functions().push_back(f);
  }
  RoundTrip& r = roundTrip();
  r = {standin::find("h_tp"), standin::find("s_tp"), standin::find("v_tp"),
       standin::find("t_ph"), standin::find("t_ps"), standin::find("p_tv")};
  // The fresh process's answers of the valid calls.
  for (Function& f : functions()) probe(f, f.probeCode, f.probeResult);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Reader in{data, size};
  const Function& f = functions()[in.byte() % functions().size()];
  const std::uint32_t n = f.record->nArgs;
  COMPLEXSCALAR args[MAX_ARGS] = {};
  double x[MAX_ARGS] = {};
  for (std::uint32_t i = 0; i < n; ++i) {
    x[i] = decode(in, f.values[i], f.kinds[i]);
    // The imaginary part is never read: give it something that would show.
    args[i] = {x[i], std::numeric_limits<double>::quiet_NaN()};
  }

  COMPLEXSCALAR result = kMarker;
  const std::uint64_t before = steam::evaluations();
  const std::int32_t code = host::invoke(*f.record, &result, args);
  const std::uint64_t used = steam::evaluations() - before;
  if (used > mostEvaluations) {
    mostEvaluations = used;
    int n = std::snprintf(mostCall, sizeof mostCall, "%s(", f.record->lpstrName);
    for (std::uint32_t i = 0; i < f.record->nArgs && n > 0 && n < 200; ++i) {
      n += std::snprintf(mostCall + n, sizeof mostCall - n, "%s%.17g", i ? ", " : "", x[i]);
    }
    if (n > 0 && n < 250) std::snprintf(mostCall + n, sizeof mostCall - n, ")");
  }

  if (!support::allowedCode(*f.family, x, n, code)) fail(f, args, "code not allowed");
  if (code != 0 && std::memcmp(&result, &kMarker, sizeof result) != 0) {
    fail(f, args, "result written on error");
  }
  if (std::memcmp(&result.imag, &kMarker.imag, sizeof result.imag) != 0) {
    fail(f, args, "imaginary part written");
  }
  if (used > kAlarm) fail(f, args, "too many equation evaluations");
  if (code == 0 && f.family->mustBeFinite && f.family->mustBeFinite(x) &&
      !std::isfinite(result.real)) {
    fail(f, args, "no finite value for accepted arguments");
  }

  if (code == 0 && std::string_view(f.record->lpstrParameters) == "t,p" && roundTrip().complete()) {
    checkRoundTrip(f, args);
  }

  std::int32_t again;
  COMPLEXSCALAR r;
  probe(f, again, r);
  if (again != f.probeCode || std::memcmp(&r, &f.probeResult, sizeof r) != 0) {
    fail(f, args, "the next valid call differs from a fresh process's");
  }
  return 0;
}
