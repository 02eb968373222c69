// steamcalc as a user runs it, and the batch reader on awkward input.
#include "cli/tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/run_tool.h"
#include "steamcalc/catalogue.hpp"

namespace {

using tooltest::Ran;
using tooltest::run;
using tooltest::shell;

// Counts newline characters, so a last line without one is not counted. std::count returns a
// signed number, hence the cast before comparing with sizes.
std::size_t lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(Tool, OneCall) {
  // A single call prints six significant digits unless told otherwise, while batch prints the same
  // value as 0.10132452164352611.
  EXPECT_EQ(run("pSat 100").out, "0.101325\n");
  EXPECT_EQ(run("pSat 100").status, 0);
  EXPECT_EQ(run("tSat 22.115 --digits 7").out, "374.1371\n");
  // 17 is the largest digit count these tests see accepted; UsageErrors has 18 refused. The option
  // may stand before the function or after its arguments, with "=" or a space.
  EXPECT_EQ(run("--digits=17 tSat 1").status, 0);
}

// A worksheet error is told in English on standard error: the argument,
// its value and the function's own range (Cp1Sat's 374, where the host's
// text of code 1 names 374.12); the host's message beside it on request.
TEST(Tool, WorksheetErrorInEnglish) {
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"pSat 0.005",
       "steamcalc: pSat: t = 0.005 °C is outside the range 0.01 to 374.12 °C (error 1)\n"},
      {"tSat -inf",
       "steamcalc: tSat: p = -inf MPa is outside the range 0.0006112 to 22.115 MPa (error 2)\n"},
      {"h_tp 900 10",
       "steamcalc: h_tp: t = 900 °C is outside the range 0.01 to 800 °C (error 3)\n"},
      {"Cp1Sat 374.05",
       "steamcalc: Cp1Sat: t = 374.05 °C is outside the range 0.01 to 374 °C (error 1)\n"},
      {"h_tp 800.0000000000001 10",
       "steamcalc: h_tp: t = 800.0000000000001 °C is outside the range 0.01 to 800 °C (error 3)\n"},
      {"Cp1Sat 374.05 --host-texts",
       "steamcalc: Cp1Sat: t = 374.05 °C is outside the range 0.01 to 374 °C (error 1)\n"
       "steamcalc: the worksheet host's message: zakres temperatur dla tej funkcji: (0.01 - 374.12 "
       "Cels.)!\n"},
      {"tSat -inf --host-texts",
       "steamcalc: tSat: p = -inf MPa is outside the range 0.0006112 to 22.115 MPa (error 2)\n"
       "steamcalc: the worksheet host's message: zakres cisnie\xC5\x84 dla tej funkcji: (0.0006112 "
       "- 22.115 MPa) !\n"},
  };
  for (const auto& c : cases) {
    // The order of the redirections matters: stderr is first pointed at the pipe, then stdout
    // alone is sent to /dev/null. Reversed, both would go to /dev/null and the message would be
    // lost.
    const Ran r = tooltest::shell(std::string("$S ") + c.args + " 2>&1 >/dev/null");
    EXPECT_EQ(r.status, 3) << c.args;
    EXPECT_EQ(r.out, c.message) << c.args;
  }
  // The reverse redirection: with stderr dropped, a failed call must leave stdout empty, so that a
  // script capturing it does not take an error text for a number.
  EXPECT_EQ(tooltest::shell("$S pSat nan 2>/dev/null").out, "");
}

TEST(Tool, UsageErrors) {
  // The words after pSat cover too few and too many arguments, text, a hexadecimal float and
  // 1e999, which overflows a double. The empty string at the end runs the tool with no arguments
  // at all. These give 2, whereas a readable number outside the function's range gives 3.
  for (const char* args : {"nosuch 1", "pSat", "pSat 1 2", "pSat x", "pSat 0x1p3", "pSat 1e999",
                           "--digits 18 pSat 1", ""}) {
    EXPECT_EQ(run(args).status, 2) << args;
  }
  EXPECT_NE(run("pSat 1 2").out.find("pSat takes 1 argument (t), got 2"), std::string::npos);
}

TEST(Tool, Version) {
  const Ran r = run("--version");
  EXPECT_EQ(r.out, "steamcalc " STEAMCALC_VERSION "\n");
  EXPECT_EQ(r.status, 0);
}

