#include "properties/ph_ps.h"

#include "properties/saturated.h"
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

// Reduced property `icase` (kEntropy, kEnthalpy) of the state (P, X) of
// the pair; wet steam mixed by the dryness fraction. One-phase volumes come
// from the iteration of the state's own code (VgIn), as in the solver, so
// that a state just beside the saturation line keeps its side.
double property(const Pair& pair, double P, double X, int icase) {
  const double T = pair.solver(P, X);
  switch (pair.code) {
    case steam::kLiquidBelowSaturation:
    case steam::kLiquidBelowTh1:
      return steam::fun1(T, P, icase);
    case steam::kCompressedLiquid3:
    case steam::kDenseFluid:
    case steam::kNearCriticalLiquid:
    case steam::kSteam:
    case steam::kSupercriticalSteam:
    case steam::kHighTemperatureSteam:
      return steam::propertyIn(T, P, pair.code, icase);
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
      return steam::fun1(T, P, steam::kVolume);
    case steam::kCompressedLiquid3:
    case steam::kDenseFluid:
    case steam::kNearCriticalLiquid:
    case steam::kSteam:
    case steam::kSupercriticalSteam:
    case steam::kHighTemperatureSteam:
      return steam::VgIn(T, P, pair.code);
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

// Saturation temperature in C for the dryness fraction, the one the state
// selection takes: that of _Ts_P (fTs). Near the top of the saturation line
// (from about 22.1096 MPa) fTs lies above its end, where there are no
// saturated states; the covered saturation temperature is used there, and
// above the end of the line (22.1146 MPa) there is none (NaN).
double saturationCelsius(double P_) {
  return steam::fTsCovered(steam::reducedPressure(P_)) * steam::Tk1 - 273.15;
}

// Where the saturated liquid and vapour are one state (above 374.1058 C: at
// 22.1068 to 22.1096 MPa and from 22.1117 MPa to the end of the line) there
// is no two-phase region and no wet state at that pressure: the dryness
// fraction has no value (NaN), as the state selection has no wet band there.
// The difference of the saturated values is then the two volume solvers'
// disagreement about one root, and the quotient would measure only its
// noise (about -7.8e7 at 22.113872 MPa and 2084 kJ/kg).
double dryness(double P_, double X_, double (*sat1)(double), double (*sat2)(double)) {
  if (P_ >= kCriticalPressure) return kSupercritical;
  const double ts = saturationCelsius(P_);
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
