// Values that the state selectors and temperature solvers pass on to their
// callers within one call chain (reduced units unless marked int). A property
// function calls a solver and then reads them; nothing may classify another
// state in between. Each thread has its own copy, so threads computing
// different states never see each other's values.
#pragma once

#include "steam/codes.h"

namespace steam {

// Written by RegPH (and, for the entropies, RegPS); see region_ph.h.
extern thread_local double Ts__;  // saturation temperature at P
extern thread_local double Hs1;   // enthalpy of saturated liquid at P
extern thread_local double Hs2;   // enthalpy of saturated vapour at P
extern thread_local double H1__;  // enthalpy by fun1 at (Th1, P)
extern thread_local double HL;    // enthalpy by fun3 at (TL, V_L)
extern thread_local double H3;    // enthalpy by fun2 at (Th3, P)
extern thread_local double Ss1;   // the entropies of the same states
extern thread_local double Ss2;
extern thread_local double S1__;
extern thread_local double SL;
extern thread_local double S3;
extern thread_local double TL;   // temperature of the 430 kg/m3 isochore at P
extern thread_local double VS1;  // volume of saturated liquid (RegPH, RegPS, RegTV)
extern thread_local double VS2;  // volume of saturated vapour (RegPH, RegPS, RegTV)

// The boundary values of one of the two state selectors: the enthalpies
// that RegPH writes or the entropies that RegPS writes, with the selector of
// fun1 to fun3 that gives them (kEnthalpy, kEntropy).
struct Boundaries {
  double& s1;     // saturated liquid
  double& s2;     // saturated vapour
  double& one;    // fun1 at Th1
  double& L;      // fun3 on the 430 kg/m3 isochore
  double& three;  // at Th3
  int icase;
};

inline Boundaries enthalpyBoundaries() { return {Hs1, Hs2, H1__, HL, H3, kEnthalpy}; }
inline Boundaries entropyBoundaries() { return {Ss1, Ss2, S1__, SL, S3, kEntropy}; }

// A state that Tph or Tps (code kJumpMixture) places in a gap of the
// states of one pressure along the temperature: no state of the pressure
// has the given enthalpy or entropy on its side of the wet band, and the
// state is the mixture y = y1 + x (y2 - y1) of the two states that bound
// the gap, the given value exactly reproduced, as a wet state mixes the
// saturated ones. The gaps: beside the temperature where the region
// selection changes phase (the liquid and the steam there), between a
// one-phase state and the saturated state at the end of the wet band beside
// it (the two fits of the saturation line put the wet band up to 0.019 K
// away from that temperature), and between the dense and the light root of
// the isotherm's loop near the critical point (loop2.h).
enum class Side {
  kOnePhase,         // the state at (T, P) by the code's equation and volume iteration
  kSaturatedLiquid,  // the saturated liquid at T (volume VS1)
  kSaturatedVapour,  // the saturated vapour at T (volume VS2)
};
struct MixtureSide {
  double T;  // reduced temperature
  int code;  // a one-phase code of RegPH (kOnePhase)
  Side kind;
};
struct JumpMixture {
  MixtureSide one, two;
  double x;  // fraction of the second state
};
extern thread_local JumpMixture Mix;  // written by Tph and Tps (code kJumpMixture)

extern thread_local int PHcase;  // state code of the last Tph
extern thread_local int PScase;  // state code of the last Tps
extern thread_local int TVcase;  // state code of the last PTV

}  // namespace steam
