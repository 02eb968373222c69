// The saturation line of the engine: two separate fits, which are inverse to
// each other only to a few times 1e-5.
#pragma once

namespace steam {

// Reduced saturation pressure at reduced temperature T, 0 < T <= 1/0.95
// (Chebyshev series in a transformed temperature). Above 1/0.95: NaN.
double fPs(double T);

// The series of fPs before its exponential, ln fPs(T) to a few roundings,
// and its derivative in T through `slope` (for Newton's method on the
// saturation line; fPs itself stays the value of the line).
double lnfPs(double T, double& slope);

// Reduced saturation temperature at reduced pressure P > 0 (polynomial of
// degree 11 in -ln P). For P <= 0: NaN or -inf from the logarithm.
double fTs(double P);

// The temperature in [lo, hi] at which fPs gives P, by bisection to 1e-15
// (fPs rises with the temperature): the smallest temperature found whose
// fPs is at least P, or hi where fPs(hi) is at most P.
double fPsInverse(double P, double lo, double hi);

// Reduced saturation temperature at P on the part of the saturation line
// that the engine covers (up to Thm1, P up to Btm1). The two fits disagree
// at the top: from about P = 0.99953 (22.1096 MPa) up to Btm1, fTs(P) lies
// above Thm1, where the engine has no saturated states. There the temperature
// at which fPs gives P is taken instead (at most Thm1), so that these
// pressures still have a saturation state. Elsewhere this is fTs(P). Above
// Btm1, and for P not a number: NaN.
double fTsCovered(double P);

}  // namespace steam
