// Which equation serves a state given by temperature and pressure, and which
// equation gives the saturated liquid at a temperature. Codes (codes.h):
// kOutside outside the engine; RegTs kWet1, kWet3, kWet2 (liquid by fun1,
// fun3, fun2); RegTP kCompressedLiquid (fun1), kNearCriticalLiquid, kSteam,
// kSupercriticalSteam (fun2), kCompressedLiquid3, kDenseFluid (fun3),
// kHighTemperatureSteam (fun4).
#pragma once

#include <limits>

#include "steam/codes.h"

namespace steam {

// Saturation state at reduced temperature T: kWet1 for Tht <= T <= Th1,
// kWet3 up to Th2, kWet2 up to Thm1, otherwise (NaN too) kOutside.
int RegTs(double T);

// The state at (T, P) on the steam's side of the saturation line: fPs(T) at
// least P. Ts is the saturation temperature at P where the caller has it
// (saturationTemperature(P): the least T with fPs(T) >= P), NaN otherwise;
// more than 1e-9 of T from it the side is T > Ts, without fPs(T).
bool onSteamSide(double T, double P, double Ts = std::numeric_limits<double>::quiet_NaN());

// State at reduced temperature T and reduced pressure P.
int RegTP(double T, double P);

// RegTP(T, P), the same code everywhere, without the subregion 2 equation on
// the isochore of 430 kg/m3 where its outcome is known: at pressures up to
// Bt2 the isochore's pressure, which rises with the temperature from 0.96725
// at Th2, lies above P at every temperature from Th2 to Th3, so no state
// there is denser. For a caller that asks for many codes. Ts, where the
// caller has it, as for onSteamSide.
int RegTPKnownIsochore(double T, double P, double Ts = std::numeric_limits<double>::quiet_NaN());

// RegTP(T, P) where the temperature Ti at which the 430 kg/m3 isochore
// reaches P is known (isochoreTemperature(P), NaN where the isochore stays
// below P up to Th3) to within `beside`: from Th2 to Th3 a state colder than
// Ti is dense, one warmer is not, and the subregion 2 equation is not
// evaluated. For T within `beside` of Ti (1e-9 for the exact border, where
// the side is the equation's to decide; kIsochoreEstimateError and more for
// isochoreTemperatureEstimate), and outside that band of temperatures:
// RegTPKnownIsochore(T, P, Ts), Ts as there.
int RegTPBesideIsochore(double T, double P, double Ti, double beside = 1e-9,
                        double Ts = std::numeric_limits<double>::quiet_NaN());

}  // namespace steam
