#include "steam/fun4.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/helmholtz_terms.h"

namespace steam {

namespace {

// Rows 1..5: coefficients d_ij = d[id[i] + j], j = 0..6, of theta^(1 - j) in
// the virial coefficient of chi^-i (the zeros are stored and summed). Then
// the Gaussian term: a_k = d[id6 + k] and b_k = d[id7 + k], k = 1..7.
constexpr double d[] = {
    -0.98613754,   7.11480757,    -16.991457,    16.482607,   -9.3798707,   // 0
    2.84375142,    -0.511505362,  -3.50186965,   24.259049,   -61.778352,   // 5
    69.754276,     -28.669649,    0.0,           0.0,         5.39244859,   // 10
    -39.386948,    107.380414,    -128.497035,   56.765034,   0.0,          // 15
    0.0,           1.3547137,     -0.73946733,   -17.405995,  38.84376,     // 20
    -23.435256,    0.0,           0.0,           -1.3386967,  6.3189108,    // 25
    -9.5033438,    3.9194043,     0.93855805,    0.0,         0.0,          // 30
    0.00525332123, -0.025698874,  -0.0703929203, 0.434243663, -0.67033791,  // 35
    0.423388412,   -0.0962131792, 13.1894562,    -131.075538, 432.155156,   // 40
    -720.563169,   670.289741,    -329.365658,   65.977829,                 // 45
};
static_assert(std::size(d) == 49);

// Start of each row in d; id[0] is not used.
constexpr int id[] = {0, 0, 7, 14, 21, 28, 34, 41};
static_assert(std::size(id) == 8);

using terms::E;
using terms::E00;
using terms::E10;
using terms::ie;

// The Gaussian weight exp(-X^2) with X = D1 theta + D2, which vanishes at
// 550 C to the precision of the constants; D0 scales its b-term.
constexpr double D0 = 0.001732515;
constexpr double D1 = 6.473;
constexpr double D2 = -8.2315;

// r[0] = 1 and r[n] = Po(x, -n) for n = From to N (From at least 1), with
// x^n formed by the n products that Po forms.
template <int From, int N, int Size>
void inversePowers(double x, double (&r)[Size]) {
  static_assert(From >= 1 && N < Size);
  double f = 1.0;
  r[0] = 1.0;
  for (int n = 1; n <= N; ++n) {
    f *= x;
    if (n >= From) r[n] = 1.0 / f;
  }
}

// The entropy (kEntropy) or the enthalpy (kEnthalpy) of fun4, given X =
// Facx and the Gaussian weight V_. Kept out of line, so that the body of
// fun4 is the pressure alone, which the volume solves evaluate many times.
[[gnu::noinline]] double caloric(double T, double V, int icase, double Facx, double V_) {
  const int id6 = id[6];
  const int id7 = id[7];
  // The powers of theta and chi that the sums of the entropy and the
  // enthalpy take, each formed once: rT[j] = Po(theta, -j), rV[n] =
  // Po(chi, -n). Po(theta, 1 - j) is theta for j = 0, 1 for j = 1 and
  // rT[j - 1] beyond.
  double rT[7];
  double rV[8];
  inversePowers<1, 7>(V, rV);
  const double lnT = std::log(T);

  if (icase == kEntropy) {
    // sigma = -dpsi/dtheta; dG/dtheta = -2 D1 X G.
    inversePowers<1, 6>(T, rT);
    double virial = 0.0;
    for (int i = 1; i <= 5; ++i) {
      double s = 0.0;
      for (int j = 0; j <= 6; ++j) s += (j - 1) * d[id[i] + j] * rT[j];
      virial += s * rV[i] / i;
    }
    double sa = 0.0;  // sum a_k chi^-k / k
    double sb = 0.0;  // sum b_k chi^-k
    for (int k = 1; k <= 7; ++k) {
      const double Vk = rV[k];
      sa += d[id6 + k] * Vk / k;
      sb += d[id7 + k] * Vk;
    }
    return I_1 * std::log(V) - E00 / T - E10 * (lnT + 1.0) - E[ie[2] + 1] - 2.0 * E[ie[2] + 2] * T +
           I_1 * virial +
           V_ * ((2.0 * D1 * T * Facx - 1.0) * I_1 * sa - D0 * D1 * (2.0 * Facx * Facx - 1.0) * sb);
  }

  // epsilon = psi + theta sigma + chi beta.
  inversePowers<1, 5>(T, rT);
  double virial = 0.0;
  for (int i = 1; i <= 5; ++i) {
    double s = 0.0;
    for (int j = 0; j <= 6; ++j)
      s += (static_cast<double>(i + j) / i) * d[id[i] + j] * (j == 0 ? T : rT[j - 1]);
    virial += s * rV[i];
  }
  double sa = 0.0;   // sum (1 + 2 D1 theta X / k) a_k chi^-k
  double sb = 0.0;   // sum b_k chi^-k
  double skb = 0.0;  // sum k b_k chi^-k
  for (int k = 1; k <= 7; ++k) {
    const double Vk = rV[k];
    sa += (1.0 + 2.0 * D1 * T * Facx / k) * d[id6 + k] * Vk;
    sb += d[id7 + k] * Vk;
    skb += k * d[id7 + k] * Vk;
  }
  return E00 * (lnT - 1.0) - E10 * T + E[ie[2]] - E[ie[2] + 2] * T * T + I_1 * T + I_1 * virial +
         V_ * (I_1 * T * sa - D0 * (2.0 * D1 * T * Facx * Facx + D2) * sb - D0 * Facx * skb);
}

}  // namespace

double fun4(double T, double V, int icase) {
  // Past the budget of the call: no value, which ends the iteration asking.
  if (!countEvaluation()) return std::numeric_limits<double>::quiet_NaN();

  const double Facx = D1 * T + D2;
  const double V_ = std::exp(-Facx * Facx);  // Gaussian weight G
  const int id6 = id[6];
  const int id7 = id[7];

  // No caller passes another selector; a quiet NaN says that no such
  // property exists rather than inventing one.
  if (icase < kPressure || icase > kEnthalpy) return std::numeric_limits<double>::quiet_NaN();

  if (icase == kPressure) {
    // beta = -dpsi/dchi.
    double virial = 0.0;
    for (int i = 1; i <= 5; ++i) {
      double s = 0.0;
      for (int j = 0; j <= 6; ++j) s += d[id[i] + j] * Po(T, 1 - j);
      virial += s * Po(V, -(i + 1));
    }
    double sa = 0.0;  // sum a_k chi^-(k+1)
    double sb = 0.0;  // sum k b_k chi^-(k+1)
    for (int k = 1; k <= 7; ++k) {
      const double Vk = Po(V, -(k + 1));
      sa += d[id6 + k] * Vk;
      sb += k * d[id7 + k] * Vk;
    }
    return I_1 * T / V + I_1 * virial + V_ * (I_1 * T * sa - D0 * Facx * sb);
  }

  return caloric(T, V, icase, Facx, V_);
}

Slopes fun4Slopes(double T, double V, int icase) {
  if (icase != kEntropy && icase != kEnthalpy) return noSlopes();
  const double beta = fun4(T, V, kPressure);
  const double y = fun4(T, V, icase);
  if (!(beta == beta) || !(y == y)) return noSlopes();

  // psi = psi0(theta) - I_1 theta ln chi + I_1 sum s_i(theta) chi^-i / i +
  // G(theta) (I_1 theta A(chi) - D0 X B(chi)), with s_i = sum d_ij
  // theta^(1-j), A = sum a_k chi^-k / k, B = sum b_k chi^-k, X = D1 theta +
  // D2 and G = exp(-X^2).
  const int id6 = id[6];
  const int id7 = id[7];
  const double rT = 1.0 / T, rV = 1.0 / V;
  double rVn[10];  // chi^-n
  rVn[0] = 1.0;
  for (int k = 1; k <= 9; ++k) rVn[k] = rVn[k - 1] * rV;
  double rTn[9];  // theta^-n
  rTn[0] = 1.0;
  for (int k = 1; k <= 8; ++k) rTn[k] = rTn[k - 1] * rT;

  double vvVirial = 0.0;  // sum (i+1) s_i chi^-(i+2)
  double tvVirial = 0.0;  // sum s_i' chi^-(i+1)
  double ttVirial = 0.0;  // sum s_i'' chi^-i / i
  for (int i = 1; i <= 5; ++i) {
    double si = 0.0, si1 = 0.0, si2 = 0.0;
    for (int j = 0; j <= 6; ++j) {
      const double dij = d[id[i] + j];
      si += dij * (j == 0 ? T : rTn[j - 1]);
      si1 += (1 - j) * dij * rTn[j];
      si2 += j * (j - 1) * dij * rTn[j + 1];
    }
    vvVirial += (i + 1) * si * rVn[i + 2];
    tvVirial += si1 * rVn[i + 1];
    ttVirial += si2 * rVn[i] / i;
  }
  double A = 0.0, B = 0.0;    // A, B
  double A1 = 0.0, B1 = 0.0;  // -dA/dchi, -dB/dchi
  double A2 = 0.0, B2 = 0.0;  // d2A/dchi2, d2B/dchi2
  for (int k = 1; k <= 7; ++k) {
    const double a = d[id6 + k], bk = d[id7 + k];
    A += a * rVn[k] / k;
    B += bk * rVn[k];
    A1 += a * rVn[k + 1];
    B1 += k * bk * rVn[k + 1];
    A2 += (k + 1) * a * rVn[k + 2];
    B2 += k * (k + 1) * bk * rVn[k + 2];
  }
  const double X = D1 * T + D2;
  const double G = std::exp(-X * X);
  const double G1 = -2.0 * D1 * X * G;
  const double G2 = (4.0 * X * X - 2.0) * D1 * D1 * G;
  const double f = I_1 * T * A - D0 * X * B, f1 = I_1 * A - D0 * D1 * B;

  const double ptt =
      -E00 * rT * rT + E10 * rT + 2.0 * E[ie[2] + 2] + I_1 * ttVirial + G2 * f + 2.0 * G1 * f1;
  // psi_theta_chi = -beta_theta.
  const double ptv = -(I_1 * rV + I_1 * tvVirial + G1 * (I_1 * T * A1 - D0 * X * B1) +
                       G * (I_1 * A1 - D0 * D1 * B1));
  const double pvv = I_1 * T * rV * rV + I_1 * vvVirial + G * (I_1 * T * A2 - D0 * X * B2);
  return slopesFromCurvature(T, V, icase, beta, y, ptt, ptv, pvv);
}

}  // namespace steam
