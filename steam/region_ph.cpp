#include "steam/region_ph.h"

#include "steam/constants.h"
#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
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
// on, once Ts__, VS1 and the liquid's value b.s1 are set: X not above a
// boundary (or a boundary that is not a number) returns that step's code,
// the liquid's, the wet code, steam up to Th3 (22), beyond it 4. The
// saturated vapour is taken at Ts__ and the pressure Psat.
int fromSaturation(double P, double Psat, double X, const Boundaries& b, int liquidCode,
                   int wetCode) {
  if (!(X > b.s1)) return liquidCode;
  VS2 = Vgs(Ts__, Psat);
  b.s2 = fun2(Ts__, VS2, b.icase);
  if (!(X > b.s2)) return wetCode;
  b.three = fun2(Th3, Vg(Th3, P), b.icase);
  if (!(X > b.three)) return 22;
  return 4;
}

// Compares X with each boundary in turn; X not above a boundary (or a
// boundary that is not a number) returns that step's code.
int classify(double P, double X, const Boundaries& b) {
  if (!(P >= Btt) || P > Bt3 || !(X >= 0)) return 0;
  const int ic = b.icase;
  auto atOrBelow = [X](double boundary) { return !(X > boundary); };

  if (P <= Bt1) {
    Ts__ = fTs(P);
    VS1 = fun1(Ts__, P, 1);
    b.s1 = fun1(Ts__, P, ic);
    return fromSaturation(P, P, X, b, 11, 7);
  }

  b.one = fun1(Th1, P, ic);
  if (atOrBelow(b.one)) return 12;

  if (P <= Bt2) {
    Ts__ = fTs(P);
    VS1 = Vfs(Ts__, P);
    b.s1 = fun3(Ts__, VS1, ic);
    return fromSaturation(P, P, X, b, 31, 6);
  }

  const bool noSubregion2 = denseTop(P, b);
  if (atOrBelow(b.L)) return 32;

  if (P <= Btm1) {
    // Near the top of this band fTs(P) lies above the end of the saturation
    // line; the saturation state there comes from fTsCovered.
    Ts__ = fTsCovered(P);
    // The ends of the wet band are the saturated liquid and vapour of Ts__
    // at its own saturation pressure fPs(Ts__), the states that the
    // saturated-state functions give. The two fits of the saturation line
    // disagree by a few parts in 1e4 of the pressure, and on the flat
    // isotherms of this band the states at (Ts__, P) lie far from the
    // saturated ones: the vapour enthalpy up to 26 kJ/kg above, and from
    // about 21.83 MPa the liquid volume at P is the middle root of the
    // isotherm (21.84 MPa: 0.003136 against 0.002538 m3/kg).
    const double Psat = fPs(Ts__);
    VS1 = Vfs(Ts__, Psat);
    b.s1 = nearCriticalLiquid(Ts__, VS1, ic);
    const int code = fromSaturation(P, Psat, X, b, 21, 5);
    // For a one-phase state the value at Ts__ is the end of the bracket of
    // the temperature solvers, which is the state's own equation at (Ts__,
    // P): the liquid's or the steam's.
    if (code == 21) b.s1 = fun2(Ts__, VfsAtPressure(Ts__, P), ic);
    if (code == 22) b.s2 = fun2(Ts__, Vgs(Ts__, P), ic);
    return code;
  }

  if (!noSubregion2) b.three = fun2(Th3, Vg(Th3, P), ic);
  if (atOrBelow(b.three)) return 23;
  return 4;
}

}  // namespace

double nearCriticalLiquid(double T, double V, int icase) {
  return RegTs(T) == 6 ? fun3(T, V, icase) : fun2(T, V, icase);
}

int RegPH(double P, double H) { return classify(P, H, enthalpyBoundaries()); }

int RegPS(double P, double S) { return classify(P, S, entropyBoundaries()); }

}  // namespace steam
