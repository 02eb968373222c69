/*
 * Pins down the text helpers behind the command line: trimming, number parsing, field splitting,
 * name suggestions and number formatting. The tests share no state and can run in any order. Where
 * a test walks a table, a trace or a failure message names the case at fault. Numbers are compared
 * exactly, without a tolerance, because parsing and formatting are expected to be right to the
 * last bit.
 */
#include "cli/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "steamcalc/catalogue.hpp"

namespace {

// Trimming runs first, on the single-byte text, and takes blanks from the ends only: the two
// blanks before "x" stay. Byte F1 is n with acute in CP1250 and becomes the two bytes C5 84. The
// blank after each hex escape also ends it; a "d" directly behind would be read as another hex
// digit.
TEST(Text, ConvertsAndTrimsAMessage) {
  EXPECT_EQ(steamcalc::utf8_from_cp1250(cli::trimBlanks(" zakres cisnie\xF1 dla  x !  ")),
            "zakres cisnie\xC5\x84 dla  x !");
  EXPECT_EQ(cli::trimBlanks("   "), "");
}

// For a refused text `value` is not looked at, so those rows just hold 0.
struct NumberCase {
  const char* text;
  bool accepted;
  double value;
};

// Too small and too large are treated differently: "1e-400" is accepted as 0 and "4e-320" as a
// subnormal, but "1e999" is refused although "inf" itself is accepted. Hexadecimal and "nan(1)",
// which strtod would take, are refused, and so is a leading blank.
TEST(Text, ParseNumber) {
  const double inf = std::numeric_limits<double>::infinity();
  const NumberCase cases[] = {
      {"100", true, 100.0},    {"-5", true, -5.0},    {"+2.5", true, 2.5},
      {".5", true, 0.5},       {"5.", true, 5.0},     {"1e-3", true, 1e-3},
      {"2.5E+2", true, 250.0}, {"inf", true, inf},    {"-inf", true, -inf},
      {"Infinity", true, inf}, {"1e-400", true, 0.0}, {"4e-320", true, 4e-320},
      {"1e999", false, 0},     {"-1e999", false, 0},  {"0x1p3", false, 0},
      {"", false, 0},          {"-", false, 0},       {"1e", false, 0},
      {"e5", false, 0},        {"1.2.3", false, 0},   {"12abc", false, 0},
      {"nan(1)", false, 0},    {"--5", false, 0},     {" 5", false, 0},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto x = cli::parseNumber(c.text);
    // Must be an ASSERT: going on after a mismatch could dereference an empty optional.
    ASSERT_EQ(x.has_value(), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(*x, c.value);
    }
  }
  // NaN is unequal even to itself, so these texts cannot stand in the table above, which compares
  // with EXPECT_EQ.
  for (const char* t : {"nan", "NaN", "-nan", "+NAN"}) {
    const auto x = cli::parseNumber(t);
    ASSERT_TRUE(x.has_value()) << t;
    EXPECT_TRUE(std::isnan(*x)) << t;
  }
}

// A comma as the decimal point only where the caller allows it, and only
// where it cannot be a digit-group separator beside a point.
TEST(Text, ParseNumberWithDecimalComma) {
  // Digits may be missing on one side of the comma, as with a point: ",5" is 0.5 and "1,e3" is
  // 1000, but "," alone is refused. Allowing the comma leaves "3000.5" and "7" as they were.
  const NumberCase cases[] = {
      {"3000,5", true, 3000.5}, {"-0,25", true, -0.25},   {",5", true, 0.5},
      {"1,5e3", true, 1500.0},  {"3000.5", true, 3000.5}, {"7", true, 7.0},
      {"1.000,5", false, 0},    {"1,000.5", false, 0},    {"1,000,5", false, 0},
      {",", false, 0},          {"1,e3", true, 1000.0},   {"nan,", false, 0},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto x = cli::parseNumber(c.text, true);
    ASSERT_EQ(x.has_value(), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(*x, c.value);
    }
    // Without the permission each text holding a comma is refused, also those accepted above. Rows
    // without one are skipped, since "3000.5" is valid either way.
    const std::string_view t = c.text;
    if (t.find(',') != std::string_view::npos) {
      EXPECT_FALSE(cli::parseNumber(c.text, false).has_value());
    }
  }
}

struct SplitCase {
  const char* line;
  cli::Separator separator;
  std::vector<std::string> fields;  // "" marks an empty field
};

// `count` also includes fields that were not stored, so the loop stops at `kKept` as well.
std::vector<std::string> fieldsOf(const cli::Fields& f) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < f.count && i < cli::Fields::kKept; ++i) out.emplace_back(f.field[i]);
  return out;
}

