#include "properties/tp.h"

#include "steam/constants.h"
#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/fun4.h"
#include "steam/iteration.h"
#include "steam/region.h"
#include "steam/volume.h"

namespace props {

namespace {

// Reduced property `icase` (2 entropy, 3 enthalpy) at (T, P) by the equation
// that RegTP names; the volume comes from Vg's iteration for that code
// (VgIn, which is Vg without selecting the region a second time).
double property(double T, double P, int icase) {
  const int code = steam::RegTP(T, P);
  switch (code) {
    case 1:
      return steam::fun1(T, P, icase);
    case 21:
    case 22:
    case 23:
      return steam::fun2(T, steam::VgIn(T, P, code), icase);
    case 31:
    case 32:
      return steam::fun3(T, steam::VgIn(T, P, code), icase);
    case 4:
      return steam::fun4(T, steam::VgIn(T, P, code), icase);
    default:
      return steam::kNaN;  // outside the engine
  }
}

}  // namespace

bool inEngine(double T_, double P_) {
  return steam::RegTP(steam::reducedTemperature(T_), steam::reducedPressure(P_)) > 0;
}

double _V_TP(double T_, double P_) {
  return steam::Vg(steam::reducedTemperature(T_), steam::reducedPressure(P_)) * steam::vk1;
}

double _S_TP(double T_, double P_) {
  return property(steam::reducedTemperature(T_), steam::reducedPressure(P_), 2) * steam::pvTk1;
}

double _H_TP(double T_, double P_) {
  return property(steam::reducedTemperature(T_), steam::reducedPressure(P_), 3) * steam::pvk1;
}

}  // namespace props
