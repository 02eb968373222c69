// The input of `steamcalc batch` (cli/batch.cpp): read through the file
// descriptor of a stream without waiting where it need not, and handed on
// as UTF-8 when a spreadsheet wrote it in UTF-16.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace cli {

// Batch input through the file descriptor of a stream, or through the
// stream itself when it has none (an in-memory stream).
class Input {
 public:
  static constexpr long kFailed = -1;  // errno tells why
  static constexpr long kNotYet = -2;  // a non-blocking descriptor has nothing yet

  explicit Input(std::FILE* in);

  // True when a read would wait for data: a pipe or terminal that holds
  // nothing now. A regular file never waits.
  bool wouldWait() const;

  // Waits until a non-blocking descriptor has data or an end.
  void wait() const;

  // The descriptor that wouldWait() watches, or -1 when reads never wait.
  int waitingDescriptor() const { return waits_ ? fd_ : -1; }

  // Up to `size` bytes (at least 8) of what is there, waiting only when
  // nothing is; 0 at the end, or kFailed or kNotYet. Input in UTF-16 (a
  // spreadsheet's "Unicode text"), known by its byte-order mark, is handed
  // on as UTF-8.
  long read(char* buffer, std::size_t size);

 private:
  enum class Encoding { kUnknown, kBytes, kUtf16Le, kUtf16Be };

  // Decodes the whole units of `units` into `buffer` (written_ bytes) and
  // returns the bytes used; an unpaired surrogate becomes U+FFFD, and at
  // the end (`last`) so does a lone byte.
  std::size_t decodeUtf16(const std::string& units, bool last, char* buffer);

  long readRaw(char* buffer, std::size_t size);

  std::FILE* in_;
  int fd_;
  bool waits_ = false;
  Encoding encoding_ = Encoding::kUnknown;
  std::string raw_;  // bytes read and not yet handed on
  std::size_t written_ = 0;
};

}  // namespace cli
