// Which equation serves a state given by temperature and pressure, and which
// equation gives the saturated liquid at a temperature. Codes: 0 outside the
// engine; RegTs 7, 6, 5 (liquid by fun1, fun3, fun2); RegTP 1 (fun1), 21, 22,
// 23 (fun2), 31, 32 (fun3), 4 (fun4).
#pragma once

namespace steam {

// Saturation state at reduced temperature T: 7 for Tht <= T <= Th1, 6 up to
// Th2, 5 up to Thm1, otherwise (NaN too) 0.
int RegTs(double T);

// State at reduced temperature T and reduced pressure P.
int RegTP(double T, double P);

}  // namespace steam
