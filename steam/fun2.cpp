#include "steam/fun2.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/helmholtz_terms.h"

namespace steam {

namespace {

// Density variable y = b82 + b81/chi = 0.43 - rho/(1000 kg/m3): zero on the
// isochore of 430 kg/m3.
constexpr double b80 = 0.02382955;
constexpr double b81 = -0.315457413;
constexpr double b82 = 0.43;

// Seven polynomials in y, one after another (group j starts at ib[j] and has
// degree m[j]), then b80, b81, b82 again.
// clang-format off
constexpr double b[] = {
    -2.001373,      5.12720975,   -0.781512938, 0.109002991,    -27.2167229,     // 0
    485.714855,     -2709.98168,  1651.40998,   38289.9929,     -150485.553,     // 5
    225304.747,     -123194.248,  -6.06014666,  11.5852903,     6.30307794,      // 10
    -3.12801635,    37.9042814,   -653.891955,  3469.19458,     -843.519602,     // 15
    -54072.448,     195687.685,   -274108.988,  139140.275,     -0.123276953,    // 20
    -1.8646787,     -0.685599838, 9.70503113,   11.179275,      228.402154,      // 25
    -1933.83549,    7494.93063,   -17623.3383,  32904.1941,     -50498.8558,     // 30
    36230.2407,     -0.010805751, 0.0,          0.0,            0.0,             // 35
    1.4467652,      -44.0796694,  553.955573,   -3577.05388,    13998.4392,      // 40
    -33182.6969,    43101.936,    -23335.4536,  0.0007376,      -0.00536639835,  // 45
    -0.00535101053, -0.490200663, 7.49288364,   -37.7423117,    70.5626796,      // 50
    50.4850024,     -425.722577,  674.611412,   -449.740873,    136.28507,       // 55
    -0.00613230955, 0.014261185,  -0.000144,    -0.00440328348, -0.0467109427,   // 60
    -0.224091862,   22.5432968,   -472.941148,  5790.05393,     -42167.0974,     // 65
    187559.461,     -516953.394,  864604.791,   -805926.247,    321860.137,      // 70
    0.02382955,     -0.315457413, 0.43,                                          // 75
};
// clang-format on
static_assert(std::size(b) == 78);

// Start index and degree of group j = 1 to 7; entry 0 is not read, ib[8] is
// the index of b80.
constexpr int ib[] = {0, 0, 12, 24, 36, 48, 60, 62, 75};
constexpr int m[] = {0, 11, 11, 11, 11, 11, 1, 12};
static_assert(std::size(ib) == 9);
static_assert(std::size(m) == 8);
static_assert(b[ib[8]] == b80 && b[ib[8] + 1] == b81 && b[ib[8] + 2] == b82);
static_assert(ib[7] + m[7] + 1 == ib[8]);

using terms::E;
using terms::F;
using terms::F20;
using terms::F30;
using terms::F31;
using terms::F32;
using terms::F33;
using terms::F40;
using terms::F41;
using terms::k2;

// Group polynomial j: the sum of b[ib[j] + i] y^i for i = 0 to m[j], from
// the powers Pob[i] = y^i, and its derivative in y.
template <int j>
double group(const double* Pob) {
  return terms::powerSum<b, ib[j], m[j]>(Pob);
}
template <int j>
double groupSlope(const double* Pob) {
  return terms::powerSumSlope<b, ib[j], m[j]>(Pob);
}

// The property `icase` (1 to 3) at (t.T, V).
double evaluate(const Isotherm2& t, double V, int icase) {
  const double T = t.T;
  const double* PoT = t.PoT;

  // Powers of the density variable, y^0 to y^12.
  const double y = b82 + b81 / V;
  double Pob[13];
  Pob[0] = 1.0;
  for (int i = 1; i <= 12; ++i) Pob[i] = Pob[i - 1] * y;

  // Powers of 1/chi for the volume series.
  const double Vi = 1.0 / V;
  double Vn[4];  // chi^-(i+1)
  Vn[0] = Vi;
  for (int i = 1; i <= 3; ++i) Vn[i] = Vn[i - 1] * Vi;

  double X[8];   // group polynomials
  double Xp[8];  // their derivatives in y
  if (icase != kEntropy) {
    Xp[1] = groupSlope<1>(Pob);
    Xp[2] = groupSlope<2>(Pob);
    Xp[3] = groupSlope<3>(Pob);
    Xp[4] = groupSlope<4>(Pob);
    Xp[5] = groupSlope<5>(Pob);
    Xp[6] = groupSlope<6>(Pob);
    Xp[7] = groupSlope<7>(Pob);
  }
  if (icase != kPressure) {
    X[1] = group<1>(Pob);
    X[2] = group<2>(Pob);
    X[3] = group<3>(Pob);
    X[4] = group<4>(Pob);
    X[5] = group<5>(Pob);
    X[6] = group<6>(Pob);
    X[7] = group<7>(Pob);
  }

  if (icase == kEntropy) {
    // Reduced entropy sigma = -d(psi)/d(theta).
    const double T2 = PoT[2];
    const double T6 = PoT[3] * T2;
    const double T7 = T6 * T;
    const double T21 = PoT[5] * PoT[3] * T;
    const double T23 = T21 * T2;
    const double T35 = PoT[6] * T2 * T;
    const double T44 = PoT[6] * PoT[4] * PoT[3];
    const double T43 = T44 / T;
    const double T65 = PoT[7] * T;
    const double T207 = PoT[8] * PoT[7] * PoT[4] * T7;
    const double T206 = T207 / T;

    double Fv = 0.0;  // sum of F[i] chi^-(i+1)
    for (int i = 0; i <= 3; ++i) Fv += F[i] * Vn[i];
    double g4 = -7.0 * F20 * T6;  // -d(g4)/d(theta)
    double Tn = 1.0;              // theta^(1-i)
    for (int i = 1; i <= 7; ++i) {
      g4 += (i - 2) * F[k2 + i] * Tn;
      Tn /= T;
    }
    return -Alfa1 - E[0] / T - E[1] * (std::log(T) + 1.0) - E[3] - 2.0 * E[4] * T +
           I_1 * (std::log(V) - Fv) + X[2] / T2 + 5.0 * X[3] / T6 + X[4] * g4 +
           X[5] * (-22.0 * F31 * F32 * T21 + 44.0 * F30 * F33 * T43 + 22.0 * F31 * F33 * T65) *
               Po(F32 + F33 * T44, -2) -
           X[6] * (24.0 * F40 * T23 + 36.0 * F41 * T35) + 207.0 * T206 * X[7] * Po(b80 + T207, -2);
  }

  // The y-derivative of Phi, from the temperature functions of groups 4 to 7.
  const double Phiy =
      Xp[1] + Xp[2] / T + Xp[3] / t.T5 + Xp[4] * t.g4 + Xp[5] * t.g5 + Xp[6] * t.g6 + Xp[7] * t.g7;

  double Fv = 1.0;  // 1 + sum of (i+1) F[i] chi^-(i+1)
  for (int i = 0; i <= 3; ++i) Fv += (i + 1) * F[i] * Vn[i];

  if (icase == kPressure) {
    // Reduced pressure beta = -d(psi)/d(chi).
    return t.I1T / V * Fv + b81 * Phiy / (V * V);
  }

  // Reduced enthalpy epsilon = psi + theta*sigma + beta*chi.
  const double T2 = t.T2;
  const double T7 = t.T7;
  const double T22 = t.T22;
  const double T24 = t.T24;
  const double T36 = t.T36;
  const double T44 = t.T44;
  const double T207 = t.T207;
  const double T66 = PoT[7] * T2;
  double h4 = -6.0 * F20 * T7;  // g4 - theta d(g4)/d(theta)
  double Tn = T;                // theta^(2-i)
  for (int i = 1; i <= 7; ++i) {
    h4 += (i - 1) * F[k2 + i] * Tn;
    Tn /= T;
  }
  return E[0] * (std::log(T) - 1.0) + Alfa0 - E[1] * T + E[2] - E[4] * T2 + t.I1T * Fv +
         b81 / V * Phiy + X[1] + 2.0 * X[2] / T + 6.0 * X[3] / t.T5 + X[4] * h4 +
         X[5] *
             (F30 * F32 - 21.0 * F31 * F32 * T22 + 45.0 * F30 * F33 * T44 +
              23.0 * F31 * F33 * T66) *
             Po(F32 + F33 * T44, -2) -
         X[6] * (23.0 * F40 * T24 + 35.0 * F41 * T36) +
         X[7] * (b80 + 208.0 * T207) * Po(b80 + T207, -2);
}

}  // namespace

namespace {

// The powers of theta that every selector reads.
void formPowers(Isotherm2& t, double T) {
  t.T = T;
  // PoT[k] = theta^(2^(k-1)): theta, theta^2, theta^4, ..., theta^128.
  t.PoT[0] = 1.0;
  t.PoT[1] = T;
  for (int k = 2; k <= 8; ++k) t.PoT[k] = t.PoT[k - 1] * t.PoT[k - 1];
}

// The terms of the pressure and the enthalpy.
void formTerms(Isotherm2& t) {
  const double T = t.T;
  const double* PoT = t.PoT;
  t.T2 = PoT[2];
  t.T5 = PoT[3] * T;
  t.T7 = t.T5 * t.T2;
  t.T22 = PoT[5] * PoT[3] * t.T2;
  t.T24 = PoT[5] * PoT[4];
  t.T36 = PoT[6] * PoT[3];
  t.T44 = PoT[6] * PoT[4] * PoT[3];
  t.T207 = PoT[8] * PoT[7] * PoT[4] * t.T7;

  // Temperature functions of groups 4 to 7.
  double g4 = F20 * t.T7;
  double Tn = T;  // theta^(2-i)
  for (int i = 1; i <= 7; ++i) {
    g4 += F[k2 + i] * Tn;
    Tn /= T;
  }
  t.g4 = g4;
  t.g5 = (F30 + F31 * t.T22) / (F32 + F33 * t.T44);
  t.g6 = F40 * t.T24 + F41 * t.T36;
  t.g7 = 1.0 / (b80 + t.T207);
  t.I1T = I_1 * T;
}

}  // namespace

Isotherm2 isotherm2(double T) {
  Isotherm2 t;
  formPowers(t, T);
  formTerms(t);
  return t;
}

double fun2(double T, double V, int icase) {
  // Past the budget of the call: no value, which ends the iteration asking.
  if (!countEvaluation()) return std::numeric_limits<double>::quiet_NaN();

  // No caller asks for another property; a quiet NaN marks the absent value.
  if (icase < kPressure || icase > kEnthalpy) return std::numeric_limits<double>::quiet_NaN();

  // The entropy needs only the powers of theta.
  Isotherm2 t;
  formPowers(t, T);
  if (icase != kEntropy) formTerms(t);
  return evaluate(t, V, icase);
}

double fun2(const Isotherm2& t, double V, int icase) {
  if (!countEvaluation()) return std::numeric_limits<double>::quiet_NaN();
  if (icase < kPressure || icase > kEnthalpy) return std::numeric_limits<double>::quiet_NaN();
  return evaluate(t, V, icase);
}

namespace {

// Second derivative of group polynomial j in y.
template <int j>
double groupCurvature(const double* Pob) {
  return terms::powerSumCurvature<b, ib[j], m[j]>(Pob);
}

// The sums over the groups: sum X_j g_j'' (Ptt), sum X'_j g_j' (Pyt), sum
// X'_j g_j (Py) and sum X''_j g_j (Pyy), where psi = psi0(theta) + I_1
// theta (-ln chi + sum F[i] chi^-(i+1)) + sum X_j(y) g_j(theta), with g_1 =
// 1, g_2 = 1/theta, g_3 = theta^-5 and g_4 to g_7 those of the isotherm.
struct Groups2 {
  double Ptt, Pyt, Py, Pyy;
};

Groups2 groups2(const Isotherm2& t, double V) {
  const double T = t.T;
  const double y = b82 + b81 / V;
  double Pob[13];
  Pob[0] = 1.0;
  for (int i = 1; i <= 12; ++i) Pob[i] = Pob[i - 1] * y;
  const double X[8] = {0.0,           group<1>(Pob), group<2>(Pob), group<3>(Pob),
                       group<4>(Pob), group<5>(Pob), group<6>(Pob), group<7>(Pob)};
  const double Xp[8] = {0.0,
                        groupSlope<1>(Pob),
                        groupSlope<2>(Pob),
                        groupSlope<3>(Pob),
                        groupSlope<4>(Pob),
                        groupSlope<5>(Pob),
                        groupSlope<6>(Pob),
                        groupSlope<7>(Pob)};
  const double Xpp[8] = {0.0,
                         groupCurvature<1>(Pob),
                         groupCurvature<2>(Pob),
                         groupCurvature<3>(Pob),
                         groupCurvature<4>(Pob),
                         groupCurvature<5>(Pob),
                         groupCurvature<6>(Pob),
                         groupCurvature<7>(Pob)};

  const double rT = 1.0 / T;
  // g, g' and g'' of groups 2 to 7.
  double g[8], g1[8], g2[8];
  g[2] = rT;
  g1[2] = -rT * rT;
  g2[2] = 2.0 * rT * rT * rT;
  g[3] = 1.0 / t.T5;
  g1[3] = -5.0 * g[3] * rT;
  g2[3] = 30.0 * g[3] * rT * rT;
  // g4 = F20 theta^7 + sum F[k2 + i] theta^(2-i).
  g[4] = t.g4;
  g1[4] = 7.0 * F20 * t.T7 * rT;
  g2[4] = 42.0 * F20 * t.T7 * rT * rT;
  double Tn = 1.0;  // theta^(1-i)
  for (int i = 1; i <= 7; ++i) {
    g1[4] += (2 - i) * F[k2 + i] * Tn;
    g2[4] += (2 - i) * (1 - i) * F[k2 + i] * Tn * rT;
    Tn *= rT;
  }
  // g5 = N/D with N = F30 + F31 theta^22, D = F32 + F33 theta^44.
  {
    const double N = F30 + F31 * t.T22, N1 = 22.0 * F31 * t.T22 * rT,
                 N2 = 462.0 * F31 * t.T22 * rT * rT;
    const double D = F32 + F33 * t.T44, D1 = 44.0 * F33 * t.T44 * rT,
                 D2 = 1892.0 * F33 * t.T44 * rT * rT;
    const double rD = 1.0 / D;
    g[5] = t.g5;
    g1[5] = (N1 - N * D1 * rD) * rD;
    g2[5] = (N2 - N * D2 * rD) * rD - 2.0 * D1 * g1[5] * rD;
  }
  // g6 = F40 theta^24 + F41 theta^36.
  g[6] = t.g6;
  g1[6] = (24.0 * F40 * t.T24 + 36.0 * F41 * t.T36) * rT;
  g2[6] = (552.0 * F40 * t.T24 + 1260.0 * F41 * t.T36) * rT * rT;
  // g7 = 1/u with u = b80 + theta^207.
  {
    const double u1 = 207.0 * t.T207 * rT, u2 = 42642.0 * t.T207 * rT * rT;
    g[7] = t.g7;
    g1[7] = -u1 * g[7] * g[7];
    g2[7] = (2.0 * u1 * u1 * g[7] - u2) * g[7] * g[7];
  }
  Groups2 r{0.0, 0.0, Xp[1], Xpp[1]};  // g_1 = 1
  for (int j = 2; j <= 7; ++j) {
    r.Ptt += X[j] * g2[j];
    r.Pyt += Xp[j] * g1[j];
    r.Py += Xp[j] * g[j];
    r.Pyy += Xpp[j] * g[j];
  }
  return r;
}

}  // namespace

Slopes fun2Slopes(double T, double V, int icase) {
  if (icase != kEntropy && icase != kEnthalpy) return noSlopes();
  const Isotherm2 t = isotherm2(T);
  const double beta = fun2(t, V, kPressure);
  const double y = fun2(t, V, icase);
  if (!(beta == beta) || !(y == y)) return noSlopes();
  const Groups2 g = groups2(t, V);
  const double rV = 1.0 / V;
  // The volume series I_1 theta (-ln chi + sum F[i] chi^-(i+1)): its
  // derivatives in chi, first (times -1/(I_1 theta)) and second.
  double s1 = rV, s2 = rV * rV;
  double Vn = rV;  // chi^-(i+1)
  for (int i = 0; i <= 3; ++i) {
    Vn *= rV;
    s1 += (i + 1) * F[i] * Vn;
    s2 += (i + 1) * (i + 2) * F[i] * Vn * rV;
  }
  // dy/dchi = -b81/chi^2.
  const double yv = -b81 * rV * rV;
  const double rT = 1.0 / T;
  const double ptt = -E[0] * rT * rT + E[1] * rT + 2.0 * E[4] + g.Ptt;
  const double ptv = -I_1 * s1 + g.Pyt * yv;
  const double pvv = I_1 * T * s2 + g.Pyy * yv * yv + 2.0 * b81 * g.Py * rV * rV * rV;
  return slopesFromCurvature(T, V, icase, beta, y, ptt, ptv, pvv);
}

}  // namespace steam
