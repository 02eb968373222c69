// Names of the engine's small integers: the selectors of the equations of
// state and the state codes of the region and state selectors. The values
// are those the routines have always taken and returned; the names only say
// what each one means.
#pragma once

namespace steam {

// Selector `icase` of fun1 to fun4: the property asked for. Selector 1 is
// the reduced volume chi for fun1 (explicit in pressure) and the reduced
// pressure beta for fun2 to fun4 (explicit in volume).
inline constexpr int kVolume = 1;    // fun1
inline constexpr int kPressure = 1;  // fun2, fun3, fun4
inline constexpr int kEntropy = 2;   // reduced entropy sigma
inline constexpr int kEnthalpy = 3;  // reduced enthalpy epsilon

// Codes of RegTP: the equation and the start points of the volume
// iteration for a state (T, P). RegPH and RegPS give the same codes to the
// one-phase states they share with RegTP (21, 22, 23, 31, 32, 4).
inline constexpr int kOutside = 0;               // no state of the engine
inline constexpr int kCompressedLiquid = 1;      // fun1, up to 340 C
inline constexpr int kNearCriticalLiquid = 21;   // fun2, liquid side, at most 430 kg/m3
inline constexpr int kSteam = 22;                // fun2, vapour side
inline constexpr int kSupercriticalSteam = 23;   // fun2, above the critical pressure
inline constexpr int kCompressedLiquid3 = 31;    // fun3, 340 to 371.35 C up to Bt2
inline constexpr int kDenseFluid = 32;           // fun3, denser than 430 kg/m3
inline constexpr int kHighTemperatureSteam = 4;  // fun4, above 550 C

// Codes of RegPH and RegPS for the liquid by fun1: below the saturation
// temperature (up to Bt1) and below Th1 (above Bt1).
inline constexpr int kLiquidBelowSaturation = 11;
inline constexpr int kLiquidBelowTh1 = 12;

// Wet steam (RegPH, RegPS, RegTV) and the saturation state of a temperature
// (RegTs), by the equation that gives the saturated liquid: fun1 up to Th1,
// fun3 up to Th2, fun2 up to Thm1. RegTs gives kOutside where there is no
// saturation state.
inline constexpr int kWet1 = 7;
inline constexpr int kWet3 = 6;
inline constexpr int kWet2 = 5;

// Code of Tph and Tps (PHcase, PScase) for a state between the two sides of
// a jump of the one-phase states at the temperature where two phases meet
// (state.h, JumpMixture).
inline constexpr int kJumpMixture = 8;

// Codes of RegTV for a one-phase state: the number of the equation that
// holds it; also the equations of equationOf.
inline constexpr int kByFun1 = 1;
inline constexpr int kByFun2 = 2;
inline constexpr int kByFun3 = 3;
inline constexpr int kByFun4 = 4;

// The equation (kByFun1 to kByFun4) of a RegTP code; kOutside for a code
// without one.
constexpr int equationOf(int code) {
  switch (code) {
    case kCompressedLiquid:
      return kByFun1;
    case kNearCriticalLiquid:
    case kSteam:
    case kSupercriticalSteam:
      return kByFun2;
    case kCompressedLiquid3:
    case kDenseFluid:
      return kByFun3;
    case kHighTemperatureSteam:
      return kByFun4;
    default:
      return kOutside;
  }
}

}  // namespace steam
