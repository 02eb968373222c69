// Saturated liquid (dryness 0) and saturated vapour (dryness 1) at a
// temperature in C, in SI units. From 374.1058 C (where the saturated liquid
// and vapour become one state) and above the end of the engine's saturation
// line (374.1165481 C) up to 374.12 C, both are the state of the (t,p)
// functions at (t, pSat(t)); above 374.12 C the result is NaN.
#pragma once

namespace props {

double _Vf_T(double T_);  // m3/kg, saturated liquid
double _Vg_T(double T_);  // m3/kg, saturated vapour
double _Hf_T(double T_);  // J/kg, saturated liquid
double _Hg_T(double T_);  // J/kg, saturated vapour
double _Sf_T(double T_);  // J/(kg K), saturated liquid
double _Sg_T(double T_);  // J/(kg K), saturated vapour

// The saturated liquid and vapour at one temperature, C, for a caller that
// needs several of their values: each phase's volume is iterated once, on
// first use, and its values taken at it. Every value is that of the function
// above to the last bit (vf() is _Vf_T(T_), hf() is _Hf_T(T_), and so on).
class SaturationPoint {
 public:
  explicit SaturationPoint(double T_);
  double vf();  // m3/kg
  double vg();
  double hf();  // J/kg
  double hg();
  double sf();  // J/(kg K)
  double sg();

 private:
  double liquid(int icase);
  double vapour(int icase);
  double T_;   // temperature, C
  double T;    // reduced temperature
  double Ps;   // reduced saturation pressure fPs(T)
  int code;    // RegTs(T)
  bool one;    // the liquid and vapour are one state, that of the (t,p) functions
  double Vf_;  // reduced volumes, NaN until iterated
  double Vg_;
};

}  // namespace props
