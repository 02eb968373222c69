// steamcalc as a user runs it, and the batch reader on awkward input.
#include "cli/tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

struct Ran {
  std::string out;
  int status;
};

// Runs the built tool through the shell; stderr is merged into the output.
Ran run(const std::string& args, const std::string& input = "") {
  const std::string cmd = "printf '" + input + "' | " STEAMCALC_PATH " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  Ran r{"", -1};
  if (p == nullptr) return r;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

TEST(Tool, OneCall) {
  EXPECT_EQ(run("pSat 100").out, "0.101325\n");
  EXPECT_EQ(run("pSat 100").status, 0);
  EXPECT_EQ(run("tSat 22.115 --digits 7").out, "374.1371\n");
  EXPECT_EQ(run("--digits=17 tSat 1").status, 0);
}

TEST(Tool, WorksheetErrorGoesToStderrInUtf8) {
  const Ran r = run("pSat 0.005");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "error 1: zakres temperatur dla tej funkcji: (0.01 - 374.12 Cels.)!\n");
  EXPECT_EQ(run("tSat -inf").out,
            "error 2: zakres cisnie\xC5\x84 dla tej funkcji: (0.0006112 - 22.115 MPa) !\n");
  EXPECT_EQ(run("pSat nan").status, 3);
}

TEST(Tool, UsageErrors) {
  for (const char* args : {"nosuch 1", "pSat", "pSat 1 2", "pSat x", "pSat 0x1p3", "pSat 1e999",
                           "--digits 18 pSat 1", ""}) {
    EXPECT_EQ(run(args).status, 2) << args;
  }
  EXPECT_NE(run("pSat 1 2").out.find("pSat takes 1 argument (t), got 2"), std::string::npos);
}

TEST(Tool, ListShowsEveryFunction) {
  const Ran r = run("list");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("pSat(t)"), std::string::npos);
  EXPECT_NE(r.out.find("t nasycenia  t[Cels.]"), std::string::npos);
  // One line per function, in UTF-8.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 48);
  EXPECT_NE(r.out.find("x - stopie\xC5\x84 suchosci"), std::string::npos);
  EXPECT_NE(r.out.find("dtCross(n,tsp1,tsp2,t1,t2)"), std::string::npos);
}

TEST(Tool, BatchOneLinePerLine) {
  const Ran r = run("batch", "pSat 100\\n\\n# c\\ntSat x\\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "0.10132452164352611\n\n# c\ninvalid: not a number: 'x'\n");
}

class Batch : public ::testing::Test {
 protected:
  std::string line(std::string_view in, bool expectValid = true) {
    bool valid = false;
    std::string out = cli::batchLine(registry_, in, valid);
    EXPECT_EQ(valid, expectValid) << in;
    return out;
  }
  cli::Registry registry_;
};

TEST_F(Batch, Lines) {
  EXPECT_EQ(line("pSat,100"), "0.10132452164352611");
  EXPECT_EQ(line("  pSat \t 100 \r"), "0.10132452164352611");
  EXPECT_EQ(line("pSat 0.005"), "error 1");
  EXPECT_EQ(line("pSat nan"), "error 1");
  EXPECT_EQ(line("   "), "   ");
  EXPECT_EQ(line("#pSat 100"), "#pSat 100");
  EXPECT_EQ(line("pSat", false), "invalid: pSat takes 1 argument (t), got 0");
  EXPECT_EQ(line(std::string_view("pSat 1\0", 7), false), "invalid: not a number: '1?'");
  EXPECT_EQ(line("\xFF\xFE 1", false), "invalid: unknown function '\?\?'");
}

TEST_F(Batch, SurvivesLongLinesAndNoFinalNewline) {
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  const std::string huge(3 * cli::kMaxLineBytes, 'x');
  const std::string input = "pSat 100\n" + huge + "\ntSat 1";
  std::fwrite(input.data(), 1, input.size(), in);
  std::rewind(in);
  EXPECT_EQ(cli::runBatch(registry_, in, out), cli::kExitUsage);
  std::rewind(out);
  std::string got;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, out)) > 0) got.append(buf, n);
  EXPECT_EQ(got,
            "0.10132452164352611\ninvalid: line longer than 65536 bytes\n" + line("tSat 1") + "\n");
  std::fclose(in);
  std::fclose(out);
}

}  // namespace
