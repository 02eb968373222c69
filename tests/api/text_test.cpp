/*
 * Checks the conversion of CP1250 text to UTF-8: the bytes from 0x80 up one at a time against
 * iconv, then an empty string, a mixed text and the catalogue's descriptions against known bytes
 * or lengths.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "steamcalc/catalogue.hpp"

namespace {

// Every byte of the code page against the C library's own converter.
TEST(Utf8FromCp1250, MatchesTheSystemConverter) {
  iconv_t cd = iconv_open("UTF-8", "CP1250");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no CP1250 converter";
  for (int b = 0x80; b <= 0xFF; ++b) {
    char in[1] = {static_cast<char>(b)};
    char out[8] = {};
    char* ip = in;
    char* op = out;
    std::size_t il = 1, ol = sizeof out;
    // iconv moves op past the bytes it wrote, so out to op is the result; it returns -1 for a byte
    // with no mapping, where U+FFFD (EF BF BD) is expected instead.
    const bool defined = iconv(cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1);
    const std::string ours = steamcalc::utf8_from_cp1250(std::string(1, static_cast<char>(b)));
    if (defined) {
      EXPECT_EQ(ours, std::string(out, op)) << std::hex << b;
    } else {
      EXPECT_EQ(ours, "\xEF\xBF\xBD") << std::hex << b;
    }
  }
  iconv_close(cd);
}

TEST(Utf8FromCp1250, KeepsAsciiAndConvertsTheHostTexts) {
  EXPECT_EQ(steamcalc::utf8_from_cp1250(""), "");
  EXPECT_EQ(steamcalc::utf8_from_cp1250("x - stopie\xF1 suchosci"), "x - stopie\xC5\x84 suchosci");
  for (const steamcalc::function_info& f : steamcalc::functions()) {
    const std::string utf8 = steamcalc::utf8_from_cp1250(f.host_description);
    // F1 becomes the two bytes C5 84, so a text holding it grows by one; the sum holds only with
    // at most one F1 and no other byte above 0x7F.
    EXPECT_EQ(utf8.size(), f.host_description.size() +
                               (f.host_description.find('\xF1') != std::string_view::npos))
        << f.name;
  }
}

}  // namespace
