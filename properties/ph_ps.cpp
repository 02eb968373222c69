#include "properties/ph_ps.h"

#include <cmath>

#include "properties/saturated.h"
#include "properties/saturation.h"
#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/iteration.h"
#include "steam/region_ph.h"
#include "steam/saturation_line.h"
#include "steam/state.h"
#include "steam/temperature.h"
#include "steam/volume.h"

namespace props {

namespace {

// Dryness fraction functions answer this at and above the critical pressure.
constexpr double kSupercritical = -999.0;
constexpr double kCriticalPressure = 22.12;  // MPa

// One of the two input pairs: its solver, the code it leaves, and the
// saturated values of the given property that its selector leaves.
struct Pair {
  double (*solver)(double P, double X);
  const int& code;
  const double& given1;  // saturated liquid
  const double& given2;  // saturated vapour
};

Pair phPair() { return {steam::Tph, steam::PHcase, steam::Hs1, steam::Hs2}; }
Pair psPair() { return {steam::Tps, steam::PScase, steam::Ss1, steam::Ss2}; }

// Reduced property `icase` of the one-phase state at (T, P) of the state
// code `code`, and its reduced volume: by fun1 for the liquid codes of
// subregion 1, otherwise by the code's equation at the volume of its own
// iteration (VgIn).
double onePhaseProperty(double T, double P, int code, int icase) {
  if (code == steam::kLiquidBelowSaturation || code == steam::kLiquidBelowTh1) {
    return steam::fun1(T, P, icase);
  }
  return steam::propertyIn(T, P, code, icase);
}

double onePhaseVolume(double T, double P, int code) {
  if (code == steam::kLiquidBelowSaturation || code == steam::kLiquidBelowTh1) {
    return steam::fun1(T, P, steam::kVolume);
  }
  return steam::VgIn(T, P, code);
}

// The same of a side of a mixture in a gap (state.h): a one-phase state at
// (T, P), or the saturated liquid or vapour at T as the state selection
// bounds the wet band with them.
double sideProperty(const steam::MixtureSide& side, double P, int icase) {
  const double Ts = steam::saturatedStateTemperature(side.T);
  switch (side.kind) {
    case steam::Side::kSaturatedLiquid:
      return steam::saturatedLiquid(Ts, steam::fPs(Ts), steam::VS1, icase);
    case steam::Side::kSaturatedVapour:
      return steam::fun2(Ts, steam::VS2, icase);
    default:
      return onePhaseProperty(side.T, P, side.code, icase);
  }
}

double sideVolume(const steam::MixtureSide& side, double P) {
  switch (side.kind) {
    case steam::Side::kSaturatedLiquid:
      return steam::VS1;
    case steam::Side::kSaturatedVapour:
      return steam::VS2;
    default:
      return onePhaseVolume(side.T, P, side.code);
  }
}

// Reduced property `icase` (kEntropy, kEnthalpy) of the state (P, X) of
// the pair; wet steam mixed by the dryness fraction. One-phase volumes come
// from the iteration of the state's own code (VgIn), as in the solver, so
// that a state just beside the saturation line keeps its side.
double property(const Pair& pair, double P, double X, int icase) {
  const double T = pair.solver(P, X);
  switch (pair.code) {
    case steam::kLiquidBelowSaturation:
    case steam::kLiquidBelowTh1:
    case steam::kCompressedLiquid3:
    case steam::kDenseFluid:
    case steam::kNearCriticalLiquid:
    case steam::kSteam:
    case steam::kSupercriticalSteam:
    case steam::kHighTemperatureSteam:
      return onePhaseProperty(T, P, pair.code, icase);
    case steam::kJumpMixture: {
      const steam::JumpMixture& m = steam::Mix;
      const double y1 = sideProperty(m.one, P, icase);
      const double y2 = sideProperty(m.two, P, icase);
      return y1 + m.x * (y2 - y1);
    }
    case steam::kWet1:
    case steam::kWet3:
    case steam::kWet2: {
      // The saturated states that bound the wet band: those of the
      // saturated-state functions at the saturation temperature T.
      const double x = (X - pair.given1) / (pair.given2 - pair.given1);
      const double Ts = steam::saturatedStateTemperature(T);
      const double y1 = steam::saturatedLiquid(Ts, steam::fPs(Ts), steam::VS1, icase);
      const double y2 = steam::fun2(Ts, steam::VS2, icase);
      return y1 + x * (y2 - y1);
    }
    default:
      return steam::kNaN;  // no state in the engine
  }
}

// Reduced volume of the state (P, X) of the pair.
double volume(const Pair& pair, double P, double X) {
  const double T = pair.solver(P, X);
  switch (pair.code) {
    case steam::kLiquidBelowSaturation:
    case steam::kLiquidBelowTh1:
    case steam::kCompressedLiquid3:
    case steam::kDenseFluid:
    case steam::kNearCriticalLiquid:
    case steam::kSteam:
    case steam::kSupercriticalSteam:
    case steam::kHighTemperatureSteam:
      return onePhaseVolume(T, P, pair.code);
    case steam::kJumpMixture: {
      const steam::JumpMixture& m = steam::Mix;
      const double v1 = sideVolume(m.one, P);
      const double v2 = sideVolume(m.two, P);
      return v1 + m.x * (v2 - v1);
    }
    case steam::kWet1:
    case steam::kWet3:
    case steam::kWet2: {
      const double x = (X - pair.given1) / (pair.given2 - pair.given1);
      return steam::VS1 + x * (steam::VS2 - steam::VS1);
    }
    default:
      return steam::kNaN;  // no state in the engine
  }
}

// The dryness fraction at p MPa of the value X_ (J/kg or J/(kg K)) between
// the saturated values sat1 and sat2 at the saturation temperature tSat(p)
// of the state selection. Where the saturated liquid and vapour there are
// one state (from 22.10678 MPa, where tSat passes 374.1058 C, and above
// 22.1096 MPa, where it lies beyond the end of the saturation line) there
// is no two-phase region and no wet state at that pressure, as the state
// selection has no wet band there: the dryness fraction has no value
// (NaN). So has an infinite X_.
double dryness(double P_, double X_, double (*sat1)(double), double (*sat2)(double)) {
  if (P_ >= kCriticalPressure) return kSupercritical;
  if (!std::isfinite(X_)) return steam::kNaN;
  const double ts = _Ts_P(P_);
  if (!steam::twoPhases(steam::reducedTemperature(ts))) return steam::kNaN;
  const double y1 = sat1(ts);
  const double y2 = sat2(ts);
  return (X_ - y1) / (y2 - y1);
}

double P(double P_) { return steam::reducedPressure(P_); }
double H(double H_) { return H_ / steam::pvk1; }
double S(double S_) { return S_ / steam::pvTk1; }

}  // namespace

double _T_PH(double P_, double H_) { return steam::Tph(P(P_), H(H_)) * steam::Tk1 - 273.15; }
double _S_PH(double P_, double H_) {
  return property(phPair(), P(P_), H(H_), steam::kEntropy) * steam::pvTk1;
}
double _V_PH(double P_, double H_) { return volume(phPair(), P(P_), H(H_)) * steam::vk1; }
double _X_PH(double P_, double H_) { return dryness(P_, H_, _Hf_T, _Hg_T); }

double _T_PS(double P_, double S_) { return steam::Tps(P(P_), S(S_)) * steam::Tk1 - 273.15; }
double _H_PS(double P_, double S_) {
  return property(psPair(), P(P_), S(S_), steam::kEnthalpy) * steam::pvk1;
}
double _V_PS(double P_, double S_) { return volume(psPair(), P(P_), S(S_)) * steam::vk1; }
double _X_PS(double P_, double S_) { return dryness(P_, S_, _Sf_T, _Sg_T); }

}  // namespace props
