#include "properties/heat_capacity.h"

#include "host/contract.h"
#include "properties/ranges.h"
#include "properties/saturated.h"
#include "properties/saturation.h"
#include "properties/tp.h"
#include "properties/worksheet.h"
#include "steam/constants.h"
#include "steam/fun1.h"
#include "steam/region.h"

namespace props {

namespace {

constexpr double dT = 0.1;  // temperature step, K

// Enthalpy, J/kg, of the liquid by the subregion 1 equation at T_ C and P_
// MPa, also where the state lies a little beyond the saturation line on the
// vapour side (the equation is explicit in temperature and pressure and
// smooth across the line).
double liquidEnthalpy(double T_, double P_) {
  return steam::fun1(steam::reducedTemperature(T_), steam::reducedPressure(P_), 3) * steam::pvk1;
}

// True when the engine has a state at T_ C and P_ MPa.
bool inEngine(double T_, double P_) {
  return steam::RegTP(steam::reducedTemperature(T_), steam::reducedPressure(P_)) > 0;
}

}  // namespace

double _Cpf_T(double T_) {
  const double h1 = _Hf_T(T_);
  const double ps = _Ps_T(T_);
  // Below 0.11 C the liquid 0.1 K colder lies below the triple point, outside
  // the engine. The step is then taken 0.1 K warmer on the liquid's own
  // equation (at the saturation pressure of T_ the warmer state is already
  // vapour by the region selection, so _H_TP would give the vapour).
  if (!inEngine(T_ - dT, ps)) return (liquidEnthalpy(T_ + dT, ps) - h1) / dT;
  const double h0 = _H_TP(T_ - dT, ps);
  return (h1 - h0) / dT;
}

double _Cpg_T(double T_) {
  const double ps = _Ps_T(T_);
  const double h1 = _H_TP(T_ + dT, ps);
  const double h0 = _Hg_T(T_);
  return (h1 - h0) / dT;
}

double _Cp_T(double T_, double P_) {
  const double T = steam::reducedTemperature(T_);
  const double P = steam::reducedPressure(P_);
  const int reg1 = steam::RegTP(T, P);
  const int reg2 = steam::RegTP(T + dT / steam::Tk1, P);
  // A forward step within the state's own subregion.
  if (reg2 == reg1) return (_H_TP(T_ + dT, P_) - _H_TP(T_, P_)) / dT;
  // Compressed liquid below 0.11 C within 0.1 K of the saturation line: the
  // forward step is vapour and the backward step lies below the triple point.
  // The forward step is then taken on the liquid's own equation.
  if (reg1 == 1 && !inEngine(T_ - dT, P_)) {
    return (liquidEnthalpy(T_ + dT, P_) - _H_TP(T_, P_)) / dT;
  }
  // The forward step would leave the state's subregion (or the range at
  // 800 C): step backwards.
  return (_H_TP(T_, P_) - _H_TP(T_ - dT, P_)) / dT;
}

namespace {
constexpr host::Worksheet<1> kCp1Sat{
    _Cpf_T, {kSatTemperatureTransport}, {kUnscaled}, kKilojoulesPerJoule, nullptr};
constexpr host::Worksheet<1> kCp2Sat{
    _Cpg_T, {kSatTemperatureTransport}, {kUnscaled}, kKilojoulesPerJoule, nullptr};
constexpr host::Worksheet<2> kCp{
    _Cp_T, {kTemperature, kPressure}, {kUnscaled, kUnscaled}, kKilojoulesPerJoule, nullptr};
}  // namespace

std::int32_t Cp1SatFun(COMPLEXSCALAR* result, Arg t) { return host::evaluate(kCp1Sat, result, t); }
std::int32_t Cp2SatFun(COMPLEXSCALAR* result, Arg t) { return host::evaluate(kCp2Sat, result, t); }
std::int32_t CpFun(COMPLEXSCALAR* result, Arg t, Arg p) {
  return host::evaluate(kCp, result, t, p);
}

}  // namespace props
