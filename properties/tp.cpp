#include "properties/tp.h"

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/region.h"
#include "steam/volume.h"

namespace props {

namespace {

// Reduced property `icase` (kEntropy, kEnthalpy) at (T, P) by the equation
// that RegTP names; the volume comes from Vg's iteration for that code.
double property(double T, double P, int icase) {
  return steam::propertyIn(T, P, steam::RegTP(T, P), icase);
}

}  // namespace

bool inEngine(double T_, double P_) {
  return steam::RegTP(steam::reducedTemperature(T_), steam::reducedPressure(P_)) != steam::kOutside;
}

double _V_TP(double T_, double P_) {
  return steam::Vg(steam::reducedTemperature(T_), steam::reducedPressure(P_)) * steam::vk1;
}

double _S_TP(double T_, double P_) {
  return property(steam::reducedTemperature(T_), steam::reducedPressure(P_), steam::kEntropy) *
         steam::pvTk1;
}

double _H_TP(double T_, double P_) {
  return property(steam::reducedTemperature(T_), steam::reducedPressure(P_), steam::kEnthalpy) *
         steam::pvk1;
}

}  // namespace props
