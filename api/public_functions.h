// The public functions of steamcalc/water_steam.hpp, steamcalc/gas.hpp and
// steamcalc/cross_flow.hpp: one line per row of the table (host/functions.h),
// in the order of the rows, as X(arity, name, argument names...).
//
// A function needs a name of its own in C++, so this list of names exists
// beside the table; it is checked against the table when api/functions.cpp
// is compiled (every row has its line, in the order of the rows, with the
// row's name and parameter text), so that a row without its line does not
// compile. api/functions.cpp defines each function from its line, and the
// tests call each one by its own name through the same lines.
#pragma once

#define STEAMCALC_PUBLIC_FUNCTIONS(X)  \
  X(1, pSat, t)                        \
  X(1, tSat, p)                        \
  X(1, h1Sat, t)                       \
  X(1, h2Sat, t)                       \
  X(1, v1Sat, t)                       \
  X(1, v2Sat, t)                       \
  X(1, s1Sat, t)                       \
  X(1, s2Sat, t)                       \
  X(1, Cp1Sat, t)                      \
  X(1, Cp2Sat, t)                      \
  X(1, Visc1Sat, t)                    \
  X(1, Visc2Sat, t)                    \
  X(1, Lambda1Sat, t)                  \
  X(1, Lambda2Sat, t)                  \
  X(2, h_tp, t, p)                     \
  X(2, v_tp, t, p)                     \
  X(2, s_tp, t, p)                     \
  X(2, Cp, t, p)                       \
  X(2, Visc, t, p)                     \
  X(2, Lambda, t, p)                   \
  X(2, t_ps, p, s)                     \
  X(2, h_ps, p, s)                     \
  X(2, v_ps, p, s)                     \
  X(2, x_ps, p, s)                     \
  X(2, t_ph, p, h)                     \
  X(2, v_ph, p, h)                     \
  X(2, s_ph, p, h)                     \
  X(2, x_ph, p, h)                     \
  X(2, s_tv, t, v)                     \
  X(2, h_tv, t, v)                     \
  X(2, p_tv, t, v)                     \
  X(1, ViscAir, t)                     \
  X(1, ViscGas, t)                     \
  X(1, LambdaAir, t)                   \
  X(1, LambdaGas, t)                   \
  X(1, MPr, r)                         \
  X(2, MLambda, t, r)                  \
  X(2, MVisc, t, r)                    \
  X(1, PrAir, t)                       \
  X(1, PrGas, t)                       \
  X(1, CpCO2, t)                       \
  X(1, CpN2, t)                        \
  X(1, CpO2, t)                        \
  X(1, CpH2O, t)                       \
  X(1, CpAir, t)                       \
  X(1, CpAsh, t)                       \
  X(5, FiCross, n, tsp1, tsp2, t1, t2) \
  X(5, dtCross, n, tsp1, tsp2, t1, t2)
