// The blocks of `steamcalc batch` (cli/batch.cpp): whole lines of the input
// with their answers, computed in the calling thread or on a pool of
// workers and handed back in input order.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cli/tool.h"

namespace cli {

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

// Computes blocks in order of submission: in the calling thread, or on a
// pool of workers. Blocks are handed back in submission order, each once it
// is computed, so that their answers can be written in input order.
class Computer {
 public:
  Computer(const Registry& registry, int digits, bool header, unsigned threads);
  ~Computer();

  Computer(const Computer&) = delete;
  Computer& operator=(const Computer&) = delete;

  // An empty block to fill, taken from those already written when it can.
  std::unique_ptr<Block> take();

  // Gives a block back once its answers are written.
  void recycle(std::unique_ptr<Block> b) { free_.push_back(std::move(b)); }

  void submit(std::unique_ptr<Block> b);

  bool empty() const { return order_.empty(); }
  // True when no more blocks may be submitted before one is handed back.
  bool full() const;

  // The oldest block once it is computed (waiting for it when `wait`), or
  // nullptr: none is submitted, or the oldest is not computed yet.
  std::unique_ptr<Block> next(bool wait);

  // Blocks not yet taken by a worker are handed back uncomputed.
  void cancel() { cancelled_.store(true, std::memory_order_relaxed); }

  // Waits until the oldest block is computed or descriptor `fd` (-1: none)
  // can be read; true when it can.
  bool waitForBlockOrInput(int fd);

 private:
  void work();
  void openWakePipe();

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

}  // namespace cli
