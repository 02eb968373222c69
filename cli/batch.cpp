// `steamcalc batch`: the input is cut into blocks of whole lines, which a
// pool of workers computes while the calling thread reads the next ones and
// writes the answers of the finished blocks in input order.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "cli/progress.h"
#include "cli/tool.h"

namespace cli {

namespace {

// Bytes read at a time: the block size, within these bounds.
constexpr std::size_t kLeastReadBytes = 1 << 12;
constexpr std::size_t kReadBytes = 1 << 16;
// Input bytes of the blocks held at once (queued, being computed or waiting
// to be written): at least one block per worker and one more, at most four
// per worker and four more, and otherwise up to this size.
constexpr std::size_t kInFlightBytes = 512 << 10;
// With one thread the answers are written in pieces of this size, and
// whenever the input has nothing more to read for now.
constexpr std::size_t kFlushAt = 1 << 20;
// A spreadsheet's UTF-8 export may begin with a byte-order mark.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Batch input through the file descriptor of a stream, or through the
// stream itself when it has none (an in-memory stream).
class Input {
 public:
  static constexpr long kFailed = -1;  // errno tells why
  static constexpr long kNotYet = -2;  // a non-blocking descriptor has nothing yet

  explicit Input(std::FILE* in) : in_(in), fd_(fileno(in)) {
    struct stat st;
    waits_ = fd_ >= 0 && !(fstat(fd_, &st) == 0 && S_ISREG(st.st_mode));
  }

  // True when a read would wait for data: a pipe or terminal that holds
  // nothing now. A regular file never waits.
  bool wouldWait() const {
    if (!waits_) return false;
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, 0) == 0;
  }

