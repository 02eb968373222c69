#include "host/functions.h"

#include "host/errors.h"

namespace host {

int crossFeasibility(const double* x) {
  const double tsp1 = x[1], tsp2 = x[2], t1 = x[3], t2 = x[4];
  const double R1 = (t2 - t1) / (tsp1 - tsp2);
  const double p1 = (tsp1 - tsp2) / (tsp1 - t1);
  // Written as "not (p1 <= bound)" so that a p1 that is not a number fails:
  // with R1 above 1 that is the rule, and with R1 at most 1 or not a number
  // (tsp1 = tsp2 = t1, or an argument that is NaN) a careful user wants an
  // error rather than a silent NaN.
  if (R1 > 1.0) {
    // The heated stream cannot gain more than the largest difference:
    // p2 = R1 p1 <= 1.
    if (!(p1 <= 1.0 / R1)) return kCrossRAboveOne;
  } else {
    // The hot stream cannot lose more than the largest difference.
    if (!(p1 <= 1.0)) return kCrossRBelowOne;
  }
  return 0;
}

}  // namespace host
