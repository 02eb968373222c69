/*
 * Turns the text of one table argument into a list of numbers. parseValues cuts the text at commas
 * and reads each item as a number, or hands it to appendRange when it holds a colon. The first bad
 * item ends the reading, and the values already added stay in the caller's vector.
 */
#include "cli/grid.h"

#include <cmath>
#include <optional>

#include "cli/text.h"

namespace cli {

namespace {

// Appends the points of a:b:step.
bool appendRange(std::string_view item, std::vector<double>& values, std::string& error) {
  const std::size_t c1 = item.find(':');
  const std::size_t c2 = item.find(':', c1 + 1);
  if (c2 == std::string_view::npos || item.find(':', c2 + 1) != std::string_view::npos) {
    error = "a range is a:b:step, not '" + printable(item) + "'";
    return false;
  }
  const std::string_view parts[3] = {item.substr(0, c1), item.substr(c1 + 1, c2 - c1 - 1),
                                     item.substr(c2 + 1)};
  double x[3];
  for (int i = 0; i < 3; ++i) {
    const std::optional<double> v = parseNumber(parts[i]);
    if (!v || !std::isfinite(*v)) {
      error = "not a finite number: '" + printable(parts[i]) + "' in '" + printable(item) + "'";
      return false;
    }
    x[i] = *v;
  }
  const double a = x[0];
  const double b = x[1];
  const double step = x[2];
  // Tested before the step, so 5:5:0 gives the one point 5 without a division by zero.
  if (a == b) {
    values.push_back(a);
    return true;
  }
  if (step == 0 || (b - a > 0) != (step > 0)) {
    error = "the step of '" + printable(item) + "' does not lead from " + shortestValue(a) +
            " to " + shortestValue(b);
    return false;
  }
  const double q = (b - a) / step;
  // An infinite q, as when b - a overflows, must stop here: casting it to std::size_t below would
  // be undefined.
  if (!(q < static_cast<double>(kMostValues))) {
    error = "'" + printable(item) + "' has more than " + std::to_string(kMostValues) + " values";
    return false;
  }
  // b is hit when q is a whole number to within rounding.
  const double whole = std::round(q);
  // For 0:0.3:0.1, q is about 3, so k = 0, 1, 2 are added and then b itself. For 0:1:0.3, q is
  // about 3.33, floor gives 3 and the last point is about 0.9.
  const bool hitsEnd = std::fabs(q - whole) <= 1e-9 * std::fmax(1.0, whole);
  const auto last = static_cast<std::size_t>(hitsEnd ? whole : std::floor(q));
  for (std::size_t k = 0; k < last; ++k) values.push_back(a + static_cast<double>(k) * step);
  values.push_back(hitsEnd ? b : a + static_cast<double>(last) * step);
  return true;
}

}  // namespace

bool parseValues(std::string_view text, std::vector<double>& values, std::string& error) {
  values.clear();
  for (;;) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    // Also refuses a trailing comma, which leaves an empty rest.
    if (item.empty()) {
      error = "an empty value";
      return false;
    }
    if (item.find(':') != std::string_view::npos) {
      if (!appendRange(item, values, error)) return false;
    } else {
      const std::optional<double> v = parseNumber(item);
      if (!v) {
        error = "not a number: '" + printable(item) + "'";
        return false;
      }
      values.push_back(*v);
    }
    // appendRange limits a single range only; this limits the sum over the items.
    if (values.size() > kMostValues) {
      error = "more than " + std::to_string(kMostValues) + " values";
      return false;
    }
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace cli
