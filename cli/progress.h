// A progress line on standard error for long work (batch, table): shown
// only when standard error is a terminal and the work has run for a while,
// so that pipes and files get nothing of it.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

namespace cli {

// Seconds of work before the line appears, unless the environment variable
// STEAMCALC_PROGRESS_AFTER gives others (0: at once).
inline constexpr double kProgressAfterSeconds = 1.0;

class Progress {
 public:
  // `unit` names what is counted ("lines", "rows"); `total` is how many
  // there are, 0 when not known.
  Progress(std::FILE* err, std::string_view unit, double total);
  ~Progress() { finish(); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // `done` counted so far; `fraction` of the work done (0 to 1) where the
  // count alone does not tell it (bytes of a file read), else negative.
  // Cheap: the line is written at most a few times a second.
  void update(double done, double fraction = -1);

  // Clears the line, if one was written.
  void finish();

 private:
  using Clock = std::chrono::steady_clock;
  std::FILE* err_;
  std::string unit_;
  double total_;
  bool enabled_;
  double after_;
  Clock::time_point start_;
  Clock::time_point last_;
  std::size_t shown_ = 0;  // characters of the line on the screen
};

}  // namespace cli
