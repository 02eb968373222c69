#include "properties/saturated.h"

#include "properties/saturation.h"
#include "properties/tp.h"
#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/iteration.h"
#include "steam/loop2.h"
#include "steam/region.h"
#include "steam/saturation_line.h"
#include "steam/volume.h"

namespace props {

namespace {

using steam::kEnthalpy;
using steam::kEntropy;

// Reduced property `icase` of the saturated liquid at reduced temperature T,
// by the equation that holds the liquid there: subregion 1 up to 340 C, the
// subregion 3 equation up to 371.35 C, the subregion 2 equation above.
double liquid(double T, int icase) {
  const double Ps = steam::fPs(T);
  switch (steam::RegTs(T)) {
    case steam::kWet1:
      return steam::fun1(T, Ps, icase);
    case steam::kWet3:
      return steam::fun3(T, steam::Vfs(T, Ps), icase);
    case steam::kWet2:
      return steam::fun2(T, steam::Vfs(T, Ps), icase);
    default:
      return steam::kNaN;  // no saturation state
  }
}

// Reduced property `icase` of the saturated vapour: always subregion 2.
double vapour(double T, int icase) {
  if (steam::RegTs(T) == steam::kOutside) return steam::kNaN;
  return steam::fun2(T, steam::Vgs(T, steam::fPs(T)), icase);
}

// The highest temperature of the saturated-state functions, C.
constexpr double kHighest = 374.12;

// True where the saturated liquid and vapour at T_ C are one state: from
// kTwoPhasesEnd (374.1058 C) the isotherm of the subregion 2 equation has
// one root at the saturation pressure, and above the end of the saturation
// line (374.1165481 C) up to kHighest the line goes on. There both are the
// state of the (t,p) functions at (t, pSat(t)).
bool oneState(double T_) {
  return steam::reducedTemperature(T_) > steam::kTwoPhasesEnd && T_ <= kHighest;
}

}  // namespace

double _Vf_T(double T_) {
  if (oneState(T_)) return _V_TP(T_, _Ps_T(T_));
  const double T = steam::reducedTemperature(T_);
  return steam::Vfs(T, steam::fPs(T)) * steam::vk1;
}

double _Vg_T(double T_) {
  if (oneState(T_)) return _V_TP(T_, _Ps_T(T_));
  const double T = steam::reducedTemperature(T_);
  return steam::Vgs(T, steam::fPs(T)) * steam::vk1;
}

double _Hf_T(double T_) {
  if (oneState(T_)) return _H_TP(T_, _Ps_T(T_));
  return liquid(steam::reducedTemperature(T_), kEnthalpy) * steam::pvk1;
}
double _Hg_T(double T_) {
  if (oneState(T_)) return _H_TP(T_, _Ps_T(T_));
  return vapour(steam::reducedTemperature(T_), kEnthalpy) * steam::pvk1;
}
double _Sf_T(double T_) {
  if (oneState(T_)) return _S_TP(T_, _Ps_T(T_));
  return liquid(steam::reducedTemperature(T_), kEntropy) * steam::pvTk1;
}
double _Sg_T(double T_) {
  if (oneState(T_)) return _S_TP(T_, _Ps_T(T_));
  return vapour(steam::reducedTemperature(T_), kEntropy) * steam::pvTk1;
}

SaturationPoint::SaturationPoint(double T_)
    : T_(T_),
      T(steam::reducedTemperature(T_)),
      Ps(steam::fPs(T)),
      code(steam::RegTs(T)),
      one(oneState(T_)),
      Vf_(steam::kNaN),
      Vg_(steam::kNaN) {}

// The volumes as _Vf_T and _Vg_T iterate them (a volume that comes out NaN
// is iterated again, at no cost that matters: it ends at once).
double SaturationPoint::vf() {
  if (one) return _V_TP(T_, _Ps_T(T_));
  if (!(Vf_ == Vf_)) Vf_ = steam::Vfs(T, Ps);
  return Vf_ * steam::vk1;
}

double SaturationPoint::vg() {
  if (one) return vf();
  if (!(Vg_ == Vg_)) Vg_ = steam::Vgs(T, Ps);
  return Vg_ * steam::vk1;
}

// As liquid() and vapour() above, at the kept volumes.
double SaturationPoint::liquid(int icase) {
  switch (code) {
    case steam::kWet1:
      return steam::fun1(T, Ps, icase);
    case steam::kWet3:
      vf();
      return steam::fun3(T, Vf_, icase);
    case steam::kWet2:
      vf();
      return steam::fun2(T, Vf_, icase);
    default:
      return steam::kNaN;
  }
}

double SaturationPoint::vapour(int icase) {
  if (code == steam::kOutside) return steam::kNaN;
  vg();
  return steam::fun2(T, Vg_, icase);
}

double SaturationPoint::hf() {
  return one ? _H_TP(T_, _Ps_T(T_)) : liquid(kEnthalpy) * steam::pvk1;
}
double SaturationPoint::hg() { return one ? hf() : vapour(kEnthalpy) * steam::pvk1; }
double SaturationPoint::sf() {
  return one ? _S_TP(T_, _Ps_T(T_)) : liquid(kEntropy) * steam::pvTk1;
}
double SaturationPoint::sg() { return one ? sf() : vapour(kEntropy) * steam::pvTk1; }

}  // namespace props