// How a line is classified and cut: every separator of a ';', tab or ','
// line ends a field, so an empty one stays in its place.
TEST(Text, SplitFields) {
  using S = cli::Separator;
  // A ';' wins over a ',' and a tab wins over a ',', which is how "3000,5" survives as one field.
  // Blanks cut only where none of these is present, except after the name: "t_ph 1, 3000" has
  // three fields. A separator inside quotes does not count, and quotes within a word are kept.
  const SplitCase cases[] = {
      {"pSat 100", S::kBlanks, {"pSat", "100"}},
      {"  h_tp \t 540   16.5 \r", S::kTab, {"h_tp", "540   16.5"}},
      {"h_tp  540 \r 16.5", S::kBlanks, {"h_tp", "540", "16.5"}},
      {"h_tp,540,16.5", S::kComma, {"h_tp", "540", "16.5"}},
      {"h_tp, 540 , 16.5\r", S::kComma, {"h_tp", "540", "16.5"}},
      {"t_ph 1, 3000", S::kComma, {"t_ph", "1", "3000"}},
      {"FiCross,1,300,,200", S::kComma, {"FiCross", "1", "300", "", "200"}},
      {"h_tp,540, ,16.5,", S::kComma, {"h_tp", "540", "", "16.5", ""}},
      {",pSat", S::kComma, {"", "pSat"}},
      {"t_ph;1;3000,5", S::kSemicolon, {"t_ph", "1", "3000,5"}},
      {"t_ph ; 1 ;; 3 000 ;", S::kSemicolon, {"t_ph", "1", "", "3 000", ""}},
      {"h_tp,540;16.5", S::kSemicolon, {"h_tp,540", "16.5"}},
      {"FiCross\t1\t\t200", S::kTab, {"FiCross", "1", "", "200"}},
      {"h_tp\t540,5\t1", S::kTab, {"h_tp", "540,5", "1"}},
      {"\"h_tp\",540,\"16.5\"", S::kComma, {"h_tp", "540", "16.5"}},
      {"\"h;tp\",540", S::kComma, {"h;tp", "540"}},
      {"\"t_ph\";\"1\";\"3000,5\"", S::kSemicolon, {"t_ph", "1", "3000,5"}},
      {"pSat \"\" 1", S::kBlanks, {"pSat", "", "1"}},
      {"\"a b\" 1", S::kBlanks, {"a b", "1"}},
      {"x\"y\"z 1", S::kBlanks, {"x\"y\"z", "1"}},
      {",;\t ,\r", S::kBlanks, {}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(cli::printable(c.line));
    const cli::Fields f = cli::splitFields(c.line);
    EXPECT_FALSE(f.unbalancedQuote);
    EXPECT_EQ(f.separator, c.separator);
    EXPECT_EQ(fieldsOf(f), c.fields);
    // Derived from the expected fields instead of listed per row. For "h_tp,540, ,16.5," the
    // fields 2 and 4 are empty, so `firstEmpty` is 2 and `filled`, one past the last non-empty
    // field, is 4.
    std::size_t firstEmpty = std::string::npos;
    std::size_t filled = 0;
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
      if (c.fields[i].empty() && firstEmpty == std::string::npos) firstEmpty = i;
      if (!c.fields[i].empty()) filled = i + 1;
    }
    EXPECT_EQ(f.firstEmpty, firstEmpty);
    EXPECT_EQ(f.filled, filled);
  }
  // Each line has an odd number of quotes, wherever they stand; x"y"z above has two and passes.
  for (const char* l : {"\"h_tp,540,16.5", "h_tp \"540\" \"", "pSat,1\"00"}) {
    EXPECT_TRUE(cli::splitFields(l).unbalancedQuote) << l;
  }
}

// Fields past the stored ones are still counted and classified.
TEST(Text, SplitFieldsCountsBeyondTheStoredOnes) {
  std::string line = "pSat";
  for (int i = 0; i < 30; ++i) line += ",1";
  line += ",,";
  const cli::Fields f = cli::splitFields(line);
  // 32 commas make 33 fields: the name at 0, the ones at 1 to 30, then two empty fields at 31 and
  // 32.
  EXPECT_EQ(f.count, 33u);
  EXPECT_EQ(f.filled, 31u);
  EXPECT_EQ(f.firstEmpty, 31u);
}

struct SuggestCase {
  const char* word;
  std::vector<std::string> expected;  // the first names offered, in order
};

