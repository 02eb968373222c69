// Transport properties of air and of flue gas at atmospheric pressure, and
// the corrections of the flue-gas values for their water-vapour content.
// Temperatures t in C as they are (no kelvin); r is the volume fraction of
// water vapour in the flue gas (0.11, not 11 %).
#pragma once

namespace gas {

// Kinematic viscosity of air, m2/s.
double _ViscAir(double T);

// Kinematic viscosity of flue gas, m2/s.
double _ViscGas(double T);

// Thermal conductivity of air, W/(m K).
double _LambdaAir(double T);

// Thermal conductivity of flue gas, W/(m K).
double _LambdaGas(double T);

// Factor on the Prandtl number of flue gas for the water-vapour fraction r.
double _MPr(double r);

// Factor on the conductivity of flue gas at t for the water-vapour fraction
// r. Needs r > 0; a quiet NaN otherwise.
double _MLambda(double T, double r);

// Factor on the viscosity of flue gas at t for the water-vapour fraction r.
// Defined for about 0.000192 <= r <= 0.3498; a quiet NaN outside.
double _MVisc(double T, double r);

// Prandtl number of air.
double _PrAir(double t);

// Prandtl number of flue gas.
double _PrGas(double t);

}  // namespace gas
