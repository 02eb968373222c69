// The golden grid (bench/golden_grid.sh) and its digests (bench/golden.digest)
// against the table of the functions. Golden.* compares the answers of the
// grid's functions with their digests; these tests see to it that the grid
// and the digests hold every function of the table, and each tested range
// with its bounds, so that a new function or a changed range cannot pass
// Golden.* unrecorded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "steamcalc/catalogue.hpp"

namespace {

// What the grid asks of one function: its lines, and per argument the
// values it takes (NaN apart, which has no place in an ordered set).
struct Asked {
  std::size_t lines = 0;
  std::size_t wrongCount = 0;  // lines with another number of arguments
  std::string firstWrong;
  std::vector<std::set<double>> values;
};

std::map<std::string, Asked> readGrid() {
  std::map<std::string, Asked> grid;
  FILE* in = popen("'" STEAMCALC_SOURCE_DIR "/bench/golden_grid.sh'", "r");
  if (in == nullptr) return grid;
  std::string line;
  for (int c; (c = std::fgetc(in)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    std::istringstream words(line);
    std::string name;
    words >> name;
    Asked& a = grid[name];
    ++a.lines;
    std::vector<double> x;
    for (std::string w; words >> w;) x.push_back(std::strtod(w.c_str(), nullptr));
    const steamcalc::function_info* f = steamcalc::find_function(name);
    if (f != nullptr && x.size() == f->arity) {
      a.values.resize(x.size());
      for (std::size_t k = 0; k < x.size(); ++k) {
        if (!std::isnan(x[k])) a.values[k].insert(x[k]);
      }
    } else if (f != nullptr) {
      if (a.wrongCount++ == 0) a.firstWrong = line;
    }
    line.clear();
  }
  EXPECT_EQ(pclose(in), 0) << "bench/golden_grid.sh failed";
  return grid;
}

const std::map<std::string, Asked>& grid() {
  static const std::map<std::string, Asked> g = readGrid();
  return g;
}

// Every function of the table has lines in the grid, each with as many
// arguments as the function takes, and a digest in bench/golden.digest; the
// grid and the digests name no other function, and each function has one
// digest.
TEST(Golden, EveryFunctionHasGridLinesAndADigest) {
  std::set<std::string> functions, gridded, digested;
  for (const steamcalc::function_info& f : steamcalc::functions()) {
    functions.emplace(f.name);
  }
  for (const auto& [name, asked] : grid()) {
    gridded.insert(name);
    EXPECT_EQ(asked.wrongCount, 0u)
        << name << ": lines with another number of arguments, as " << asked.firstWrong;
  }
  std::ifstream in(STEAMCALC_SOURCE_DIR "/bench/golden.digest");
  ASSERT_TRUE(in);
  for (std::string digest, name; in >> digest >> name;) {
    EXPECT_TRUE(digested.insert(name).second) << name << ": a second digest";
  }
  for (const std::string& f : functions) {
    EXPECT_EQ(gridded.count(f), 1u) << f << ": no lines in bench/golden_grid.sh";
    EXPECT_EQ(digested.count(f), 1u)
        << f << ": no digest in bench/golden.digest (bench/golden.sh digest writes them)";
  }
  EXPECT_EQ(gridded, functions);
  EXPECT_EQ(digested, functions);
}

// For every tested argument the grid holds both bounds of the range as the
// table has them and a value just outside each (within a thousandth of the
// range's width), with the other arguments as the grid combines them.
TEST(Golden, GridHoldsTheBoundsOfEveryRange) {
  for (const steamcalc::function_info& f : steamcalc::functions()) {
    const auto g = grid().find(std::string(f.name));
    if (g == grid().end() || g->second.values.size() != f.arity) continue;  // reported above
    for (std::size_t k = 0; k < f.arity; ++k) {
      const steamcalc::argument_info& arg = f.arguments[k];
      if (!arg.tested) continue;
      SCOPED_TRACE(std::string(f.name) + ", " + std::string(arg.name));
      const std::set<double>& v = g->second.values[k];
      const double near = 1e-3 * (arg.high - arg.low);
      EXPECT_EQ(v.count(arg.low), 1u) << "no " << arg.low;
      EXPECT_EQ(v.count(arg.high), 1u) << "no " << arg.high;
      const auto below = v.lower_bound(arg.low);
      EXPECT_TRUE(below != v.begin() && *std::prev(below) >= arg.low - near)
          << "nothing just below " << arg.low;
      const auto above = v.upper_bound(arg.high);
      EXPECT_TRUE(above != v.end() && *above <= arg.high + near)
          << "nothing just above " << arg.high;
    }
  }
}

}  // namespace
