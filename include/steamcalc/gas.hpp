// Air and flue gas at atmospheric pressure, and the specific heats of gases
// and ash: the 15 worksheet functions, under their worksheet names and in
// the worksheet's units: t in °C, kinematic viscosity in m2/s, thermal
// conductivity in W/(m K), gas heat capacities in kJ/(m3 K) per normal
// cubic metre, that of ash in kJ/(kg K); r is the volume fraction of water
// vapour in the flue gas (0.11, not 11 %).
//
// None of them tests its arguments: any t or r is evaluated (the formulas
// are meant for about 0 to 1500 °C), so the throwing form never throws and
// the non-throwing form always reports code 0; both forms exist so that
// every worksheet function is called alike (see steamcalc/water_steam.hpp).
// A NaN argument gives NaN, an infinite one an infinite value.
#pragma once

#include "steamcalc/error.hpp"
#include "steamcalc/export.hpp"

namespace steamcalc {

// Kinematic viscosity of air, m2/s.
STEAMCALC_API double ViscAir(double t);
STEAMCALC_API double ViscAir(double t, status& s) noexcept;
// Kinematic viscosity of flue gas, m2/s.
STEAMCALC_API double ViscGas(double t);
STEAMCALC_API double ViscGas(double t, status& s) noexcept;
// Thermal conductivity of air, W/(m K).
STEAMCALC_API double LambdaAir(double t);
STEAMCALC_API double LambdaAir(double t, status& s) noexcept;
// Thermal conductivity of flue gas, W/(m K).
STEAMCALC_API double LambdaGas(double t);
STEAMCALC_API double LambdaGas(double t, status& s) noexcept;
// Factor on the Prandtl number of flue gas for the water-vapour fraction r.
STEAMCALC_API double MPr(double r);
STEAMCALC_API double MPr(double r, status& s) noexcept;
// Factor on the conductivity of flue gas at t for the water-vapour fraction
// r. NaN for r at or below 0.
STEAMCALC_API double MLambda(double t, double r);
STEAMCALC_API double MLambda(double t, double r, status& s) noexcept;
// Factor on the viscosity of flue gas at t for the water-vapour fraction r.
// NaN for r outside about 0.000192 to 0.350, where the fit has no value.
STEAMCALC_API double MVisc(double t, double r);
STEAMCALC_API double MVisc(double t, double r, status& s) noexcept;
// Prandtl number of air.
STEAMCALC_API double PrAir(double t);
STEAMCALC_API double PrAir(double t, status& s) noexcept;
// Prandtl number of flue gas.
STEAMCALC_API double PrGas(double t);
STEAMCALC_API double PrGas(double t, status& s) noexcept;

// Isobaric specific heats per normal cubic metre, kJ/(m3 K): carbon
// dioxide, nitrogen, oxygen, water vapour, and humid air (0.21 O2, 0.79 N2
// and 0.0161 H2O per normal m3 of dry air).
STEAMCALC_API double CpCO2(double t);
STEAMCALC_API double CpCO2(double t, status& s) noexcept;
STEAMCALC_API double CpN2(double t);
STEAMCALC_API double CpN2(double t, status& s) noexcept;
STEAMCALC_API double CpO2(double t);
STEAMCALC_API double CpO2(double t, status& s) noexcept;
STEAMCALC_API double CpH2O(double t);
STEAMCALC_API double CpH2O(double t, status& s) noexcept;
STEAMCALC_API double CpAir(double t);
STEAMCALC_API double CpAir(double t, status& s) noexcept;
// Isobaric specific heat of ash, kJ/(kg K).
STEAMCALC_API double CpAsh(double t);
STEAMCALC_API double CpAsh(double t, status& s) noexcept;

}  // namespace steamcalc
