#include "cli/text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Every byte of the code page against the C library's own converter.
TEST(Text, Cp1250MatchesTheSystemConverter) {
  iconv_t cd = iconv_open("UTF-8", "CP1250");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no CP1250 converter";
  for (int b = 0x80; b <= 0xFF; ++b) {
    char in[1] = {static_cast<char>(b)};
    char out[8] = {};
    char* ip = in;
    char* op = out;
    std::size_t il = 1, ol = sizeof out;
    const bool defined = iconv(cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1);
    const std::string ours = cli::cp1250ToUtf8(std::string(1, static_cast<char>(b)));
    if (defined) {
      EXPECT_EQ(ours, std::string(out, op)) << std::hex << b;
    } else {
      EXPECT_EQ(ours, "\xEF\xBF\xBD") << std::hex << b;
    }
  }
  iconv_close(cd);
}

TEST(Text, ConvertsAndTrimsAMessage) {
  EXPECT_EQ(cli::cp1250ToUtf8(cli::trimBlanks(" zakres cisnie\xF1 dla  x !  ")),
            "zakres cisnie\xC5\x84 dla  x !");
  EXPECT_EQ(cli::trimBlanks("   "), "");
}

struct NumberCase {
  const char* text;
  bool accepted;
  double value;
};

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
    ASSERT_EQ(x.has_value(), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(*x, c.value);
    }
  }
  for (const char* t : {"nan", "NaN", "-nan", "+NAN"}) {
    const auto x = cli::parseNumber(t);
    ASSERT_TRUE(x.has_value()) << t;
    EXPECT_TRUE(std::isnan(*x)) << t;
  }
}

TEST(Text, FormatValue) {
  EXPECT_EQ(cli::formatValue(0.10132452, 6), "0.101325");
  EXPECT_EQ(cli::formatValue(374.13709, 7), "374.1371");
  EXPECT_EQ(cli::formatValue(0.1, 17), "0.10000000000000001");
  EXPECT_EQ(cli::formatValue(-std::numeric_limits<double>::quiet_NaN(), 6), "nan");
  EXPECT_EQ(cli::formatValue(-std::numeric_limits<double>::infinity(), 6), "-inf");
}

TEST(Text, Printable) {
  EXPECT_EQ(cli::printable(std::string("a\0b\xF1", 4)), "a?b?");
  EXPECT_EQ(cli::printable(std::string(50, 'x')), std::string(40, 'x') + "...");
}

}  // namespace
