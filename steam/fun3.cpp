#include "steam/fun3.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/helmholtz_terms.h"

namespace steam {

namespace {

// Coefficients in groups; group g starts at c[ic[g]]:
//   0: c[0..4]    coefficients of theta^(-25j), j = 1..5
//   1: c[5..14]   Y1(omega), degree 9
//   2: c[15..27]  Y2(omega), degree 12
//   3: c[28..40]  Y3(omega), degree 12
//   4: c[41]      Y4, a constant
//   5: c[42..50]  Y5(omega), degree 8
//   6: c[51..52]  Y6(omega), degree 1
//   7: c[53..55]  coefficients of z^15, z^21, z^29
//   8: c[56..58]  the density offsets c80, c81, c82 (read by name below)
constexpr double c[] = {
    0.000352566925, -0.000580755,   0.000313346,  -5.00201e-05,   2.82961e-06,     // 0
    -2.001373,      5.12720975,     -0.781512938, 0.109002991,    1.30013163,      // 5
    -0.553633463,   0.86696121,     -1.10293967,  0.641218531,    -0.165746658,    // 10
    -6.06014666,    11.5852903,     6.30307794,   -3.12801635,    0.811521009,     // 15
    51.4202185,     509.763768,     1950.43788,   955.457518,     -11998.4527,     // 20
    -26821.9044,    -9133.31914,    14074.2816,   -0.123276953,   -1.8646787,      // 25
    -0.685599838,   10.3381802,     18.4937016,   -3.42323664,    -25.3346092,     // 30
    -74.9698732,    -346.352237,    560.013868,   6489.5633,      13563.4764,      // 35
    9077.68095,     -0.010805751,   0.0007376,    -0.00536639835, -0.00535101053,  // 40
    0.143688208,    0.860200773,    2.31298326,   3.39832202,     2.69708101,      // 45
    0.936486383,    -0.00613230955, 0.014261185,  -24034.1897,    25326566.8,      // 50
    -84444612100.0, 0.73,           -0.315457413, 0.43,                            // 55
};
static_assert(std::size(c) == 59);

// Start of each group in c, and the degree of each polynomial in omega.
constexpr int ic[] = {0, 5, 15, 28, 41, 42, 51, 53, 56};
static_assert(std::size(ic) == 9);
constexpr int n[] = {0, 9, 12, 12, 0, 8, 1};
static_assert(std::size(n) == 7);

// Exponents of z that belong to c[53], c[54], c[55].
constexpr int w[] = {15, 21, 29};
static_assert(std::size(w) == 3);

// Density variables omega = c82 + c81/chi and z = c80 + c81/chi: since
// c81*vk1 = -0.001, -c81/chi is the density in g/cm3.
constexpr double c80 = 0.73;
constexpr double c81 = -0.315457413;
constexpr double c82 = 0.43;
static_assert(c[56] == c80 && c[57] == c81 && c[58] == c82);

using terms::E;
using terms::E00;
using terms::E10;
using terms::F;
using terms::F20;
using terms::F30;
using terms::F31;
using terms::F32;
using terms::F33;
using terms::F40;
using terms::F41;
using terms::ie;
using terms::k2;

// Y_i(omega), the sum of c[ic[i] + j] omega^j for j = 0 to n[i], from the
// powers Poc[j] = omega^j, and dY_i/domega (zero for the constant Y4).
template <int i>
double polynomial(const double* Poc) {
  return terms::powerSum<c, ic[i], n[i]>(Poc);
}
template <int i>
double slope(const double* Poc) {
  return terms::powerSumSlope<c, ic[i], n[i]>(Poc);
}

// Y[i] = Y_i(omega) for i = 1..6.
void polynomials(const double* Poc, double* Y) {
  Y[1] = polynomial<1>(Poc);
  Y[2] = polynomial<2>(Poc);
  Y[3] = polynomial<3>(Poc);
  Y[4] = polynomial<4>(Poc);
  Y[5] = polynomial<5>(Poc);
  Y[6] = polynomial<6>(Poc);
}

// Yp[i] = dY_i/domega for i = 1..6.
void slopes(const double* Poc, double* Yp) {
  Yp[1] = slope<1>(Poc);
  Yp[2] = slope<2>(Poc);
  Yp[3] = slope<3>(Poc);
  Yp[4] = slope<4>(Poc);
  Yp[5] = slope<5>(Poc);
  Yp[6] = slope<6>(Poc);
}

// The property `icase` (1 to 3) at (t.T, V).
// Inlined into fun3(T, V, icase), where t is its own and its terms can stay
// in registers; called by the evaluations on an isotherm (evaluateOn).
[[gnu::always_inline]] inline double evaluate(const Isotherm3& t, double V, int icase) {
  const double T = t.T;
  const double omega = c82 + c81 / V;
  const double z = c80 + c81 / V;

  // omega^0 .. omega^12 by successive products.
  double Poc[13];
  Poc[0] = 1.0;
  for (int j = 1; j <= 12; ++j) Poc[j] = Poc[j - 1] * omega;

  // z^14, z^20, z^28 from z^2, z^4, z^8; the sum Z itself needs one more z.
  const double z2 = z * z;
  const double z4 = z2 * z2;
  const double z8 = z4 * z4;
  const double Poz[3] = {z8 * z4 * z2, z8 * z8 * z4, z8 * z8 * z8 * z4};
  static_assert(w[0] == 14 + 1 && w[1] == 20 + 1 && w[2] == 28 + 1);

  const double T2 = t.T2, T4 = t.T4, T8 = t.T8, T16 = t.T16, T32 = t.T32, T64 = t.T64;
  const double Tm200 = t.Tm200;
  const double T22 = t.T22;
  const double T24 = t.T24;
  const double T36 = t.T36;
  const double T44 = t.T44;
  const double D = t.D;

  const double rV = 1.0 / V;  // 1/chi
  const double rT = t.rT;     // 1/theta

  // The chi-derivative sum S = sum Y'_i g_i + Z' theta^-200 and the virial
  // sum B1 = sum k F[k-1] chi^-k, shared by pressure and enthalpy.
  double S = 0.0;
  double B1 = 0.0;
  if (icase != kEntropy) {
    double Yp[7];
    slopes(Poc, Yp);
    const double Zp = w[0] * c[53] * Poz[0] + w[1] * c[54] * Poz[1] + w[2] * c[55] * Poz[2];
    S = Yp[1] + Yp[2] * rT + Yp[3] * t.Tm5 + Yp[4] * t.g4 + Yp[5] * t.g5 + Yp[6] * t.g6 +
        Zp * Tm200;
    double rVk = 1.0;
    for (int k = 1; k <= 4; ++k) {
      rVk *= rV;
      B1 += k * F[k - 1] * rVk;
    }
  }

  // beta = -dpsi/dchi; d(omega)/dchi = d(z)/dchi = -c81/chi^2.
  if (icase == kPressure) return c81 * S * rV * rV + (t.I1T * rV) * (1.0 + B1);

  const double lnT = std::log(T);
  const double Z = c[53] * Poz[0] * z + c[54] * Poz[1] * z + c[55] * Poz[2] * z;
  double Y[7];
  polynomials(Poc, Y);

  // theta^-25; its successive powers carry the five terms c[j-1] theta^(-25j).
  const double Tm25 = 1.0 / (T16 * T8 * T);

  if (icase == kEntropy) {
    // sigma = -dpsi/dtheta.
    double B = 0.0;
    double rVk = 1.0;
    for (int k = 1; k <= 4; ++k) {
      rVk *= rV;
      B += F[k - 1] * rVk;
    }
    double sum25 = 0.0;
    double Tm25j = 1.0;
    for (int j = 1; j <= 5; ++j) {
      Tm25j *= Tm25;
      sum25 += 25 * j * c[j - 1] * Tm25j * rT;
    }
    const double T6 = T4 * T2;
    double g4p = 7.0 * F20 * T6;
    double Tp = 1.0;  // theta^(1 - j)
    for (int j = 1; j <= 7; ++j) {
      g4p += (2 - j) * F[k2 + j] * Tp;
      Tp /= T;
    }
    const double T21 = T16 * T4 * T;
    const double T43 = T32 * T8 * T2 * T;
    const double T65 = T64 * T;
    const double g5p =
        (22.0 * F31 * F32 * T21 - 44.0 * F30 * F33 * T43 - 22.0 * F31 * F33 * T65) / (D * D);
    const double T23 = T16 * T4 * T2 * T;
    const double T35 = T32 * T2 * T;
    const double g6p = 24.0 * F40 * T23 + 36.0 * F41 * T35;
    return I_1 * (std::log(V) - B) - Alfa1 - E00 * rT - E10 * (lnT + 1.0) - E[ie[2] + 1] -
           2.0 * E[ie[2] + 2] * T + sum25 + Y[2] / T2 + 5.0 * Y[3] * Po(T, -6) - Y[4] * g4p -
           Y[5] * g5p - Y[6] * g6p + 200.0 * Z * Tm200 * rT;
  }

  // epsilon = psi + theta sigma + chi beta.
  double sum25 = 0.0;
  double Tm25j = 1.0;
  for (int j = 1; j <= 5; ++j) {
    Tm25j *= Tm25;
    sum25 += (25 * j + 1) * c[j - 1] * Tm25j;
  }
  double h4 = -6.0 * F20 * T4 * T2 * T;  // g4 - theta g4'
  double Tp = T;                         // theta^(2 - j)
  for (int j = 1; j <= 7; ++j) {
    h4 += (j - 1) * F[k2 + j] * Tp;
    Tp /= T;
  }
  const double T66 = T64 * T2;
  const double h5 =
      (F30 * F32 - 21.0 * F31 * F32 * T22 + 45.0 * F30 * F33 * T44 + 23.0 * F31 * F33 * T66) /
      (D * D);
  const double h6 = 23.0 * F40 * T24 + 35.0 * F41 * T36;
  return E00 * (lnT - 1.0) - E10 * T + E[ie[2]] - E[ie[2] + 2] * T2 + Alfa0 + t.I1T * (1.0 + B1) +
         sum25 + c81 * S * rV + Y[1] + 2.0 * Y[2] * rT + 6.0 * Y[3] * t.Tm5 + Y[4] * h4 +
         Y[5] * h5 - Y[6] * h6 + 201.0 * Z * Tm200;
}

}  // namespace

namespace {

// The powers of theta that every selector reads.
void formPowers(Isotherm3& t, double T) {
  t.T = T;
  // theta^(2^k), k = 1..7, by repeated squaring.
  t.T2 = T * T;
  t.T4 = t.T2 * t.T2;
  t.T8 = t.T4 * t.T4;
  t.T16 = t.T8 * t.T8;
  t.T32 = t.T16 * t.T16;
  t.T64 = t.T32 * t.T32;
  t.T128 = t.T64 * t.T64;
  const double T200 = t.T128 * t.T64 * t.T8;
  t.Tm200 = 1.0 / T200;  // theta^-200
  t.T22 = t.T16 * t.T4 * t.T2;
  t.T24 = t.T16 * t.T8;
  t.T36 = t.T32 * t.T4;
  t.T44 = t.T32 * t.T8 * t.T4;
  t.D = F33 * t.T44 + F32;
  t.rT = 1.0 / T;
}

// The temperature functions of groups 4 to 6 and theta^-5, for the pressure
// and the enthalpy.
void formTerms(Isotherm3& t) {
  const double T = t.T;
  const double T7 = t.T4 * t.T2 * T;
  double g4 = F20 * T7;
  double Tp = T;  // theta^(2 - j)
  for (int j = 1; j <= 7; ++j) {
    g4 += F[k2 + j] * Tp;
    Tp /= T;
  }
  t.g4 = g4;
  t.g5 = (F31 * t.T22 + F30) / t.D;
  t.g6 = F40 * t.T24 + F41 * t.T36;
  t.Tm5 = Po(T, -5);
  t.I1T = I_1 * T;
}

}  // namespace

Isotherm3 isotherm3(double T) {
  Isotherm3 t;
  formPowers(t, T);
  formTerms(t);
  return t;
}

double fun3(double T, double V, int icase) {
  // Past the budget of the call: no value, which ends the iteration asking.
  if (!countEvaluation()) return std::numeric_limits<double>::quiet_NaN();

  // No caller passes another selector; a quiet NaN says that no such
  // property exists rather than inventing one.
  if (icase < kPressure || icase > kEnthalpy) return std::numeric_limits<double>::quiet_NaN();

  // The entropy needs only the powers of theta.
  Isotherm3 t;
  formPowers(t, T);
  if (icase != kEntropy) formTerms(t);
  return evaluate(t, V, icase);
}

namespace {

[[gnu::noinline]] double evaluateOn(const Isotherm3& t, double V, int icase) {
  return evaluate(t, V, icase);
}

}  // namespace

double fun3(const Isotherm3& t, double V, int icase) {
  if (!countEvaluation()) return std::numeric_limits<double>::quiet_NaN();
  if (icase < kPressure || icase > kEnthalpy) return std::numeric_limits<double>::quiet_NaN();
  return evaluateOn(t, V, icase);
}

namespace {

// d2Y_i/domega2.
template <int i>
double curvature(const double* Poc) {
  return terms::powerSumCurvature<c, ic[i], n[i]>(Poc);
}

}  // namespace

Slopes fun3Slopes(double T, double V, int icase) {
  if (icase != kEntropy && icase != kEnthalpy) return noSlopes();
  const Isotherm3 t = isotherm3(T);
  const double beta = fun3(t, V, kPressure);
  const double y = fun3(t, V, icase);
  if (!(beta == beta) || !(y == y)) return noSlopes();

  // psi = psi0(theta) + sum c[j-1] theta^(-25j) + I_1 theta (-ln chi + sum
  // F[k-1] chi^-k) + sum Y_i(omega) g_i(theta) + Z(z) theta^-200, with g_1
  // = 1, g_2 = 1/theta, g_3 = theta^-5 and g_4 to g_6 those of the isotherm;
  // d(omega)/dchi = dz/dchi = -c81/chi^2.
  const double rV = 1.0 / V;
  const double omega = c82 + c81 * rV;
  const double z = c80 + c81 * rV;
  double Poc[13];
  Poc[0] = 1.0;
  for (int j = 1; j <= 12; ++j) Poc[j] = Poc[j - 1] * omega;
  const double Y[7] = {0.0,
                       polynomial<1>(Poc),
                       polynomial<2>(Poc),
                       polynomial<3>(Poc),
                       polynomial<4>(Poc),
                       polynomial<5>(Poc),
                       polynomial<6>(Poc)};
  const double Yp[7] = {0.0,           slope<1>(Poc), slope<2>(Poc), slope<3>(Poc),
                        slope<4>(Poc), slope<5>(Poc), slope<6>(Poc)};
  const double Ypp[7] = {0.0,
                         curvature<1>(Poc),
                         curvature<2>(Poc),
                         curvature<3>(Poc),
                         curvature<4>(Poc),
                         curvature<5>(Poc),
                         curvature<6>(Poc)};
  // Z = sum c z^w over w = 15, 21, 29, and its derivatives in z.
  double Z = 0.0, Zp = 0.0, Zpp = 0.0;
  for (int k = 0; k < 3; ++k) {
    const double zw2 = Po(z, w[k] - 2);
    Z += c[53 + k] * zw2 * z * z;
    Zp += w[k] * c[53 + k] * zw2 * z;
    Zpp += w[k] * (w[k] - 1) * c[53 + k] * zw2;
  }

  const double rT = t.rT;
  double g[7], g1[7], g2[7];
  g[2] = rT;
  g1[2] = -rT * rT;
  g2[2] = 2.0 * rT * rT * rT;
  g[3] = t.Tm5;
  g1[3] = -5.0 * t.Tm5 * rT;
  g2[3] = 30.0 * t.Tm5 * rT * rT;
  // g4 = F20 theta^7 + sum F[k2 + j] theta^(2-j).
  const double T7 = t.T4 * t.T2 * T;
  g[4] = t.g4;
  g1[4] = 7.0 * F20 * T7 * rT;
  g2[4] = 42.0 * F20 * T7 * rT * rT;
  double Tn = 1.0;  // theta^(1-j)
  for (int j = 1; j <= 7; ++j) {
    g1[4] += (2 - j) * F[k2 + j] * Tn;
    g2[4] += (2 - j) * (1 - j) * F[k2 + j] * Tn * rT;
    Tn *= rT;
  }
  // g5 = N/D with N = F30 + F31 theta^22, D = F32 + F33 theta^44.
  {
    const double N = F30 + F31 * t.T22, N1 = 22.0 * F31 * t.T22 * rT,
                 N2 = 462.0 * F31 * t.T22 * rT * rT;
    const double D1 = 44.0 * F33 * t.T44 * rT, D2 = 1892.0 * F33 * t.T44 * rT * rT;
    const double rD = 1.0 / t.D;
    g[5] = t.g5;
    g1[5] = (N1 - N * D1 * rD) * rD;
    g2[5] = (N2 - N * D2 * rD) * rD - 2.0 * D1 * g1[5] * rD;
  }
  // g6 = F40 theta^24 + F41 theta^36.
  g[6] = t.g6;
  g1[6] = (24.0 * F40 * t.T24 + 36.0 * F41 * t.T36) * rT;
  g2[6] = (552.0 * F40 * t.T24 + 1260.0 * F41 * t.T36) * rT * rT;

  // Sums over the groups, the Z term included: Phi_thetatheta, Phi_omegatheta,
  // Phi_omega and Phi_omegaomega.
  double Ptt = 40200.0 * Z * t.Tm200 * rT * rT;
  double Pwt = -200.0 * Zp * t.Tm200 * rT;
  double Pw = Yp[1] + Zp * t.Tm200;
  double Pww = Ypp[1] + Zpp * t.Tm200;
  for (int j = 2; j <= 6; ++j) {
    Ptt += Y[j] * g2[j];
    Pwt += Yp[j] * g1[j];
    Pw += Yp[j] * g[j];
    Pww += Ypp[j] * g[j];
  }
  // sum c[j-1] theta^(-25j): second derivative.
  const double Tm25 = 1.0 / (t.T16 * t.T8 * T);
  double Tm25j = 1.0;
  for (int j = 1; j <= 5; ++j) {
    Tm25j *= Tm25;
    Ptt += (25 * j) * (25 * j + 1) * c[j - 1] * Tm25j * rT * rT;
  }

  // The volume series: its derivatives in chi, first (times -1/(I_1
  // theta)) and second.
  double s1 = rV, s2 = rV * rV;
  double Vk = rV;  // chi^-(k+1)
  for (int k = 1; k <= 4; ++k) {
    Vk *= rV;
    s1 += k * F[k - 1] * Vk;
    s2 += k * (k + 1) * F[k - 1] * Vk * rV;
  }
  const double wv = -c81 * rV * rV;
  const double ptt = -E00 * rT * rT + E10 * rT + 2.0 * E[ie[2] + 2] + Ptt;
  const double ptv = -I_1 * s1 + Pwt * wv;
  const double pvv = I_1 * T * s2 + Pww * wv * wv + 2.0 * c81 * Pw * rV * rV * rV;
  return slopesFromCurvature(T, V, icase, beta, y, ptt, ptv, pvv);
}

}  // namespace steam
