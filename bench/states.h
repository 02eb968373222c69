// Argument sets on which each worksheet function is timed, spread over its
// range: low and high temperatures and pressures, every region. A function
// gets the sets of its family in the table of the functions, so that every
// row is timed, also one added later.
#pragma once

#include <cstddef>
#include <vector>

namespace bench {

using States = std::vector<std::vector<double>>;

// The sets of row `row` of the table (host/functions.h).
const States& statesOf(std::size_t row);

}  // namespace bench
