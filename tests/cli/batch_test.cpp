// steamcalc batch on hostile input: random bytes with NULs, bytes above
// 0x7F, carriage returns and separators, overlong lines, and the special
// numbers. One answer per line, each bad line answered "invalid:" without
// stopping, nan and the infinities passed to the worksheet functions.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/text.h"
#include "cli/tool.h"
#include "support/families.h"

namespace {

class BatchInput : public ::testing::Test {
 protected:
  // The whole output of runBatch for `input`, and its exit status.
  std::string run(const std::string& input, int& status) {
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    EXPECT_NE(in, nullptr);
    EXPECT_NE(out, nullptr);
    if (in == nullptr || out == nullptr) return {};
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    status = cli::runBatch(registry_, in, out);
    std::rewind(out);
    std::string got;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, out)) > 0) got.append(buf, n);
    std::fclose(in);
    std::fclose(out);
    return got;
  }

  std::string line(std::string_view in, bool& valid) {
    return cli::batchLine(registry_, in, valid);
  }

  cli::Registry registry_;
};

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    out.push_back(text.substr(0, nl));
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return out;
}

// A line of separators only names no function (it used to index an empty
// word list).
TEST_F(BatchInput, SeparatorsOnlyAreInvalid) {
  for (const char* in : {",", ",\t", " , ,\r", ",,,,", "\t,"}) {
    bool valid = true;
    EXPECT_EQ(line(in, valid), "invalid: no function name") << cli::printable(in);
    EXPECT_FALSE(valid) << cli::printable(in);
  }
  int status = 0;
  EXPECT_EQ(run(",\npSat 100\n", status), "invalid: no function name\n0.10132452164352611\n");
  EXPECT_EQ(status, cli::kExitUsage);
}

// Random lines built from names, numbers, separators and arbitrary bytes:
// every line gets exactly the answer batchLine gives it alone, in order.
TEST_F(BatchInput, RandomBytesGetOneAnswerPerLine) {
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<unsigned>(state >> 33);
  };
  std::vector<std::string> names;
  for (const FUNCTIONINFO* f : registry_.functions()) names.push_back(f->lpstrName);
  const char* pieces[] = {" ",     ",",     "\t",     "\r", "1", "-2.5e3", "nan", "-inf",
                          "1e999", "0x1p3", "1e-400", ".",  "e", "+",      "#"};
  std::string input;
  std::vector<std::string> lines;
  for (int i = 0; i < 3000; ++i) {
    std::string l;
    if (next() % 3 != 0) l += names[next() % names.size()];
    const unsigned parts = next() % 8;
    for (unsigned k = 0; k < parts; ++k) {
      switch (next() % 4) {
        case 0:
          l += static_cast<char>(next() % 256);
          break;
        default:
          l += pieces[next() % (sizeof pieces / sizeof pieces[0])];
      }
    }
    input += l + "\n";
  }
  // A newline drawn among the bytes splits its line in two.
  for (const std::string_view l : splitLines(input)) lines.emplace_back(l);
  int status = 0;
  const std::string output = run(input, status);
  const std::vector<std::string_view> answers = splitLines(output);
  ASSERT_EQ(answers.size(), lines.size());
  bool anyInvalid = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bool valid = true;
    const std::string expected = line(lines[i], valid);
    EXPECT_EQ(answers[i], expected) << "line " << i + 1 << ": " << cli::printable(lines[i]);
    EXPECT_EQ(valid, expected.rfind("invalid: ", 0) != 0) << cli::printable(lines[i]);
    anyInvalid = anyInvalid || !valid;
  }
  EXPECT_TRUE(anyInvalid);
  EXPECT_EQ(status, cli::kExitUsage);
}

// Embedded NULs and overlong lines among good ones: each bad line is
// answered invalid and the lines after it are still computed.
TEST_F(BatchInput, BadLinesDoNotStopTheBatch) {
  const std::string nul("pSat\0 100", 9);
  const std::string overlong(cli::kMaxLineBytes + 1, '1');
  const std::string exact = "pSat 100" + std::string(cli::kMaxLineBytes - 8, ' ');
  const std::string input =
      nul + "\n" + overlong + "\npSat 100\n" + exact + "\n\xF1\xFF\x80\ntSat 1";
  int status = 0;
  const std::string output = run(input, status);
  const std::vector<std::string_view> answers = splitLines(output);
  bool valid = true;
  ASSERT_EQ(answers.size(), 6u);
  EXPECT_EQ(answers[0], "invalid: unknown function 'pSat?' (did you mean pSat?)");
  EXPECT_EQ(answers[1], "invalid: line longer than 65536 bytes");
  EXPECT_EQ(answers[2], "0.10132452164352611");
  EXPECT_EQ(answers[3], "0.10132452164352611");  // exactly the longest line read
  EXPECT_EQ(answers[4], "invalid: unknown function '?\?\?'");
  EXPECT_EQ(answers[5], line("tSat 1", valid));
  EXPECT_EQ(status, cli::kExitUsage);
}

// nan, inf and -inf reach the worksheet function as an empty cell would:
// a tested argument gives its range code, an untested one is computed.
TEST_F(BatchInput, SpecialValuesReachTheRangeChecks) {
  for (const char* word : {"nan", "NaN", "inf", "-inf", "+Infinity"}) {
    const double x = *cli::parseNumber(word);
    for (const FUNCTIONINFO* f : registry_.functions()) {
      const support::Family* fam = support::familyOf(*f);
      ASSERT_NE(fam, nullptr) << f->lpstrName;
      std::string l = f->lpstrName;
      double xs[MAX_ARGS];
      for (std::uint32_t i = 0; i < f->nArgs; ++i) {
        l += std::string(" ") + word;
        xs[i] = x;
      }
      bool valid = false;
      const std::string answer = line(l, valid);
      EXPECT_TRUE(valid) << l;
      const int code = support::rangeCode(*fam, xs, f->nArgs);
      if (code != 0) {
        EXPECT_EQ(answer, "error " + std::to_string(code)) << l;
      } else {
        const bool setCode = answer == "error 11" || answer == "error 12";
        EXPECT_TRUE(cli::parseNumber(answer).has_value() || (fam->setCodes[0] != 0 && setCode))
            << l << " -> " << answer;
      }
    }
  }
}

// Overflowing decimals and hexadecimal floats are invalid; a decimal below
// the smallest subnormal is the nearest double (0 of its sign).
TEST_F(BatchInput, OverflowAndHexAreInvalidUnderflowIsZero) {
  for (const char* l :
       {"ViscAir 1e999", "ViscAir -1e999", "ViscAir 0x1p3", "ViscAir 0X10", "h_tp 100 1e400"}) {
    bool valid = true;
    EXPECT_EQ(line(l, valid).rfind("invalid: not a number: '", 0), 0u) << l;
    EXPECT_FALSE(valid) << l;
  }
  bool valid = false;
  EXPECT_EQ(line("ViscAir 1e-400", valid), line("ViscAir 0", valid));
  EXPECT_EQ(line("CpAsh -1e-400", valid), line("CpAsh -0", valid));
  EXPECT_EQ(line("tSat 1e-400", valid), "error 2");
}

}  // namespace
