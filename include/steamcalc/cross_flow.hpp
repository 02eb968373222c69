// Cross-flow heat exchangers by the mean-temperature-difference method: the
// two worksheet functions, under their worksheet names. The hot stream
// enters at tsp1 and leaves at tsp2, the heated stream enters at t1 and
// leaves at t2 (°C, or K: only differences enter); n is the number of passes
// (any n <= 1 is a single pass).
//
// The temperature set is tested as the worksheet tests it, with
// R = (t2 - t1)/(tsp1 - tsp2) and p = (tsp1 - tsp2)/(tsp1 - t1): R > 1 needs
// p <= 1/R (else code 12), any other R (a NaN R too) needs p <= 1 (else
// code 11), and a p that is not a number fails. n is not tested. The
// throwing form throws steamcalc::range_error with the code (argument() is
// -1: the set as a whole fails), the non-throwing form returns NaN with the
// code in s; see steamcalc/water_steam.hpp.
//
// NaN for a degenerate set that passes the test: tsp1 = tsp2, p = 1 (a
// stream leaving at the other's inlet temperature), R below 0, temperature
// differences of opposite signs, a NaN n or t2.
#pragma once

#include "steamcalc/error.hpp"
#include "steamcalc/export.hpp"

namespace steamcalc {

// Correction factor F on the counterflow logarithmic mean temperature
// difference.
STEAMCALC_API double FiCross(double n, double tsp1, double tsp2, double t1, double t2);
STEAMCALC_API double FiCross(double n, double tsp1, double tsp2, double t1, double t2,
                             status& s) noexcept;

// Mean temperature difference of the cross-flow exchanger, K: F times the
// counterflow logarithmic mean temperature difference.
STEAMCALC_API double dtCross(double n, double tsp1, double tsp2, double t1, double t2);
STEAMCALC_API double dtCross(double n, double tsp1, double tsp2, double t1, double t2,
                             status& s) noexcept;

}  // namespace steamcalc
