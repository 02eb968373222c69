// Isobaric specific heats for combustion and boiler heat balances: CO2, N2,
// O2, H2O vapour and humid air per normal cubic metre, J/(m3 K), and ash per
// kilogram, J/(kg K). Temperatures t in C.
#pragma once

namespace gas {

// Carbon dioxide, J/(m3 K) per normal m3.
double _CpCO2(double T_);

// Nitrogen, J/(m3 K) per normal m3.
double _CpN2(double T_);

// Oxygen, J/(m3 K) per normal m3.
double _CpO2(double T_);

// Water vapour, J/(m3 K) per normal m3.
double _CpH2O(double T_);

// Humid air, J/(m3 K) per normal m3: 0.21 O2, 0.79 N2 and 0.0161 H2O per
// normal m3 of dry air.
double _CpAir(double T);

// Ash, J/(kg K).
double _CpAsh(double T);

}  // namespace gas
