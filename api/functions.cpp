// The public functions of steamcalc/water_steam.hpp, steamcalc/gas.hpp and
// steamcalc/cross_flow.hpp, one per line of api/public_functions.h. Each
// line is found in the one table by name and parameter text when this file
// is compiled, and the lines must be the table's rows in their order: a
// function without a row, with its arguments in another order than the
// row's, or a row without its function does not compile.
#include <cstddef>
#include <iterator>

#include "api/call.h"
#include "api/public_functions.h"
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

// A line of api/public_functions.h: the function of one, two or five
// arguments.
#define STEAMCALC_DEFINE(arity, ...) STEAMCALC_FUNCTION_##arity(__VA_ARGS__)
STEAMCALC_PUBLIC_FUNCTIONS(STEAMCALC_DEFINE)

namespace {

// The rows of the lines, in the order of the lines.
#define STEAMCALC_ROW_OF(arity, name, ...) kRow_##name,
constexpr std::size_t kRowsOfTheLines[] = {STEAMCALC_PUBLIC_FUNCTIONS(STEAMCALC_ROW_OF)};

constexpr bool linesFollowTheRows() {
  for (std::size_t i = 0; i < std::size(kRowsOfTheLines); ++i) {
    if (kRowsOfTheLines[i] != i) return false;
  }
  return true;
}

}  // namespace

static_assert(std::size(kRowsOfTheLines) == host::kFunctionCount,
              "every row of host/functions.h needs its line in api/public_functions.h "
              "(and its declarations in include/steamcalc/)");
static_assert(linesFollowTheRows(),
              "the lines of api/public_functions.h go in the order of the rows of "
              "host/functions.h");

}  // namespace steamcalc
