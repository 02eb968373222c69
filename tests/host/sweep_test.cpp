// Every registered worksheet function with every combination of special
// values per argument (NaN, infinities, zeros, subnormals, huge values, the
// range bounds and subregion borders and the doubles a few ulps beside them,
// values in the wrong unit). Each call must give a code its family allows,
// leave the result record untouched on error, write no imaginary part, trap
// on no floating-point exception even when the caller unmasks them, leave
// no floating-point flag behind, and stay within the evaluation budget. After
// every failing or NaN-producing call, valid calls must return exactly what
// they return in a fresh process (steamcalc batch, started once).
#include <fenv.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/functions.h"
#include "host/invoke.h"
#include "host/standin/standin.h"
#include "steam/evaluations.h"
#include "support/families.h"
#include "support/worksheet.h"

namespace {

using support::Family;

struct Probe {
  const FUNCTIONINFO* record;
  COMPLEXSCALAR args[MAX_ARGS];
  std::int32_t code;
  double value;  // fresh-process answer
};

std::string argsText(const FUNCTIONINFO& f, const COMPLEXSCALAR* args) {
  std::string s = std::string(f.lpstrName) + "(";
  char buf[40];
  for (std::uint32_t i = 0; i < f.nArgs; ++i) {
    std::snprintf(buf, sizeof buf, "%s%.17g", i ? ", " : "", args[i].real);
    s += buf;
  }
  return s + ")";
}

// The typical call of every record, answered by a fresh steamcalc process.
std::vector<Probe> freshProbes(const std::vector<const FUNCTIONINFO*>& records) {
  std::vector<Probe> probes;
  std::string path = ::testing::TempDir() + "sweep_probesXXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) {
    ADD_FAILURE() << "no temporary file";
    return probes;
  }
  std::FILE* in = fdopen(fd, "w");
  for (const FUNCTIONINFO* r : records) {
    const Family* fam = support::familyOf(*r);
    if (fam == nullptr) continue;
    Probe p{r, {}, 0, 0.0};
    std::fprintf(in, "%s", r->lpstrName);
    for (std::uint32_t i = 0; i < r->nArgs; ++i) {
      p.args[i] = {fam->typical[i], 0.0};
      std::fprintf(in, " %.17g", fam->typical[i]);
    }
    std::fprintf(in, "\n");
    probes.push_back(p);
  }
  std::fclose(in);
  const std::string cmd = std::string(STEAMCALC_PATH) + " batch < '" + path + "'";
  std::FILE* out = popen(cmd.c_str(), "r");
  char line[256];
  for (Probe& p : probes) {
    if (out == nullptr || std::fgets(line, sizeof line, out) == nullptr) {
      ADD_FAILURE() << "steamcalc batch gave no answer for " << p.record->lpstrName;
      break;
    }
    if (std::strncmp(line, "error ", 6) == 0) {
      p.code = std::atoi(line + 6);
    } else {
      p.value = std::strtod(line, nullptr);
    }
  }
  if (out != nullptr) pclose(out);
  std::remove(path.c_str());
  return probes;
}

// Argument sets of a record: for one or two arguments every combination of
// the values of their kinds; for more, every combination of a few special
// values and the family's typical values (which makes temperatures of the
// set coincide).
std::vector<std::vector<double>> valuesPerArgument(const FUNCTIONINFO& f, const Family& fam) {
  const std::vector<support::Kind> kinds = support::kindsOf(f);
  std::vector<std::vector<double>> values;
  if (f.nArgs <= 2) {
    for (const support::Kind k : kinds) values.push_back(support::valuesOf(k));
    return values;
  }
  using L = std::numeric_limits<double>;
  std::vector<double> few = {L::quiet_NaN(), L::infinity(),   -L::infinity(), 0.0,
                             -0.0,           L::denorm_min(), L::max()};
  for (std::uint32_t i = 0; i < f.nArgs; ++i) few.push_back(fam.typical[i]);
  for (std::uint32_t i = 0; i < f.nArgs; ++i) values.push_back(few);
  return values;
}

class Sweep : public testing::Test {
 protected:
  void SetUp() override {
    standin::attach();
    records_ = standin::functions();
    probes_ = freshProbes(records_);
  }

