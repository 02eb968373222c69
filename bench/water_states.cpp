#include "bench/states.h"

namespace bench {

const std::vector<States>& waterStates() {
  static const std::vector<States> s = {
      {"pSat", {{0.01}, {50.0}, {100.0}, {200.0}, {300.0}, {374.0}}},
      {"tSat", {{0.0006112}, {0.01}, {0.101325}, {1.0}, {10.0}, {22.0}}},
  };
  return s;
}

}  // namespace bench