// Options are named when unknown; negative numbers stay arguments, and after
// "--" every word is one.
TEST(Tool, UnknownOptionsAndNegativeNumbers) {
  const Ran r = run("pSat 100 --digit 3");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out,
            "steamcalc: unknown option '--digit' (did you mean --digits?); steamcalc --help lists "
            "the options\n");
  EXPECT_EQ(run("-x pSat 100").out,
            "steamcalc: unknown option '-x'; steamcalc --help lists the options\n");
  // A minus sign followed by a digit, a point or "inf" starts a number, so -5 is the argument
  // while --digits after it is still taken as an option.
  EXPECT_EQ(run("ViscAir -5 --digits 3").out, "1.29e-05\n");
  EXPECT_EQ(run("CpAsh -inf").status, 0);
  EXPECT_EQ(run("ViscAir -1e-3").status, 0);
  // Status 3 rather than 2 shows that -.5 was read as a number and then found below the range of
  // tSat; an unknown option or a bad number would give 2.
  EXPECT_EQ(run("tSat -.5").status, 3);
  EXPECT_EQ(run("-- ViscAir -x").out, "steamcalc: not a number: '-x'\n");
  // After "--" the word --digits is no option but a second argument, so the count of arguments is
  // what fails.
  EXPECT_EQ(run("-- pSat 100 --digits").out, "steamcalc: pSat takes 1 argument (t), got 2\n");
}

TEST(Tool, UnknownFunctionGetsTheClosestNames) {
  Ran r = run("psat 100");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out,
            "steamcalc: unknown function 'psat' (did you mean pSat?); steamcalc list shows every "
            "function\n");
  r = run("cp 100 1");
  // rfind with position 0 can match only at the start, so this is a prefix test. It pins Cp as the
  // first suggestion and leaves the rest of the list open, since more functions may come close to
  // "cp".
  EXPECT_EQ(r.out.rfind("steamcalc: unknown function 'cp' (did you mean Cp, ", 0), 0u) << r.out;
  // With no name close enough the message has no suggestion in brackets.
  EXPECT_EQ(run("enthalpy 1 2").out,
            "steamcalc: unknown function 'enthalpy'; steamcalc list shows every function\n");
}

TEST(Tool, SubcommandArguments) {
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"list h_tp", "steamcalc: list takes no arguments\n"},
      {"list --digits 3",
       "steamcalc: --digits does not apply to list (only to a function call, batch, state and "
       "table)\n"},
      {"batch a b",
       "steamcalc: batch takes at most one argument, the input file (standard input without)\n"},
  };
  for (const auto& c : cases) {
    const Ran r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.out, c.message) << c.args;
  }
}

TEST(Tool, BatchReadsAFileOrStandardInput) {
  const std::string path = ::testing::TempDir() + "steamcalc-batch-input.csv";
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("pSat,100\nh_tp;500;10\n", f);
  std::fclose(f);
  // Batch writes 17 significant digits by default, enough to read back the same double; --digits
  // shortens them, as the two calls with 6 and 3 show.
  const std::string answers = "0.10132452164352611\n3374.1408776763533\n";
  EXPECT_EQ(shell("$S batch " + path + " 2>&1").out, answers);
  // "-" names standard input, just as leaving the operand out does in the next call.
  EXPECT_EQ(shell("$S batch - < " + path + " 2>&1").out, answers);
  EXPECT_EQ(shell("$S batch --digits 6 < " + path + " 2>&1").out, "0.101325\n3374.14\n");
  EXPECT_EQ(shell("$S --digits=3 batch " + path + " 2>&1").out, "0.101\n3.37e+03\n");
  // Removing the input here also sets up the next check: the same path now names a file that does
  // not exist.
  std::remove(path.c_str());
  const Ran missing = shell("$S batch " + path + " 2>&1");
  EXPECT_EQ(missing.status, 4);
  EXPECT_EQ(missing.out, "steamcalc: cannot open '" + path + "': No such file or directory\n");
}