// The order is part of the result: for "hsat" h1Sat and h2Sat come before pSat and tSat, although
// `names` lists those first. An empty word gets no suggestions, even though it is contained in
// every name.
TEST(Text, ClosestNames) {
  const std::vector<std::string_view> names = {"pSat", "tSat", "h1Sat", "h2Sat",   "h_tp", "h_ps",
                                               "Cp",   "CpN2", "CpAir", "ViscAir", "Visc"};
  const SuggestCase cases[] = {
      {"psat", {"pSat"}},  // letter case only: nothing else
      {"PSAT", {"pSat"}},
      {"cp", {"Cp", "CpN2", "CpAir"}},               // then the names it begins
      {"h_pt", {"h_tp", "h_ps"}},                    // a swap, then a substitution
      {"hsat", {"h1Sat", "h2Sat", "pSat", "tSat"}},  // one letter missing, or another
      {"air", {"CpAir", "ViscAir"}},                 // contained
      {"Visco", {"Visc"}},
      {"zzzz", {}},
      {"", {}},
      {"enthalpy", {}},
  };
  for (const SuggestCase& c : cases) {
    SCOPED_TRACE(c.word);
    const std::vector<std::string_view> got = cli::closestNames(c.word, names, 5);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), c.expected);
  }
  // "cp" has three matches, so the limit does the cutting here.
  EXPECT_EQ(cli::closestNames("cp", names, 2).size(), 2u);
}

TEST(Text, FormatValue) {
  EXPECT_EQ(cli::formatValue(0.10132452, 6), "0.101325");
  EXPECT_EQ(cli::formatValue(374.13709, 7), "374.1371");
  EXPECT_EQ(cli::formatValue(0.1, 17), "0.10000000000000001");
  // The sign of a NaN is dropped, while that of an infinity is kept.
  EXPECT_EQ(cli::formatValue(-std::numeric_limits<double>::quiet_NaN(), 6), "nan");
  EXPECT_EQ(cli::formatValue(-std::numeric_limits<double>::infinity(), 6), "-inf");
}

// The longest text at 17 digits has 24 characters (sign, 17 digits, point, e-308), so the buffer
// cannot cut it.
std::string printfG(double x, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", digits, x);
  return buf;
}

// The values are printf's %.*g text byte for byte, for every digit count:
// the switch to the exponent form (below 1e-4, at 10^digits, also after
// rounding up: 9.9999995 to 7 digits is 10, 999999.5 to 6 is 1e+06), the
// trailing zeros and point dropped, negative zero, subnormals and the
// extremes, and random doubles of every exponent.
TEST(Text, FormatValueIsPrintfG) {
  std::vector<double> xs = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            0.1,
                            0.0001,
                            0.00009999999999999999,
                            0.000099999995,
                            9.9999995,
                            999999.5,
                            99999.95,
                            123456.0,
                            1234567.0,
                            1e16,
                            1e17,
                            12345678901234567890.0,
                            5e-324,
                            2.2250738585072014e-308,
                            1.7976931348623157e308,
                            -1.7976931348623157e308,
                            0.5,
                            2.5,
                            1e-5,
                            100.0,
                            374.12};
  // A fixed seed makes a failure repeatable. It must not be zero: the shifts and xors below would
  // then give zero forever.
  std::uint64_t state = 0x2545F4914F6CDD1Dull;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  // Each pass adds up to three values: a random bit pattern, dropped if it is infinite or NaN; a
  // 53-bit integer, which a double holds exactly, scaled to below 1 and then by 2^-32 to 2^31; and
  // a decimal from 0 to 99.999.
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = next();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    if (std::isfinite(x)) xs.push_back(x);
    // Values of the size the functions give, and decimals with few digits.
    xs.push_back(
        std::ldexp(static_cast<double>(next() >> 11), -53 + static_cast<int>(next() % 64) - 32));
    xs.push_back(static_cast<double>(next() % 100000) / 1000.0);
  }
  for (const double x : xs) {
    // 17 digits are enough to tell any two doubles apart, so the failure message identifies the
    // value fully.
    for (int digits = 1; digits <= 17; ++digits) {
      ASSERT_EQ(cli::formatValue(x, digits), printfG(x, digits))
          << digits << " digits of " << printfG(x, 17);
    }
  }
}

// Only as many digits as needed to read the same double back: 0.1 needs one, but 0.1 + 0.2 is not
// the double nearest 0.3 and needs 17.
TEST(Text, ShortestValue) {
  EXPECT_EQ(cli::shortestValue(0.1), "0.1");
  EXPECT_EQ(cli::shortestValue(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(cli::shortestValue(600.0), "600");
  EXPECT_EQ(cli::shortestValue(-0.0), "-0");
  EXPECT_EQ(cli::shortestValue(1e-300), "1e-300");
  EXPECT_EQ(cli::shortestValue(std::numeric_limits<double>::quiet_NaN()), "nan");
}

TEST(Text, Printable) {
  // The length is passed because the string would otherwise end at the zero byte. Each unprintable
  // byte turns into one '?'.
  EXPECT_EQ(cli::printable(std::string("a\0b\xF1", 4)), "a?b?");
  EXPECT_EQ(cli::printable(std::string(50, 'x')), std::string(40, 'x') + "...");
}

}  // namespace