  // Calls f with args under unmasked traps; checks everything but the
  // value. Returns the outcome.
  support::Outcome callChecked(const FUNCTIONINFO& f, const Family& fam, COMPLEXSCALAR* args) {
    support::Outcome o{0, {support::kUntouchedReal, support::kUntouchedImag}};
    double x[MAX_ARGS];
    for (std::uint32_t i = 0; i < f.nArgs; ++i) x[i] = args[i].real;
    const std::uint64_t before = steam::evaluations();
    std::feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    o.code = host::invoke(f, &o.result, args);
    fedisableexcept(FE_ALL_EXCEPT);
    const int flags = std::fetestexcept(FE_ALL_EXCEPT);
    const std::uint64_t used = steam::evaluations() - before;
    // The calls that run without an evaluation budget must evaluate no
    // equation of state at all.
    if (used != 0 && !host::evaluatesWater(host::kFunctions[host::indexOf(f.lpstrName)].family)) {
      report(f, args, "equations of state evaluated by a function without a budget");
    }
    if (used > most_) {
      most_ = used;
      mostCall_ = argsText(f, args);
    }
    if (o.code == 0 && std::isfinite(o.result.real)) mostFinite_ = std::max(mostFinite_, used);
    if (!support::allowedCode(fam, x, f.nArgs, o.code)) {
      report(f, args, "code " + std::to_string(o.code) + " not allowed");
    }
    if (o.code != 0 && !support::untouched(o.result)) report(f, args, "result written on error");
    if (std::memcmp(&o.result.imag, &support::kUntouchedImag, sizeof(double)) != 0) {
      report(f, args, "imaginary part written");
    }
    if (flags != 0) report(f, args, "floating-point flags left set: " + std::to_string(flags));
    static_assert(support::kEvaluationAlarm < steam::kEvaluationBudget);
    if (used > support::kEvaluationAlarm) {
      report(f, args, "took " + std::to_string(used) + " evaluations");
    }
    if (o.code == 0 && fam.mustBeFinite && fam.mustBeFinite(x) && !std::isfinite(o.result.real)) {
      report(f, args, "no finite value for accepted arguments");
    }
    return o;
  }

  // The probe p must answer as in the fresh process.
  void checkProbe(const Probe& p, const FUNCTIONINFO& after, const COMPLEXSCALAR* afterArgs) {
    const support::Outcome o =
        callChecked(*p.record, *support::familyOf(*p.record), const_cast<COMPLEXSCALAR*>(p.args));
    const bool same = o.code == p.code &&
                      (o.code != 0 || std::memcmp(&o.result.real, &p.value, sizeof p.value) == 0);
    if (!same) {
      char buf[128];
      std::snprintf(buf, sizeof buf, "then %s gave %d, %.17g instead of %d, %.17g",
                    p.record->lpstrName, o.code, o.result.real, p.code, p.value);
      report(after, afterArgs, buf);
    }
  }

  void report(const FUNCTIONINFO& f, const COMPLEXSCALAR* args, const std::string& what) {
    if (++failures_ <= 25) ADD_FAILURE() << argsText(f, args) << ": " << what;
  }

  std::vector<const FUNCTIONINFO*> records_;
  std::vector<Probe> probes_;
  std::uint64_t most_ = 0;
  std::string mostCall_;
  std::uint64_t mostFinite_ = 0;
  int failures_ = 0;
};

TEST_F(Sweep, EveryFunctionWithEveryCombinationOfSpecialValues) {
  ASSERT_FALSE(records_.empty());
  ASSERT_EQ(probes_.size(), records_.size()) << "a registered function has no family";
  std::size_t calls = 0, rotation = 0;
  for (std::size_t k = 0; k < records_.size(); ++k) {
    const FUNCTIONINFO& f = *records_[k];
    const Family& fam = *support::familyOf(f);
    SCOPED_TRACE(f.lpstrName);
    const std::vector<std::vector<double>> values = valuesPerArgument(f, fam);
    std::vector<std::size_t> index(f.nArgs, 0);
    for (bool more = true; more;) {
      COMPLEXSCALAR args[MAX_ARGS] = {};
      for (std::uint32_t i = 0; i < f.nArgs; ++i) args[i] = {values[i][index[i]], 7.5};
      const support::Outcome o = callChecked(f, fam, args);
      ++calls;
      if (o.code != 0 || std::isnan(o.result.real)) {
        // The same function and, in turn, every other one must answer as fresh.
        checkProbe(probes_[k], f, args);
        checkProbe(probes_[rotation++ % probes_.size()], f, args);
      }
      more = false;
      for (std::uint32_t i = 0; i < f.nArgs && !more; ++i) {
        if (++index[i] < values[i].size()) {
          more = true;
        } else {
          index[i] = 0;
        }
      }
    }
  }
  EXPECT_EQ(failures_, 0) << "failures in all (the first 25 are shown)";
  // The calls went through the stand-in's copies; the library's own records
  // still hold what was copied.
  EXPECT_TRUE(standin::differences().empty());
  std::printf(
      "%zu calls; most evaluations in one call: %llu, %s (%llu with a finite value); "
      "budget %llu\n",
      calls, static_cast<unsigned long long>(most_), mostCall_.c_str(),
      static_cast<unsigned long long>(mostFinite_),
      static_cast<unsigned long long>(steam::kEvaluationBudget));
}

// The typical call of each family computes a finite value, which makes the
// fresh-process comparison above meaningful.
TEST_F(Sweep, TypicalCallsCompute) {
  for (const Probe& p : probes_) {
    EXPECT_EQ(p.code, 0) << p.record->lpstrName;
    EXPECT_TRUE(std::isfinite(p.value)) << p.record->lpstrName;
  }
}

}  // namespace
