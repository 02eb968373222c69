#include "steam/region.h"

#include "steam/constants.h"
#include "steam/fun2.h"
#include "steam/iteration.h"
#include "steam/saturation_line.h"

namespace steam {

namespace {

// Above these reduced pressures the comparison with the saturation pressure
// fPs(T) goes the same way for every temperature of the interval, and RegTP
// gives its code without computing fPs: fPs rises with the temperature, to
// 0.66039246 at Th1 and 0.96723216 at Th2; the bounds lie some 1e-5 above
// (14.608 and 21.397 MPa).
constexpr double kAboveSaturationToTh1 = 0.6604;
constexpr double kAboveSaturationToTh2 = 0.9673;
static_assert(kAboveSaturationToTh2 > Bt2);

// Beyond this fraction of T from the saturation temperature at P, the
// comparison of fPs(T) with P goes as the comparison of T with it.
constexpr double kBesideSaturation = 1e-9;

}  // namespace

bool onSteamSide(double T, double P, double Ts) {
  if (Ts == Ts && !(dabs(T - Ts) <= kBesideSaturation * T)) return T > Ts;
  return fPs(T) >= P;
}

namespace {

int regTP(double T, double P, double Ts) {
  if (!(T >= Tht) || T > Th4 || !(P >= Btt) || P > Bt3) return kOutside;
  // On the saturation line: steam.
  if (T <= Th1) {
    return P > kAboveSaturationToTh1 || !onSteamSide(T, P, Ts) ? kCompressedLiquid : kSteam;
  }
  if (T <= Th2) {
    if (P > kAboveSaturationToTh2) return kDenseFluid;
    if (onSteamSide(T, P, Ts)) return kSteam;
    return P <= Bt2 ? kCompressedLiquid3 : kDenseFluid;
  }
  if (T <= Th3) {
    // Pressure of the subregion 2 equation on the isochore of 430 kg/m3;
    // denser states (and a pressure the equation cannot give) are subregion 3.
    const double betaL = fun2(T, V_L, kPressure);
    if (!(betaL >= P)) return kDenseFluid;
    if (P > Btm1) return kSupercriticalSteam;
    if (T >= Thm1) return kSteam;
    return onSteamSide(T, P, Ts) ? kSteam : kNearCriticalLiquid;
  }
  return kHighTemperatureSteam;
}

}  // namespace

int RegTP(double T, double P) { return regTP(T, P, kNaN); }

int RegTs(double T) {
  if (!(T >= Tht) || T > Th4) return kOutside;
  if (T <= Th1) return kWet1;
  if (T <= Th2) return kWet3;
  if (T <= Thm1) return kWet2;
  return kOutside;  // above the end of the saturation line
}

int RegTPKnownIsochore(double T, double P, double Ts) {
  if (T > Th2 && T <= Th3 && P >= Btt && P <= Bt2) {
    // RegTP's branch from Th2 to Th3 with the isochore above P (and P below
    // Btm1).
    if (T >= Thm1) return kSteam;
    return onSteamSide(T, P, Ts) ? kSteam : kNearCriticalLiquid;
  }
  return regTP(T, P, Ts);
}

int RegTPBesideIsochore(double T, double P, double Ti, double beside, double Ts) {
  // The isochore's pressure rises with the temperature: at P it lies below
  // P (a dense state) up to Ti and above it from there on.
  if (T > Th2 && T <= Th3 && P > Bt2 && P <= Bt3 && !(dabs(T - Ti) <= beside)) {
    if (!(Ti == Ti) || T < Ti) return kDenseFluid;
    if (P > Btm1) return kSupercriticalSteam;
    if (T >= Thm1) return kSteam;
    return onSteamSide(T, P, Ts) ? kSteam : kNearCriticalLiquid;
  }
  return RegTPKnownIsochore(T, P, Ts);
}

}  // namespace steam
