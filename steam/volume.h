// Specific-volume solvers: the equations of subregions 2 to 4 are explicit
// in temperature and volume, so the volume at a given pressure is a root of
// their pressure equation. All arguments and results are reduced variables;
// where no value exists the result is NaN.
#pragma once

#include <limits>

#include "steam/isotherm.h"

namespace steam {

// Explicit estimate of the reduced steam volume at pressure P, temperature T
// (pressure first).
double VPPA(double P, double T);

// Reduced pressure of the equation of RegTP code TPcase at (T, vol), minus P.
// NaN for a code without an equation (kOutside, kCompressedLiquid).
double VgF(double vol, double T, double P, int TPcase);

// Reduced volume of the state (T, P), any subregion.
double Vg(double T, double P);

// While an object lives on a thread, the far start point of the volume
// iteration of the liquid codes kNearCriticalLiquid and kCompressedLiquid3
// (the saturated liquid of the pressure's saturation temperature,
// Vfs(fTsCovered(P), P)), which depends on the pressure alone, is computed
// once per pressure: the temperature solvers ask for it at many
// temperatures of one pressure, and near the critical point its secant
// takes a hundred steps and more. The volumes are the same bit for bit; a
// call's values and its evaluations depend on nothing that ran before it.
class KeptLiquidStart {
 public:
  KeptLiquidStart() noexcept;
  ~KeptLiquidStart();
  KeptLiquidStart(const KeptLiquidStart&) = delete;
  KeptLiquidStart& operator=(const KeptLiquidStart&) = delete;

  double P = std::numeric_limits<double>::quiet_NaN();
  double V = std::numeric_limits<double>::quiet_NaN();

 private:
  KeptLiquidStart* outer_;
};

// Reduced volume at (T, P) by the equation and the start points that the
// RegTP code TPcase names, whatever RegTP gives at (T, P). Vg(T, P) is
// VgIn(T, P, RegTP(T, P)). The solvers from enthalpy and entropy use it to
// stay on the side of the saturation line that their state code names: the
// two saturation fits disagree by a few hundredths of a kelvin, and between
// them RegTP places a state just above fTs(P) on the liquid side (or just
// below on the vapour side).
double VgIn(double T, double P, int TPcase);

// VgIn(iso.T(), P, TPcase) on the isotherm of the code's equation
// (Isotherm(equationOf(TPcase), T)), for a caller that evaluates that
// equation at the same temperature afterwards. NaN for an isotherm of
// another equation.
double VgIn(const Isotherm& iso, double P, int TPcase);

// Reduced property `icase` (kEntropy, kEnthalpy) of the state (T, P) by the
// equation of RegTP code `code` at the volume of VgIn(T, P, code), whatever
// RegTP gives at (T, P): for kCompressedLiquid fun1(T, P, icase). NaN for a
// code without an equation.
double propertyIn(double T, double P, int code, int icase);

// fun2(T, Vg(T, P), icase): the subregion 2 equation's property `icase` at
// the volume of the state (T, P), whichever equation that volume comes from.
double subregion2At(double T, double P, int icase);

// Reduced volume of saturated liquid at saturation temperature T, where P is
// the saturation pressure that belongs to T.
double Vfs(double T, double P);

// Reduced volume of the liquid at its saturation temperature T of the band
// from Bt2 to Btm1 and a pressure P a little off the saturation pressure of
// T (the two fits of the saturation line disagree): Vfs(T, P), where T is
// up to Th2 or where that is a root on the dense branch of the subregion 2
// isotherm; near the end of the line, where Vfs finds the middle root of
// the isotherm at P, the densest root (VgIn(T, P, kNearCriticalLiquid)).
double VfsAtPressure(double T, double P);

// Reduced volume of saturated vapour at saturation temperature T and its
// saturation pressure P.
double Vgs(double T, double P);

// Vgs(iso.T, P) on the isotherm iso of the subregion 2 equation, for a caller
// that evaluates that equation at the same temperature afterwards.
double Vgs(const Isotherm2& iso, double P);

// fun3(x, V, kPressure) - P: residual of the temperature that gives volume V at P.
double TvpF(double x, double V, double P);

// Reduced temperature at which the subregion 3 equation gives pressure P at
// volume V (secant from Th2 and Th3).
double Tvp(double V, double P);

}  // namespace steam
