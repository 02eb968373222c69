// Threads computing different states at the same time get exactly the
// results of one thread computing them in turn: the engine's scratch values
// are per thread.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "host/invoke.h"
#include "support/worksheet.h"

namespace {

struct Call {
  const FUNCTIONINFO* f;
  double a, b;
};

// The calls depend on the seed alone, so the sequential and the threaded runs work on identical
// states, while different seeds give the threads different ones.
std::vector<Call> workload(int seed) {
  std::vector<Call> calls;
  const char* names[] = {"t_ph", "v_ph", "s_ph", "x_ph", "t_ps", "h_ps",
                         "v_ps", "x_ps", "p_tv", "s_tv", "h_tv"};
  for (int i = 0; i < 120; ++i) {
    // 7 and 11 have no common factor, so 11 consecutive i take each name once. For seed 0 and i =
    // 1, k is 7 (x_ps) and u is 37/997 = 0.0371, giving 0.146 MPa and an entropy of 0.597.
    const int k = (i * 7 + seed * 3) % 11;
    const double u = ((i * 37 + seed * 101) % 997) / 997.0;
    const FUNCTIONINFO* f = &support::record(names[k]);
    // These limits follow the order of names: 0 to 3 take (p,h), 4 to 7 (p,s), 8 to 10 (t,v).
    // Reordering the names means changing them too.
    if (k < 4) {
      calls.push_back({f, 0.01 + 99.0 * u * u, 100 + 3500 * u});
    } else if (k < 8) {
      calls.push_back({f, 0.01 + 99.0 * u * u, 0.3 + 8.0 * u});
    } else {
      calls.push_back({f, 0.01 + 799.0 * u, 0.001 + 2.0 * u * u * u});
    }
  }
  return calls;
}

std::vector<double> run(const std::vector<Call>& calls) {
  std::vector<double> out;
  for (const Call& c : calls) {
    COMPLEXSCALAR args[MAX_ARGS] = {{c.a, 0}, {c.b, 0}};
    // Starting from zero gives a call that stores nothing a defined result to compare.
    COMPLEXSCALAR r{0, 0};
    host::invoke(*c.f, &r, args);
    out.push_back(r.real);
  }
  return out;
}

TEST(Threads, EachThreadGetsTheSequentialResults) {
  constexpr int kThreads = 8;
  std::vector<std::vector<Call>> work;
  std::vector<std::vector<double>> expected;
  for (int i = 0; i < kThreads; ++i) {
    work.push_back(workload(i));
    expected.push_back(run(work.back()));
  }
  // Sized before the threads start, so that each one assigns its own element and the outer vector
  // does not reallocate under them.
  std::vector<std::vector<double>> got(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    // i is captured by value because the loop goes on changing it while the thread runs.
    threads.emplace_back([&, i] {
      for (int round = 0; round < 3; ++round) got[i] = run(work[i]);
    });
  }
  for (std::thread& t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) {
    ASSERT_EQ(got[i].size(), expected[i].size());
    // Comparing bytes lets a NaN match the same NaN, which == would reject, and tells 0.0 from
    // -0.0.
    EXPECT_EQ(std::memcmp(got[i].data(), expected[i].data(), got[i].size() * sizeof(double)), 0)
        << "thread " << i;
  }
}

}  // namespace