  // Waits until a non-blocking descriptor has data or an end.
  void wait() const {
    pollfd p{fd_, POLLIN, 0};
    while (poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
  }

  // The descriptor that wouldWait() watches, or -1 when reads never wait.
  int waitingDescriptor() const { return waits_ ? fd_ : -1; }

  // Up to `size` bytes (at least 8) of what is there, waiting only when
  // nothing is; 0 at the end, or kFailed or kNotYet. Input in UTF-16 (a
  // spreadsheet's "Unicode text"), known by its byte-order mark, is handed
  // on as UTF-8.
  long read(char* buffer, std::size_t size) {
    if (encoding_ == Encoding::kUnknown) {
      // The first two bytes tell; a first read of one byte waits for the
      // second.
      while (raw_.size() < 2) {
        char two[2];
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
      if (n < 0) return n;
      units.resize(raw_.size() + static_cast<std::size_t>(n));
      const std::size_t used = decodeUtf16(units, n == 0, buffer);
      raw_.assign(units, used, std::string::npos);
      if (written_ > 0 || n == 0) {
        const long out = static_cast<long>(written_);
        written_ = 0;
        return out;
      }
    }
  }

 private:
  enum class Encoding { kUnknown, kBytes, kUtf16Le, kUtf16Be };

  static void appendUtf8(char*& out, std::uint32_t cp) {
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

  // Decodes the whole units of `units` into `buffer` (written_ bytes) and
  // returns the bytes used; an unpaired surrogate becomes U+FFFD, and at
  // the end (`last`) so does a lone byte.
  std::size_t decodeUtf16(const std::string& units, bool last, char* buffer) {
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
        if (i + 4 > units.size()) {
          if (!last) break;
          appendUtf8(out, 0xFFFD);
          i += 2;
          continue;
        }
        const std::uint32_t low = unit(i + 2);
        if (low >= 0xDC00 && low < 0xE000) {
          appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
          i += 4;
        } else {
          appendUtf8(out, 0xFFFD);
          i += 2;
        }
      } else {
        appendUtf8(out, u >= 0xDC00 && u < 0xE000 ? 0xFFFD : u);
        i += 2;
      }
    }
    if (last && i < units.size()) {
      appendUtf8(out, 0xFFFD);
      i = units.size();
    }
    written_ = static_cast<std::size_t>(out - buffer);
    return i;
  }

  long readRaw(char* buffer, std::size_t size) {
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

  std::FILE* in_;
  int fd_;
  bool waits_ = false;
  Encoding encoding_ = Encoding::kUnknown;
  std::string raw_;  // bytes read and not yet handed on
  std::size_t written_ = 0;
};

// Whole lines of the input and their answers. Every line of `input` ends
// with a newline, except a last line of the input that has none. A line
// longer than kMaxLineBytes is held by its first kMaxLineBytes + 1 bytes
// only, which is enough to answer it.
struct Block {
  std::string input;
  bool first = false;  // holds the first line of the input
  std::string output;
  bool allValid = true;
  bool done = false;  // computed (or skipped after a failed write)
};

void compute(const Registry& registry, int digits, bool header, Block& b) {
  b.output.clear();
  b.allValid = true;
  std::string_view rest = b.input;
  bool first = b.first;
  while (!rest.empty()) {
    const std::size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
    if (line.size() > kMaxLineBytes) {
      b.output += "invalid: line longer than " + std::to_string(kMaxLineBytes) + " bytes\n";
      b.allValid = false;
      first = false;
      continue;
    }
    if (first && line.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
      line.remove_prefix(kByteOrderMark.size());
    }
    if (first && header) {
      b.output += line;
    } else if (!appendBatchLine(registry, line, digits, b.output)) {
      b.allValid = false;
    }
    first = false;
    b.output += '\n';
  }
}

// Computes blocks in order of submission: in the calling thread, or on a
// pool of workers. Blocks are handed back in submission order, each once it
// is computed, so that their answers can be written in input order.
class Computer {
 public:
  Computer(const Registry& registry, int digits, bool header, unsigned threads)
      : registry_(registry),
        digits_(digits),
        header_(header),
        leastBlocks_(std::size_t{threads} + 1),
        mostBlocks_(4 * std::size_t{threads} + 4) {
    if (threads > 1) {
      openWakePipe();
      workers_.reserve(threads);
      for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
    }
  }

  ~Computer() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    workReady_.notify_all();
    for (std::thread& w : workers_) w.join();
    for (const int fd : wake_) {
      if (fd >= 0) close(fd);
    }
  }

  Computer(const Computer&) = delete;
  Computer& operator=(const Computer&) = delete;

  // An empty block to fill, taken from those already written when it can.
  std::unique_ptr<Block> take() {
    if (free_.empty()) return std::make_unique<Block>();
    std::unique_ptr<Block> b = std::move(free_.back());
    free_.pop_back();
    b->input.clear();
    b->first = false;
    b->done = false;
    return b;
  }

  // Gives a block back once its answers are written.
  void recycle(std::unique_ptr<Block> b) { free_.push_back(std::move(b)); }

  void submit(std::unique_ptr<Block> b) {
    if (workers_.empty()) {
      compute(registry_, digits_, header_, *b);
      b->done = true;
      order_.push_back(std::move(b));
      return;
    }
    Block* raw = b.get();
    heldBytes_ += b->input.size();
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      order_.push_back(std::move(b));
      queue_.push_back(raw);
    }
    workReady_.notify_one();
  }

  bool empty() const { return order_.empty(); }
  // True when no more blocks may be submitted before one is handed back.
  bool full() const {
    return !workers_.empty() && order_.size() >= leastBlocks_ &&
           (order_.size() >= mostBlocks_ || heldBytes_ >= kInFlightBytes);
  }

  // The oldest block once it is computed (waiting for it when `wait`), or
  // nullptr: none is submitted, or the oldest is not computed yet.
  std::unique_ptr<Block> next(bool wait) {
    if (order_.empty()) return nullptr;
    if (!workers_.empty()) {
      std::unique_lock<std::mutex> lock(mutex_);
      if (wait) {
        done_.wait(lock, [this] { return order_.front()->done; });
      } else if (!order_.front()->done) {
        return nullptr;
      }
    }
    std::unique_ptr<Block> b = std::move(order_.front());
    order_.pop_front();
    if (!workers_.empty()) heldBytes_ -= b->input.size();
    return b;
  }

  // Blocks not yet taken by a worker are handed back uncomputed.
  void cancel() { cancelled_.store(true, std::memory_order_relaxed); }

