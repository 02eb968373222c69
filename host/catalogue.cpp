#include "host/catalogue.h"

#include <cstdint>
#include <cstring>

#include "gas/worksheet.h"
#include "properties/worksheet.h"

namespace host {

namespace {

// The record holds every worksheet function under the host's variadic type.
[[maybe_unused]] LPCFUNCTION entry(WorksheetFn1 f) { return reinterpret_cast<LPCFUNCTION>(f); }
[[maybe_unused]] LPCFUNCTION entry(WorksheetFn2 f) { return reinterpret_cast<LPCFUNCTION>(f); }
[[maybe_unused]] LPCFUNCTION entry(WorksheetFn5 f) { return reinterpret_cast<LPCFUNCTION>(f); }

constexpr std::uint32_t kReturn = COMPLEX_SCALAR;

}  // namespace

// Texts are Windows-1250; every blank belongs to the text.
const FUNCTIONINFO kCatalogue[] = {
    // 1
    {"pSat", "t", "p nasycenia  p[MPa]", entry(props::pSatFun), kReturn, 1, {1}},
    {"tSat", "p", "t nasycenia  t[Cels.]", entry(props::tSatFun), kReturn, 1, {1}},
    {"h1Sat", "t", "entalpia pary mokrej (X=0) [kJ/kg]", entry(props::h1SatFun), kReturn, 1, {1}},
    {"h2Sat", "t", "entalpia pary mokrej (X=1)  [kJ/kg]", entry(props::h2SatFun), kReturn, 1, {1}},
    {"v1Sat", "t", "obj. pary mokrej (X=0)  [m3/kg]", entry(props::v1SatFun), kReturn, 1, {1}},
    // 6
    {"v2Sat", "t", "obj. pary mokrej (X=1)  [m3/kg]", entry(props::v2SatFun), kReturn, 1, {1}},
    {"s1Sat", "t", "entropia pary mokrej (X=0)  [kJ/(kgK)]", entry(props::s1SatFun), kReturn, 1,
     {1}},
    {"s2Sat", "t", "entropia  pary mokrej (X=1)  [kJ/(kgK)]", entry(props::s2SatFun), kReturn, 1,
     {1}},
    {"Cp1Sat", "t", "Cp pary mokrej (X=0)  [kJ/(kgK)]", entry(props::Cp1SatFun), kReturn, 1, {1}},
    {"Cp2Sat", "t", "Cp pary mokrej (X=1)  [kJ/(kgK)]", entry(props::Cp2SatFun), kReturn, 1, {1}},
    // 11
    {"Visc1Sat", "t", "lepkosc dyn. pary mokrej (X=0)  [Pa*s]", entry(props::Visc1SatFun),
     kReturn, 1, {1}},
    {"Visc2Sat", "t", "lepkosc dyn. pary mokrej (X=1)  [Pa*s]", entry(props::Visc2SatFun),
     kReturn, 1, {1}},
    {"Lambda1Sat", "t", "lambda pary mokrej (X=0)  [W/(K*m)]", entry(props::Lambda1SatFun),
     kReturn, 1, {1}},
    {"Lambda2Sat", "t", "lambda pary mokrej (X=1)   [W/(K*m)]", entry(props::Lambda2SatFun),
     kReturn, 1, {1}},
    {"h_tp", "t,p", "entalpia w funkcji t,p   h[kJ/kg] t[Cels.] p[MPa]", entry(props::h_tpFun),
     kReturn, 2, {1, 1}},
    // 16
    {"v_tp", "t,p", "obj. w funkcji t,p   v[m3/kg] t[Cels.] p[MPa]", entry(props::v_tpFun), kReturn,
     2, {1, 1}},
    {"s_tp", "t,p", "entropia w funkcji t,p   s[kJ/(kgK)] t[Cels.] p[MPa]", entry(props::s_tpFun),
     kReturn, 2, {1, 1}},
    {"Cp", "t,p", "Cp w funkcji t,p   Cp[kJ/(kgK)] t[Cels] p[MPa]", entry(props::CpFun), kReturn, 2,
     {1, 1}},
    {"Visc", "t,p", "lepkosc dyn. w funkcji t,p   Visc[Pa*s] t[Cels] p[MPa]", entry(props::ViscFun),
     kReturn, 2, {1, 1}},
    {"Lambda", "t,p", "lambda w funkcji t,p   Lambda[W/(K*m)] t[Cels]] p[MPa]",
     entry(props::LambdaFun), kReturn, 2, {1, 1}},
    // 21
    {"t_ps", "p,s", "t w funkcji p,s   t[Cels.] p[MPa] s[kJ/(kgK)]", entry(props::t_psFun), kReturn,
     2, {1, 1}},
    {"h_ps", "p,s", "h w funkcji p,s   h[kJ/kg] p[MPa] s[kJ/(kgK)]", entry(props::h_psFun), kReturn,
     2, {1, 1}},
    {"v_ps", "p,s", "v w funkcji p,s   v[m3/kg] p[MPa] s[kJ/(kgK)]", entry(props::v_psFun), kReturn,
     2, {1, 1}},
    {"x_ps", "p,s", "x - stopie\xF1 suchosci   p[MPa] s[kJ/(kgK)]", entry(props::x_psFun), kReturn,
     2, {1, 1}},
    {"t_ph", "p,h", "t w funkcji p,h   t[Cels.] p[MPa] h[kJ/kg]", entry(props::t_phFun), kReturn, 2,
     {1, 1}},
    // 26
    {"v_ph", "p,h", "v w funkcji p,h    v[m3/kg] p[MPa] h[kJ/kg]", entry(props::v_phFun), kReturn,
     2, {1, 1}},
    {"s_ph", "p,h", "s w funkcji p,h    s[kJ/(kgK)] p[MPa] h[kJ/kg]", entry(props::s_phFun),
     kReturn, 2, {1, 1}},
    {"x_ph", "p,h", "x - stopie\xF1 suchosci   p[MPa] h[kJ/kg]", entry(props::x_phFun), kReturn, 2,
     {1, 1}},
    {"s_tv", "t,v", "s w funkcji t,v   s[kJ/(kgK)] t[Cels.] v[m3/kg]", entry(props::s_tvFun),
     kReturn, 2, {1, 1}},
    {"h_tv", "t,v", "h w funkcji t,v   h[kJ/kg] t[Cels.] v[m3/kg]", entry(props::h_tvFun), kReturn,
     2, {1, 1}},
    // 31
    {"p_tv", "t,v", "p w funkcji t,v   p[MPa] t[Cels.] v[m3/kg]", entry(props::p_tvFun), kReturn, 2,
     {1, 1}},

    // Air, flue gas and the cross-flow heat exchanger (records 32 to 48).
    {"ViscAir",
     "t",
     "lepkosc kinematyczna powietrza ViscAir[m2/s] t[Cels] ",
     entry(gas::ViscAirFunction),
     kReturn,
     1,
     {1}},
    {"ViscGas",
     "t",
     "lepkosc kinematyczna spalin ViscGas[m2/s] t[Cels]",
     entry(gas::ViscGasFunction),
     kReturn,
     1,
     {1}},
    {"LambdaAir",
     "t",
     "wsp. przewodzenia powietrza LambdaAir[W/(mK)] t[Cels]",
     entry(gas::LambdaAirFunction),
     kReturn,
     1,
     {1}},
    {"LambdaGas",
     "t",
     "wsp. przewodzenia spalin LambdaGas[W/(mK)] t[Cels]",
     entry(gas::LambdaGasFunction),
     kReturn,
     1,
     {1}},
    // 36
    {"MPr",
     "r",
     "poprawka liczby Prandtla spalin od rH2O",
     entry(gas::MPrFunction),
     kReturn,
     1,
     {1}},
    {"MLambda",
     "t,r",
     "poprawka lambdy spalin od temp i rH2O",
     entry(gas::MLambdaFunction),
     kReturn,
     2,
     {1, 1}},
    {"MVisc",
     "t,r",
     "poprawka lepkosci spalin od temp i rH2O",
     entry(gas::MViscFunction),
     kReturn,
     2,
     {1, 1}},
    {"PrAir", "t", "liczba Prandtla powietrza", entry(gas::PrAirFunction), kReturn, 1, {1}},
    {"PrGas", "t", "liczba Prandtla spalin", entry(gas::PrGasFunction), kReturn, 1, {1}},
    // 41
    {"CpCO2",
     "t",
     "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]",
     entry(gas::CpCO2Function),
     kReturn,
     1,
     {1}},
    {"CpN2",
     "t",
     "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]",
     entry(gas::CpN2Function),
     kReturn,
     1,
     {1}},
    {"CpO2",
     "t",
     "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]",
     entry(gas::CpO2Function),
     kReturn,
     1,
     {1}},
    {"CpH2O",
     "t",
     "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]",
     entry(gas::CpH2OFunction),
     kReturn,
     1,
     {1}},
    {"CpAir",
     "t",
     "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]",
     entry(gas::CpAirFunction),
     kReturn,
     1,
     {1}},
    // 46
    {"CpAsh",
     "t",
     "Cieplo wlasciwe CP..[kJ/(kgC)] t[Cels]",
     entry(gas::CpAshFunction),
     kReturn,
     1,
     {1}},
    {"FiCross",
     "n,tsp1,tsp2,t1,t2",
     "wsp. korekcji wym. typu cross",
     entry(gas::FiCrossFunction),
     kReturn,
     5,
     {1, 1, 1, 1, 1}},
    {"dtCross",
     "n,tsp1,tsp2,t1,t2",
     "log.dt dla wym. typu cross",
     entry(gas::dtCrossFunction),
     kReturn,
     5,
     {1, 1, 1, 1, 1}},
};

const std::size_t kCatalogueSize = sizeof(kCatalogue) / sizeof(kCatalogue[0]);

namespace {

// Pairs of records that are registered in the reverse of their stored order.
struct Swapped {
  const char* storedFirst;
  const char* registeredFirst;
};
constexpr Swapped kSwapped[] = {{"v_ph", "s_ph"}, {"MLambda", "MVisc"}};

// True when records i and i+1 are registered the other way round.
bool swappedAt(std::size_t i) {
  if (i + 1 >= kCatalogueSize) return false;
  for (const Swapped& s : kSwapped) {
    if (std::strcmp(kCatalogue[i].lpstrName, s.storedFirst) == 0 &&
        std::strcmp(kCatalogue[i + 1].lpstrName, s.registeredFirst) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::size_t registrationIndex(std::size_t k) {
  if (swappedAt(k)) return k + 1;
  if (k > 0 && swappedAt(k - 1)) return k - 1;
  return k;
}

}  // namespace host
