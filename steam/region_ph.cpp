#include "steam/region_ph.h"

#include <cmath>

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/iteration.h"
#include "steam/loop2.h"
#include "steam/region.h"
#include "steam/saturation_line.h"
#include "steam/state.h"
#include "steam/volume.h"

namespace steam {

namespace {

// Temperature TL of the 430 kg/m3 isochore at P and the value of the
// boundary there. Above about 95.9 MPa the isochore by the subregion 3
// equation lies above 550 C: then the whole interval from 340 to 550 C is
// subregion 3 at this pressure, TL is Th3 and the boundary is the value of
// the subregion 3 state at (Th3, P); no subregion 2 states remain, so the
// boundary at Th3 is the same value. Returns true in that case.
bool denseTop(double P, const Boundaries& b) {
  TL = Tvp(V_L, P);
  if (TL > Th3) {
    TL = Th3;
    b.L = fun3(Th3, Vg(Th3, P), b.icase);
    b.three = b.L;
    return true;
  }
  b.L = fun3(TL, V_L, b.icase);
  return false;
}

// The steps of a band below the critical pressure from its saturated liquid
// on, once Ts__ is set: X not above a boundary (or a boundary that is not a
// number) returns that step's code, the liquid's, the wet code, steam up to
// Th3 (kSteam), beyond it kHighTemperatureSteam. The boundaries are the
// saturated states of Ts__; where they are one state there is no wet band.
int fromSaturation(double P, double X, const Boundaries& b, int liquidCode, int wetCode) {
  const int ic = b.icase;
  const double T = saturatedStateTemperature(Ts__);
  const double Psat = fPs(T);
  // Up to Th1 the liquid's value needs no volume; a liquid state none at all.
  const bool byVolume = RegTs(T) != kWet1;
  if (byVolume) VS1 = Vfs(T, Psat);
  b.s1 = saturatedLiquid(T, Psat, VS1, ic);
  if (!(X > b.s1)) return liquidCode;
  if (!byVolume) VS1 = Vfs(T, Psat);
  const Isotherm2 vapour = isotherm2(T);
  VS2 = Vgs(vapour, Psat);
  b.s2 = fun2(vapour, VS2, ic);
  if (!(X > b.s2)) return wetCode;
  b.three = subregion2At(Th3, P, ic);
  if (X > b.three) return kHighTemperatureSteam;
  // The bracket of the steam starts at its own equation at (Ts__, P).
  const Isotherm2 atP = isotherm2(Ts__);
  b.s2 = fun2(atP, Vgs(atP, P), ic);
  return kSteam;
}

// The top of the band from Bt2 to Btm1, from 22.10678 MPa, where the
// saturated liquid and vapour at fTs(P) are one state (above 22.1096 MPa
// fTs lies beyond the end of the line): no wet band. The liquid side lies
// below the temperature Ts__ at which the region selection changes phase
// at P (phaseEdge), the steam from it on; the boundary of each is its own
// value there (the liquid's the densest root, the steam's the least dense
// one). A value between the two has no one-phase state: its temperature
// solver answers the mixture of the two sides (kJumpMixture).
int acrossPhaseEdge(double P, double X, const Boundaries& b) {
  const int ic = b.icase;
  Ts__ = phaseEdge(P, Th2, Thm1).above;
  b.s1 = propertyIn(Ts__, P, kNearCriticalLiquid, ic);
  if (!(X > b.s1)) return kNearCriticalLiquid;
  b.three = subregion2At(Th3, P, ic);
  if (X > b.three) return kHighTemperatureSteam;
  b.s2 = propertyIn(Ts__, P, kSteam, ic);
  return kSteam;
}

// Compares X with each boundary in turn; X not above a boundary (or a
// boundary that is not a number) returns that step's code. A liquid's
// bracket ends at its own equation at (Ts__, P), the value of Ts__ in its
// residual: the subregion 1 equation below Bt1, the subregion 3 equation at
// the volume of the saturated-liquid solver at P below Bt2, the subregion 2
// equation at the densest root at P above.
int classify(double P, double X, const Boundaries& b) {
  if (!(P >= Btt) || P > Bt3 || !(X >= 0)) return kOutside;
  const int ic = b.icase;
  auto atOrBelow = [X](double boundary) { return !(X > boundary); };

  if (P <= Bt1) {
    Ts__ = fTs(P);
    const int code = fromSaturation(P, X, b, kLiquidBelowSaturation, kWet1);
    if (code == kLiquidBelowSaturation) b.s1 = fun1(Ts__, P, ic);
    return code;
  }

  b.one = fun1(Th1, P, ic);
  if (atOrBelow(b.one)) return kLiquidBelowTh1;

  if (P <= Bt2) {
    Ts__ = fTs(P);
    const int code = fromSaturation(P, X, b, kCompressedLiquid3, kWet3);
    if (code == kCompressedLiquid3) b.s1 = fun3(Ts__, Vfs(Ts__, P), ic);
    return code;
  }

  const bool noSubregion2 = denseTop(P, b);
  if (atOrBelow(b.L)) return kDenseFluid;

  if (P <= Btm1) {
    // The two fits of the saturation line disagree by a few parts in 1e4
    // of the pressure, and on the flat isotherms of this band the states at
    // (Ts__, P) lie far from the saturated ones: from about 21.83 MPa the
    // liquid volume at P is the middle root of the isotherm (21.84 MPa:
    // 0.003136 against 0.002538 m3/kg); the liquid's bracket takes the
    // densest root.
    Ts__ = fTs(P);
    if (!twoPhases(saturatedStateTemperature(Ts__))) return acrossPhaseEdge(P, X, b);
    const int code = fromSaturation(P, X, b, kNearCriticalLiquid, kWet2);
    if (code == kNearCriticalLiquid) b.s1 = fun2(Ts__, VfsAtPressure(Ts__, P), ic);
    return code;
  }

  if (!noSubregion2) b.three = subregion2At(Th3, P, ic);
  if (atOrBelow(b.three)) return kSupercriticalSteam;
  return kHighTemperatureSteam;
}

}  // namespace

double saturatedStateTemperature(double Ts) { return reducedTemperature(Ts * Tk1 - 273.15); }

double saturatedLiquid(double T, double Psat, double V, int icase) {
  switch (RegTs(T)) {
    case kWet1:
      return fun1(T, Psat, icase);
    case kWet3:
      return fun3(T, V, icase);
    case kWet2:
      return fun2(T, V, icase);
    default:
      return kNaN;  // no saturation state
  }
}

bool twoPhases(double T) { return T <= kTwoPhasesEnd; }

bool steamSide(double T, double P) { return T >= Thm1 || !(fPs(T) < P); }

Border phaseEdge(double P, double lo, double hi) {
  return borderOf([P](double T) { return steamSide(T, P); }, lo, hi);
}

int RegPH(double P, double H) { return classify(P, H, enthalpyBoundaries()); }

int RegPS(double P, double S) { return classify(P, S, entropyBoundaries()); }

}  // namespace steam
