// Cross-flow heat exchangers by the mean-temperature-difference method. The
// hot stream enters at tsp1 and leaves at tsp2, the heated stream enters at
// t1 and leaves at t2 (C or K: only differences enter); n is the number of
// passes (any n <= 1 is a single pass).
#pragma once

namespace gas {

// Correction factor F on the counterflow logarithmic mean temperature
// difference.
double _FiCross(double n, double tsp1, double tsp2, double t1, double t2);

// Mean temperature difference of the cross-flow exchanger, K: F times the
// counterflow logarithmic mean temperature difference.
double _dtCross(double n, double tsp1, double tsp2, double t1, double t2);

// The fixed-point iteration of _FiCross, with its course: F is what
// _FiCross returns and `rounds` the number of rounds it took (0 when no
// factor exists from the start).
struct FiCrossIteration {
  double F;
  int rounds;
};

// Runs the iteration of _FiCross; when `trace` is given, the factor after
// each round goes to trace[0], trace[1], ... for at most traceSize rounds.
FiCrossIteration iterateFiCross(double n, double tsp1, double tsp2, double t1, double t2,
                                double* trace = nullptr, int traceSize = 0);

}  // namespace gas
