#include "properties/saturation.h"

#include "host/contract.h"
#include "properties/ranges.h"
#include "properties/worksheet.h"
#include "steam/constants.h"
#include "steam/saturation_line.h"

namespace props {

double _Ps_T(double T_) { return steam::fPs(steam::reducedTemperature(T_)) * steam::pk1 * 1e-6; }

double _Ts_P(double P_) { return steam::fTs(steam::reducedPressure(P_)) * steam::Tk1 - 273.15; }

namespace {
constexpr host::Worksheet<1> kPSat{_Ps_T, {kSatTemperature}, {kUnscaled}, kUnscaled, nullptr};
constexpr host::Worksheet<1> kTSat{_Ts_P, {kSatPressure}, {kUnscaled}, kUnscaled, nullptr};
}  // namespace

std::int32_t pSatFun(COMPLEXSCALAR* result, Arg t) { return host::evaluate(kPSat, result, t); }
std::int32_t tSatFun(COMPLEXSCALAR* result, Arg p) { return host::evaluate(kTSat, result, p); }

}  // namespace props
