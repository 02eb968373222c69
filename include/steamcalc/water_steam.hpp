// Water and steam after the IFC-67 industrial formulation: the 31 worksheet
// functions of water and steam, under their worksheet names and in the
// worksheet's units: t in °C, p in MPa, h in kJ/kg, s and heat capacities in
// kJ/(kg K), v in m3/kg, dynamic viscosity in Pa s, thermal conductivity in
// W/(m K).
//
// Every function has two forms:
//
//   double h_tp(double t, double p);
//     The value. A tested argument outside its range (both bounds included;
//     NaN fails, and so does an infinity) throws steamcalc::range_error
//     with the worksheet's error code; arguments are tested in order, so
//     the first one outside its range is named.
//
//   double h_tp(double t, double p, steamcalc::status& s) noexcept;
//     For loops over many states: the same value with s.code 0, or NaN with
//     the error code (and the argument's index) in s. It throws nothing and
//     allocates nothing.
//
// A NaN with code 0 is no error: it means the engine has no state for these
// arguments; each function below says when that happens. Enthalpy, entropy
// and volume arguments are never tested.
//
// The values are those of the worksheet functions, bit for bit: each call
// runs the worksheet function's own code, in one fixed floating-point state
// (round to nearest, no flush-to-zero, every exception masked) whatever the
// caller's, which comes back unchanged, and with the worksheet call's bound
// on the work of its iterations. Any number of threads may call at once.
#pragma once

#include "steamcalc/error.hpp"
#include "steamcalc/export.hpp"

