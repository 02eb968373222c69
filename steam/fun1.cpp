#include "steam/fun1.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/dual.h"
#include "steam/evaluations.h"

namespace steam {

namespace {

// Coefficients A0 to A24 of the reduced Gibbs function. The sums over the
// powers of theta read the table; the explicit terms use the single names.
constexpr double A[] = {
    6824.687741,  -542.2063673,    -20966.66205,    39412.86787,    -67332.77739,     // 0
    99023.81028,  -109391.1774,    85908.41667,     -45111.68742,   14181.38926,      // 5
    -2017.271113, 7.982692717,     -0.02616571843,  0.00152241179,  0.02284279054,    // 10
    242.1647003,  1.269716088e-10, 2.074838328e-07, 2.17402035e-08, 1.105710498e-09,  // 15
    12.93441934,  1.308119072e-05, 6.047626338e-14, 0.00275137215,  3.45815825e-05,   // 20
};
static_assert(std::size(A) == 25);

constexpr double A0 = 6824.687741;
constexpr double A1 = -542.2063673;
constexpr double A2 = -20966.66205;
constexpr double A11 = 7.982692717;
constexpr double A12 = -0.02616571843;
constexpr double A13 = 0.00152241179;
constexpr double A14 = 0.02284279054;
constexpr double A15 = 242.1647003;
constexpr double A16 = 1.269716088e-10;
constexpr double A17 = 2.074838328e-07;
constexpr double A18 = 2.17402035e-08;
constexpr double A19 = 1.105710498e-09;
constexpr double A20 = 12.93441934;
constexpr double A21 = 1.308119072e-05;
constexpr double A22 = 6.047626338e-14;
constexpr double A23 = 0.00275137215;  // A23, A24: the term added to IFC-67
constexpr double A24 = 3.45815825e-05;
static_assert(A0 == A[0] && A1 == A[1] && A2 == A[2]);
static_assert(A11 == A[11] && A12 == A[12] && A13 == A[13] && A14 == A[14] && A15 == A[15]);
static_assert(A16 == A[16] && A17 == A[17] && A18 == A[18] && A19 == A[19] && A20 == A[20]);
static_assert(A21 == A[21] && A22 == A[22] && A23 == A[23] && A24 == A[24]);

// The IFC-67 constants a1 to a12.
constexpr double am1 = 0.8438375405;
constexpr double am2 = 0.0005362162162;
constexpr double am3 = 1.72;
constexpr double am4 = 0.07342278489;
constexpr double am5 = 0.0497585887;
constexpr double am6 = 0.65371543;
constexpr double am7 = 1.15e-06;
constexpr double am8 = 1.5108e-05;
constexpr double am9 = 0.14188;
constexpr double am10 = 7.002753165;
constexpr double am11 = 0.0002995284926;
constexpr double am12 = 0.204;

// Exponent of Z in the volume and in both derivatives: the double nearest
// to -5/17.
constexpr double kZExponent = -5.0 / 17.0;
static_assert(kZExponent == -0.29411764705882354);

// The equation written once for a plain number and for a Dual, which
// carries the derivatives in theta and beta along (fun1Slopes). For a plain
// number every operation is the one of the formula as written.
template <class N>
N subregion1(N T, N P, int icase) {
  using std::log;
  using std::pow;
  using std::sqrt;

  // Powers of theta by squaring and products.
  const N T2 = T * T;
  const N T4 = T2 * T2;
  const N T8 = T4 * T4;
  const N T16 = T8 * T8;
  const N T6 = T4 * T2;
  const N T11 = T8 * T2 * T;
  const N T18 = T16 * T2;
  const N T19 = T18 * T;
  const N T20 = T19 * T;

  // Powers of beta.
  const N P2 = P * P;
  const N P3 = P2 * P;

  // Auxiliary quantities Y and Z and the power of Z common to all results.
  // Inside subregion 1 the radicand stays positive; outside it the result
  // is NaN, which no caller reaches.
  const N Y = 1.0 - am1 * T2 - am2 / T6;
  const N Z = Y + sqrt(am3 * Y * Y - 2.0 * am4 * T + 2.0 * am5 * P);
  const N Zp = pow(Z, kZExponent);

  if (icase == kVolume) {
    // Reduced volume chi = d(zeta)/d(beta).
    return A11 * am5 * Zp + A12 + A13 * T + A14 * T2 + A15 * Po(am6 - T, 10) + A16 / (am7 + T19) -
           (A17 + 2.0 * A18 * P + 3.0 * A19 * P2) / (am8 + T11) -
           A20 * T18 * (am9 + T2) * (am11 - 3.0 * Po(am10 + P, -4)) + 3.0 * A21 * (am12 - T) * P2 +
           4.0 * A22 * P3 / T20 - 3.0 * A24 * P2 * T19;
  }

  // Powers needed by the derivatives in theta only.
  const N T7 = T6 * T;
  const N T10 = T11 / T;
  const N T17 = T11 * T6;
  const N T21 = T20 * T;
  const N P4 = P3 * P;
  const N Yp = -2.0 * am1 * T + 6.0 * am2 / T7;  // dY/d(theta)
  const N Pterm = A17 * P + A18 * P2 + A19 * P3;
  const N Bterm = Po(am10 + P, -3) + am11 * P;

  if (icase == kEntropy) {
    // Reduced entropy sigma = -d(zeta)/d(theta). The term nu = 2 of the sum
    // is A2 itself; the terms nu = 3 to 10 follow from the table.
    N S = A0 * log(T) - Alfa1 - A2;
    N Tn = T;  // theta^(nu - 2)
    for (int nu = 3; nu <= 10; ++nu) {
      S -= (nu - 1) * A[nu] * Tn;
      Tn *= T;
    }
    return S + A11 * Zp * ((5.0 / 12.0 * Z - (am3 - 1.0) * Y) * Yp + am4) +
           P * (-A13 - 2.0 * A14 * T + 10.0 * A15 * Po(am6 - T, 9) +
                19.0 * A16 * T18 * Po(am7 + T19, -2)) -
           11.0 * T10 * Po(am8 + T11, -2) * Pterm + A20 * T17 * (18.0 * am9 + 20.0 * T2) * Bterm +
           A21 * P3 + 20.0 * A22 * P4 / T21 + 19.0 * T18 * (A23 + A24 * P3);
  }

  // Reduced enthalpy epsilon = zeta + theta*sigma. The term nu = 1 of the
  // sum is +A1 and the term nu = 2 vanishes; the terms nu = 3 to 10 follow
  // from the table.
  N H = A0 * T + Alfa0 + A1;
  N Tn = T2;  // theta^(nu - 1)
  for (int nu = 3; nu <= 10; ++nu) {
    H -= (nu - 2) * A[nu] * Tn;
    Tn *= T;
  }
  return H +
         A11 * Zp *
             (Z * (17.0 * (Z / 29.0 - Y / 12.0) + 5.0 * T * Yp / 12.0) + am4 * T -
              (am3 - 1.0) * T * Y * Yp) +
         P * (A12 - A14 * T2 + A15 * (am6 + 9.0 * T) * Po(am6 - T, 9) +
              A16 * (am7 + 20.0 * T19) * Po(am7 + T19, -2)) -
         (am8 + 12.0 * T11) * Po(am8 + T11, -2) * Pterm +
         A20 * T18 * (17.0 * am9 + 19.0 * T2) * Bterm + A21 * am12 * P3 + 21.0 * A22 * P4 / T20 +
         18.0 * T19 * (A23 + A24 * P3);
}

}  // namespace

double fun1(double T, double P, int icase) {
  // Past the budget of the call: no value, which ends the iteration asking.
  if (!countEvaluation()) return std::numeric_limits<double>::quiet_NaN();

  // No caller asks for another property; a quiet NaN marks the absent value.
  if (icase < kVolume || icase > kEnthalpy) return std::numeric_limits<double>::quiet_NaN();
  return subregion1<double>(T, P, icase);
}

Slopes1 fun1Slopes(double T, double P) {
  Slopes1 s;
  if (!countEvaluation() || !countEvaluation()) {
    const double n = std::numeric_limits<double>::quiet_NaN();
    s.chi = s.sigma = Dual(n, n, n);
    return s;
  }
  const Dual t(T, 1.0, 0.0);
  const Dual p(P, 0.0, 1.0);
  s.chi = subregion1(t, p, kVolume);
  s.sigma = subregion1(t, p, kEntropy);
  return s;
}

}  // namespace steam
