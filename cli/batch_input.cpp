// The input of `steamcalc batch`: its reads, and the decoding of UTF-16.
#include "cli/batch_input.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

namespace cli {

namespace {

// Appends the UTF-8 bytes of the code point `cp` at `out`.
void appendUtf8(char*& out, std::uint32_t cp) {
  // The leading byte carries the top bits and each later byte six more: U+00E9 gives 0xC0 | 3 and
  // 0x80 | 0x29, the bytes C3 A9.
  if (cp < 0x80) {
    *out++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out++ = static_cast<char>(0xC0 | (cp >> 6));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (cp >> 12));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (cp >> 18));
    *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

Input::Input(std::FILE* in) : in_(in), fd_(fileno(in)) {
  struct stat st;
  // Only a regular file counts as never making the reader wait; a descriptor that fstat fails on
  // is polled like a pipe or terminal.
  waits_ = fd_ >= 0 && !(fstat(fd_, &st) == 0 && S_ISREG(st.st_mode));
}

// The zero timeout makes this a mere look. Only a result of 0, nothing ready, means waiting: a
// hang-up or a poll error gives false, so that the next read reports it.
bool Input::wouldWait() const {
  if (!waits_) return false;
  pollfd p{fd_, POLLIN, 0};
  return poll(&p, 1, 0) == 0;
}

void Input::wait() const {
  pollfd p{fd_, POLLIN, 0};
  while (poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

long Input::read(char* buffer, std::size_t size) {
  if (encoding_ == Encoding::kUnknown) {
    // The first two bytes tell; a first read of one byte waits for the
    // second.
    while (raw_.size() < 2) {
      char two[2];
      // Asks only for what is still missing, so raw_ never holds more than two bytes here. If the
      // read must wait or fails, raw_ and kUnknown stay and a later call resumes.
      const long n = readRaw(two, 2 - raw_.size());
      if (n <= 0) {
        if (n == 0) break;
        return n;
      }
      raw_.append(two, static_cast<std::size_t>(n));
    }
    encoding_ = raw_ == "\xFF\xFE"   ? Encoding::kUtf16Le
                : raw_ == "\xFE\xFF" ? Encoding::kUtf16Be
                                     : Encoding::kBytes;
    if (encoding_ == Encoding::kBytes) {
      const long n = static_cast<long>(raw_.size());
      std::copy(raw_.begin(), raw_.end(), buffer);
      raw_.clear();
      // An empty input falls through to readRaw.
      if (n > 0) return n;
    } else {
      raw_.clear();
    }
  }
  if (encoding_ == Encoding::kBytes) return readRaw(buffer, size);
  // A UTF-16 unit gives at most 3 bytes of UTF-8, a pair of them 4.
  for (;;) {
    std::string units(raw_);
    units.resize(raw_.size() + size / 3 * 2);
    const long n = readRaw(&units[raw_.size()], units.size() - raw_.size());
    // raw_ is still unchanged here, so bytes carried over survive a kNotYet.
    if (n < 0) return n;
    units.resize(raw_.size() + static_cast<std::size_t>(n));
    const std::size_t used = decodeUtf16(units, n == 0, buffer);
    raw_.assign(units, used, std::string::npos);
    // Bytes that complete no character, such as a single one, lead to another read: returning 0
    // would tell the caller that the input has ended.
    if (written_ > 0 || n == 0) {
      const long out = static_cast<long>(written_);
      written_ = 0;
      return out;
    }
  }
}

std::size_t Input::decodeUtf16(const std::string& units, bool last, char* buffer) {
  char* out = buffer;
  std::size_t i = 0;
  const auto unit = [&](std::size_t at) {
    const auto b0 = static_cast<unsigned char>(units[at]);
    const auto b1 = static_cast<unsigned char>(units[at + 1]);
    return encoding_ == Encoding::kUtf16Le ? std::uint32_t(b0 | (b1 << 8))
                                           : std::uint32_t((b0 << 8) | b1);
  };
  while (i + 2 <= units.size()) {
    const std::uint32_t u = unit(i);
    if (u >= 0xD800 && u < 0xDC00) {
      // A high surrogate whose partner has not arrived stays undecoded for the next read; at the
      // end of the input it becomes U+FFFD.
      if (i + 4 > units.size()) {
        if (!last) break;
        appendUtf8(out, 0xFFFD);
        i += 2;
        continue;
      }
      const std::uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 4;
      } else {
        appendUtf8(out, 0xFFFD);
        // Consumes the unpaired half alone, since the unit after it may be a character of its own.
        i += 2;
      }
    } else {
      appendUtf8(out, u >= 0xDC00 && u < 0xE000 ? 0xFFFD : u);
      i += 2;
    }
  }
  // An odd byte left at the end of the input.
  if (last && i < units.size()) {
    appendUtf8(out, 0xFFFD);
    i = units.size();
  }
  written_ = static_cast<std::size_t>(out - buffer);
  return i;
}

long Input::readRaw(char* buffer, std::size_t size) {
  // A stream without a descriptor is read through stdio; otherwise read() bypasses the stream's
  // buffer, which poll could not see.
  if (fd_ < 0) {
    const std::size_t n = std::fread(buffer, 1, size, in_);
    if (n == 0 && std::ferror(in_)) return kFailed;
    return static_cast<long>(n);
  }
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return kNotYet;
    return kFailed;
  }
}

}  // namespace cli
