// steamcalc batch on hostile input: random bytes with NULs, bytes above
// 0x7F, carriage returns and separators, overlong lines, and the special
// numbers. One answer per line, each bad line answered "invalid:" without
// stopping, nan and the infinities passed to the worksheet functions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/text.h"
#include "cli/tool.h"
#include "support/families.h"

namespace {

class BatchInput : public ::testing::Test {
 protected:
  // The whole output of runBatch for `input`, and its exit status.
  std::string run(const std::string& input, int& status, const cli::BatchOptions& options = {}) {
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    EXPECT_NE(in, nullptr);
    EXPECT_NE(out, nullptr);
    if (in == nullptr || out == nullptr) return {};
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    status = cli::runBatch(registry_, in, out, options);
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

// A line of separators only is a spreadsheet's empty row: copied as a
// blank line is, valid, and the next line answered as usual.
TEST_F(BatchInput, SeparatorsOnlyAreBlankRows) {
  for (const char* in : {",", ",\t", " , ,\r", ",,,,", "\t,", ";;", "\t\t"}) {
    bool valid = false;
    EXPECT_EQ(line(in, valid), in) << cli::printable(in);
    EXPECT_TRUE(valid) << cli::printable(in);
  }
  int status = 2;
  EXPECT_EQ(run(";;\npSat;100\n", status), ";;\n0.10132452164352611\n");
  EXPECT_EQ(status, cli::kExitOk);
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
  for (const steamcalc::function_info* f : registry_.functions()) names.emplace_back(f->name);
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

// Random lines of names, numbers, separators and arbitrary bytes, with a
// byte-order mark, comments, blank and overlong lines, and no final
// newline: the answers on several threads, cut into blocks of any size
// (down to one byte, so that each line is a block of its own), are the
// bytes of one thread.
TEST_F(BatchInput, EveryThreadCountAndBlockSizeGivesTheSameBytes) {
  std::uint64_t state = 0x853C49E6748FEA9Bull;
  auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<unsigned>(state >> 33);
  };
  std::vector<std::string> names;
  for (const steamcalc::function_info* f : registry_.functions()) names.emplace_back(f->name);
  const char* pieces[] = {" ",      ",",   ";",    "\t",  "\r", "1",
                          "-2.5e3", "300", "16.5", "nan", "#",  "\""};
  std::string input = "\xEF\xBB\xBF";
  for (int i = 0; i < 4000; ++i) {
    switch (next() % 500) {
      case 0:
        input += std::string(cli::kMaxLineBytes + next() % 3, 'x') + "\n";
        continue;
      case 1:
        input += "\n";
        continue;
      case 2:
        input += "# t;p\n";
        continue;
      default:
        break;
    }
    std::string l = names[next() % names.size()];
    const unsigned parts = next() % 7;
    for (unsigned k = 0; k < parts; ++k) {
      l += next() % 8 == 0 ? std::string(1, static_cast<char>(next() % 256))
                           : pieces[next() % (sizeof pieces / sizeof pieces[0])];
    }
    input += l + "\n";
  }
  input += "pSat 100";
  int status = 0;
  const std::string one = run(input, status);
  ASSERT_EQ(status, cli::kExitUsage);
  for (const unsigned threads : {2u, 3u, 8u}) {
    for (const std::size_t blockBytes : {std::size_t{1}, std::size_t{7}, std::size_t{300},
                                         std::size_t{5000}, cli::kBatchBlockBytes}) {
      cli::BatchOptions options;
      options.threads = threads;
      options.blockBytes = blockBytes;
      int got = 0;
      EXPECT_EQ(run(input, got, options), one) << threads << " threads, blocks of " << blockBytes;
      EXPECT_EQ(got, status) << threads << " threads, blocks of " << blockBytes;
    }
  }
  // One valid line among many: the exit status is that of all blocks.
  cli::BatchOptions options;
  options.threads = 4;
  options.blockBytes = 64;
  std::string valid;
  for (int i = 0; i < 2000; ++i) valid += "CpAir " + std::to_string(i) + "\n";
  const std::string answers = run(valid, status);
  EXPECT_EQ(status, cli::kExitOk);
  int got = -1;
  EXPECT_EQ(run(valid, got, options), answers);
  EXPECT_EQ(got, cli::kExitOk);
  EXPECT_EQ(run(valid + "nosuch\n" + valid, got, options),
            answers + "invalid: unknown function 'nosuch'\n" + answers);
  EXPECT_EQ(got, cli::kExitUsage);
}

// The workers, the reader and the writer of a batch share blocks of lines;
// under ThreadSanitizer (make tsan) this finds a block touched by two
// threads at once. Water and steam lines of every kind, small blocks.
TEST(Threads, BatchOnWorkersGivesTheBytesOfOneThread) {
  const cli::Registry registry;
  std::string input;
  for (int i = 0; i < 3000; ++i) {
    const int k = i % 4;
    const double x = 0.01 + (i % 97) * 8.2;
    input += k == 0 ? "h_tp " + std::to_string(x) + " " + std::to_string(1 + i % 30) + "\n"
             : k == 1
                 ? "t_ph " + std::to_string(1 + i % 30) + " " + std::to_string(100 + 4 * x) + "\n"
             : k == 2 ? "pSat " + std::to_string(x / 2) + "\n"
                      : "nosuch\n";
  }
  auto batch = [&](unsigned threads) {
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    EXPECT_NE(in, nullptr);
    EXPECT_NE(out, nullptr);
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    cli::BatchOptions options;
    options.threads = threads;
    options.blockBytes = 200;
    const int status = cli::runBatch(registry, in, out, options);
    std::rewind(out);
    std::string got;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, out)) > 0) got.append(buf, n);
    std::fclose(in);
    std::fclose(out);
    return std::to_string(status) + "\n" + got;
  };
  const std::string one = batch(1);
  EXPECT_EQ(one.rfind("2\n", 0), 0u);
  EXPECT_EQ(batch(6), one);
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
    for (const steamcalc::function_info* f : registry_.functions()) {
      const support::Family* fam = support::familyOf(f->name, f->parameters);
      ASSERT_NE(fam, nullptr) << f->name;
      std::string l(f->name);
      double xs[steamcalc::max_arguments];
      for (std::uint32_t i = 0; i < f->arity; ++i) {
        l += std::string(" ") + word;
        xs[i] = x;
      }
      bool valid = false;
      const std::string answer = line(l, valid);
      EXPECT_TRUE(valid) << l;
      const int code = support::rangeCode(*fam, xs, f->arity);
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

// One call of every function written in each form a line may take: the
// answer is that of the blank-separated line. With any one argument left
// empty, or an empty field put before it, the line is invalid and names
// that argument: an empty field never moves an argument to another place.
TEST_F(BatchInput, EveryFormOfALineMakesTheSameCall) {
  for (const steamcalc::function_info* f : registry_.functions()) {
    const support::Family* fam = support::familyOf(f->name, f->parameters);
    ASSERT_NE(fam, nullptr) << f->name;
    const std::string name(f->name);
    std::vector<std::string> args;
    for (std::uint32_t i = 0; i < f->arity; ++i) {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.17g", fam->typical[i]);
      args.emplace_back(buf);
    }
    auto join = [&](const std::string& sep, const std::vector<std::string>& a) {
      std::string l = name;
      for (const std::string& x : a) l += sep + x;
      return l;
    };
    std::vector<std::string> commaArgs = args;
    for (std::string& x : commaArgs) {
      const std::size_t point = x.find('.');
      if (point != std::string::npos) x[point] = ',';
    }
    std::vector<std::string> quotedArgs = args;
    for (std::string& x : quotedArgs) x = "\"" + x + "\"";

    bool valid = false;
    const std::string expected = line(join(" ", args), valid);
    ASSERT_TRUE(valid) << expected;
    const std::string forms[] = {
        join(",", args),
        " " + join(" , ", args) + " \r",
        join(", ", args) + ",,,",
        name + " " + join(",", args).substr(name.size() + 1),
        join(";", args),
        join(";", commaArgs) + ";",
        join("\t", args) + "\r",
        join("\t", args) + "\t\t",
        "\"" + name + "\"" + join(",", quotedArgs).substr(name.size()),
        "\"" + name + "\"" + join(";", quotedArgs).substr(name.size()),
        join("  ", quotedArgs),
    };
    for (const std::string& form : forms) {
      EXPECT_EQ(line(form, valid), expected) << cli::printable(form);
      EXPECT_TRUE(valid) << cli::printable(form);
    }
    for (const char* sep : {",", ";", "\t", ", "}) {
      for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string reason = "invalid: argument " + std::to_string(k + 1) + " is empty";
        std::vector<std::string> missing = args;
        missing[k] = "";
        std::vector<std::string> inserted = args;
        inserted.insert(inserted.begin() + static_cast<std::ptrdiff_t>(k), "");
        for (const std::string& l : {join(sep, missing), join(sep, inserted)}) {
          EXPECT_EQ(line(l, valid), reason) << cli::printable(l);
          EXPECT_FALSE(valid) << cli::printable(l);
        }
      }
    }
  }
}

// What does not make a call is answered with its reason.
TEST_F(BatchInput, LinesThatMakeNoCall) {
  const std::pair<const char*, const char*> cases[] = {
      {"FiCross,1,300,,200,100,150", "invalid: argument 3 is empty"},
      {"h_tp,540,,16.5", "invalid: argument 2 is empty"},
      {"h_tp,540,", "invalid: argument 2 is empty"},
      {"h_tp,540", "invalid: h_tp takes 2 arguments (t,p), got 1"},
      {"pSat,100,5", "invalid: pSat takes 1 argument (t), got 2"},
      {"pSat,100,,5", "invalid: argument 2 is empty"},
      {",pSat,100", "invalid: no function name"},
      {"\"\" 100", "invalid: no function name"},
      {"\"h_tp,540,16.5", "invalid: unbalanced quote"},
      {"t_ph;1;3.000,5", "invalid: not a number: '3.000,5'"},
      {"h_tp;540;1 000", "invalid: not a number: '1 000'"},
      {"t_ph,1,\"3000,5\"", "invalid: not a number: '3000,5'"},
      {"h_tp,540 16.5", "3404.7524851243065"},  // blanks separate in a comma line
      {"psat 100", "invalid: unknown function 'psat' (did you mean pSat?)"},
      {"cp 100 1",
       "invalid: unknown function 'cp' (did you mean Cp, CpN2, CpO2, CpCO2, CpH2O, ...?)"},
      {"enthalpy 1 2", "invalid: unknown function 'enthalpy'"},
  };
  for (const auto& [in, answer] : cases) {
    bool valid = true;
    EXPECT_EQ(line(in, valid), answer) << cli::printable(in);
    EXPECT_EQ(valid, std::string_view(answer).substr(0, 9) != "invalid: ") << cli::printable(in);
  }
}

TEST_F(BatchInput, DigitsAndByteOrderMark) {
  int status = -1;
  cli::BatchOptions six;
  six.digits = 6;
  EXPECT_EQ(run("pSat 100\nh_tp,500,10\n", status, six), "0.101325\n3374.14\n");
  EXPECT_EQ(status, cli::kExitOk);
  // The mark is dropped from the start of the input only.
  EXPECT_EQ(run("\xEF\xBB\xBFpSat,100\n\xEF\xBB\xBFpSat,100\n", status),
            "0.10132452164352611\ninvalid: unknown function '???pSat'\n");
  EXPECT_EQ(run("\xEF\xBB\xBF# t;p\n", status), "# t;p\n");
}

// The stream of a failed write or read, and what runBatch said about it.
struct Failure {
  int status;
  std::string message;
  long consumed;  // bytes of the input read
};

Failure runFailing(const cli::Registry& registry, std::FILE* in, std::FILE* out) {
  std::FILE* err = std::tmpfile();
  cli::BatchOptions options;
  options.err = err;
  Failure f{cli::runBatch(registry, in, out, options), {}, 0};
  f.consumed = static_cast<long>(lseek(fileno(in), 0, SEEK_CUR));
  std::rewind(err);
  char buf[512];
  while (std::fgets(buf, sizeof buf, err) != nullptr) f.message += buf;
  std::fclose(err);
  return f;
}

// A full disk ends the batch at the first failed write, with a message; it
// does not go on computing the rest of the input.
TEST_F(BatchInput, FailedWriteStopsTheBatch) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  std::FILE* in = std::tmpfile();
  ASSERT_NE(in, nullptr);
  std::string input;
  for (int i = 0; i < 300000; ++i) input += "CpAir 1\n";
  std::fwrite(input.data(), 1, input.size(), in);
  std::rewind(in);
  const Failure f = runFailing(registry_, in, full);
  EXPECT_EQ(f.status, cli::kExitIo);
  EXPECT_EQ(f.message, "steamcalc: cannot write standard output: " +
                           std::string(std::strerror(ENOSPC)) + "\n");
  EXPECT_LT(f.consumed, static_cast<long>(input.size()) / 2);
  std::fclose(in);
  std::fclose(full);
}