namespace steamcalc {

// --- Saturation line ---------------------------------------------------

// Saturation pressure, MPa, at t °C. t: 0.01 to 374.12 (code 1). Never NaN.
STEAMCALC_API double pSat(double t);
STEAMCALC_API double pSat(double t, status& s) noexcept;

// Saturation temperature, °C, at p MPa. p: 0.0006112 to 22.115 (code 2).
// Never NaN.
STEAMCALC_API double tSat(double p);
STEAMCALC_API double tSat(double p, status& s) noexcept;

// --- Saturated liquid (1) and saturated vapour (2) at t °C ---------------
// t: 0.01 to 374.12 (code 1). Never NaN. From 374.1057998758 °C the
// saturated liquid and vapour are one state, and above the end of the
// engine's saturation line (374.1165481 °C) the line goes on: there both
// are the state of h_tp, v_tp and s_tp at (t, pSat(t)).

// Specific enthalpy, kJ/kg.
STEAMCALC_API double h1Sat(double t);
STEAMCALC_API double h1Sat(double t, status& s) noexcept;
STEAMCALC_API double h2Sat(double t);
STEAMCALC_API double h2Sat(double t, status& s) noexcept;

// Specific volume, m3/kg.
STEAMCALC_API double v1Sat(double t);
STEAMCALC_API double v1Sat(double t, status& s) noexcept;
STEAMCALC_API double v2Sat(double t);
STEAMCALC_API double v2Sat(double t, status& s) noexcept;

// Specific entropy, kJ/(kg K).
STEAMCALC_API double s1Sat(double t);
STEAMCALC_API double s1Sat(double t, status& s) noexcept;
STEAMCALC_API double s2Sat(double t);
STEAMCALC_API double s2Sat(double t, status& s) noexcept;

// --- Heat capacity and transport of the saturated states at t °C ---------
// t: 0.01 to 374.0 (code 1; the host's message of code 1 names 374.12).
// Never NaN; positive.

// Isobaric heat capacity, kJ/(kg K).
STEAMCALC_API double Cp1Sat(double t);
STEAMCALC_API double Cp1Sat(double t, status& s) noexcept;
STEAMCALC_API double Cp2Sat(double t);
STEAMCALC_API double Cp2Sat(double t, status& s) noexcept;

// Dynamic viscosity, Pa s.
STEAMCALC_API double Visc1Sat(double t);
STEAMCALC_API double Visc1Sat(double t, status& s) noexcept;
STEAMCALC_API double Visc2Sat(double t);
STEAMCALC_API double Visc2Sat(double t, status& s) noexcept;

// Thermal conductivity, W/(m K).
STEAMCALC_API double Lambda1Sat(double t);
STEAMCALC_API double Lambda1Sat(double t, status& s) noexcept;
STEAMCALC_API double Lambda2Sat(double t);
STEAMCALC_API double Lambda2Sat(double t, status& s) noexcept;

// --- From temperature t °C and pressure p MPa ------------------------------
// t: 0.01 to 800 (code 3), then p: 0.0006112 to 100 (code 4). Never NaN.

// Specific enthalpy, kJ/kg.
STEAMCALC_API double h_tp(double t, double p);
STEAMCALC_API double h_tp(double t, double p, status& s) noexcept;
// Specific volume, m3/kg.
STEAMCALC_API double v_tp(double t, double p);
STEAMCALC_API double v_tp(double t, double p, status& s) noexcept;
// Specific entropy, kJ/(kg K).
STEAMCALC_API double s_tp(double t, double p);
STEAMCALC_API double s_tp(double t, double p, status& s) noexcept;
// Isobaric heat capacity, kJ/(kg K); positive.
STEAMCALC_API double Cp(double t, double p);
STEAMCALC_API double Cp(double t, double p, status& s) noexcept;
// Dynamic viscosity, Pa s; positive.
STEAMCALC_API double Visc(double t, double p);
STEAMCALC_API double Visc(double t, double p, status& s) noexcept;
// Thermal conductivity, W/(m K); positive.
STEAMCALC_API double Lambda(double t, double p);
STEAMCALC_API double Lambda(double t, double p, status& s) noexcept;

// --- From pressure p MPa and entropy s kJ/(kg K) ---------------------------
// p: 0.0006112 to 100 (code 4); s is not tested. Wet steam is mixed from the
// saturated states by the dryness fraction. NaN where the engine has no
// state: s negative, NaN or infinite, below the state at 0.01 °C or beyond
// the state at 800 °C.

// Temperature, °C.
STEAMCALC_API double t_ps(double p, double s);
STEAMCALC_API double t_ps(double p, double s, status& st) noexcept;
// Specific enthalpy, kJ/kg.
STEAMCALC_API double h_ps(double p, double s);
STEAMCALC_API double h_ps(double p, double s, status& st) noexcept;
// Specific volume, m3/kg.
STEAMCALC_API double v_ps(double p, double s);
STEAMCALC_API double v_ps(double p, double s, status& st) noexcept;
// Dryness fraction (s - s')/(s'' - s') of the saturated states at p,
// unclipped: below 0 for liquid, above 1 for steam. -999 at and above
// 22.12 MPa; NaN for a NaN or infinite s and from 22.10678 MPa up to
// 22.12 MPa, where the saturated states at tSat(p) are one state and the
// pressure has no wet states.
STEAMCALC_API double x_ps(double p, double s);
STEAMCALC_API double x_ps(double p, double s, status& st) noexcept;

// --- From pressure p MPa and enthalpy h kJ/kg ------------------------------
// p: 0.0006112 to 100 (code 4); h is not tested. NaN where the engine has no
// state: h negative, NaN or infinite, below the state at 0.01 °C or beyond
// the state at 800 °C.

// Temperature, °C.
STEAMCALC_API double t_ph(double p, double h);
STEAMCALC_API double t_ph(double p, double h, status& s) noexcept;
// Specific volume, m3/kg.
STEAMCALC_API double v_ph(double p, double h);
STEAMCALC_API double v_ph(double p, double h, status& s) noexcept;
// Specific entropy, kJ/(kg K).
STEAMCALC_API double s_ph(double p, double h);
STEAMCALC_API double s_ph(double p, double h, status& s) noexcept;
// Dryness fraction (h - h')/(h'' - h'), as x_ps: unclipped, -999 at and
// above 22.12 MPa, NaN for a NaN or infinite h and from 22.10678 MPa up to
// 22.12 MPa.
STEAMCALC_API double x_ph(double p, double h);
STEAMCALC_API double x_ph(double p, double h, status& s) noexcept;

// --- From temperature t °C and specific volume v m3/kg ---------------------
// t: 0.01 to 800 (code 3); v is not tested. NaN for v at or below 0, NaN or
// infinite, and for a volume that no state of the engine has: denser than
// the state at 100 MPa, or where the equation gives no positive pressure or
// lies beyond its pressure maximum (a small volume above 550 °C).

// Specific entropy, kJ/(kg K).
STEAMCALC_API double s_tv(double t, double v);
STEAMCALC_API double s_tv(double t, double v, status& s) noexcept;
// Specific enthalpy, kJ/kg.
STEAMCALC_API double h_tv(double t, double v);
STEAMCALC_API double h_tv(double t, double v, status& s) noexcept;
// Pressure, MPa.
STEAMCALC_API double p_tv(double t, double v);
STEAMCALC_API double p_tv(double t, double v, status& s) noexcept;

}  // namespace steamcalc
