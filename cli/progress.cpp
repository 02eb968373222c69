/*
 * Keeps one line of text current on a terminal by overwriting it after a carriage return. The
 * constructor decides once whether anything may be shown and fixes the delay before the first
 * line; update() drops calls that come too soon and otherwise formats count, rate, share and time
 * left. The length of the last line ties update() to finish(): it gives the number of blanks
 * needed to erase old text, and zero means nothing is on the screen.
 */
#include "cli/progress.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>

namespace cli {

namespace {

// Seconds between two updates of the line.
constexpr double kRefreshSeconds = 0.25;

// The whole text has to be a number of zero or more: "2.5" is taken, while "2s", "-1" and "nan"
// give the default.
double progressAfter() {
  const char* text = std::getenv("STEAMCALC_PROGRESS_AFTER");
  if (text == nullptr || *text == '\0') return kProgressAfterSeconds;
  char* end = nullptr;
  const double s = std::strtod(text, &end);
  return end != text && *end == '\0' && s >= 0 ? s : kProgressAfterSeconds;
}

// "1.2 M", "35.0 k", "812".
std::string count(double n) {
  char buf[32];
  if (n >= 1e6) {
    std::snprintf(buf, sizeof buf, "%.1f M", n / 1e6);
  } else if (n >= 1e4) {
    std::snprintf(buf, sizeof buf, "%.1f k", n / 1e3);
  } else {
    std::snprintf(buf, sizeof buf, "%.0f", n);
  }
  return buf;
}

// "3 s", "2 min 05 s", "1 h 02 min".
std::string duration(double seconds) {
  // Rounded before it is split, so 59.7 becomes 60 and reads "1 min 00 s".
  const long s = std::lround(seconds);
  char buf[32];
  if (s < 60) {
    std::snprintf(buf, sizeof buf, "%ld s", s);
  } else if (s < 3600) {
    std::snprintf(buf, sizeof buf, "%ld min %02ld s", s / 60, s % 60);
  } else {
    std::snprintf(buf, sizeof buf, "%ld h %02ld min", s / 3600, s % 3600 / 60);
  }
  return buf;
}

}  // namespace

Progress::Progress(std::FILE* err, std::string_view unit, double total)
    : err_(err),
      unit_(unit),
      total_(total),
      enabled_(err != nullptr && isatty(fileno(err)) == 1),
      after_(progressAfter()),
      start_(Clock::now()),
      last_(start_) {}

void Progress::update(double done, double fraction) {
  if (!enabled_) return;
  const Clock::time_point now = Clock::now();
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  // The refresh interval counts only once a line is shown, so the first appears as soon as the
  // delay has passed.
  if (elapsed < after_ ||
      (shown_ > 0 && std::chrono::duration<double>(now - last_).count() < kRefreshSeconds)) {
    return;
  }
  last_ = now;
  if (fraction < 0 && total_ > 0) fraction = done / total_;
  std::string line = "steamcalc: " + count(done) + " " + unit_;
  if (total_ > 0) line += " of " + count(total_);
  const double rate = elapsed > 0 ? done / elapsed : 0;
  line += ", " + count(rate) + " " + unit_ + "/s";
  if (fraction > 0 && fraction <= 1) {
    char pct[16];
    std::snprintf(pct, sizeof pct, " (%.0f %%)", 100 * fraction);
    // The share goes before the first comma, after the counts: 500 of 2000 rows in 5 s give "500
    // rows of 2000 (25 %), 100 rows/s, 15 s left", from 5 * 0.75 / 0.25.
    line.insert(line.find(',') == std::string::npos ? line.size() : line.find(','), pct);
    line += ", " + duration(elapsed * (1 - fraction) / fraction) + " left";
  }
  std::string text = "\r" + line;
  // Blanks cover the tail of a longer previous line.
  if (line.size() < shown_) text.append(shown_ - line.size(), ' ');
  shown_ = line.size();
  std::fputs(text.c_str(), err_);
  std::fflush(err_);
}

void Progress::finish() {
  if (shown_ == 0) return;
  std::fprintf(err_, "\r%*s\r", static_cast<int>(shown_), "");
  std::fflush(err_);
  shown_ = 0;
}

}  // namespace cli
