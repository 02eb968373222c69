// Worksheet functions of air, flue gas and the cross-flow heat exchanger, as
// the host calls them: result record first, then one record per argument.
#pragma once

#include <cstdint>

#include "host/mcad.h"

namespace gas {

using Arg = const COMPLEXSCALAR*;

// Air and flue-gas transport properties; each returns 0.
std::int32_t MCAD_CDECL ViscAirFunction(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL ViscGasFunction(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL LambdaAirFunction(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL LambdaGasFunction(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL MPrFunction(COMPLEXSCALAR* result, Arg r);
std::int32_t MCAD_CDECL MLambdaFunction(COMPLEXSCALAR* result, Arg t, Arg r);
std::int32_t MCAD_CDECL MViscFunction(COMPLEXSCALAR* result, Arg t, Arg r);
std::int32_t MCAD_CDECL PrAirFunction(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL PrGasFunction(COMPLEXSCALAR* result, Arg t);

// Specific heats in kJ; each returns 0.
std::int32_t MCAD_CDECL CpCO2Function(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL CpN2Function(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL CpO2Function(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL CpH2OFunction(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL CpAirFunction(COMPLEXSCALAR* result, Arg t);
std::int32_t MCAD_CDECL CpAshFunction(COMPLEXSCALAR* result, Arg t);

// Cross-flow heat exchanger; 0, or 11 or 12 for an infeasible temperature
// set.
std::int32_t MCAD_CDECL FiCrossFunction(COMPLEXSCALAR* result, Arg n, Arg tsp1, Arg tsp2, Arg t1,
                                        Arg t2);
std::int32_t MCAD_CDECL dtCrossFunction(COMPLEXSCALAR* result, Arg n, Arg tsp1, Arg tsp2, Arg t1,
                                        Arg t2);

}  // namespace gas
