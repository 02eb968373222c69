#include "properties/tv.h"

#include <cmath>

#include "properties/saturated.h"
#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/fun4.h"
#include "steam/iteration.h"
#include "steam/region_tv.h"
#include "steam/state.h"

namespace props {

namespace {

// A pressure that is not positive, or not finite, means that the volume
// lies outside what the equations describe (for example a small volume above
// 550 C, where the subregion 4 equation gives large negative pressures).
bool physical(double P) { return P > 0 && std::isfinite(P); }

// Reduced property `icase` (kEntropy, kEnthalpy) at (T, V) by the code's
// equation; `wet` mixes the saturated values in SI units. Returns the SI
// value.
double property(double T_, double V_, int icase, double scale, double (*sat1)(double),
                double (*sat2)(double)) {
  // A volume at or below zero describes no state.
  if (!(V_ > 0)) return steam::kNaN;
  const double T = steam::reducedTemperature(T_);
  const double V = V_ / steam::vk1;
  const int code = steam::RegTV(T, V);
  double P;
  switch (code) {
    case steam::kByFun1:
      P = steam::PTVIn(T, V, code);
      return physical(P) ? steam::fun1(T, P, icase) * scale : steam::kNaN;
    case steam::kByFun2:
      return physical(steam::fun2(T, V, steam::kPressure)) ? steam::fun2(T, V, icase) * scale
                                                           : steam::kNaN;
    case steam::kByFun3:
      return physical(steam::fun3(T, V, steam::kPressure)) ? steam::fun3(T, V, icase) * scale
                                                           : steam::kNaN;
    case steam::kByFun4:
      return physical(steam::fun4(T, V, steam::kPressure)) ? steam::fun4(T, V, icase) * scale
                                                           : steam::kNaN;
    case steam::kWet2:
    case steam::kWet3:
    case steam::kWet1: {
      const double x = (V - steam::VS1) / (steam::VS2 - steam::VS1);
      const double y1 = sat1(T_);
      const double y2 = sat2(T_);
      return y1 + x * (y2 - y1);
    }
    default:
      return steam::kNaN;  // temperature out of range
  }
}

}  // namespace

double _P_TV(double T_, double V_) {
  if (!(V_ > 0)) return steam::kNaN;  // a volume at or below zero describes no state
  const double P = steam::PTV(steam::reducedTemperature(T_), V_ / steam::vk1);
  return physical(P) ? P * steam::pk1 * 1e-6 : steam::kNaN;
}

double _S_TV(double T_, double V_) {
  return property(T_, V_, steam::kEntropy, steam::pvTk1, _Sf_T, _Sg_T);
}

double _H_TV(double T_, double V_) {
  return property(T_, V_, steam::kEnthalpy, steam::pvk1, _Hf_T, _Hg_T);
}

}  // namespace props