// Every failed read or write ends the tool with a message and exit 4; the
// output is what the tool wrote on stderr.
TEST(Tool, ReadAndWriteFailures) {
  // On Linux a write to /dev/full fails with this error, which stands in for a full disk. In the
  // table below ">&-" closes stdout before the tool starts, giving the other message.
  const std::string full = "cannot write standard output: No space left on device\n";
  const std::string closed = "cannot write standard output: Bad file descriptor\n";
  const struct {
    const char* commandLine;
    std::string message;
  } cases[] = {
      {"$S pSat 100 2>&1 >/dev/full", full},
      {"$S list 2>&1 >/dev/full", full},
      {"$S --version 2>&1 >/dev/full", full},
      {"$S --help 2>&1 >/dev/full", full},
      {"echo 'pSat 100' | $S batch 2>&1 >/dev/full", full},
      {"echo 'pSat 100' | $S batch 2>&1 >&-", closed},
      {"$S pSat 100 2>&1 >&-", closed},
      {"$S batch 2>&1 <&-", "cannot read standard input: Bad file descriptor\n"},
      {"$S batch 2>&1 </", "cannot read standard input: Is a directory\n"},
      {"$S batch / 2>&1", "cannot read '/': Is a directory\n"},
  };
  for (const auto& c : cases) {
    const Ran r = shell(c.commandLine);
    EXPECT_EQ(r.status, 4) << c.commandLine;
    EXPECT_EQ(r.out, "steamcalc: " + c.message) << c.commandLine;
  }
  // Nothing written, nothing to fail.
  EXPECT_EQ(shell("$S nosuch 1 2>/dev/null >&-").status, 2);
}

