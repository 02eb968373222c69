// Runs the built steamcalc through the shell, for the tests of the tool.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace tooltest {

struct Ran {
  std::string out;
  int status;
};

// Runs a shell command line in which $S is the built tool; what the command
// line sends to the pipe (stdout, or whatever it redirects there) is the
// output.
inline Ran shell(const std::string& commandLine) {
  const std::string cmd = "S=" STEAMCALC_PATH "; " + commandLine;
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

// Runs the tool with `args`, `input` (printf's format) on its standard
// input; stderr is merged into the output.
inline Ran run(const std::string& args, const std::string& input = "") {
  return shell("printf '" + input + "' | $S " + args + " 2>&1");
}

}  // namespace tooltest
