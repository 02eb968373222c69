// The blocks of `steamcalc batch`: the answers to a block's lines, and the
// pool of workers that computes them.
#include "cli/batch_blocks.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "cli/tool.h"

namespace cli {

namespace {

// Input bytes of the blocks held at once (queued, being computed or waiting
// to be written): at least one block per worker and one more, at most four
// per worker and four more, and otherwise up to this size.
constexpr std::size_t kInFlightBytes = 512 << 10;
// A spreadsheet's UTF-8 export may begin with a byte-order mark.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Answers the lines of `b`: a byte-order mark before the first line of the
// input is dropped, and with `header` that line is copied as it stands.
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

}  // namespace

Computer::Computer(const Registry& registry, int digits, bool header, unsigned threads)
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

Computer::~Computer() {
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

std::unique_ptr<Block> Computer::take() {
  if (free_.empty()) return std::make_unique<Block>();
  std::unique_ptr<Block> b = std::move(free_.back());
  free_.pop_back();
  b->input.clear();
  b->first = false;
  b->done = false;
  return b;
}

void Computer::submit(std::unique_ptr<Block> b) {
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

bool Computer::full() const {
  return !workers_.empty() && order_.size() >= leastBlocks_ &&
         (order_.size() >= mostBlocks_ || heldBytes_ >= kInFlightBytes);
}

std::unique_ptr<Block> Computer::next(bool wait) {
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

bool Computer::waitForBlockOrInput(int fd) {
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

void Computer::work() {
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
void Computer::openWakePipe() {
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

}  // namespace cli
