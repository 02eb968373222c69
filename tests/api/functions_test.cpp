// The public functions against the worksheet functions as the host receives
// them (the records registered with the stand-in host): every row of the
// table has its public function and every public function its row, each
// gives the worksheet's value bit for bit, and each range error comes with
// the worksheet's code, an English message and the host's message.
#include "host/functions.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/public_functions.h"
#include "host/errors.h"
#include "host/mcad.h"
#include "host/standin/standin.h"
#include "steamcalc/steamcalc.hpp"
#include "support/expected_catalogue.h"
#include "support/families.h"
#include "support/random_states.h"
#include "support/worksheet.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using steamcalc::status;

// A public function by its two forms, called with an array of arguments.
struct Api {
  const char* name;
  std::size_t arity;
  double (*one)(double);
  double (*oneQuiet)(double, status&) noexcept;
  double (*two)(double, double);
  double (*twoQuiet)(double, double, status&) noexcept;
  double (*five)(double, double, double, double, double);
  double (*fiveQuiet)(double, double, double, double, double, status&) noexcept;

  double throwing(const double* x) const {
    if (arity == 1) return one(x[0]);
    if (arity == 2) return two(x[0], x[1]);
    return five(x[0], x[1], x[2], x[3], x[4]);
  }
  double quiet(const double* x, status& s) const {
    if (arity == 1) return oneQuiet(x[0], s);
    if (arity == 2) return twoQuiet(x[0], x[1], s);
    return fiveQuiet(x[0], x[1], x[2], x[3], x[4], s);
  }
};

Api api(const char* name, double (*f)(double), double (*q)(double, status&) noexcept) {
  return {name, 1, f, q, nullptr, nullptr, nullptr, nullptr};
}
Api api(const char* name, double (*f)(double, double),
        double (*q)(double, double, status&) noexcept) {
  return {name, 2, nullptr, nullptr, f, q, nullptr, nullptr};
}
Api api(const char* name, double (*f)(double, double, double, double, double),
        double (*q)(double, double, double, double, double, status&) noexcept) {
  return {name, 5, nullptr, nullptr, nullptr, nullptr, f, q};
}

// Every public function, each called by its own name: one entry per line of
// api/public_functions.h, whose lines are checked against the table's rows
// when the library is compiled. The overload of steamcalc::f that api()
// takes picks each form.
#define API(arity, f, ...) api(#f, steamcalc::f, steamcalc::f),
const std::vector<Api>& apis() {
  static const std::vector<Api> all = {STEAMCALC_PUBLIC_FUNCTIONS(API)};
  return all;
}
#undef API

