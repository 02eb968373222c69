/*
 * Turns a reduced temperature and pressure with a region code into v, h and s in worksheet units,
 * and builds complete one-phase states from them. A state is made by reducing t and p, choosing
 * the code, finding the volume, and only then evaluating h and s, since the equations other than
 * fun1 take the volume as their argument. A value the caller already holds can be skipped on the
 * way and is put back at the end by withGiven.
 */
#include "states/values.h"

#include <cmath>

#include "steam/borders.h"
#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/fun4.h"
#include "steam/iteration_search.h"
#include "steam/region.h"
#include "steam/saturation_line.h"
#include "steam/volume.h"

namespace states {

// The smallest double whose reduced pressure is not below Btt. (Found once,
// on first use: the library holds no value that must be computed at
// start-up.)
double lowestPressure() {
  static const double lowest = [] {
    // Up to the first double not below Btt, then down while the one below
    // is not below it either.
    const double p =
        steam::ulpSteps([](double x) { return steam::reducedPressure(x) < steam::Btt; },
                        steam::Btt * steam::pk1 * 1e-6, 1.0, 8)
            .x;
    // The walk goes on while the predicate holds, so it ends on a double whose lower neighbour
    // reduces to less than Btt.
    return steam::ulpSteps(
               [](double x) {
                 return steam::reducedPressure(std::nextafter(x, 0.0)) >= steam::Btt;
               },
               p, 0.0, 8)
        .x;
  }();
  return lowest;
}

// Both ends are included, and a NaN fails the comparisons. The lower test is the one
// lowestPressure searches with, so the two agree to the last bit.
bool pressureInRange(double p) { return steam::reducedPressure(p) >= steam::Btt && p <= kPmaxMPa; }

int selector(Property q) {
  // The two numberings differ in order: enthalpy is 1 and entropy 2 in Property, but 3 and 2 in
  // the equations, so a cast or an offset would mix them up.
  return q == kVolume ? steam::kVolume : q == kEnthalpy ? steam::kEnthalpy : steam::kEntropy;
}

double volumeIn(double T, double P, int code) {
  return code == steam::kCompressedLiquid ? steam::fun1(T, P, steam::kVolume)
                                          : steam::VgIn(T, P, code);
}

Values valuesAt(double T, double P, int code, double V, Property given) {
  // With kVolume both are evaluated. A skipped value stays NaN through the unit conversion below.
  const bool wantH = given != kEnthalpy, wantS = given != kEntropy;
  double H = kNaN, S = kNaN;
  switch (code) {
    case steam::kCompressedLiquid:
      if (wantH) H = steam::fun1(T, P, steam::kEnthalpy);
      if (wantS) S = steam::fun1(T, P, steam::kEntropy);
      break;
    case steam::kNearCriticalLiquid:
    case steam::kSteam:
    case steam::kSupercriticalSteam:
      if (wantH) H = steam::fun2(T, V, steam::kEnthalpy);
      if (wantS) S = steam::fun2(T, V, steam::kEntropy);
      break;
    case steam::kCompressedLiquid3:
    case steam::kDenseFluid:
      if (wantH) H = steam::fun3(T, V, steam::kEnthalpy);
      if (wantS) S = steam::fun3(T, V, steam::kEntropy);
      break;
    case steam::kHighTemperatureSteam:
      if (wantH) H = steam::fun4(T, V, steam::kEnthalpy);
      if (wantS) S = steam::fun4(T, V, steam::kEntropy);
      break;
    default:
      return {kNaN, kNaN, kNaN};
  }
  // liquidValue and valueIn group these products in the same way, so equal reduced values round to
  // the same double there.
  return {V * steam::vk1, (H * steam::pvk1) * 0.001, (S * steam::pvTk1) * 0.001};
}

double liquidValue(double T, double P, Property q) {
  const double r = steam::fun1(T, P, selector(q));
  return q == kVolume     ? r * steam::vk1
         : q == kEnthalpy ? (r * steam::pvk1) * 0.001
                          : (r * steam::pvTk1) * 0.001;
}

double valueIn(double T, double P, int code, Property q, double& volume) {
  if (code == steam::kCompressedLiquid) {
    volume = steam::fun1(T, P, steam::kVolume);
    return liquidValue(T, P, q);
  }
  const double V = steam::VgIn(T, P, code);
  volume = V;
  // Must return before the switch: selector 1 asks fun2 to fun4 for the pressure, not the volume.
  // The volume left for the caller is reduced, unlike the value returned.
  if (q == kVolume) return V * steam::vk1;
  const int ic = selector(q);
  double r;
  switch (code) {
    case steam::kNearCriticalLiquid:
    case steam::kSteam:
    case steam::kSupercriticalSteam:
      r = steam::fun2(T, V, ic);
      break;
    case steam::kCompressedLiquid3:
    case steam::kDenseFluid:
      r = steam::fun3(T, V, ic);
      break;
    case steam::kHighTemperatureSteam:
      r = steam::fun4(T, V, ic);
      break;
    default:
      return kNaN;
  }
  return q == kEnthalpy ? (r * steam::pvk1) * 0.001 : (r * steam::pvTk1) * 0.001;
}

Phase onePhase(double T, double P, double Ts) {
  // Below Thm1 the saturation line separates liquid from steam; from Thm1 on only the pressure
  // decides, and P equal to Btm1 still counts as superheated steam.
  if (T < steam::Thm1) {
    return steam::onSteamSide(T, P, Ts) ? Phase::kSuperheatedSteam : Phase::kCompressedLiquid;
  }
  return P > steam::Btm1 ? Phase::kSupercriticalFluid : Phase::kSuperheatedSteam;
}

int codeOnIsobar(double T, double P, const IsochoreBorder& iso) {
  if (!iso.known) return steam::RegTPKnownIsochore(T, P, iso.saturation);
  // The margin follows the quality of the border: an estimate may be off by up to 1e-6, an exact
  // one needs only 1e-9 for rounding.
  return steam::RegTPBesideIsochore(
      T, P, iso.T, iso.estimated ? steam::kIsochoreEstimateError : 1e-9, iso.saturation);
}

Point stateTP(double t, double p, int known, double V, Property given, const IsochoreBorder& iso) {
  const double T = steam::reducedTemperature(t);
  const double P = steam::reducedPressure(p);
  const int code = codeOnIsobar(T, P, iso);
  // V == V is false for NaN, the default. A volume found for another code belongs to another
  // equation, so it is solved again here.
  const Values w = code == known && V == V ? valuesAt(T, P, code, V, given)
                                           : valuesAt(T, P, code, volumeIn(T, P, code), given);
  return {t, p, w.v, w.h, w.s, std::nullopt, onePhase(T, P, iso.saturation)};
}

Point liquidStateTP(double t, double p, Property given) {
  const double T = steam::reducedTemperature(t);
  const double P = steam::reducedPressure(p);
  // The code is fixed without a check, so a state that is not compressed liquid would still get
  // fun1's values and the liquid phase.
  const int code = steam::kCompressedLiquid;
  const Values w = valuesAt(T, P, code, volumeIn(T, P, code), given);
  return {t, p, w.v, w.h, w.s, std::nullopt, Phase::kCompressedLiquid};
}

Point withGiven(Point st, Property q, double X) {
  if (q == kVolume) st.v = X;
  if (q == kEnthalpy) st.h = X;
  if (q == kEntropy) st.s = X;
  return st;
}

}  // namespace states
