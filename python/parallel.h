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
//
// The threads are as many as the estimated time of the rest is worth, from
// the time per element of the probe and then of each block the calling
// thread computes: more are started when the elements turn out costlier
// (an array that begins with arguments out of range, which cost nothing).
template <typename Work, typename KeepGoing, typename Poll>
bool parallelFor(std::size_t n, unsigned threads, Work&& work, KeepGoing&& keepGoing, Poll&& poll) {
  using Clock = std::chrono::steady_clock;
  using Seconds = std::chrono::duration<double>;
  const std::size_t probe = std::min(n, kProbe);
  Clock::time_point start = Clock::now();
  work(std::size_t{0}, probe);
  if (probe == n) return true;
  double perElement = Seconds(Clock::now() - start).count() / static_cast<double>(probe);
  const auto wanted = [&](std::size_t left) {
    const double shares = perElement * static_cast<double>(left) / Seconds(kThreadWork).count();
    return static_cast<unsigned>(
        std::clamp(shares, 1.0, static_cast<double>(std::max(threads, 1u))));
  };
  std::size_t block = (n - probe) / (std::size_t{wanted(n - probe)} * kBlocksPerThread);
  const double timed = Seconds(kBlockTime).count() / perElement;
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
  bool more = true;  // whether another thread may still be had
  const auto grow = [&]() {
    const std::size_t taken = next.load(std::memory_order_relaxed);
    const unsigned goal = wanted(taken < n ? n - taken : 0);
    while (more && helpers.size() + 1 < goal) {
      try {
        helpers.emplace_back(take);
      } catch (const std::system_error&) {
        more = false;  // no more threads to be had: the ones there share the work
      }
    }
  };
  grow();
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
    const std::size_t end = std::min(n, begin + block);
    start = Clock::now();
    work(begin, end);
    perElement = Seconds(Clock::now() - start).count() / static_cast<double>(end - begin);
    grow();
  }
  for (std::thread& t : helpers) t.join();
  return polled;
}

}  // namespace pysteam