const Api* findApi(std::string_view name) {
  for (const Api& a : apis()) {
    if (name == a.name) return &a;
  }
  return nullptr;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string callText(const steamcalc::function_info& f, const double* x) {
  std::ostringstream s;
  s.precision(17);
  s << f.name << "(";
  for (std::size_t k = 0; k < f.arity; ++k) s << (k ? ", " : "") << x[k];
  return s.str() + ")";
}

// The worksheet function's answer through its registered record.
support::Outcome worksheet(const steamcalc::function_info& f, const double* x) {
  switch (f.arity) {
    case 1:
      return support::call(f.name, {x[0]});
    case 2:
      return support::call(f.name, {x[0], x[1]});
    default:
      return support::call(f.name, {x[0], x[1], x[2], x[3], x[4]});
  }
}

// Every way the API offers to call f with x agrees with the worksheet
// function: the same code, and without one the same value bit for bit.
void expectAsWorksheet(const steamcalc::function_info& f, const double* x) {
  SCOPED_TRACE(callText(f, x));
  const Api* a = findApi(f.name);
  ASSERT_NE(a, nullptr) << f.name << " has no public function";
  const support::Outcome w = worksheet(f, x);
  steamcalc::status quiet{99, 99}, generic{99, 99};
  const double q = a->quiet(x, quiet);
  const double g = steamcalc::call(f, x, f.arity, generic);
  EXPECT_EQ(quiet.code, w.code);
  EXPECT_EQ(generic.code, w.code);
  if (w.code == 0) {
    EXPECT_TRUE(sameBits(q, w.result.real)) << q << " != " << w.result.real;
    EXPECT_TRUE(sameBits(g, w.result.real)) << g << " != " << w.result.real;
    EXPECT_TRUE(sameBits(a->throwing(x), w.result.real));
    EXPECT_TRUE(sameBits(steamcalc::call(f, x, f.arity), w.result.real));
    EXPECT_EQ(quiet.argument, -1);
  } else {
    EXPECT_TRUE(std::isnan(q));
    EXPECT_TRUE(std::isnan(g));
    EXPECT_THROW(a->throwing(x), steamcalc::range_error);
    EXPECT_EQ(quiet.argument, generic.argument);
  }
}

TEST(Api, EveryRowHasItsFunctionAndEveryFunctionItsRow) {
  std::set<std::string> rows, written;
  for (const steamcalc::function_info& f : steamcalc::functions()) {
    rows.emplace(f.name);
    const Api* a = findApi(f.name);
    ASSERT_NE(a, nullptr) << f.name << " has no public function";
    EXPECT_EQ(a->arity, f.arity) << f.name;
  }
  for (const Api& a : apis()) written.emplace(a.name);
  EXPECT_EQ(rows, written);
}

// The words of a text, blanks of any kind collapsed to one space.
std::string collapsed(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
    if (!blank) {
      out += c;
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  return out;
}

// The public headers of the functions, and the text of one.
constexpr const char* kHeaders[] = {"water_steam.hpp", "gas.hpp", "cross_flow.hpp"};

std::string headerText(const char* header) {
  std::ifstream in(std::string(STEAMCALC_SOURCE_DIR) + "/include/steamcalc/" + header);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The declarations in the headers: each row's function twice (the throwing
// and the non-throwing form) with the row's parameter names in order, and
// no other function of doubles.
TEST(Api, HeadersDeclareEveryRowWithItsParameters) {
  std::map<std::string, std::vector<std::string>> declared;
  const std::string marker = "STEAMCALC_API double ";
  for (const char* header : kHeaders) {
    const std::string text = headerText(header);
    ASSERT_FALSE(text.empty()) << header;
    const std::string all = collapsed(text);
    for (std::size_t at = all.find(marker); at != std::string::npos;
         at = all.find(marker, at + 1)) {
      const std::size_t open = all.find('(', at);
      const std::size_t close = all.find(')', open);
      const std::size_t end = all.find(';', close);
      ASSERT_NE(end, std::string::npos) << header;
      const std::string name = all.substr(at + marker.size(), open - at - marker.size());
      const std::string tail = all.substr(close + 1, end - close - 1);
      // "double t, double p, status& s" -> "t,p" and the status form.
      std::string params;
      bool quiet = false;
      std::stringstream list(all.substr(open + 1, close - open - 1));
      for (std::string piece; std::getline(list, piece, ',');) {
        std::stringstream words(piece);
        std::string type, word;
        words >> type >> word;
        if (type == "status&") {
          quiet = true;
        } else {
          EXPECT_EQ(type, "double") << name;
          params += (params.empty() ? "" : ",") + word;
        }
      }
      EXPECT_EQ(tail, quiet ? " noexcept" : "") << name;
      declared[name].push_back(params + (quiet ? " (status)" : ""));
    }
  }
  for (const steamcalc::function_info& f : steamcalc::functions()) {
    const std::string p(f.parameters);
    EXPECT_EQ(declared[std::string(f.name)], (std::vector<std::string>{p, p + " (status)"}))
        << f.name;
  }
  EXPECT_EQ(declared.size(), steamcalc::functions().size());
}

// The comments of a header that speak of each function it declares: the
// header's opening comment, the comment of the declaration's section (a
// block that starts with "// ---") and the comment just above the
// declaration or the group of declarations it belongs to. Comment markers
// removed, blanks collapsed.
struct Commented {
  std::string name;
  std::string opening;  // the header's opening comment
  std::string own;      // the section's comment and the one above the declaration
};

std::vector<Commented> commentedDeclarations(const std::string& text) {
  std::vector<Commented> out;
  std::string opening, section, above, block;
  bool first = true, inBlock = false, sectionBlock = false;
  std::stringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("//", 0) == 0) {
      if (!inBlock) {
        block.clear();
        sectionBlock = line.rfind("// ---", 0) == 0;
        inBlock = true;
      }
      block += line.substr(2) + "\n";
      continue;
    }
    if (inBlock) {
      inBlock = false;
      if (first) {
        opening = block;
      } else if (sectionBlock) {
        section = block;
        above.clear();
      } else {
        above = block;
      }
      first = false;
    }
    const std::string marker = "STEAMCALC_API double ";
    if (line.rfind(marker, 0) == 0) {
      const std::string name = line.substr(marker.size(), line.find('(') - marker.size());
      out.push_back({name, collapsed(opening), collapsed(section + above)});
    }
  }
  return out;
}

// "p: 0.0006112 to 100 (code 4)" in a comment: the range of one argument.
struct StatedRange {
  std::string argument;
  double low;
  double high;
  int code;
};

// The words of a text between blanks.
std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Whether `word` is a number as a comment writes it, and which.
bool number(const std::string& word, double& x) {
  char* end = nullptr;
  x = std::strtod(word.c_str(), &end);
  return !word.empty() && *end == '\0';
}

std::vector<StatedRange> statedRanges(const std::string& comment) {
  std::vector<StatedRange> out;
  const std::vector<std::string> w = wordsOf(comment);
  for (std::size_t i = 0; i + 5 < w.size(); ++i) {
    // "t:" "0.01" "to" "800" "(code" "3),"
    const std::string& name = w[i];
    StatedRange r{name.substr(0, name.size() - 1), 0, 0, 0};
    if (name.size() < 2 || name.back() != ':' ||
        !std::isalpha(static_cast<unsigned char>(name[0])) || w[i + 2] != "to" ||
        w[i + 4] != "(code" || !number(w[i + 1], r.low) || !number(w[i + 3], r.high) ||
        !std::isdigit(static_cast<unsigned char>(w[i + 5][0]))) {
      continue;
    }
    r.code = std::atoi(w[i + 5].c_str());
    out.push_back(r);
  }
  return out;
}

// N of "the N worksheet functions" in a comment (N in digits, or "two"); -1
// when the comment says none.
int statedCount(const std::string& comment) {
  const std::vector<std::string> w = wordsOf(comment);
  for (std::size_t i = 0; i + 3 < w.size(); ++i) {
    if (w[i] != "the" || w[i + 2] != "worksheet" || w[i + 3].rfind("functions", 0) != 0) continue;
    if (w[i + 1] == "two") return 2;
    double n = 0;
    if (number(w[i + 1], n)) return static_cast<int>(n);
  }
  return -1;
}

// The comments of the headers say what the rows test: for every tested
// argument its range and code as the row has them, for every other one that
// it is not tested (or, for the heat exchanger, the set test with its
// codes), no range of anything else, the unit of the result, and how many
// functions the header declares.
TEST(Api, HeadersStateTheRangesOfTheRows) {
  std::map<std::string, Commented> comments;
  for (const char* header : kHeaders) {
    SCOPED_TRACE(header);
    const std::string text = headerText(header);
    ASSERT_FALSE(text.empty());
    std::set<std::string> names;
    for (const Commented& c : commentedDeclarations(text)) {
      comments.emplace(c.name, c);
      names.insert(c.name);
    }
    ASSERT_FALSE(names.empty());
    // "the 31 worksheet functions" in the opening comment.
    EXPECT_EQ(statedCount(comments.at(*names.begin()).opening), static_cast<int>(names.size()))
        << "the number of functions the opening comment names";
  }
  for (const steamcalc::function_info& f : steamcalc::functions()) {
    SCOPED_TRACE(std::string(f.name));
    const auto c = comments.find(std::string(f.name));
    if (c == comments.end()) {
      ADD_FAILURE() << "not declared";
      continue;
    }
    const std::string all = c->second.opening + " " + c->second.own;
    const std::vector<StatedRange> stated = statedRanges(all);
    for (const StatedRange& r : stated) {
      bool argument = false;
      for (std::size_t k = 0; k < f.arity; ++k) argument |= f.arguments[k].name == r.argument;
      EXPECT_TRUE(argument) << "a range of " << r.argument << ", which is no argument";
    }
    for (std::size_t k = 0; k < f.arity; ++k) {
      const steamcalc::argument_info& arg = f.arguments[k];
      SCOPED_TRACE(std::string(arg.name));
      std::size_t found = 0;
      for (const StatedRange& r : stated) {
        if (r.argument != arg.name) continue;
        ++found;
        EXPECT_TRUE(arg.tested) << "a range of an argument the row does not test";
        EXPECT_EQ(r.low, arg.low);
        EXPECT_EQ(r.high, arg.high);
        EXPECT_EQ(r.code, arg.code);
      }
      if (arg.tested) {
        EXPECT_GT(found, 0u) << "no range of a tested argument: the row tests " << arg.low << " to "
                             << arg.high << " (code " << arg.code << ")";
      } else {
        const bool said = all.find(std::string(arg.name) + " is not tested") != std::string::npos ||
                          all.find("None of them tests its arguments") != std::string::npos ||
                          f.set_codes[0] != 0;
        EXPECT_TRUE(said) << "not said to be untested";
      }
    }
    for (const int code : f.set_codes) {
      if (code == 0) continue;
      EXPECT_NE(all.find("code " + std::to_string(code)), std::string::npos)
          << "the set test's code " << code;
    }
    if (!f.result_unit.empty()) {
      EXPECT_NE(c->second.own.find(std::string(f.result_unit)), std::string::npos)
          << "no unit " << f.result_unit << " in: " << c->second.own;
    }
  }
}

// The functions as data are the records the host receives: names, texts,
// argument counts and the registration order.
TEST(Api, FunctionsAreTheRegisteredRecords) {
  standin::attach();
  const std::vector<const FUNCTIONINFO*> records = standin::functions();
  const steamcalc::function_list all = steamcalc::functions();
  ASSERT_EQ(all.size(), expected::kCount);
  ASSERT_EQ(records.size(), all.size());
  std::size_t k = 0;
  for (const steamcalc::function_info& f : all) {
    SCOPED_TRACE(std::string(f.name));
    EXPECT_EQ(f.index, k++);
    ASSERT_LT(f.registration, records.size());
    const FUNCTIONINFO& r = *records[f.registration];
    EXPECT_EQ(f.name, r.lpstrName);
    EXPECT_EQ(f.parameters, r.lpstrParameters);
    EXPECT_EQ(f.host_description, r.lpstrDescription);
    EXPECT_EQ(f.arity, r.nArgs);
    EXPECT_EQ(steamcalc::find_function(f.name), &f);
    EXPECT_FALSE(f.description.empty());
    EXPECT_FALSE(f.family.empty());
    EXPECT_EQ(host::kFunctions[f.index].setTest != nullptr, !f.set_rule.empty());
    const support::Family* fam = support::familyOf(f.name, f.parameters);
    ASSERT_NE(fam, nullptr);
    for (std::size_t a = 0; a < f.arity; ++a) {
      const steamcalc::argument_info& arg = f.arguments[a];
      EXPECT_FALSE(arg.name.empty());
      EXPECT_FALSE(arg.quantity.empty());
      // The ranges are those the worksheet functions are known to test.
      EXPECT_EQ(arg.tested, fam->tests[a].code != 0) << arg.name;
      EXPECT_EQ(arg.code, fam->tests[a].code) << arg.name;
      if (arg.tested) {
        EXPECT_EQ(arg.low, fam->tests[a].lo) << arg.name;
        EXPECT_EQ(arg.high, fam->tests[a].hi) << arg.name;
      }
    }
    for (std::size_t a = f.arity; a < steamcalc::max_arguments; ++a) {
      EXPECT_TRUE(f.arguments[a].name.empty());
    }
  }
  EXPECT_EQ(steamcalc::find_function("h_TP"), nullptr);
  EXPECT_EQ(steamcalc::find_function(""), nullptr);
}

// A few states per family and random states over the ranges where each
// function computes: the same value as the worksheet's, bit for bit.
TEST(Api, ValuesAreTheWorksheetsBitForBit) {
  for (const steamcalc::function_info& f : steamcalc::functions()) {
    const support::Family* fam = support::familyOf(f.name, f.parameters);
    ASSERT_NE(fam, nullptr) << f.name;
    expectAsWorksheet(f, fam->typical);
    const FUNCTIONINFO* record = standin::find(f.name);
    ASSERT_NE(record, nullptr);
    support::RandomStates states(20240613, f.name);
    for (int i = 0; i < 25; ++i) {
      const std::vector<double> x = states.arguments(*record);
      expectAsWorksheet(f, x.data());
    }
  }
}

// Whatever rounding the caller has set, a call computes in the one fixed
// state and gives the caller's back.
TEST(Api, CallsComputeInTheFixedFloatingPointState) {
  const double before = steamcalc::h_ps(5, 6.5);
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    const double h = steamcalc::h_ps(5, 6.5);
    steamcalc::status s;
    const double q = steamcalc::t_ph(5, h, s);
    EXPECT_EQ(std::fegetround(), mode);
    std::fesetround(FE_TONEAREST);
    EXPECT_TRUE(sameBits(h, before)) << mode;
    EXPECT_TRUE(sameBits(q, steamcalc::t_ph(5, before))) << mode;
  }
}

