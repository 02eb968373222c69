// The one table of the worksheet functions: a row per function with
// everything about it. The host's records (host/catalogue.h), the entry
// point of each function (host/worksheet.h), the public C++ API and its
// metadata (api/), the command-line tool, the benchmarks and the tests are
// all derived from these rows.
//
// A row holds the record texts exactly as the host receives them (name,
// parameter text and description, Windows-1250), an English description and
// the result's unit, the property function with the factors applied to its
// arguments and to its value, and per argument its name, quantity, unit and
// the range the worksheet function tests, with the error code returned when
// the argument lies outside. English texts and units are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gas/cross_flow.h"
#include "gas/heat_capacity.h"
#include "gas/transport.h"
#include "host/contract.h"
#include "host/errors.h"
#include "properties/conductivity.h"
#include "properties/heat_capacity.h"
#include "properties/ph_ps.h"
#include "properties/saturated.h"
#include "properties/saturation.h"
#include "properties/tp.h"
#include "properties/tv.h"
#include "properties/viscosity.h"

namespace host {

inline constexpr std::size_t kMaxArguments = 5;

// One argument of a worksheet function.
struct Argument {
  const char* name;      // as in the parameter text
  const char* quantity;  // what it stands for, in English
  const char* unit;      // its worksheet unit; "" for a pure number
  Range range;           // the accepted range and its code; code 0: not tested
  double scale;          // factor into the property function's unit
};

// The property function of a row, of one, two or five arguments.
struct Property {
  constexpr Property(PropertyFn<1>::type f) : one(f), arity(1) {}
  constexpr Property(PropertyFn<2>::type f) : two(f), arity(2) {}
  constexpr Property(PropertyFn<5>::type f) : five(f), arity(5) {}

  template <std::size_t N>
  constexpr typename PropertyFn<N>::type get() const {
    static_assert(N == 1 || N == 2 || N == 5, "property functions take 1, 2 or 5 arguments");
    if constexpr (N == 1) {
      return one;
    } else if constexpr (N == 2) {
      return two;
    } else {
      return five;
    }
  }

