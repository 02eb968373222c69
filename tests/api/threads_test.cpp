// Threads calling the public API at the same time, each with its own states
// and errors, get exactly what one thread gets calling them in turn.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "steamcalc/steamcalc.hpp"

namespace {

struct Outcome {
  double value;
  int code;
};

// A mix of iterated states, range errors and the generic call; `seed`
// makes each thread's states its own.
std::vector<Outcome> work(int seed) {
  std::vector<Outcome> out;
  for (int i = 0; i < 150; ++i) {
    const double u = ((i * 37 + seed * 101) % 997) / 997.0;
    const double p = 0.01 + 99.0 * u * u;
    steamcalc::status s;
    switch ((i + seed) % 5) {
      case 0:
        out.push_back({steamcalc::t_ph(p, 100 + 3500 * u, s), s.code});
        break;
      case 1:
        out.push_back({steamcalc::h_ps(p, 0.3 + 8.0 * u, s), s.code});
        break;
      case 2:
        out.push_back({steamcalc::p_tv(0.01 + 799.0 * u, 0.001 + 2.0 * u * u * u, s), s.code});
        break;
      case 3: {
        const double x[2] = {900 * u, 120 * u};
        out.push_back({steamcalc::call(*steamcalc::find_function("Cp"), x, 2, s), s.code});
        break;
      }
      default:
        try {
          out.push_back({steamcalc::pSat(380 * u + 100), 0});
        } catch (const steamcalc::range_error& e) {
          out.push_back({0.0, e.code()});
        }
        break;
    }
  }
  return out;
}

bool same(const std::vector<Outcome>& a, const std::vector<Outcome>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].code != b[i].code || std::memcmp(&a[i].value, &b[i].value, sizeof(double)) != 0) {
      return false;
    }
  }
  return true;
}

TEST(Threads, PublicApiGivesEachThreadTheSequentialResults) {
  constexpr int kThreads = 8;
  std::vector<std::vector<Outcome>> expected;
  for (int i = 0; i < kThreads; ++i) expected.push_back(work(i));
  std::vector<std::vector<Outcome>> got(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) threads.emplace_back([&got, i] { got[i] = work(i); });
  for (std::thread& t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) EXPECT_TRUE(same(got[i], expected[i])) << "thread " << i;
}

}  // namespace