// Outside a range, in every family: each tested argument just below and
// just above its bounds, NaN and infinite, with the other arguments at a
// state that computes. The error names the argument, its value and the
// range, and carries the code and the host's message.
TEST(Api, RangeErrorsOfEveryTestedArgument) {
  // Calls made, and those the families' tested arguments call for (five
  // each, the values below).
  std::size_t checked = 0, expected = 0;
  for (const steamcalc::function_info& f : steamcalc::functions()) {
    const support::Family* fam = support::familyOf(f.name, f.parameters);
    ASSERT_NE(fam, nullptr) << f.name;
    for (std::size_t k = 0; k < f.arity; ++k) expected += fam->tests[k].code != 0 ? 5 : 0;
    const Api* a = findApi(f.name);
    if (a == nullptr) {
      ADD_FAILURE() << f.name << " has no public function";
      continue;
    }
    for (std::size_t k = 0; k < f.arity; ++k) {
      const steamcalc::argument_info& arg = f.arguments[k];
      if (!arg.tested) continue;
      for (const double bad :
           {std::nextafter(arg.low, -kInf), std::nextafter(arg.high, kInf), kNaN, kInf, -kInf}) {
        double x[steamcalc::max_arguments];
        std::copy(fam->typical, fam->typical + f.arity, x);
        x[k] = bad;
        SCOPED_TRACE(callText(f, x));
        expectAsWorksheet(f, x);
        steamcalc::status s;
        EXPECT_TRUE(std::isnan(a->quiet(x, s)));
        EXPECT_EQ(s.code, arg.code);
        EXPECT_EQ(s.argument, static_cast<int>(k));
        try {
          a->throwing(x);
          ADD_FAILURE() << "no exception";
        } catch (const steamcalc::range_error& e) {
          EXPECT_EQ(e.code(), arg.code);
          EXPECT_EQ(e.argument(), static_cast<int>(k));
          EXPECT_EQ(e.host_message(), host::ErrorMessageTable[arg.code - 1]);
          const std::string what = e.what();
          std::ostringstream range;
          range << "is outside the range " << arg.low << " to " << arg.high;
          EXPECT_EQ(what.rfind(std::string(f.name) + ": " + std::string(arg.name) + " = ", 0), 0u)
              << what;
          EXPECT_NE(what.find(range.str()), std::string::npos) << what;
          EXPECT_NE(what.find("(error " + std::to_string(arg.code) + ")"), std::string::npos)
              << what;
        }
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, expected);
}

TEST(Api, MessagesInFull) {
  try {
    steamcalc::h_tp(900, 200);
    ADD_FAILURE() << "no exception";
  } catch (const steamcalc::range_error& e) {
    EXPECT_STREQ(e.what(),
                 "h_tp: t = 900 \u00B0C is outside the range 0.01 to 800 \u00B0C (error 3)");
    EXPECT_EQ(e.host_message(), " zakres temperatur dla tej funkcji: (0.01 - 800.00 Cels.)! ");
  }
  try {
    steamcalc::tSat(-0.0);
    ADD_FAILURE() << "no exception";
  } catch (const steamcalc::range_error& e) {
    EXPECT_STREQ(e.what(),
                 "tSat: p = -0 MPa is outside the range 0.0006112 to 22.115 MPa (error 2)");
    EXPECT_EQ(e.host_message(), " zakres cisnie\xF1 dla tej funkcji: (0.0006112 - 22.115 MPa) !");
    EXPECT_EQ(e.host_message_utf8(),
              " zakres cisnie\xC5\x84 dla tej funkcji: (0.0006112 - 22.115 MPa) !");
  }
  // The transport functions end at 374.0, although the host's message names
  // 374.12.
  try {
    steamcalc::Visc1Sat(374.1);
    ADD_FAILURE() << "no exception";
  } catch (const steamcalc::range_error& e) {
    EXPECT_STREQ(e.what(),
                 "Visc1Sat: t = 374.1 \u00B0C is outside the range 0.01 to 374 \u00B0C (error 1)");
  }
  // std::out_of_range catches it too.
  EXPECT_THROW(steamcalc::pSat(kNaN), std::out_of_range);
}

// The set test of the heat exchanger: both codes, in every form, with the
// whole argument set in the message.
TEST(Api, CrossFlowSetTest) {
  struct Case {
    double x[5];
    int code;
    const char* rule;
  } cases[] = {
      {{1, 600, 300, 500, 550}, 11, "R \u2264 1 needs p \u2264 1"},  // R = 1/6, p = 3
      {{2, 600, 300, 100, 700}, 12, "R > 1 needs p \u2264 1/R"},     // R = 2, p = 0.6
      {{1, kNaN, 300, 100, 250}, 11, "R \u2264 1 needs p \u2264 1"},
  };
  for (const char* name : {"FiCross", "dtCross"}) {
    const steamcalc::function_info& f = *steamcalc::find_function(name);
    EXPECT_EQ(f.set_codes[0], 11);
    EXPECT_EQ(f.set_codes[1], 12);
    EXPECT_FALSE(f.set_rule.empty());
    for (const Case& c : cases) {
      expectAsWorksheet(f, c.x);
      steamcalc::status s;
      EXPECT_TRUE(std::isnan(steamcalc::call(f, c.x, 5, s)));
      EXPECT_EQ(s.code, c.code);
      EXPECT_EQ(s.argument, -1);
      try {
        steamcalc::call(f, c.x, 5);
        ADD_FAILURE() << "no exception";
      } catch (const steamcalc::range_error& e) {
        const std::string what = e.what();
        EXPECT_EQ(e.code(), c.code);
        EXPECT_EQ(e.argument(), -1);
        EXPECT_EQ(e.host_message(), host::ErrorMessageTable[c.code - 1]);
        EXPECT_EQ(what.rfind(std::string(name) + "(n = ", 0), 0u) << what;
        EXPECT_NE(what.find(std::string(f.set_rule)), std::string::npos) << what;
        EXPECT_NE(what.find(c.rule), std::string::npos) << what;
      }
    }
  }
  try {
    steamcalc::FiCross(2, 600, 300, 100, 700);
    ADD_FAILURE() << "no exception";
  } catch (const steamcalc::range_error& e) {
    EXPECT_STREQ(e.what(),
                 "FiCross(n = 2, tsp1 = 600, tsp2 = 300, t1 = 100, t2 = 700): the arguments fail "
                 "the test with R = (t2 \u2212 t1)/(tsp1 \u2212 tsp2), p = (tsp1 \u2212 tsp2)/"
                 "(tsp1 \u2212 t1): R > 1 needs p \u2264 1/R (error 12)");
  }
}

// NaN without an error where the headers say so.
TEST(Api, DocumentedNaNsAreNoErrors) {
  struct Case {
    const char* name;
    std::vector<double> x;
  } cases[] = {
      {"t_ph", {1, -5}},
      {"t_ph", {20, 1e-6}},
      {"x_ph", {22.11, 2080}},
      {"v_ps", {1, kNaN}},
      {"x_ph", {22.117, 2000}},
      {"s_tv", {300, 0}},
      {"ViscAir", {kNaN}},
      {"MLambda", {300, 0}},
      {"MVisc", {300, 0.4}},
      {"FiCross", {1, 600, 600, 100, 250}},
      {"dtCross", {kNaN, 600, 300, 100, 250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    steamcalc::status s{5, 5};
    const double v = steamcalc::call(*steamcalc::find_function(c.name), c.x.data(), c.x.size(), s);
    EXPECT_TRUE(std::isnan(v)) << v;
    EXPECT_EQ(s.code, 0);
    EXPECT_TRUE(s.ok());
    EXPECT_EQ(s.argument, -1);
  }
  EXPECT_EQ(steamcalc::x_ps(22.12, 5), -999.0);
}

TEST(Api, GenericCallsRefuseAWrongCallAsSuch) {
  const steamcalc::function_info& f = *steamcalc::find_function("h_tp");
  const double x[3] = {300, 1, 2};
  steamcalc::status s;
  EXPECT_TRUE(std::isnan(steamcalc::call(f, x, 3, s)));
  EXPECT_EQ(s.code, steamcalc::status::wrong_argument_count);
  EXPECT_TRUE(std::isnan(steamcalc::call(f, x, 1, s)));
  EXPECT_EQ(s.code, steamcalc::status::wrong_argument_count);
  EXPECT_THROW(steamcalc::call(f, x, 3), std::invalid_argument);
  EXPECT_THROW(steamcalc::call("h_tp", {300}), std::invalid_argument);
  EXPECT_THROW(steamcalc::call("nosuch", {300}), std::invalid_argument);
  try {
    steamcalc::call(f, x, 1);
    ADD_FAILURE() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "h_tp takes 2 arguments (t,p), got 1");
  }
  EXPECT_TRUE(sameBits(steamcalc::call("h_tp", {300, 1}), steamcalc::h_tp(300, 1)));
  // A copy of an entry calls the same function; an entry of its own making
  // calls none.
  steamcalc::function_info copy = f;
  EXPECT_TRUE(sameBits(steamcalc::call(copy, x, 2), steamcalc::h_tp(300, 1)));
  copy.index = 1000;
  EXPECT_THROW(steamcalc::call(copy, x, 2), std::invalid_argument);
  EXPECT_TRUE(std::isnan(steamcalc::call(copy, x, 2, s)));
  EXPECT_EQ(s.code, steamcalc::status::wrong_argument_count);
  copy = f;
  copy.name = "other";
  EXPECT_THROW(steamcalc::call(copy, x, 2), std::invalid_argument);
}

TEST(Api, ErrorTables) {
  for (int code = 1; code <= host::kErrorCount; ++code) {
    EXPECT_EQ(steamcalc::host_error_message(code), host::ErrorMessageTable[code - 1]);
    EXPECT_FALSE(steamcalc::error_message(code).empty());
  }
  for (const int code : {0, -1, 16, 1000}) {
    EXPECT_TRUE(steamcalc::host_error_message(code).empty());
    EXPECT_TRUE(steamcalc::error_message(code).empty());
  }
}

// The one version: the project's, in the header and in the library.
TEST(Api, Version) {
  EXPECT_STREQ(steamcalc::version(), STEAMCALC_VERSION_STRING);
  EXPECT_STREQ(steamcalc::version(), STEAMCALC_PROJECT_VERSION);
  EXPECT_EQ(std::to_string(STEAMCALC_VERSION_MAJOR) + "." +
                std::to_string(STEAMCALC_VERSION_MINOR) + "." +
                std::to_string(STEAMCALC_VERSION_PATCH),
            STEAMCALC_PROJECT_VERSION);
}

}  // namespace
