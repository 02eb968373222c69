#include "properties/conductivity.h"

#include <cmath>
#include <iterator>

#include "properties/saturated.h"
#include "properties/saturation.h"
#include "properties/tp.h"
#include "properties/tv.h"
#include "properties/viscosity.h"
#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/iteration.h"
#include "steam/region.h"
#include "steam/region_tv.h"
#include "steam/saturation_line.h"
#include "steam/volume.h"

namespace props {

namespace {

constexpr double Pn = 22.115;     // reference pressure, MPa
constexpr double Tn = 647.27;     // reference temperature, K
constexpr double Vn = 0.003147;   // reference specific volume, m3/kg
constexpr double Rhon = 317.763;  // reference density, kg/m3
constexpr double A = 18.66;       // temperature coefficient of the damping of lambda2
constexpr double B = 1.0;         // density coefficient of the damping of lambda2
constexpr double C = 3.7711e-08;  // amplitude of lambda2, W/(m K) Pa s
constexpr double om = 0.4678;     // exponent of the reduced compressibility

// lambda0: a_k, the coefficients of (1/T*)^k.
constexpr double a[] = {
    2.02223, 14.11166, 5.25597, -2.0187,  // 0
};
static_assert(std::size(a) == 4);

// lambda1: b_ij, the coefficient of (1/T* - 1)^i (rho* - 1)^j, by rows j = 0
// to 5 of five entries i = 0 to 4; entry 5 j + i. The zeros take part in the
// sums like the other entries.
constexpr double b[] = {
    1.3293046,   1.7018363,   5.2246158,   8.7127675,   -1.8525999,  // 0
    -0.40452437, -2.2156845,  -10.124111,  -9.5000611,  0.9340469,   // 5
    0.2440949,   1.6511057,   4.9874687,   4.3786606,   0.0,         // 10
    0.018660751, -0.76736002, -0.27297694, -0.91783782, 0.0,         // 15
    -0.12961068, 0.37283344,  -0.43083393, 0.0,         0.0,         // 20
    0.044809953, -0.1120316,  0.13333849,  0.0,         0.0,         // 25
};
static_assert(std::size(b) == 30);

// The two terms at T_ C and specific volume v m3/kg, given the reduced slope
// of pressure with temperature at constant density dPdT, the reduced slope
// of density with pressure at constant temperature drdP, and the viscosity
// mu, Pa s.
LambdaTerms terms(double T_, double v, double dPdT, double drdP, double mu) {
  const double Ts = (T_ + 273.15) / Tn;
  const double Vs = v / Vn;
  const double rho = 1 / Vs;
  double S0 = 0.0;
  for (int k = 0; k <= 3; ++k) S0 += a[k] * steam::Po(1 / Ts, k);
  const double lambda0 = std::sqrt(Ts) * (1 / S0);
  double S1 = 0.0;
  for (int i = 0; i <= 4; ++i) {
    for (int j = 0; j <= 5; ++j) {
      S1 += steam::Po(rho - 1, j) * (steam::Po(1 / Ts - 1, i) * b[5 * j + i]);
    }
  }
  const double L = std::exp(S1 / Vs) * lambda0;
  // A negative quantity under the real power gives NaN.
  const double lambda2 = (C / mu) * steam::Po(Ts * Vs, 2) * dPdT * dPdT * std::pow(drdP / Vs, om) *
                         std::sqrt(1 / Vs) *
                         std::exp(-A * (Ts - 1) * (Ts - 1) - steam::Po(1 / Vs - 1, 4) * B);
  return {L, lambda2};
}

// Volume, m3/kg, of steam compressed to P_ MPa a little beyond its
// saturation pressure at T_ C, on the vapour branch of its equation (where
// the region selection already names the liquid).
double vapourVolume(double T_, double P_) {
  return steam::VgIn(steam::reducedTemperature(T_), steam::reducedPressure(P_), steam::kSteam) *
         steam::vk1;
}

// Volume, m3/kg, of the steam at T_ C and its saturation pressure: the
// vapour branch of its equation at fPs.
double saturatedVapourVolume(double T_) {
  const double T = steam::reducedTemperature(T_);
  return steam::VgIn(T, steam::fPs(T), steam::kSteam) * steam::vk1;
}

// True when compressing the steam at (T_, P_) to Pstep MPa crosses its
// saturation pressure: for steam within a fraction of a kelvin of its
// saturation temperature (about 0.1 K at 0.1 MPa, 1 K at 20 MPa, 2.5 K at
// 374 C) the stepped pressure lies on the liquid side of the saturation
// line, or above the critical pressure, where the region selection names a
// dense state, and its density would make the enhancement several times too
// large (311.27 C and 10 MPa gave 0.279 W/(m K) against about 0.076 beside
// it).
// `code` is RegTP's code of the state (T_, P_).
bool crossesSaturation(double T_, int code, double Pstep) {
  const double T = steam::reducedTemperature(T_);
  if (!(T <= steam::Thm1) || code != steam::kSteam) return false;
  return steam::reducedPressure(Pstep) > steam::fPs(T);
}

// Pressure, MPa, of the saturated liquid of T_ C and volume v m3/kg heated
// by dT at that volume, on the equation that holds the saturated liquid at
// T_ (subregion 1 up to 340 C, 3 up to 371.35 C, 2 above). Where T_ + dT lies
// beyond the border of that equation the next one gives the heated liquid,
// whose pressure at the same volume differs by a little that over 0.1 K
// makes about 5 % of the conductivity (0.4940 W/(m K) at 339.91 C against
// 0.4687 at 339.90 and 0.4678 at 340.01); the heated liquid is then taken on
// the equation of T_. Elsewhere, also where v at T_ + dT lies in the wet
// region (below about 4.5 C, where water contracts on heating), this is
// pressureTV(T_ + dT, v).
double heatedLiquidPressure(double T_, double v, double dT) {
  const double T = steam::reducedTemperature(T_);
  const double T1 = steam::reducedTemperature(T_ + dT);
  const double V = v / steam::vk1;
  const int regTs = steam::RegTs(T);
  const int own = regTs == steam::kWet1   ? steam::kByFun1
                  : regTs == steam::kWet3 ? steam::kByFun3
                                          : steam::kByFun2;
  const int there = steam::RegTV(T1, V);
  if (there >= steam::kByFun1 && there <= steam::kByFun3 && there != own) {
    const double P = steam::PTVIn(T1, V, own);
    return P > 0 && std::isfinite(P) ? P * steam::pk1 * 1e-6 : steam::kNaN;
  }
  return pressureTV(T_ + dT, v);
}

}  // namespace

LambdaTerms _Lambda1Terms(double T_) {
  const double P_ = _Ps_T(T_);
  const double v = _Vf_T(T_);
  const double dT = 0.1;
  const double dP = heatedLiquidPressure(T_, v, dT) - P_;
  const double dPdT = (dP / Pn) / (dT / Tn);
  // dP > 0 throughout: below about 4.5 C, where water contracts on heating,
  // the volume v at T_ + dT lies between the saturated volumes there and the
  // pressure is the saturation pressure of T_ + dT.
  const double dr = (1 / _V_TP(T_, P_ + dP) - 1 / v) / Rhon;
  const double drdP = dr / (dP / Pn);
  const double mu = viscosityAt(T_, v);  // _Visc1(T_)
  return terms(T_, v, dPdT, drdP, mu);
}

LambdaTerms _Lambda2Terms(double T_) {
  const double P_ = _Ps_T(T_);
  const double v = _Vg_T(T_);
  const double dT = 1.0;
  const double dP = pressureTV(T_ + dT, v) - P_;
  const double dPdT = (dP / Pn) / (dT / Tn);
  // The vapour expands by dP: the density falls, and the change is divided
  // by the pressure change applied, -dP.
  double drdP;
  if (inEngine(T_, P_ - dP)) {
    const double dr = (1 / _V_TP(T_, P_ - dP) - 1 / v) / Rhon;
    drdP = dr / (-dP / Pn);
  } else {
    // Near 0.01 C, P_ - dP lies below the lowest pressure of the engine
    // (611.19 Pa). The vapour is compressed by dP instead; at P_ + dP the
    // region selection names the liquid, so the volume comes from the vapour
    // equation on its own branch.
    const double dr = (1 / vapourVolume(T_, P_ + dP) - 1 / v) / Rhon;
    drdP = dr / (dP / Pn);
  }
  const double mu = viscosityAt(T_, v);  // _Visc2(T_)
  return terms(T_, v, dPdT, drdP, mu);
}

LambdaTerms _LambdaTerms(double T_, double P_) {
  // _V_TP(T_, P_), with the state's code kept for the tests below.
  const double T = steam::reducedTemperature(T_);
  const double P = steam::reducedPressure(P_);
  const int code = steam::RegTP(T, P);
  const double v = steam::VgIn(T, P, code) * steam::vk1;
  // Within 1 K of 800 C the warmer state lies outside the engine: the
  // temperature step is then taken 1 K colder.
  const double dT = steam::reducedTemperature(T_ + 1.0) <= steam::Th4 ? 1.0 : -1.0;
  const double dP = pressureTV(T_ + dT, v) - pressureTV(T_, v);
  const double dPdT = (dP / Pn) / (dT / Tn);
  // The density difference over the pressure step dP, from P_ upwards.
  // Where P_ + dP lies outside the engine (above 100 MPa, or below 611.19 Pa
  // after the colder step at 800 C), the step goes down from P_. Steam whose
  // step would cross its saturation pressure ps takes the last step of the
  // same size below saturation, from ps - dP to ps, on the vapour side: at
  // P_ + dP = ps that is the upward step, and at ps the step of the
  // saturated vapour's conductivity, so that the conductivity runs on
  // continuously up to saturation and meets the saturated vapour's. At the
  // lowest pressures, where ps - dP lies below the engine, the steam is
  // compressed on the vapour branch of its equation instead.
  double v0 = v;
  double step = dP;
  double v1;
  if (crossesSaturation(T_, code, P_ + dP)) {
    const double ps = _Ps_T(T_);
    if (inEngine(T_, ps - dP)) {
      v0 = _V_TP(T_, ps - dP);
      v1 = saturatedVapourVolume(T_);
    } else {
      v1 = vapourVolume(T_, P_ + dP);
    }
  } else if (inEngine(T_, P_ + dP)) {
    v1 = _V_TP(T_, P_ + dP);
  } else {
    step = -dP;
    v1 = _V_TP(T_, P_ - dP);
  }
  const double rho1 = 1 / (v1 / Vn);
  const double rho0 = 1 / (v0 / Vn);
  const double drdP = (rho1 - rho0) / (step / Pn);
  const double mu = viscosityAt(T_, v);  // _Visc(T_, P_)
  return terms(T_, v, dPdT, drdP, mu);
}

double _Lambda1(double T_) {
  const LambdaTerms t = _Lambda1Terms(T_);
  return t.background + t.enhancement;
}

double _Lambda2(double T_) {
  const LambdaTerms t = _Lambda2Terms(T_);
  return t.background + t.enhancement;
}

double _Lambda(double T_, double P_) {
  const LambdaTerms t = _LambdaTerms(T_, P_);
  return t.background + t.enhancement;
}

}  // namespace props
