#include "steam/fun2.h"

#include <cmath>
#include <limits>

#include "steam/constants.h"
#include "steam/evaluations.h"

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
constexpr double b[78] = {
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
static_assert(sizeof(b) / sizeof(b[0]) == 78);

// Start index and degree of group j = 1 to 7; entry 0 is not read, ib[8] is
// the index of b80.
constexpr int ib[9] = {0, 0, 12, 24, 36, 48, 60, 62, 75};
constexpr int m[8] = {0, 11, 11, 11, 11, 11, 1, 12};
static_assert(sizeof(ib) / sizeof(ib[0]) == 9);
static_assert(sizeof(m) / sizeof(m[0]) == 8);
static_assert(b[ib[8]] == b80 && b[ib[8] + 1] == b81 && b[ib[8] + 2] == b82);
static_assert(ib[7] + m[7] + 1 == ib[8]);

// Ideal-gas part in theta: E[0] ln(theta) + E[1] theta ln(theta) and the
// terms E[2], E[3], E[4] with the exponents ie of theta.
constexpr double E[5] = {
    0.658496, -9.42826, 30.71788, -35.66832, -2.264825,  // 0
};
static_assert(sizeof(E) / sizeof(E[0]) == 5);
[[maybe_unused]] constexpr int ie[3] = {0, 1, 2};
static_assert(sizeof(ie) / sizeof(ie[0]) == 3);
constexpr double E00 = 0.658496;
constexpr double E10 = -9.42826;
static_assert(E00 == E[0] && E10 == E[1]);

// F[0] to F[3]: the volume series; F[4] = F20 and F[k2 + i], i = 1 to 7:
// the temperature function of group 4; F30 to F33: that of group 5;
// F40, F41: that of group 6.
constexpr double F[18] = {
    0.343922679, 0.041560867, 0.0047403416, 0.00098267234, -0.065231876,  // 0
    1.9419,      -1.87,       454.98995,    -2370.615,     4544.9462,     // 5
    -3795.8482,  1166.534,    1.7,          -3.0153273,    0.3,           // 10
    1.0102442,   0.00213843,  -3.98559e-05,                               // 15
};
static_assert(sizeof(F) / sizeof(F[0]) == 18);
constexpr int k2 = 4;
constexpr double F20 = -0.065231876;
constexpr double F30 = 1.7;
constexpr double F31 = -3.0153273;
constexpr double F32 = 0.3;
constexpr double F33 = 1.0102442;
constexpr double F40 = 0.00213843;
constexpr double F41 = -3.98559e-05;
static_assert(F20 == F[4] && F30 == F[12] && F31 == F[13] && F32 == F[14] && F33 == F[15]);
static_assert(F40 == F[16] && F41 == F[17]);

}  // namespace

double fun2(double T, double V, int icase) {
  // Past the budget of the call: no value, which ends the iteration asking.
  if (!countEvaluation()) return std::numeric_limits<double>::quiet_NaN();

  // No caller asks for another property; a quiet NaN marks the absent value.
  if (icase < 1 || icase > 3) return std::numeric_limits<double>::quiet_NaN();

  // Powers of the density variable, y^0 to y^12.
  const double y = b82 + b81 / V;
  double Pob[13];
  Pob[0] = 1.0;
  for (int i = 1; i <= 12; ++i) Pob[i] = Pob[i - 1] * y;

  // PoT[k] = theta^(2^(k-1)): theta, theta^2, theta^4, ..., theta^128.
  double PoT[9];
  PoT[0] = 1.0;
  PoT[1] = T;
  for (int k = 2; k <= 8; ++k) PoT[k] = PoT[k - 1] * PoT[k - 1];

  // Powers of 1/chi for the volume series.
  const double Vi = 1.0 / V;
  double Vn[4];  // chi^-(i+1)
  Vn[0] = Vi;
  for (int i = 1; i <= 3; ++i) Vn[i] = Vn[i - 1] * Vi;

  double X[8];   // group polynomials
  double Xp[8];  // their derivatives in y
  if (icase != 2) {
    for (int j = 1; j <= 7; ++j) {
      double s = 0.0;
      for (int i = 1; i <= m[j]; ++i) s += i * b[ib[j] + i] * Pob[i - 1];
      Xp[j] = s;
    }
  }
  if (icase != 1) {
    for (int j = 1; j <= 7; ++j) {
      double s = 0.0;
      for (int i = 0; i <= m[j]; ++i) s += b[ib[j] + i] * Pob[i];
      X[j] = s;
    }
  }

  if (icase == 2) {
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

  // Powers for the pressure and the enthalpy.
  const double T2 = PoT[2];
  const double T5 = PoT[3] * T;
  const double T7 = T5 * T2;
  const double T22 = PoT[5] * PoT[3] * T2;
  const double T24 = PoT[5] * PoT[4];
  const double T36 = PoT[6] * PoT[3];
  const double T44 = PoT[6] * PoT[4] * PoT[3];
  const double T207 = PoT[8] * PoT[7] * PoT[4] * T7;

  // Temperature functions of groups 4 to 7 and the y-derivative of Phi.
  double g4 = F20 * T7;
  double Tn = T;  // theta^(2-i)
  for (int i = 1; i <= 7; ++i) {
    g4 += F[k2 + i] * Tn;
    Tn /= T;
  }
  const double g5 = (F30 + F31 * T22) / (F32 + F33 * T44);
  const double g6 = F40 * T24 + F41 * T36;
  const double g7 = 1.0 / (b80 + T207);
  const double Phiy =
      Xp[1] + Xp[2] / T + Xp[3] / T5 + Xp[4] * g4 + Xp[5] * g5 + Xp[6] * g6 + Xp[7] * g7;

  double Fv = 1.0;  // 1 + sum of (i+1) F[i] chi^-(i+1)
  for (int i = 0; i <= 3; ++i) Fv += (i + 1) * F[i] * Vn[i];

  if (icase == 1) {
    // Reduced pressure beta = -d(psi)/d(chi).
    return I_1 * T / V * Fv + b81 * Phiy / (V * V);
  }

  // Reduced enthalpy epsilon = psi + theta*sigma + beta*chi.
  const double T66 = PoT[7] * T2;
  double h4 = -6.0 * F20 * T7;  // g4 - theta d(g4)/d(theta)
  Tn = T;                       // theta^(2-i)
  for (int i = 1; i <= 7; ++i) {
    h4 += (i - 1) * F[k2 + i] * Tn;
    Tn /= T;
  }
  return E[0] * (std::log(T) - 1.0) + Alfa0 - E[1] * T + E[2] - E[4] * T2 + I_1 * T * Fv +
         b81 / V * Phiy + X[1] + 2.0 * X[2] / T + 6.0 * X[3] / T5 + X[4] * h4 +
         X[5] *
             (F30 * F32 - 21.0 * F31 * F32 * T22 + 45.0 * F30 * F33 * T44 +
              23.0 * F31 * F33 * T66) *
             Po(F32 + F33 * T44, -2) -
         X[6] * (23.0 * F40 * T24 + 35.0 * F41 * T36) +
         X[7] * (b80 + 208.0 * T207) * Po(b80 + T207, -2);
}

}  // namespace steam
