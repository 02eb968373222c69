// State selection from pressure and enthalpy (RegPH) or entropy (RegPS), in
// reduced units. Codes: 0 out of range; 11, 12 subregion 1 (below the
// saturation temperature Ts__, below Th1); 31, 32 subregion 3 (below Ts__,
// below TL); 21, 22, 23 subregion 2 (liquid side, vapour, above the critical
// pressure); 4 subregion 4; 7, 6, 5 wet steam with the liquid by fun1, fun3,
// fun2. On the way the boundary values of every step reached are left in the
// variables of state.h.
#pragma once

namespace steam {

int RegPH(double P, double H);
int RegPS(double P, double S);

// Property icase (2 entropy, 3 enthalpy) of the saturated liquid of volume V
// at the saturation temperature T of the band from Bt2 to Btm1 (wet code 5),
// by the equation that holds the saturated liquid at T: the subregion 3
// equation up to Th2 (the lowest pressures of the band), the subregion 2
// equation above.
double nearCriticalLiquid(double T, double V, int icase);

}  // namespace steam