// list: one line per function in registration order, the call and what
// it gives in English; with --host-texts the host's descriptions, byte for
// byte as the tool has always listed them.
TEST(Tool, ListShowsEveryFunction) {
  const Ran r = run("list");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(lines(r.out), steamcalc::functions().size());
  // A match at position 0 means pSat is the first line listed; the checks after it begin with a
  // newline so that they match only at the start of a line.
  EXPECT_EQ(r.out.rfind("pSat(t)                      saturation pressure, MPa\n", 0), 0u);
  EXPECT_NE(r.out.find("\nh_tp(t,p)                    specific enthalpy, kJ/kg\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("\nMPr(r)                       correction factor of the flue-gas "
                       "Prandtl number for the water-vapour fraction\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("dtCross(n,tsp1,tsp2,t1,t2)"), std::string::npos);

  // Read as binary, so that the comparison below is of the exact bytes, including the non-ASCII
  // ones in the host's texts.
  std::ifstream in(STEAMCALC_SOURCE_DIR "/tests/cli/golden/list-host-texts.txt", std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream golden;
  golden << in.rdbuf();
  const Ran host = run("list --host-texts");
  EXPECT_EQ(host.status, 0);
  EXPECT_EQ(host.out, golden.str());
  EXPECT_NE(host.out.find("t nasycenia  t[Cels.]"), std::string::npos);
  EXPECT_NE(host.out.find("x - stopie\xC5\x84 suchosci"), std::string::npos);
}

// README's table of the functions is the one the tool generates from the
// library's table, line for line.
TEST(Tool, ReadmeHoldsTheGeneratedTableOfTheFunctions) {
  std::ifstream in(STEAMCALC_SOURCE_DIR "/README.md");
  ASSERT_TRUE(in);
  std::stringstream readme;
  readme << in.rdbuf();
  const std::string text = readme.str();
  const std::string begin =
      "<!-- The table of the functions: `steamcalc list --markdown` writes it. -->\n";
  const std::string end = "<!-- End of the table of the functions. -->\n";
  const std::size_t from = text.find(begin);
  ASSERT_NE(from, std::string::npos) << "no start of the table in README.md";
  // The search starts at the opening marker, so an end marker standing earlier in the README
  // cannot match and the length taken below cannot go negative.
  const std::size_t to = text.find(end, from);
  ASSERT_NE(to, std::string::npos) << "no end of the table in README.md";
  const std::string table = text.substr(from + begin.size(), to - from - begin.size());
  // The README is compared first with the text built inside this process, then with what the tool
  // prints, so a failure tells which of the two differs.
  EXPECT_EQ(table, cli::functionTable()) << "update README.md with: steamcalc list --markdown";
  const Ran r = run("list --markdown");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, table);
  // The two extra lines are the heading row of the Markdown table and the separator row below it.
  EXPECT_EQ(lines(table), 2 + steamcalc::functions().size());
  EXPECT_EQ(run("pSat 1 --markdown").status, 2);
}

// A sample of the golden grid (every function over its ranges and edges)
// through the tool: the default thread count, several workers and one
// thread write the same bytes, from a file and from a pipe.
TEST(Tool, GoldenGridSameBytesOnEveryThreadCount) {
  const std::string grid = ::testing::TempDir() + "steamcalc-golden-sample.txt";
  ASSERT_EQ(
      shell("'" STEAMCALC_SOURCE_DIR "/bench/golden_grid.sh' | awk 'NR % 8 == 1' > " + grid).status,
      0);
  // The answers of one thread are the reference for the other runs. Status 0 is expected although
  // the grid holds values outside the ranges, because an "error N" answer counts as a valid line.
  const Ran one = shell("$S batch --threads 1 < " + grid);
  EXPECT_EQ(one.status, 0);
  EXPECT_GT(std::count(one.out.begin(), one.out.end(), '\n'), 70000);
  for (const std::string& commandLine :
       {"$S batch < " + grid, "$S batch --threads 3 " + grid, "cat " + grid + " | $S batch"}) {
    const Ran r = shell(commandLine);
    EXPECT_EQ(r.status, 0) << commandLine;
    // Compared inside EXPECT_TRUE so that a difference does not print two outputs of more than
    // 70000 lines.
    EXPECT_TRUE(r.out == one.out) << commandLine << ": the answers differ from one thread's";
  }
  std::remove(grid.c_str());
}

TEST(Tool, BatchOneLinePerLine) {
  // The doubled backslashes leave \n for the shell's printf to turn into newlines. Four lines go
  // in and four come out: the empty line and the comment are echoed, and the one invalid line is
  // enough for status 2.
  const Ran r = run("batch", "pSat 100\\n\\n# c\\ntSat x\\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "0.10132452164352611\n\n# c\ninvalid: not a number: 'x'\n");
}

// Calls the batch reader in this process instead of starting the tool, so a test can pass bytes
// that are awkward to send through a shell.
class Batch : public ::testing::Test {
 protected:
  // Returns the answer without a newline and checks the flag that marks the line as valid. The
  // flag starts false, so batchLine has to set it for a good line.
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
  // A worksheet error is still a valid line: the call was well formed and its answer is the code.
  EXPECT_EQ(line("pSat 0.005"), "error 1");
  EXPECT_EQ(line("pSat nan"), "error 1");
  EXPECT_EQ(line("   "), "   ");
  EXPECT_EQ(line("#pSat 100"), "#pSat 100");
  EXPECT_EQ(line("pSat", false), "invalid: pSat takes 1 argument (t), got 0");
  // The explicit length of 7 keeps the NUL byte in the view; built from the literal alone it would
  // end at the 1. The message shows the byte as "?".
  EXPECT_EQ(line(std::string_view("pSat 1\0", 7), false), "invalid: not a number: '1?'");
  // Each of the two bytes that are not UTF-8 becomes one "?". The expected text writes them as \?
  // because two plain question marks followed by an apostrophe form a trigraph.
  EXPECT_EQ(line("\xFF\xFE 1", false), "invalid: unknown function '\?\?'");
}

TEST_F(Batch, SurvivesLongLinesAndNoFinalNewline) {
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  // Three times the limit, 196608 bytes, so that the line cannot fit in a buffer of the maximum
  // line length. It must give one answer, and the line after it must be read from its true start.
  const std::string huge(3 * cli::kMaxLineBytes, 'x');
  const std::string input = "pSat 100\n" + huge + "\ntSat 1";
  std::fwrite(input.data(), 1, input.size(), in);
  // The stream is both written and read, and C requires a repositioning between the two; the same
  // holds for the output below.
  std::rewind(in);
  EXPECT_EQ(cli::runBatch(registry_, in, out), cli::kExitUsage);
  std::rewind(out);
  std::string got;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, out)) > 0) got.append(buf, n);
  // The last input line has no newline but is answered all the same, and its answer ends with one.
  EXPECT_EQ(got,
            "0.10132452164352611\ninvalid: line longer than 65536 bytes\n" + line("tSat 1") + "\n");
  std::fclose(in);
  std::fclose(out);
}

}  // namespace

