// The values of one argument of `steamcalc table`: a comma-separated list
// whose items are numbers or ranges a:b:step.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Most values one argument of a table may take, and most points of a
// table: a step that is far too small is refused rather than run for hours.
inline constexpr std::size_t kMostValues = 10'000'000;
inline constexpr std::size_t kMostPoints = 100'000'000;

// Reads "100:600:50", "1,5,10", "0.5,1:3:0.5,10" into `values`, in order;
// on failure returns false with the reason in `error`.
//
// A range a:b:step holds the points a + k*step (k = 0, 1, ...; each
// computed from a, none accumulated) that do not pass b; b itself is the
// last point where (b - a)/step is a whole number to within rounding (1e-9
// of it), so 0:0.3:0.1 ends on 0.3, not on 0.30000000000000004. The step
// is not zero and points from a towards b (600:100:-50 counts down); a:a:step
// is the one point a. Numbers are those of a call (nan and inf included in
// a list; a range's ends and step are finite).
bool parseValues(std::string_view text, std::vector<double>& values, std::string& error);

}  // namespace cli
