// steamcalc batch driven by another program through pipes: each line is
// answered as soon as it is written, also when the input is non-blocking,
// and a closed output ends the batch.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Longest wait for an answer or for the end of the tool; only a tool that
// hangs reaches it.
constexpr int kTimeoutMs = 30000;

struct Child {
  pid_t pid = -1;
  int in = -1;   // write end of its standard input, unless it reads a file
  int out = -1;  // read end of its standard output
  int err = -1;  // read end of its standard error
};

// Starts `steamcalc batch` with pipes as its standard streams, or the
// descriptor `input` as its standard input. With `ignorePipe` it starts
// with SIGPIPE ignored, as a program that ignores it would start it.
Child start(bool nonBlockingInput, bool ignorePipe, int input = -1) {
  int in[2] = {-1, -1};
  int out[2];
  int err[2];
  Child c;
  if ((input < 0 && pipe(in) != 0) || pipe(out) != 0 || pipe(err) != 0) return c;
  if (nonBlockingInput) fcntl(in[0], F_SETFL, fcntl(in[0], F_GETFL) | O_NONBLOCK);
  c.pid = fork();
  if (c.pid == 0) {
    if (ignorePipe) signal(SIGPIPE, SIG_IGN);
    dup2(input >= 0 ? input : in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (const int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
      if (fd > 2) close(fd);
    }
    execl(STEAMCALC_PATH, "steamcalc", "batch", static_cast<char*>(nullptr));
    _exit(127);
  }
  if (input < 0) close(in[0]);
  close(out[1]);
  close(err[1]);
  c.in = in[1];
  c.out = out[0];
  c.err = err[0];
  return c;
}

// The next line from `fd` without its newline; false on timeout or end.
bool readLine(int fd, std::string& buffered, std::string& line) {
  for (;;) {
    const std::size_t nl = buffered.find('\n');
    if (nl != std::string::npos) {
      line = buffered.substr(0, nl);
      buffered.erase(0, nl + 1);
      return true;
    }
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, kTimeoutMs) != 1) return false;
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    buffered.append(buf, static_cast<std::size_t>(n));
  }
}

// Reads the child's standard error to its end and returns its exit status,
// or -1 when it does not end in time (it is then killed).
int finish(Child& c, std::string& errors) {
  if (c.in >= 0) close(c.in);
  for (;;) {
    pollfd p{c.err, POLLIN, 0};
    if (poll(&p, 1, kTimeoutMs) != 1) {
      kill(c.pid, SIGKILL);
      waitpid(c.pid, nullptr, 0);
      return -1;
    }
    char buf[4096];
    const ssize_t n = read(c.err, buf, sizeof buf);
    if (n <= 0) break;
    errors.append(buf, static_cast<std::size_t>(n));
  }
  int status = 0;
  waitpid(c.pid, &status, 0);
  close(c.err);
  if (c.out >= 0) close(c.out);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Coprocess : public ::testing::TestWithParam<bool> {
 protected:
  // A write to a tool that has ended must fail here, not end the test.
  void SetUp() override { previous_ = signal(SIGPIPE, SIG_IGN); }
  void TearDown() override { signal(SIGPIPE, previous_); }

 private:
  void (*previous_)(int) = SIG_DFL;
};

// Writes one line, waits for its answer, then the next: the tool must not
// hold an answer while its input has nothing more.
TEST_P(Coprocess, AnswersEachLineAsItArrives) {
  Child c = start(GetParam(), false);
  ASSERT_GT(c.pid, 0);
  const std::pair<std::string, std::string> exchange[] = {
      {"pSat 100", "0.10132452164352611"},
      {"h_tp,540,16.5", "3404.7524851243065"},
      {"nosuch 1", "invalid: unknown function 'nosuch'"},
      {"# a comment", "# a comment"},
      {"t_ph;1;3000,5", "276.3794900752564"},
  };
  std::string buffered;
  for (const auto& [question, answer] : exchange) {
    const std::string l = question + "\n";
    ASSERT_EQ(write(c.in, l.data(), l.size()), static_cast<ssize_t>(l.size()));
    std::string got;
    ASSERT_TRUE(readLine(c.out, buffered, got)) << "no answer to " << question;
    EXPECT_EQ(got, answer);
  }
  std::string errors;
  EXPECT_EQ(finish(c, errors), 2);  // one line was invalid
  EXPECT_EQ(errors, "");
}

INSTANTIATE_TEST_SUITE_P(BlockingAndNonBlockingInput, Coprocess, ::testing::Bool());

// With SIGPIPE ignored a closed output is a failed write: the tool says so,
// exits with 4 and reads no further than the block it was answering.
TEST_F(Coprocess, ClosedOutputEndsTheBatch) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::string input;
  for (int i = 0; i < 300000; ++i) input += "CpAir 1\n";
  std::fwrite(input.data(), 1, input.size(), file);
  std::fflush(file);
  std::rewind(file);
  Child c = start(false, true, fileno(file));
  ASSERT_GT(c.pid, 0);
  close(c.out);
  c.out = -1;
  std::string errors;
  EXPECT_EQ(finish(c, errors), 4);
  EXPECT_EQ(errors, "steamcalc: cannot write standard output: Broken pipe\n");
  // The child shared the file's offset.
  EXPECT_LT(lseek(fileno(file), 0, SEEK_CUR), static_cast<off_t>(input.size() / 2));
  std::fclose(file);
}

}  // namespace