// What spreadsheets write, through the tool's standard input: cells pasted
// with tabs and a decimal comma, an empty row, a header row (--header), a
// "Unicode text" file (UTF-16 with a byte-order mark, either byte order).
TEST(Tool, BatchReadsWhatSpreadsheetsWrite) {
  // printf takes at most three octal digits, so \0001 is a NUL byte followed by the character 1,
  // as UTF-16 needs. The mark at the start of the input does not appear in the answers, and the
  // last case shows a UTF-16 header row echoed as UTF-8. A row of separators alone counts as empty
  // and is echoed.
  const struct {
    const char* input;  // the format of the shell's printf (octal escapes)
    const char* options;
    const char* out;
    int status;
  } cases[] = {
      {"h_tp\\t500,5\\t10\\n", "", "3375.4249863398572\n", 0},
      {"h_tp;500,5;10\\n;;\\nh_tp;500;10\\n", "", "3375.4249863398572\n;;\n3374.1408776763533\n",
       0},
      {"function;t;p\\nh_tp;500;10\\n", "--header", "function;t;p\n3374.1408776763533\n", 0},
      {"function;t;p\\nh_tp;500;10\\n", "",
       "invalid: unknown function 'function'\n3374.1408776763533\n", 2},
      {"\\357\\273\\277pSat 100\\n", "", "0.10132452164352611\n", 0},
      {"\\377\\376p\\000S\\000a\\000t\\000 \\0001\\0000\\0000\\000\\r\\000\\n\\000", "",
       "0.10132452164352611\n", 0},
      {"\\376\\377\\000p\\000S\\000a\\000t\\000 \\0001\\0000\\0000\\000\\n", "",
       "0.10132452164352611\n", 0},
      {"\\377\\376h\\000_\\000t\\000p\\000\\t\\0005\\0000\\0000\\000,"
       "\\0005\\000\\t\\0001\\0000\\000\\n\\000",
       "--header", "h_tp\t500,5\t10\n", 0},
  };
  for (const auto& c : cases) {
    const Ran r =
        tooltest::shell(std::string("printf '") + c.input + "' | $S batch " + c.options + " 2>&1");
    EXPECT_EQ(r.out, c.out) << c.input;
    EXPECT_EQ(r.status, c.status) << c.input;
  }
}

// Progress: nothing on standard error when it is no terminal (a pipe or a
// file), a line with the count and the rate when it is one.
TEST(Tool, ProgressOnlyOnATerminal) {
  // Only stderr reaches the pipe, so a progress line written there would show up as output.
  const Ran piped = tooltest::shell(
      "STEAMCALC_PROGRESS_AFTER=0 $S table h_tp t=1:800:1 p=1:100:1 2>&1 >/dev/null");
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.out, "");
  // `script` gives the tool a terminal as its standard error.
  if (tooltest::shell("command -v script >/dev/null").status != 0) GTEST_SKIP() << "no script";
  const std::string input = ::testing::TempDir() + "steamcalc-progress-input";
  tooltest::shell("for i in $(seq 1 20000); do echo 'pSat 100'; done >" + input);
  for (const std::string& command : {std::string("table h_tp t=1:800:1 p=1:100:1 >/dev/null"),
                                     "batch --threads 2 " + input + " >/dev/null"}) {
    // The outer shell expands $S inside the double quotes, which is needed because S is not
    // exported to the shell that script starts. The >/dev/null belongs to the inner command, so
    // the terminal receives just stderr. With -e script returns the command's status, and the
    // final /dev/null takes its recording.
    const Ran tty = tooltest::shell(std::string("STEAMCALC_PROGRESS_AFTER=0 script -qec \"$S ") +
                                    command + "\" /dev/null");
    EXPECT_EQ(tty.status, 0) << command;
    // The carriage return puts the progress text at the start of the terminal line, so that it can
    // be overwritten in place.
    EXPECT_NE(tty.out.find("\rsteamcalc: "), std::string::npos) << command << tty.out;
    EXPECT_NE(tty.out.find("/s"), std::string::npos) << command << tty.out;
  }
  std::remove(input.c_str());
}
