// Reference constants of the water and steam engine, the borders of its
// subregions in reduced variables, and the small numeric helpers that every
// engine routine shares.
//
// Reduced variables: theta = T/Tk1 (T in K), beta = p/pk1 (p in Pa),
// chi = v/vk1, enthalpy h/pvk1, entropy s/pvTk1.
#pragma once

namespace steam {

// Reference values of the reduced variables.
inline constexpr double pk1 = 22120000.0;         // Pa
inline constexpr double Tk1 = 647.3;              // K
inline constexpr double vk1 = 0.00317;            // m3/kg
inline constexpr double pvk1 = pk1 * vk1;         // J/kg, enthalpy scale
inline constexpr double pvTk1 = pk1 * vk1 / Tk1;  // J/(kg K), entropy scale

// Gas constant of water, J/(kg K), and its reduced form R1/pvTk1.
inline constexpr double R1 = 461.51;
inline constexpr double I_1 = R1 * Tk1 / (pk1 * vk1);

// Additive constants of reduced enthalpy and entropy (subregions 1 to 3).
inline constexpr double Alfa0 = 0.0;
inline constexpr double Alfa1 = 0.0;

inline constexpr double Tt1 = 273.16;       // triple-point temperature, K
inline constexpr double pt1 = 611.2;        // triple-point pressure, Pa (not used)
inline constexpr double Tm1 = 647.2665481;  // top of the liquid subregions, K

// Reduced temperature of t degrees Celsius. The worksheet limit 0.01 C and
// the engine's lowest temperature Tht come from this same arithmetic, so the
// limit lies exactly on the engine's border.
constexpr double reducedTemperature(double celsius) { return (celsius + 273.15) / Tk1; }

// Reduced pressure of p MPa (the multiplication first, then the division).
constexpr double reducedPressure(double megapascal) { return megapascal * 1000000.0 / pk1; }

// Subregion borders, reduced temperatures.
inline constexpr double Tht = reducedTemperature(0.01);  // 273.16 K, triple point
inline constexpr double Th1 = 613.15 / Tk1;              // 340 C
inline constexpr double Th2 = 644.5 / Tk1;               // 371.35 C
inline constexpr double Thm1 = 647.2665481 / Tk1;        // 374.1165481 C, end of saturation
inline constexpr double Th3 = 823.15 / Tk1;              // 550 C
inline constexpr double Th4 = 1073.15 / Tk1;             // 800 C

// Subregion borders, reduced pressures.
inline constexpr double Btt = 2.763067809e-05;     // 611.19 Pa, fPs(Tht)
inline constexpr double Bt1 = 0.6603924635;        // 14.6079 MPa, fPs(Th1)
inline constexpr double Bt2 = 0.9671049999;        // 21.3924 MPa
inline constexpr double Btm1 = 22114564.38 / pk1;  // 22.11456438 MPa, fPs(Thm1)
inline constexpr double Bt3 = 100000000.0 / pk1;   // 100 MPa

// Reduced volumes.
inline constexpr double Vm1 = 0.003147335379 / vk1;  // lower clamp of the Vgs start
inline constexpr double V_L = 1.0 / (430.0 * vk1);   // isochore of 430 kg/m3

// Tolerances of the saturated-volume solvers.
inline constexpr double eps_Vgs = 0.0001;
inline constexpr double eps_Vfs1 = 0.0001;

// |par|; zero of either sign comes back as it came, NaN gives NaN.
constexpr double dabs(double par) { return par >= 0 ? par : -par; }

// The larger argument; a tie or a NaN yields par2.
constexpr double dmax(double par1, double par2) { return par1 > par2 ? par1 : par2; }

// The smaller argument; a tie or a NaN yields par1.
constexpr double dmin(double par1, double par2) { return par1 > par2 ? par2 : par1; }

// F to the integer power x by |x| successive products, each rounded to
// double; Po(F, 0) is 1 for every F.
constexpr double Po(double F, int x) {
  if (x == 0) return 1.0;
  const int n = x < 0 ? -x : x;
  double Fac = 1.0;
  for (int i = 0; i < n; ++i) Fac *= F;
  return x < 0 ? 1.0 / Fac : Fac;
}

}  // namespace steam