  PropertyFn<1>::type one = nullptr;
  PropertyFn<2>::type two = nullptr;
  PropertyFn<5>::type five = nullptr;
  std::uint32_t arity;
};

// Groups of functions that share their arguments, ranges and kind of
// result; the documentation and the tests use them.
enum class Family {
  kSaturationLine,       // pSat, tSat
  kSaturated,            // h, v, s of the saturated liquid and vapour
  kSaturatedTransport,   // cp, viscosity, conductivity of the saturated states
  kTemperaturePressure,  // h, v, s from (t, p)
  kTransport,            // cp, viscosity, conductivity from (t, p)
  kPressureEntropy,      // from (p, s)
  kPressureEnthalpy,     // from (p, h)
  kTemperatureVolume,    // from (t, v)
  kGasTransport,         // air and flue gas: viscosity, conductivity, Prandtl number
  kGasHeatCapacity,      // specific heats of gases and ash
  kCrossFlow,            // cross-flow heat exchanger
};

// Whether the functions of a family evaluate the equations of state of
// water and steam (and so count against a call's evaluation budget). The
// saturation line (pSat, tSat) is two closed fits, the gas and cross-flow
// functions are closed formulas of their own: none of them iterates.
constexpr bool evaluatesWater(Family f) {
  return f != Family::kSaturationLine && f != Family::kGasTransport &&
         f != Family::kGasHeatCapacity && f != Family::kCrossFlow;
}

// English title of a family.
constexpr const char* familyTitle(Family f) {
  switch (f) {
    case Family::kSaturationLine:
      return "saturation line";
    case Family::kSaturated:
      return "saturated liquid and vapour";
    case Family::kSaturatedTransport:
      return "heat capacity and transport of the saturated liquid and vapour";
    case Family::kTemperaturePressure:
      return "temperature and pressure";
    case Family::kTransport:
      return "heat capacity and transport from temperature and pressure";
    case Family::kPressureEntropy:
      return "pressure and entropy";
    case Family::kPressureEnthalpy:
      return "pressure and enthalpy";
    case Family::kTemperatureVolume:
      return "temperature and volume";
    case Family::kGasTransport:
      return "air and flue gas";
    case Family::kGasHeatCapacity:
      return "specific heats of gases and ash";
    case Family::kCrossFlow:
      return "cross-flow heat exchanger";
  }
  return "";
}

// A test on the whole argument set, run after the ranges have passed: 0
// when the set is accepted, else the code of the message to show. `x` holds
// the function's arguments in worksheet units.
using SetTest = int (*)(const double* x);

// One worksheet function.
struct Function {
  const char* name;             // worksheet name and record name
  const char* entry;            // name of the worksheet function the host calls
  const char* parameters;       // parameter text of the record
  const char* hostDescription;  // description text of the record (Windows-1250)
  const char* description;      // what the result is, in English
  const char* resultUnit;       // worksheet unit of the result; "" for a pure number
  Family family;
  Property property;
  Argument args[kMaxArguments];   // the first property.arity are the arguments
  double resultScale;             // factor from the property function's unit
  SetTest setTest = nullptr;      // none
  const char* setRule = nullptr;  // for a set test: the quantities its codes speak of, in English
  int setCodes[2] = {};           // the codes the set test returns (0: unused)
};

// Cross-flow heat exchanger: 0 when the temperature set (n, tsp1, tsp2, t1,
// t2) is feasible, else kCrossRBelowOne or kCrossRAboveOne.
int crossFeasibility(const double* x);

namespace table {

// Argument factors and result factors.
inline constexpr double kUnscaled = host::kUnscaled;
inline constexpr double kToJ = kJoulesPerKilojoule;   // kJ arguments into J
inline constexpr double kToKJ = kKilojoulesPerJoule;  // J results into kJ

inline constexpr const char* kCelsius = "\u00B0C";

// Saturation temperature, C.
inline constexpr Range kSatTemperature{0.01, 374.12, kTemperatureSat};
// Saturation temperature of the heat-capacity and transport functions, C.
// The message of code 1 still names 374.12.
inline constexpr Range kSatTemperatureTransport{0.01, 374.0, kTemperatureSat};
// Saturation pressure, MPa.
inline constexpr Range kSatPressure{0.0006112, 22.115, kPressureSat};
// Temperature of the one-phase functions, C.
inline constexpr Range kTemperatureRange{0.01, 800.0, kTemperature};
// Pressure of the one-phase functions, MPa.
inline constexpr Range kPressureRange{0.0006112, 100.0, kPressure};

inline constexpr Argument kTSat{"t", "temperature", kCelsius, kSatTemperature, kUnscaled};
inline constexpr Argument kTSatTransport{"t", "temperature", kCelsius, kSatTemperatureTransport,
                                         kUnscaled};
inline constexpr Argument kPSat{"p", "pressure", "MPa", kSatPressure, kUnscaled};
inline constexpr Argument kT{"t", "temperature", kCelsius, kTemperatureRange, kUnscaled};
inline constexpr Argument kP{"p", "pressure", "MPa", kPressureRange, kUnscaled};
inline constexpr Argument kS{"s", "specific entropy", "kJ/(kg K)", kUntested, kToJ};
inline constexpr Argument kH{"h", "specific enthalpy", "kJ/kg", kUntested, kToJ};
inline constexpr Argument kV{"v", "specific volume", "m3/kg", kUntested, kUnscaled};
inline constexpr Argument kTGas{"t", "temperature", kCelsius, kUntested, kUnscaled};
inline constexpr Argument kR{"r", "volume fraction of water vapour (any value is evaluated)", "",
                             kUntested, kUnscaled};
// n <= 1 takes the single-pass form; n > 1 is used as it stands, not rounded.
inline constexpr Argument kPasses{"n", "number of passes (n <= 1: one pass; n > 1 as given)", "",
                                  kUntested, kUnscaled};
inline constexpr Argument kTsp1{"tsp1", "inlet temperature of the hot stream", kCelsius, kUntested,
                                kUnscaled};
inline constexpr Argument kTsp2{"tsp2", "outlet temperature of the hot stream", kCelsius, kUntested,
                                kUnscaled};
inline constexpr Argument kT1{"t1", "inlet temperature of the heated stream", kCelsius, kUntested,
                              kUnscaled};
inline constexpr Argument kT2{"t2", "outlet temperature of the heated stream", kCelsius, kUntested,
                              kUnscaled};

inline constexpr const char* kCrossRule =
    "R = (t2 \u2212 t1)/(tsp1 \u2212 tsp2), p = (tsp1 \u2212 tsp2)/(tsp1 \u2212 t1)";

// The rows in the order in which the records are stored. Record texts are
// Windows-1250 ("\xF1" is the letter n with acute) and every blank belongs
// to the text.
inline constexpr Function kFunctions[] = {
    // 1
    {"pSat",
     "pSatFun",
     "t",
     "p nasycenia  p[MPa]",
     "saturation pressure",
     "MPa",
     Family::kSaturationLine,
     props::_Ps_T,
     {kTSat},
     kUnscaled},
    {"tSat",
     "tSatFun",
     "p",
     "t nasycenia  t[Cels.]",
     "saturation temperature",
     kCelsius,
     Family::kSaturationLine,
     props::_Ts_P,
     {kPSat},
     kUnscaled},
    {"h1Sat",
     "h1SatFun",
     "t",
     "entalpia pary mokrej (X=0) [kJ/kg]",
     "specific enthalpy of the saturated liquid",
     "kJ/kg",
     Family::kSaturated,
     props::_Hf_T,
     {kTSat},
     kToKJ},
    {"h2Sat",
     "h2SatFun",
     "t",
     "entalpia pary mokrej (X=1)  [kJ/kg]",
     "specific enthalpy of the saturated vapour",
     "kJ/kg",
     Family::kSaturated,
     props::_Hg_T,
     {kTSat},
     kToKJ},
    {"v1Sat",
     "v1SatFun",
     "t",
     "obj. pary mokrej (X=0)  [m3/kg]",
     "specific volume of the saturated liquid",
     "m3/kg",
     Family::kSaturated,
     props::_Vf_T,
     {kTSat},
     kUnscaled},
    // 6
    {"v2Sat",
     "v2SatFun",
     "t",
     "obj. pary mokrej (X=1)  [m3/kg]",
     "specific volume of the saturated vapour",
     "m3/kg",
     Family::kSaturated,
     props::_Vg_T,
     {kTSat},
     kUnscaled},
    {"s1Sat",
     "s1SatFun",
     "t",
     "entropia pary mokrej (X=0)  [kJ/(kgK)]",
     "specific entropy of the saturated liquid",
     "kJ/(kg K)",
     Family::kSaturated,
     props::_Sf_T,
     {kTSat},
     kToKJ},
    {"s2Sat",
     "s2SatFun",
     "t",
     "entropia  pary mokrej (X=1)  [kJ/(kgK)]",
     "specific entropy of the saturated vapour",
     "kJ/(kg K)",
     Family::kSaturated,
     props::_Sg_T,
     {kTSat},
     kToKJ},
    {"Cp1Sat",
     "Cp1SatFun",
     "t",
     "Cp pary mokrej (X=0)  [kJ/(kgK)]",
     "isobaric heat capacity of the saturated liquid",
     "kJ/(kg K)",
     Family::kSaturatedTransport,
     props::_Cpf_T,
     {kTSatTransport},
     kToKJ},
    {"Cp2Sat",
     "Cp2SatFun",
     "t",
     "Cp pary mokrej (X=1)  [kJ/(kgK)]",
     "isobaric heat capacity of the saturated vapour",
     "kJ/(kg K)",
     Family::kSaturatedTransport,
     props::_Cpg_T,
     {kTSatTransport},
     kToKJ},
    // 11
    {"Visc1Sat",
     "Visc1SatFun",
     "t",
     "lepkosc dyn. pary mokrej (X=0)  [Pa*s]",
     "dynamic viscosity of the saturated liquid",
     "Pa s",
     Family::kSaturatedTransport,
     props::_Visc1,
     {kTSatTransport},
     kUnscaled},
    {"Visc2Sat",
     "Visc2SatFun",
     "t",
     "lepkosc dyn. pary mokrej (X=1)  [Pa*s]",
     "dynamic viscosity of the saturated vapour",
     "Pa s",
     Family::kSaturatedTransport,
     props::_Visc2,
     {kTSatTransport},
     kUnscaled},
    {"Lambda1Sat",
     "Lambda1SatFun",
     "t",
     "lambda pary mokrej (X=0)  [W/(K*m)]",
     "thermal conductivity of the saturated liquid",
     "W/(m K)",
     Family::kSaturatedTransport,
     props::_Lambda1,
     {kTSatTransport},
     kUnscaled},
    {"Lambda2Sat",
     "Lambda2SatFun",
     "t",
     "lambda pary mokrej (X=1)   [W/(K*m)]",
     "thermal conductivity of the saturated vapour",
     "W/(m K)",
     Family::kSaturatedTransport,
     props::_Lambda2,
     {kTSatTransport},
     kUnscaled},
    {"h_tp",
     "h_tpFun",
     "t,p",
     "entalpia w funkcji t,p   h[kJ/kg] t[Cels.] p[MPa]",
     "specific enthalpy",
     "kJ/kg",
     Family::kTemperaturePressure,
     props::_H_TP,
     {kT, kP},
     kToKJ},
    // 16
    {"v_tp",
     "v_tpFun",
     "t,p",
     "obj. w funkcji t,p   v[m3/kg] t[Cels.] p[MPa]",
     "specific volume",
     "m3/kg",
     Family::kTemperaturePressure,
     props::_V_TP,
     {kT, kP},
     kUnscaled},
    {"s_tp",
     "s_tpFun",
     "t,p",
     "entropia w funkcji t,p   s[kJ/(kgK)] t[Cels.] p[MPa]",
     "specific entropy",
     "kJ/(kg K)",
     Family::kTemperaturePressure,
     props::_S_TP,
     {kT, kP},
     kToKJ},
    {"Cp",
     "CpFun",
     "t,p",
     "Cp w funkcji t,p   Cp[kJ/(kgK)] t[Cels] p[MPa]",
     "isobaric heat capacity",
     "kJ/(kg K)",
     Family::kTransport,
     props::_Cp_T,
     {kT, kP},
     kToKJ},
    {"Visc",
     "ViscFun",
     "t,p",
     "lepkosc dyn. w funkcji t,p   Visc[Pa*s] t[Cels] p[MPa]",
     "dynamic viscosity",
     "Pa s",
     Family::kTransport,
     props::_Visc,
     {kT, kP},
     kUnscaled},
    {"Lambda",
     "LambdaFun",
     "t,p",
     "lambda w funkcji t,p   Lambda[W/(K*m)] t[Cels]] p[MPa]",
     "thermal conductivity",
     "W/(m K)",
     Family::kTransport,
     props::_Lambda,
     {kT, kP},
     kUnscaled},
    // 21
    {"t_ps",
     "t_psFun",
     "p,s",
     "t w funkcji p,s   t[Cels.] p[MPa] s[kJ/(kgK)]",
     "temperature",
     kCelsius,
     Family::kPressureEntropy,
     props::_T_PS,
     {kP, kS},
     kUnscaled},
    {"h_ps",
     "h_psFun",
     "p,s",
     "h w funkcji p,s   h[kJ/kg] p[MPa] s[kJ/(kgK)]",
     "specific enthalpy",
     "kJ/kg",
     Family::kPressureEntropy,
     props::_H_PS,
     {kP, kS},
     kToKJ},
    {"v_ps",
     "v_psFun",
     "p,s",
     "v w funkcji p,s   v[m3/kg] p[MPa] s[kJ/(kgK)]",
     "specific volume",
     "m3/kg",
     Family::kPressureEntropy,
     props::_V_PS,
     {kP, kS},
     kUnscaled},
    {"x_ps",
     "x_psFun",
     "p,s",
     "x - stopie\xF1 suchosci   p[MPa] s[kJ/(kgK)]",
     "dryness fraction (\u2212999 at and above 22.12 MPa)",
     "",
     Family::kPressureEntropy,
     props::_X_PS,
     {kP, kS},
     kUnscaled},
    {"t_ph",
     "t_phFun",
     "p,h",
     "t w funkcji p,h   t[Cels.] p[MPa] h[kJ/kg]",
     "temperature",
     kCelsius,
     Family::kPressureEnthalpy,
     props::_T_PH,
     {kP, kH},
     kUnscaled},
    // 26
    {"v_ph",
     "v_phFun",
     "p,h",
     "v w funkcji p,h    v[m3/kg] p[MPa] h[kJ/kg]",
     "specific volume",
     "m3/kg",
     Family::kPressureEnthalpy,
     props::_V_PH,
     {kP, kH},
     kUnscaled},
    {"s_ph",
     "s_phFun",
     "p,h",
     "s w funkcji p,h    s[kJ/(kgK)] p[MPa] h[kJ/kg]",
     "specific entropy",
     "kJ/(kg K)",
     Family::kPressureEnthalpy,
     props::_S_PH,
     {kP, kH},
     kToKJ},
    {"x_ph",
     "x_phFun",
     "p,h",
     "x - stopie\xF1 suchosci   p[MPa] h[kJ/kg]",
     "dryness fraction (\u2212999 at and above 22.12 MPa)",
     "",
     Family::kPressureEnthalpy,
     props::_X_PH,
     {kP, kH},
     kUnscaled},
    {"s_tv",
     "s_tvFun",
     "t,v",
     "s w funkcji t,v   s[kJ/(kgK)] t[Cels.] v[m3/kg]",
     "specific entropy",
     "kJ/(kg K)",
     Family::kTemperatureVolume,
     props::_S_TV,
     {kT, kV},
     kToKJ},
    {"h_tv",
     "h_tvFun",
     "t,v",
     "h w funkcji t,v   h[kJ/kg] t[Cels.] v[m3/kg]",
     "specific enthalpy",
     "kJ/kg",
     Family::kTemperatureVolume,
     props::_H_TV,
     {kT, kV},
     kToKJ},
    // 31
    {"p_tv",
     "p_tvFun",
     "t,v",
     "p w funkcji t,v   p[MPa] t[Cels.] v[m3/kg]",
     "pressure",
     "MPa",
     Family::kTemperatureVolume,
     props::_P_TV,
     {kT, kV},
     kUnscaled},

    // Air, flue gas and the cross-flow heat exchanger.
    {"ViscAir",
     "ViscAirFunction",
     "t",
     "lepkosc kinematyczna powietrza ViscAir[m2/s] t[Cels] ",
     "kinematic viscosity of air",
     "m2/s",
     Family::kGasTransport,
     gas::_ViscAir,
     {kTGas},
     kUnscaled},
    {"ViscGas",
     "ViscGasFunction",
     "t",
     "lepkosc kinematyczna spalin ViscGas[m2/s] t[Cels]",
     "kinematic viscosity of flue gas",
     "m2/s",
     Family::kGasTransport,
     gas::_ViscGas,
     {kTGas},
     kUnscaled},
    {"LambdaAir",
     "LambdaAirFunction",
     "t",
     "wsp. przewodzenia powietrza LambdaAir[W/(mK)] t[Cels]",
     "thermal conductivity of air",
     "W/(m K)",
     Family::kGasTransport,
     gas::_LambdaAir,
     {kTGas},
     kUnscaled},
    {"LambdaGas",
     "LambdaGasFunction",
     "t",
     "wsp. przewodzenia spalin LambdaGas[W/(mK)] t[Cels]",
     "thermal conductivity of flue gas",
     "W/(m K)",
     Family::kGasTransport,
     gas::_LambdaGas,
     {kTGas},
     kUnscaled},
    // 36
    {"MPr",
     "MPrFunction",
     "r",
     "poprawka liczby Prandtla spalin od rH2O",
     "correction factor of the flue-gas Prandtl number for the water-vapour fraction",
     "",
     Family::kGasTransport,
     gas::_MPr,
     {kR},
     kUnscaled},
    {"MLambda",
     "MLambdaFunction",
     "t,r",
     "poprawka lambdy spalin od temp i rH2O",
     "correction factor of the flue-gas conductivity for the water-vapour fraction",
     "",
     Family::kGasTransport,
     gas::_MLambda,
     {kTGas, kR},
     kUnscaled},
    {"MVisc",
     "MViscFunction",
     "t,r",
     "poprawka lepkosci spalin od temp i rH2O",
     "correction factor of the flue-gas viscosity for the water-vapour fraction",
     "",
     Family::kGasTransport,
     gas::_MVisc,
     {kTGas, kR},
     kUnscaled},
    {"PrAir",
     "PrAirFunction",
     "t",
     "liczba Prandtla powietrza",
     "Prandtl number of air",
     "",
     Family::kGasTransport,
     gas::_PrAir,
     {kTGas},
     kUnscaled},
    {"PrGas",
     "PrGasFunction",
     "t",
     "liczba Prandtla spalin",
     "Prandtl number of flue gas",
     "",
     Family::kGasTransport,
     gas::_PrGas,
     {kTGas},
     kUnscaled},
    // 41
    {"CpCO2",
     "CpCO2Function",
     "t",
     "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]",
     "isobaric specific heat of carbon dioxide per normal cubic metre",
     "kJ/(m3 K)",
     Family::kGasHeatCapacity,
     gas::_CpCO2,
     {kTGas},
     kToKJ},
    {"CpN2",
     "CpN2Function",
     "t",
     "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]",
     "isobaric specific heat of nitrogen per normal cubic metre",
     "kJ/(m3 K)",
     Family::kGasHeatCapacity,
     gas::_CpN2,
     {kTGas},
     kToKJ},
    {"CpO2",
     "CpO2Function",
     "t",
     "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]",
     "isobaric specific heat of oxygen per normal cubic metre",
     "kJ/(m3 K)",
     Family::kGasHeatCapacity,
     gas::_CpO2,
     {kTGas},
     kToKJ},
    {"CpH2O",
     "CpH2OFunction",
     "t",
     "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]",
     "isobaric specific heat of water vapour per normal cubic metre",
     "kJ/(m3 K)",
     Family::kGasHeatCapacity,
     gas::_CpH2O,
     {kTGas},
     kToKJ},
    {"CpAir",
     "CpAirFunction",
     "t",
     "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]",
     "isobaric specific heat of humid air per normal cubic metre",
     "kJ/(m3 K)",
     Family::kGasHeatCapacity,
     gas::_CpAir,
     {kTGas},
     kToKJ},
    // 46
    {"CpAsh",
     "CpAshFunction",
     "t",
     "Cieplo wlasciwe CP..[kJ/(kgC)] t[Cels]",
     "isobaric specific heat of ash",
     "kJ/(kg K)",
     Family::kGasHeatCapacity,
     gas::_CpAsh,
     {kTGas},
     kToKJ},
    {"FiCross",
     "FiCrossFunction",
     "n,tsp1,tsp2,t1,t2",
     "wsp. korekcji wym. typu cross",
     "correction factor F of the logarithmic mean temperature difference",
     "",
     Family::kCrossFlow,
     gas::_FiCross,
     {kPasses, kTsp1, kTsp2, kT1, kT2},
     kUnscaled,
     crossFeasibility,
     kCrossRule,
     {kCrossRBelowOne, kCrossRAboveOne}},
    {"dtCross",
     "dtCrossFunction",
     "n,tsp1,tsp2,t1,t2",
     "log.dt dla wym. typu cross",
     "mean temperature difference of the cross-flow exchanger",
     "K",
     Family::kCrossFlow,
     gas::_dtCross,
     {kPasses, kTsp1, kTsp2, kT1, kT2},
     kUnscaled,
     crossFeasibility,
     kCrossRule,
     {kCrossRBelowOne, kCrossRAboveOne}},
};

}  // namespace table

using table::kFunctions;

inline constexpr std::size_t kFunctionCount = sizeof(kFunctions) / sizeof(kFunctions[0]);

namespace detail {

constexpr bool sameText(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

constexpr bool startsWith(const char* text, const char* start) {
  while (*start != '\0' && *text == *start) {
    ++text;
    ++start;
  }
  return *start == '\0';
}

// The parameter text is the argument names joined by commas.
constexpr bool parametersMatchArguments(const Function& f) {
  const char* p = f.parameters;
  for (std::uint32_t i = 0; i < f.property.arity; ++i) {
    if (i > 0 && *p++ != ',') return false;
    for (const char* n = f.args[i].name; *n != '\0'; ++n) {
      if (*p++ != *n) return false;
    }
  }
  return *p == '\0';
}

// The entry is named after the worksheet name: "Fun" for water and steam,
// "Function" for air, flue gas and the heat exchanger.
constexpr bool entryNamedAfterFunction(const Function& f) {
  if (!startsWith(f.entry, f.name)) return false;
  const char* suffix = f.entry;
  for (const char* n = f.name; *n != '\0'; ++n) ++suffix;
  const bool water = f.family <= Family::kTemperatureVolume;
  return sameText(suffix, water ? "Fun" : "Function");
}

// Every row is whole: arguments as the parameter text names them, nothing
// beyond the arity, a rule of the set test exactly where its codes are.
// (Whether the set test itself is there is no constant expression in every
// build: with the sanitizers a function may be taken to lie at address 0.)
constexpr bool rowIsWhole(const Function& f) {
  if (!parametersMatchArguments(f) || !entryNamedAfterFunction(f)) return false;
  for (std::size_t i = f.property.arity; i < kMaxArguments; ++i) {
    if (f.args[i].name != nullptr) return false;
  }
  for (std::size_t i = 0; i < f.property.arity; ++i) {
    const Range& r = f.args[i].range;
    if (r.code != 0 && !(r.lo <= r.hi)) return false;
  }
  return (f.setRule != nullptr) == (f.setCodes[0] != 0);
}

constexpr bool everyRowIsWhole() {
  for (const Function& f : kFunctions) {
    if (!rowIsWhole(f)) return false;
  }
  for (std::size_t i = 0; i < kFunctionCount; ++i) {
    for (std::size_t j = i + 1; j < kFunctionCount; ++j) {
      if (sameText(kFunctions[i].name, kFunctions[j].name)) return false;
    }
  }
  return true;
}
static_assert(everyRowIsWhole());

}  // namespace detail

// Index of the row named `name`, or kFunctionCount when there is none.
constexpr std::size_t indexOf(const char* name) {
  for (std::size_t i = 0; i < kFunctionCount; ++i) {
    if (detail::sameText(kFunctions[i].name, name)) return i;
  }
  return kFunctionCount;
}

}  // namespace host
