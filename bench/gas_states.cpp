/*
 * Hands callers a shared, empty list of argument sets.
 */
#include "bench/states.h"

namespace bench {

const std::vector<States>& gasStates() {
  // Static, so the returned reference outlives the call.
  static const std::vector<States> s = {};
  return s;
}

}  // namespace bench
