// The C++ loop beside which the Python benchmark (bench/python_bench.py)
// times the package's array calls: one function over arrays of arguments
// read from files of raw doubles, in a plain loop over the library's
// non-throwing form, the best of several runs.
//
//   array_loop NAME REPEATS FILE...
//
// NAME is h_tp, t_ph or ViscGas (called by their named forms, as a C++
// program would write them), or any function of the table prefixed with
// "call:" (through steamcalc::call). Prints the time per element in ns and a
// checksum of the results.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "steamcalc/steamcalc.hpp"

namespace {

std::vector<double> readDoubles(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<double> x(bytes.size() / sizeof(double));
  std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(x.size() * sizeof(double)),
            reinterpret_cast<char*>(x.data()));
  return x;
}

using Loop = std::function<void(const std::vector<std::vector<double>>&, std::vector<double>&)>;

Loop namedLoop(const std::string& name) {
  if (name == "h_tp") {
    return [](const std::vector<std::vector<double>>& a, std::vector<double>& out) {
      steamcalc::status s;
      const double* t = a[0].data();
      const double* p = a[1].data();
      for (std::size_t i = 0; i < out.size(); ++i) out[i] = steamcalc::h_tp(t[i], p[i], s);
    };
  }
  if (name == "t_ph") {
    return [](const std::vector<std::vector<double>>& a, std::vector<double>& out) {
      steamcalc::status s;
      const double* p = a[0].data();
      const double* h = a[1].data();
      for (std::size_t i = 0; i < out.size(); ++i) out[i] = steamcalc::t_ph(p[i], h[i], s);
    };
  }
  if (name == "ViscGas") {
    return [](const std::vector<std::vector<double>>& a, std::vector<double>& out) {
      steamcalc::status s;
      const double* t = a[0].data();
      for (std::size_t i = 0; i < out.size(); ++i) out[i] = steamcalc::ViscGas(t[i], s);
    };
  }
  const std::string prefix = "call:";
  if (name.compare(0, prefix.size(), prefix) == 0) {
    const steamcalc::function_info* f = steamcalc::find_function(name.substr(prefix.size()));
    if (f != nullptr) {
      return [f](const std::vector<std::vector<double>>& a, std::vector<double>& out) {
        steamcalc::status s;
        double x[steamcalc::max_arguments];
        for (std::size_t i = 0; i < out.size(); ++i) {
          for (std::size_t k = 0; k < f->arity; ++k) x[k] = a[k][i];
          out[i] = steamcalc::call(*f, x, f->arity, s);
        }
      };
    }
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s NAME REPEATS FILE...\n", argv[0]);
    return 2;
  }
  const Loop loop = namedLoop(argv[1]);
  if (!loop) {
    std::fprintf(stderr, "array_loop: no loop for %s\n", argv[1]);
    return 2;
  }
  const int repeats = std::max(1, std::atoi(argv[2]));
  std::vector<std::vector<double>> args;
  for (int i = 3; i < argc; ++i) args.push_back(readDoubles(argv[i]));
  std::size_t n = args[0].size();
  for (const auto& a : args) n = std::min(n, a.size());
  std::vector<double> out(n);
  double best = 1e300;
  for (int r = 0; r < repeats; ++r) {
    const auto start = std::chrono::steady_clock::now();
    loop(args, out);
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
    best = std::min(best, d.count());
  }
  double sum = 0;
  for (const double v : out) {
    if (std::isfinite(v)) sum += v;
  }
  std::printf("%.3f ns %.17g\n", best / static_cast<double>(n) * 1e9, sum);
  return 0;
}
