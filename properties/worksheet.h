// Worksheet functions of water and steam, as the host calls them: result
// record first, then one record per argument; 0 or an error code.
#pragma once

#include <cstdint>

#include "host/mcad.h"

namespace props {

using Arg = const COMPLEXSCALAR*;

// Saturation line.
std::int32_t MCAD_CDECL pSatFun(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL tSatFun(COMPLEXSCALAR* result, Arg p);

// Saturated liquid and vapour.
std::int32_t MCAD_CDECL h1SatFun(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL h2SatFun(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL v1SatFun(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL v2SatFun(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL s1SatFun(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL s2SatFun(COMPLEXSCALAR* result, Arg t);

// Heat capacity, viscosity and conductivity of saturated liquid and vapour.
std::int32_t MCAD_CDECL Cp1SatFun(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL Cp2SatFun(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL Visc1SatFun(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL Visc2SatFun(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL Lambda1SatFun(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL Lambda2SatFun(COMPLEXSCALAR* result, Arg t);

// Temperature and pressure.
std::int32_t MCAD_CDECL h_tpFun(COMPLEXSCALAR* result, Arg t, Arg p);
std::int32_t MCAD_CDECL v_tpFun(COMPLEXSCALAR* result, Arg t, Arg p);
std::int32_t MCAD_CDECL s_tpFun(COMPLEXSCALAR* result, Arg t, Arg p);
std::int32_t MCAD_CDECL CpFun(COMPLEXSCALAR* result, Arg t, Arg p);
std::int32_t MCAD_CDECL ViscFun(COMPLEXSCALAR* result, Arg t, Arg p);
std::int32_t MCAD_CDECL LambdaFun(COMPLEXSCALAR* result, Arg t, Arg p);

// Pressure and entropy, pressure and enthalpy.
std::int32_t MCAD_CDECL t_psFun(COMPLEXSCALAR* result, Arg p, Arg s);
std::int32_t MCAD_CDECL h_psFun(COMPLEXSCALAR* result, Arg p, Arg s);
std::int32_t MCAD_CDECL v_psFun(COMPLEXSCALAR* result, Arg p, Arg s);
std::int32_t MCAD_CDECL x_psFun(COMPLEXSCALAR* result, Arg p, Arg s);
std::int32_t MCAD_CDECL t_phFun(COMPLEXSCALAR* result, Arg p, Arg h);
std::int32_t MCAD_CDECL v_phFun(COMPLEXSCALAR* result, Arg p, Arg h);
std::int32_t MCAD_CDECL s_phFun(COMPLEXSCALAR* result, Arg p, Arg h);
std::int32_t MCAD_CDECL x_phFun(COMPLEXSCALAR* result, Arg p, Arg h);

// Temperature and volume.
std::int32_t MCAD_CDECL s_tvFun(COMPLEXSCALAR* result, Arg t, Arg v);
std::int32_t MCAD_CDECL h_tvFun(COMPLEXSCALAR* result, Arg t, Arg v);
std::int32_t MCAD_CDECL p_tvFun(COMPLEXSCALAR* result, Arg t, Arg v);

}  // namespace props
