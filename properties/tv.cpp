#include "properties/tv.h"

#include <cmath>

#include "properties/saturated.h"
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

// Reduced property `icase` (2 entropy, 3 enthalpy) at (T, V) by the code's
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
    case 1:
      P = steam::PTVIn(T, V, code);
      return physical(P) ? steam::fun1(T, P, icase) * scale : steam::kNaN;
    case 2:
      return physical(steam::fun2(T, V, 1)) ? steam::fun2(T, V, icase) * scale : steam::kNaN;
    case 3:
      return physical(steam::fun3(T, V, 1)) ? steam::fun3(T, V, icase) * scale : steam::kNaN;
    case 4:
      return physical(steam::fun4(T, V, 1)) ? steam::fun4(T, V, icase) * scale : steam::kNaN;
    case 5:
    case 6:
    case 7: {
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

double _S_TV(double T_, double V_) { return property(T_, V_, 2, steam::pvTk1, _Sf_T, _Sg_T); }

double _H_TV(double T_, double V_) { return property(T_, V_, 3, steam::pvk1, _Hf_T, _Hg_T); }

}  // namespace props
