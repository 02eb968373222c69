// Element-wise work over [0, n) on several threads. Every element is
// computed alone, by the same code, whatever thread takes it, so the results
// do not depend on how the elements are shared out: only the time does.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace pysteam {

// The smallest share of work worth a thread of its own: starting and joining
// one costs some tens of microseconds.
inline constexpr std::chrono::microseconds kThreadWork{200};
// Elements timed on the calling thread first, for the estimate of the time
// per element that decides how many threads to start.
inline constexpr std::size_t kProbe = 64;
// Blocks handed out to the threads: about this many per thread and of about
// this time at most, so that a thread with the costlier elements (wet
// states, supercritical iterations) does not hold the others up at the end,
// within these bounds on their size.
inline constexpr std::size_t kBlocksPerThread = 16;
inline constexpr std::chrono::milliseconds kBlockTime{10};
inline constexpr std::size_t kSmallestBlock = 64;
inline constexpr std::size_t kLargestBlock = 16384;
// How often the calling thread looks for an interruption (Ctrl-C).
inline constexpr std::chrono::milliseconds kPollInterval{100};

// Calls work(begin, end) for blocks that together cover [0, n) once, on at
// most `threads` threads, the calling thread among them. `keepGoing(begin)`
// is asked before each block and may stop the handing out of blocks (a
// block past a known first error, say); `poll()` is called on the calling
// thread about every kPollInterval and returns false to stop. Returns false
// when poll stopped it.
template <typename Work, typename KeepGoing, typename Poll>
bool parallelFor(std::size_t n, unsigned threads, Work&& work, KeepGoing&& keepGoing, Poll&& poll) {
  using Clock = std::chrono::steady_clock;
  const std::size_t probe = std::min(n, kProbe);
  const Clock::time_point start = Clock::now();
  work(std::size_t{0}, probe);
  if (probe == n) return true;
  // Threads by the estimated time of the rest.
  const auto probeTime = Clock::now() - start;
  const double perElement =
      std::chrono::duration<double>(probeTime).count() / static_cast<double>(probe);
  const double rest = perElement * static_cast<double>(n - probe);
  const double shares = rest / std::chrono::duration<double>(kThreadWork).count();
  const unsigned used =
      static_cast<unsigned>(std::clamp(shares, 1.0, static_cast<double>(std::max(threads, 1u))));
  const double timed = std::chrono::duration<double>(kBlockTime).count() / perElement;
  std::size_t block = (n - probe) / (std::size_t{used} * kBlocksPerThread);
  if (timed < static_cast<double>(block)) block = static_cast<std::size_t>(timed);
  block = std::clamp(block, kSmallestBlock, kLargestBlock);

  std::atomic<std::size_t> next{probe};
  std::atomic<bool> stop{false};
  const auto take = [&]() {
    for (;;) {
      if (stop.load(std::memory_order_relaxed)) return;
      const std::size_t begin = next.fetch_add(block, std::memory_order_relaxed);
      if (begin >= n || !keepGoing(begin)) return;
      work(begin, std::min(n, begin + block));
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(used - 1);
  for (unsigned i = 1; i < used; ++i) {
    try {
      helpers.emplace_back(take);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones there share the work
    }
  }
  bool polled = true;
  Clock::time_point last = Clock::now();
  for (;;) {
    if (Clock::now() - last >= kPollInterval) {
      last = Clock::now();
      if (!poll()) {
        polled = false;
        stop.store(true, std::memory_order_relaxed);
        break;
      }
    }
    const std::size_t begin = next.fetch_add(block, std::memory_order_relaxed);
    if (begin >= n || !keepGoing(begin)) break;
    work(begin, std::min(n, begin + block));
  }
  for (std::thread& t : helpers) t.join();
  return polled;
}

}  // namespace pysteam