  // Waits until the oldest block is computed or descriptor `fd` (-1: none)
  // can be read; true when it can.
  bool waitForBlockOrInput(int fd) {
    if (order_.empty() || workers_.empty()) return false;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (wake_[0] < 0) done_.wait(lock, [this] { return order_.front()->done; });
      if (order_.front()->done) return false;
      watching_ = true;
    }
    pollfd p[2] = {{wake_[0], POLLIN, 0}, {fd, POLLIN, 0}};
    while (poll(p, fd >= 0 ? 2 : 1, -1) < 0 && errno == EINTR) {
    }
    char drain[64];
    while (::read(wake_[0], drain, sizeof drain) > 0) {
    }
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      watching_ = false;
    }
    return fd >= 0 && (p[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  }

 private:
  void work() {
    for (;;) {
      Block* b = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        workReady_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        b = queue_.front();
        queue_.pop_front();
      }
      if (!cancelled_.load(std::memory_order_relaxed)) {
        compute(registry_, digits_, header_, *b);
      } else {
        b->output.clear();
      }
      bool wake = false;
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        b->done = true;
        wake = watching_;
        watching_ = false;
      }
      done_.notify_one();
      if (wake) {
        const char one = 1;
        while (::write(wake_[1], &one, 1) < 0 && errno == EINTR) {
        }
      }
    }
  }

  // The pipe lies above the standard descriptors, so that a standard
  // stream that was closed when the tool started stays closed.
  void openWakePipe() {
    int ends[2];
    if (pipe(ends) != 0) return;
    for (int i = 0; i < 2; ++i) {
      wake_[i] = ends[i] > 2 ? ends[i] : fcntl(ends[i], F_DUPFD_CLOEXEC, 3);
      if (wake_[i] != ends[i]) close(ends[i]);
      if (wake_[i] >= 0) fcntl(wake_[i], F_SETFL, fcntl(wake_[i], F_GETFL) | O_NONBLOCK);
    }
    if (wake_[0] < 0 || wake_[1] < 0) {
      for (int& fd : wake_) {
        if (fd >= 0) close(fd);
        fd = -1;
      }
    }
  }

  const Registry& registry_;
  const int digits_;
  const bool header_;
  const std::size_t leastBlocks_;
  const std::size_t mostBlocks_;
  std::size_t heldBytes_ = 0;  // input bytes of the blocks in order_
  // Submitted and not yet handed back, in submission order. Only the calling
  // thread changes it; the workers reach its blocks through queue_.
  std::deque<std::unique_ptr<Block>> order_;
  std::vector<std::unique_ptr<Block>> free_;
  std::mutex mutex_;                   // guards queue_, stopping_ and every Block::done
  std::condition_variable workReady_;  // queue_ has a block, or stopping_
  std::condition_variable done_;       // a block is done
  std::deque<Block*> queue_;           // submitted, not yet taken by a worker
  bool stopping_ = false;
  // The calling thread waits in waitForBlockOrInput, to be woken through
  // wake_ when a block is done.
  bool watching_ = false;
  int wake_[2] = {-1, -1};  // a pipe, non-blocking at both ends
  std::atomic<bool> cancelled_{false};
  std::vector<std::thread> workers_;
};

}  // namespace

unsigned availableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<unsigned>(n);
  }
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? n : 1;
}

