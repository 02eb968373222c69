// The saturation line of the engine: two separate fits, which are inverse to
// each other only to a few times 1e-5.
#pragma once

namespace steam {

// Reduced saturation pressure at reduced temperature T, 0 < T <= 1/0.95
// (Chebyshev series in a transformed temperature). Above 1/0.95: NaN.
double fPs(double T);

// Reduced saturation temperature at reduced pressure P > 0 (polynomial of
// degree 11 in -ln P). For P <= 0: NaN or -inf from the logarithm.
double fTs(double P);

}  // namespace steam