// With workers too: the first failed write stops the reading, the blocks
// not yet started are not computed, and the failure is reported once.
TEST_F(BatchInput, FailedWriteStopsTheBatchOnEveryThreadCount) {
  std::string input;
  for (int i = 0; i < 300000; ++i) input += "CpAir 1\n";
  for (const unsigned threads : {2u, 15u}) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full";
    std::FILE* in = std::tmpfile();
    ASSERT_NE(in, nullptr);
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    std::FILE* err = std::tmpfile();
    cli::BatchOptions options;
    options.err = err;
    options.threads = threads;
    EXPECT_EQ(cli::runBatch(registry_, in, full, options), cli::kExitIo);
    EXPECT_LT(lseek(fileno(in), 0, SEEK_CUR), static_cast<long>(input.size()) / 2);
    std::rewind(err);
    char buf[512];
    std::string message;
    while (std::fgets(buf, sizeof buf, err) != nullptr) message += buf;
    EXPECT_EQ(message, "steamcalc: cannot write standard output: " +
                           std::string(std::strerror(ENOSPC)) + "\n");
    std::fclose(err);
    std::fclose(in);
    std::fclose(full);
  }
}

TEST_F(BatchInput, FailedReadIsReported) {
  std::FILE* dir = std::fopen(".", "r");
  if (dir == nullptr) GTEST_SKIP() << "a directory cannot be opened as a stream here";
  std::FILE* out = std::tmpfile();
  const Failure f = runFailing(registry_, dir, out);
  EXPECT_EQ(f.status, cli::kExitIo);
  EXPECT_EQ(f.message,
            "steamcalc: cannot read standard input: " + std::string(std::strerror(EISDIR)) + "\n");
  std::fclose(dir);
  std::fclose(out);
}

}  // namespace
