// Argument sets on which each worksheet function is timed, spread over its
// range: low and high temperatures and pressures, every region.
#pragma once

#include <vector>

namespace bench {

struct States {
  const char* name;
  std::vector<std::vector<double>> args;
};

// Water and steam functions.
const std::vector<States>& waterStates();

// Air, flue gas and heat-exchanger functions.
const std::vector<States>& gasStates();

}  // namespace bench
