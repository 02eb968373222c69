// The public functions of steamcalc/water_steam.hpp, steamcalc/gas.hpp and
// steamcalc/cross_flow.hpp: each is its row of the one table, found by
// name and parameter text when this file is compiled, so that a function
// without a row, or with its arguments in another order than the row's,
// does not compile.
#include "api/call.h"
#include "steamcalc/cross_flow.hpp"
#include "steamcalc/gas.hpp"
#include "steamcalc/water_steam.hpp"

// The throwing and the non-throwing form of the function `name` of one,
// two or five arguments.
#define STEAMCALC_ROW(name, parameters) \
  constexpr std::size_t kRow_##name = detail::row(#name, parameters)
// Defines the throwing and the status form of a one-argument function, both on the same row
// constant. For pSat and t the constant is kRow_pSat, looked up with the text "t". The parameter
// name is therefore part of the lookup: renaming it here without the row stops the build.
#define STEAMCALC_FUNCTION_1(name, a)                                       \
  STEAMCALC_ROW(name, #a);                                                  \
  double name(double a) { return detail::evaluateOrThrow<kRow_##name>(a); } \
  double name(double a, status& outcome) noexcept {                         \
    return detail::evaluate<kRow_##name>(outcome, a);                       \
  }
// The stringised names and the comma literal join into one text without spaces: t and p give
// "t,p". Both parameters are double, so the type system would not notice a swap, but "p,t" matches
// no h_tp row and the lookup fails during compilation.
#define STEAMCALC_FUNCTION_2(name, a, b)                                                 \
  STEAMCALC_ROW(name, #a "," #b);                                                        \
  double name(double a, double b) { return detail::evaluateOrThrow<kRow_##name>(a, b); } \
  double name(double a, double b, status& outcome) noexcept {                            \
    return detail::evaluate<kRow_##name>(outcome, a, b);                                 \
  }
// Works as the two-argument form does, with a text such as "n,tsp1,tsp2,t1,t2". All five values
// are double, n included. When each value passes its range but the set is refused, the status form
// returns NaN with the code set and the argument at -1.
#define STEAMCALC_FUNCTION_5(name, a, b, c, d, e)                                           \
  STEAMCALC_ROW(name, #a "," #b "," #c "," #d "," #e);                                      \
  double name(double a, double b, double c, double d, double e) {                           \
    return detail::evaluateOrThrow<kRow_##name>(a, b, c, d, e);                             \
  }                                                                                         \
  double name(double a, double b, double c, double d, double e, status& outcome) noexcept { \
    return detail::evaluate<kRow_##name>(outcome, a, b, c, d, e);                           \
  }

namespace steamcalc {

// The order of these lines is free, as rows are found by name, but the parameters of each line
// must keep the row's order: t_ps takes p before s. The macros define whatever signature they are
// given, so a function declared in a header without a line here is noticed only when a program
// that uses it is linked.
STEAMCALC_FUNCTION_1(pSat, t)
STEAMCALC_FUNCTION_1(tSat, p)
STEAMCALC_FUNCTION_1(h1Sat, t)
STEAMCALC_FUNCTION_1(h2Sat, t)
STEAMCALC_FUNCTION_1(v1Sat, t)
STEAMCALC_FUNCTION_1(v2Sat, t)
STEAMCALC_FUNCTION_1(s1Sat, t)
STEAMCALC_FUNCTION_1(s2Sat, t)
STEAMCALC_FUNCTION_1(Cp1Sat, t)
STEAMCALC_FUNCTION_1(Cp2Sat, t)
STEAMCALC_FUNCTION_1(Visc1Sat, t)
STEAMCALC_FUNCTION_1(Visc2Sat, t)
STEAMCALC_FUNCTION_1(Lambda1Sat, t)
STEAMCALC_FUNCTION_1(Lambda2Sat, t)
STEAMCALC_FUNCTION_2(h_tp, t, p)
STEAMCALC_FUNCTION_2(v_tp, t, p)
STEAMCALC_FUNCTION_2(s_tp, t, p)
STEAMCALC_FUNCTION_2(Cp, t, p)
STEAMCALC_FUNCTION_2(Visc, t, p)
STEAMCALC_FUNCTION_2(Lambda, t, p)
STEAMCALC_FUNCTION_2(t_ps, p, s)
STEAMCALC_FUNCTION_2(h_ps, p, s)
STEAMCALC_FUNCTION_2(v_ps, p, s)
STEAMCALC_FUNCTION_2(x_ps, p, s)
STEAMCALC_FUNCTION_2(t_ph, p, h)
STEAMCALC_FUNCTION_2(v_ph, p, h)
STEAMCALC_FUNCTION_2(s_ph, p, h)
STEAMCALC_FUNCTION_2(x_ph, p, h)
STEAMCALC_FUNCTION_2(s_tv, t, v)
STEAMCALC_FUNCTION_2(h_tv, t, v)
STEAMCALC_FUNCTION_2(p_tv, t, v)

STEAMCALC_FUNCTION_1(ViscAir, t)
STEAMCALC_FUNCTION_1(ViscGas, t)
STEAMCALC_FUNCTION_1(LambdaAir, t)
STEAMCALC_FUNCTION_1(LambdaGas, t)
STEAMCALC_FUNCTION_1(MPr, r)
STEAMCALC_FUNCTION_2(MLambda, t, r)
STEAMCALC_FUNCTION_2(MVisc, t, r)
STEAMCALC_FUNCTION_1(PrAir, t)
STEAMCALC_FUNCTION_1(PrGas, t)
STEAMCALC_FUNCTION_1(CpCO2, t)
STEAMCALC_FUNCTION_1(CpN2, t)
STEAMCALC_FUNCTION_1(CpO2, t)
STEAMCALC_FUNCTION_1(CpH2O, t)
STEAMCALC_FUNCTION_1(CpAir, t)
STEAMCALC_FUNCTION_1(CpAsh, t)

STEAMCALC_FUNCTION_5(FiCross, n, tsp1, tsp2, t1, t2)
STEAMCALC_FUNCTION_5(dtCross, n, tsp1, tsp2, t1, t2)

}  // namespace steamcalc
