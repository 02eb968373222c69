#include "properties/heat_capacity.h"

#include "properties/saturated.h"
#include "properties/saturation.h"
#include "properties/tp.h"
#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/newton.h"
#include "steam/region.h"
#include "steam/volume.h"

namespace props {

namespace {

constexpr double dT = 0.1;  // temperature step, K

using steam::equationOf;

// Enthalpy, J/kg, at T_ C and P_ MPa by the equation of the RegTP code
// `code`, whatever code the state itself has (the liquid by the subregion 1
// equation also a little beyond the saturation line on the vapour side: the
// equation is explicit in temperature and pressure and smooth across it).
double enthalpyBy(int code, double T_, double P_) {
  const double T = steam::reducedTemperature(T_);
  const double P = steam::reducedPressure(P_);
  return steam::propertyIn(T, P, code, steam::kEnthalpy) * steam::pvk1;
}

// Enthalpy, J/kg, of the colder state of a backward difference at T_ C and
// P_ MPa, for a state whose enthalpy comes from the equation of code `own`.
// Where the step crosses the border of two equations (340 C, 371.35 C) the
// two enthalpies differ by a little (0.13 kJ/kg at 340 C), which over 0.1 K
// would put 15 % into the heat capacity (Cp1Sat(340.05) gave 9.5 against
// 8.3 kJ/(kg K)); the colder state is then taken on the state's own
// equation. Elsewhere this is _H_TP(T_, P_).
double colderEnthalpy(int own, double T_, double P_) {
  const double T = steam::reducedTemperature(T_);
  const double P = steam::reducedPressure(P_);
  const int there = steam::RegTP(T, P);
  if (there != steam::kOutside && equationOf(there) != equationOf(own)) {
    return enthalpyBy(own, T_, P_);
  }
  return steam::propertyIn(T, P, there, steam::kEnthalpy) * steam::pvk1;
}

}  // namespace

double _Cpf_T(double T_) {
  const double h1 = _Hf_T(T_);
  const double ps = _Ps_T(T_);
  // Below 0.11 C the liquid 0.1 K colder lies below the triple point, outside
  // the engine. The step is then taken 0.1 K warmer on the liquid's own
  // equation (at the saturation pressure of T_ the warmer state is already
  // vapour by the region selection, so _H_TP would give the vapour).
  if (!inEngine(T_ - dT, ps)) return (enthalpyBy(steam::kCompressedLiquid, T_ + dT, ps) - h1) / dT;
  // The code whose equation gives the saturated liquid at T_.
  const int regTs = steam::RegTs(steam::reducedTemperature(T_));
  const int own = regTs == steam::kWet1 ? steam::kCompressedLiquid
                  : regTs == steam::kWet3
                      ? (steam::reducedPressure(ps) <= steam::Bt2 ? steam::kCompressedLiquid3
                                                                  : steam::kDenseFluid)
                      : steam::kNearCriticalLiquid;
  const double h0 = colderEnthalpy(own, T_ - dT, ps);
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
  const double Tstep = T + dT / steam::Tk1;
  const int reg2 = steam::RegTP(Tstep, P);
  // _H_TP(T_, P_): the state's own code is reg1.
  const double h = steam::propertyIn(T, P, reg1, steam::kEnthalpy) * steam::pvk1;
  // A forward step within the state's own subregion: _H_TP(T_ + dT, P_),
  // whose code is reg2 where its reduced temperature is the one of reg2
  // (otherwise the two lie a rounding apart and its own code is taken).
  if (reg2 == reg1) {
    const double Twarm = steam::reducedTemperature(T_ + dT);
    const int warm = Twarm == Tstep ? reg2 : steam::RegTP(Twarm, P);
    return (steam::propertyIn(Twarm, P, warm, steam::kEnthalpy) * steam::pvk1 - h) / dT;
  }
  // Compressed liquid below 0.11 C within 0.1 K of the saturation line: the
  // forward step is vapour and the backward step lies below the triple point.
  // The forward step is then taken on the liquid's own equation.
  if (reg1 == steam::kCompressedLiquid && !inEngine(T_ - dT, P_)) {
    return (enthalpyBy(steam::kCompressedLiquid, T_ + dT, P_) - h) / dT;
  }
  // The forward step would leave the state's subregion (or the range at
  // 800 C): step backwards.
  return (h - colderEnthalpy(reg1, T_ - dT, P_)) / dT;
}

}  // namespace props
