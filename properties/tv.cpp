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

// Below this volume (0.003 m3/kg, reduced) the isotherms of the subregion
// 4 equation pass their pressure maximum (near 0.0018 m3/kg) and the
// pressure is tested to fall with the volume.
constexpr double kDense4 = 0.003 / steam::vk1;

// The highest pressure of a state of the engine as it comes back from its
// volume: 100 MPa and the tolerance of the volume iteration (1e-5 of the
// volume; the states at 100 MPa come back within 6e-9 of it).
constexpr double kHighest = steam::Bt3 * (1 + 1e-5);

// True where the pressure P that the code's equation gives at (T, V) is
// that of a state of the engine: positive and finite (a small volume above
// 550 C gives large negative pressures), not above 100 MPa (a volume
// denser than the state at 100 MPa, where the equations lie far outside
// their range: 345 C and 1e-6 m3/kg gave 1.7e108 MPa), and for the
// subregion 4 equation on the branch of its isotherm where the pressure
// falls with the volume (beyond the maximum the pressure falls again with
// the density: 753 C and 0.00109 m3/kg gave 0.0059 MPa).
bool inEngine(double T, double V, int code, double P) {
  if (!(P > 0 && P <= kHighest)) return false;
  if (code == steam::kByFun4 && V < kDense4) {
    return steam::fun4Slopes(T, V, steam::kEnthalpy).betaV < 0;
  }
  return true;
}

// Reduced property `icase` (kEntropy, kEnthalpy) at (T, V) by the code's
// equation, P its pressure there (unused for the wet codes); `wet` mixes
// the saturated values in SI units. Returns the SI value.
double propertyIn(double T_, double T, double V, int code, double P, int icase, double scale,
                  double (*sat1)(double), double (*sat2)(double)) {
  switch (code) {
    case steam::kByFun1:
      return inEngine(T, V, code, P) ? steam::fun1(T, P, icase) * scale : steam::kNaN;
    case steam::kByFun2:
      return inEngine(T, V, code, P) ? steam::fun2(T, V, icase) * scale : steam::kNaN;
    case steam::kByFun3:
      return inEngine(T, V, code, P) ? steam::fun3(T, V, icase) * scale : steam::kNaN;
    case steam::kByFun4:
      return inEngine(T, V, code, P) ? steam::fun4(T, V, icase) * scale : steam::kNaN;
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

bool isWet(int code) {
  return code == steam::kWet1 || code == steam::kWet2 || code == steam::kWet3;
}

// As propertyIn at the code of RegTV(T, V).
double property(double T_, double V_, int icase, double scale, double (*sat1)(double),
                double (*sat2)(double)) {
  // A volume at or below zero describes no state.
  if (!(V_ > 0)) return steam::kNaN;
  const double T = steam::reducedTemperature(T_);
  const double V = V_ / steam::vk1;
  const int code = steam::RegTV(T, V);
  const double P = isWet(code) ? steam::kNaN : steam::PTVIn(T, V, code);
  return propertyIn(T_, T, V, code, P, icase, scale, sat1, sat2);
}

}  // namespace

double pressureTV(double T_, double V_) {
  if (!(V_ > 0)) return steam::kNaN;  // a volume at or below zero describes no state
  const double P = steam::PTV(steam::reducedTemperature(T_), V_ / steam::vk1);
  return P > 0 && std::isfinite(P) ? P * steam::pk1 * 1e-6 : steam::kNaN;
}

double _P_TV(double T_, double V_) {
  if (!(V_ > 0)) return steam::kNaN;  // a volume at or below zero describes no state
  const double T = steam::reducedTemperature(T_), V = V_ / steam::vk1;
  const double P = steam::PTV(T, V);
  return inEngine(T, V, steam::TVcase, P) ? P * steam::pk1 * 1e-6 : steam::kNaN;
}

double _S_TV(double T_, double V_) {
  return property(T_, V_, steam::kEntropy, steam::pvTk1, _Sf_T, _Sg_T);
}

double _H_TV(double T_, double V_) {
  return property(T_, V_, steam::kEnthalpy, steam::pvk1, _Hf_T, _Hg_T);
}

double energyTV(double T_, double V_) {
  if (!(V_ > 0)) return steam::kNaN;
  const double T = steam::reducedTemperature(T_), V = V_ / steam::vk1;
  const int code = steam::RegTV(T, V);
  const double P = steam::PTVIn(T, V, code);
  const double h = propertyIn(T_, T, V, code, P, steam::kEnthalpy, steam::pvk1, _Hf_T, _Hg_T);
  const double p = P > 0 && std::isfinite(P) ? P * steam::pk1 * 1e-6 : steam::kNaN;
  return h * 0.001 - p * V_ * 1000.0;
}

}  // namespace props