int runBatch(const Registry& registry, std::FILE* in, std::FILE* out, const BatchOptions& options) {
  const std::size_t blockBytes = std::max<std::size_t>(options.blockBytes, 1);
  const std::size_t readBytes = std::clamp(blockBytes, kLeastReadBytes, kReadBytes);
  const unsigned threads = std::max(options.threads, 1u);
  Input input(in);
  Computer computer(registry, options.digits, options.header, threads);
  // Lines answered of the input, and of a regular file's bytes the share
  // read.
  struct stat st;
  const double inputBytes = fileno(in) >= 0 && fstat(fileno(in), &st) == 0 && S_ISREG(st.st_mode)
                                ? double(st.st_size)
                                : 0;
  double bytesRead = 0;
  double linesDone = 0;
  Progress progress(options.progress, "lines", 0);
  bool allValid = true;
  int writeError = 0;  // errno of the failed write, 0 while output works
  int readError = 0;   // errno of the failed read
  std::size_t unflushed = 0;

  auto failed = [&] {
    writeError = errno != 0 ? errno : EIO;
    computer.cancel();
  };
  // Writes the answers of one computed block; after a failed write only
  // hands the block back.
  auto writeBlock = [&](std::unique_ptr<Block> b) {
    if (writeError == 0) {
      allValid = allValid && b->allValid;
      if (std::fwrite(b->output.data(), 1, b->output.size(), out) != b->output.size()) failed();
      unflushed += b->output.size();
      linesDone += static_cast<double>(std::count(b->output.begin(), b->output.end(), '\n'));
      progress.update(linesDone, inputBytes > 0 ? bytesRead / inputBytes : -1);
    }
    computer.recycle(std::move(b));
  };
  // Writes the answers of the blocks computed by now, in order, or of all
  // submitted blocks (waiting for them) when `all`, and flushes them: when
  // `all` or `flush`, with workers at once, with one thread once they
  // reach kFlushAt.
  auto write = [&](bool all, bool flush = false) {
    while (std::unique_ptr<Block> b = computer.next(all)) writeBlock(std::move(b));
    if (writeError == 0 && unflushed > 0 &&
        (all || flush || threads > 1 || unflushed >= kFlushAt)) {
      if (std::fflush(out) != 0) failed();
      unflushed = 0;
    }
    return writeError == 0;
  };

  std::unique_ptr<Block> current = computer.take();
  current->first = true;
  std::size_t lineStart = 0;  // where the line not yet ended starts in current->input
  bool skipping = false;      // that line is past kMaxLineBytes: the rest of it is dropped

  // Hands the ended lines of `current` on to be computed in blocks of at
  // least blockBytes, and with `all` the rest of them too; what is not
  // handed on stays in `current`.
  auto submitLines = [&](bool all) {
    while (lineStart >= blockBytes || (all && lineStart > 0)) {
      // A block ends at the first line end from blockBytes on (the last
      // line of the input may have none).
      std::size_t cut = lineStart;
      if (lineStart > blockBytes) {
        cut = std::min(current->input.find('\n', blockBytes - 1), lineStart - 1) + 1;
      }
      std::unique_ptr<Block> next = computer.take();
      next->input.assign(current->input, cut, std::string::npos);
      current->input.resize(cut);
      computer.submit(std::move(current));
      current = std::move(next);
      lineStart -= cut;
    }
  };

  bool ended = false;
  while (writeError == 0) {
    // Whatever was read is answered before the tool waits for more: each
    // block is written as soon as it is computed, until all are or more
    // input has come.
    if ((lineStart > 0 || !computer.empty() || unflushed > 0) && input.wouldWait()) {
      submitLines(true);
      while (write(false, true) && !computer.empty() &&
             !computer.waitForBlockOrInput(input.waitingDescriptor())) {
      }
      if (writeError != 0) break;
    }
    std::string& data = current->input;
    const std::size_t from = data.size();  // the bytes read now start here
    data.resize(from + readBytes);
    const long n = input.read(&data[from], readBytes);
    data.resize(from + static_cast<std::size_t>(std::max(n, 0L)));
    if (n == Input::kNotYet) {
      submitLines(true);
      while (write(false, true) && !computer.empty() &&
             !computer.waitForBlockOrInput(input.waitingDescriptor())) {
      }
      if (writeError != 0) break;
      if (computer.empty()) input.wait();
      continue;
    }
    if (n == Input::kFailed) {
      readError = errno != 0 ? errno : EIO;
      break;
    }
    if (n == 0) {
      ended = true;
      break;
    }
    bytesRead += static_cast<double>(n);
    if (skipping) {
      const std::size_t nl = data.find('\n', from);
      if (nl == std::string::npos) {
        data.resize(from);
        continue;
      }
      data.erase(from, nl - from);
      skipping = false;
    }
    const std::size_t last = std::string_view(data).substr(from).rfind('\n');
    if (last != std::string_view::npos) lineStart = from + last + 1;
    if (data.size() - lineStart > kMaxLineBytes) {
      data.resize(lineStart + kMaxLineBytes + 1);
      skipping = true;
    }
    if (lineStart >= blockBytes || (threads == 1 && lineStart > 0)) {
      submitLines(threads == 1);
      while (computer.full()) writeBlock(computer.next(true));
      if (!write(false)) break;
    }
  }
  // The last line may lack its newline; a line cut off by a failed read is
  // not answered.
  if (writeError == 0) {
    if (ended) lineStart = current->input.size();
    submitLines(true);
  }
  write(true);
  progress.finish();
  if (writeError != 0) {
    std::fprintf(options.err, "steamcalc: cannot write standard output: %s\n",
                 std::strerror(writeError));
    return kExitIo;
  }
  if (readError != 0) {
    std::fprintf(options.err, "steamcalc: cannot read %s: %s\n", options.inputName,
                 std::strerror(readError));
    return kExitIo;
  }
  return allValid ? kExitOk : kExitUsage;
}

}  // namespace cli
