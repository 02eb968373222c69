#include "host/catalogue.h"

#include <cstdint>

#include "gas/worksheet.h"
#include "properties/worksheet.h"

namespace host {

namespace {

// One record; the argument count and types follow from the function's type.
constexpr Record record(const char* name, const char* parameters, const char* description,
                        WorksheetFn1 f) {
  return {name, parameters, description, f, COMPLEX_SCALAR, 1, {COMPLEX_SCALAR}};
}
constexpr Record record(const char* name, const char* parameters, const char* description,
                        WorksheetFn2 f) {
  return {name, parameters, description, f, COMPLEX_SCALAR, 2, {COMPLEX_SCALAR, COMPLEX_SCALAR}};
}
constexpr Record record(const char* name, const char* parameters, const char* description,
                        WorksheetFn5 f) {
  return {name,
          parameters,
          description,
          f,
          COMPLEX_SCALAR,
          5,
          {COMPLEX_SCALAR, COMPLEX_SCALAR, COMPLEX_SCALAR, COMPLEX_SCALAR, COMPLEX_SCALAR}};
}

}  // namespace

// Texts are Windows-1250; every blank belongs to the text. constexpr: the
// compiler refuses any entry that would need code to run at start-up.
constexpr Record kCatalogue[] = {
    // 1
    record("pSat", "t", "p nasycenia  p[MPa]", props::pSatFun),
    record("tSat", "p", "t nasycenia  t[Cels.]", props::tSatFun),
    record("h1Sat", "t", "entalpia pary mokrej (X=0) [kJ/kg]", props::h1SatFun),
    record("h2Sat", "t", "entalpia pary mokrej (X=1)  [kJ/kg]", props::h2SatFun),
    record("v1Sat", "t", "obj. pary mokrej (X=0)  [m3/kg]", props::v1SatFun),
    // 6
    record("v2Sat", "t", "obj. pary mokrej (X=1)  [m3/kg]", props::v2SatFun),
    record("s1Sat", "t", "entropia pary mokrej (X=0)  [kJ/(kgK)]", props::s1SatFun),
    record("s2Sat", "t", "entropia  pary mokrej (X=1)  [kJ/(kgK)]", props::s2SatFun),
    record("Cp1Sat", "t", "Cp pary mokrej (X=0)  [kJ/(kgK)]", props::Cp1SatFun),
    record("Cp2Sat", "t", "Cp pary mokrej (X=1)  [kJ/(kgK)]", props::Cp2SatFun),
    // 11
    record("Visc1Sat", "t", "lepkosc dyn. pary mokrej (X=0)  [Pa*s]", props::Visc1SatFun),
    record("Visc2Sat", "t", "lepkosc dyn. pary mokrej (X=1)  [Pa*s]", props::Visc2SatFun),
    record("Lambda1Sat", "t", "lambda pary mokrej (X=0)  [W/(K*m)]", props::Lambda1SatFun),
    record("Lambda2Sat", "t", "lambda pary mokrej (X=1)   [W/(K*m)]", props::Lambda2SatFun),
    record("h_tp", "t,p", "entalpia w funkcji t,p   h[kJ/kg] t[Cels.] p[MPa]", props::h_tpFun),
    // 16
    record("v_tp", "t,p", "obj. w funkcji t,p   v[m3/kg] t[Cels.] p[MPa]", props::v_tpFun),
    record("s_tp", "t,p", "entropia w funkcji t,p   s[kJ/(kgK)] t[Cels.] p[MPa]", props::s_tpFun),
    record("Cp", "t,p", "Cp w funkcji t,p   Cp[kJ/(kgK)] t[Cels] p[MPa]", props::CpFun),
    record("Visc", "t,p", "lepkosc dyn. w funkcji t,p   Visc[Pa*s] t[Cels] p[MPa]", props::ViscFun),
    record("Lambda", "t,p", "lambda w funkcji t,p   Lambda[W/(K*m)] t[Cels]] p[MPa]",
           props::LambdaFun),
    // 21
    record("t_ps", "p,s", "t w funkcji p,s   t[Cels.] p[MPa] s[kJ/(kgK)]", props::t_psFun),
    record("h_ps", "p,s", "h w funkcji p,s   h[kJ/kg] p[MPa] s[kJ/(kgK)]", props::h_psFun),
    record("v_ps", "p,s", "v w funkcji p,s   v[m3/kg] p[MPa] s[kJ/(kgK)]", props::v_psFun),
    record("x_ps", "p,s", "x - stopie\xF1 suchosci   p[MPa] s[kJ/(kgK)]", props::x_psFun),
    record("t_ph", "p,h", "t w funkcji p,h   t[Cels.] p[MPa] h[kJ/kg]", props::t_phFun),
    // 26
    record("v_ph", "p,h", "v w funkcji p,h    v[m3/kg] p[MPa] h[kJ/kg]", props::v_phFun),
    record("s_ph", "p,h", "s w funkcji p,h    s[kJ/(kgK)] p[MPa] h[kJ/kg]", props::s_phFun),
    record("x_ph", "p,h", "x - stopie\xF1 suchosci   p[MPa] h[kJ/kg]", props::x_phFun),
    record("s_tv", "t,v", "s w funkcji t,v   s[kJ/(kgK)] t[Cels.] v[m3/kg]", props::s_tvFun),
    record("h_tv", "t,v", "h w funkcji t,v   h[kJ/kg] t[Cels.] v[m3/kg]", props::h_tvFun),
    // 31
    record("p_tv", "t,v", "p w funkcji t,v   p[MPa] t[Cels.] v[m3/kg]", props::p_tvFun),

    // Air, flue gas and the cross-flow heat exchanger (records 32 to 48).
    record("ViscAir", "t", "lepkosc kinematyczna powietrza ViscAir[m2/s] t[Cels] ",
           gas::ViscAirFunction),
    record("ViscGas", "t", "lepkosc kinematyczna spalin ViscGas[m2/s] t[Cels]",
           gas::ViscGasFunction),
    record("LambdaAir", "t", "wsp. przewodzenia powietrza LambdaAir[W/(mK)] t[Cels]",
           gas::LambdaAirFunction),
    record("LambdaGas", "t", "wsp. przewodzenia spalin LambdaGas[W/(mK)] t[Cels]",
           gas::LambdaGasFunction),
    // 36
    record("MPr", "r", "poprawka liczby Prandtla spalin od rH2O", gas::MPrFunction),
    record("MLambda", "t,r", "poprawka lambdy spalin od temp i rH2O", gas::MLambdaFunction),
    record("MVisc", "t,r", "poprawka lepkosci spalin od temp i rH2O", gas::MViscFunction),
    record("PrAir", "t", "liczba Prandtla powietrza", gas::PrAirFunction),
    record("PrGas", "t", "liczba Prandtla spalin", gas::PrGasFunction),
    // 41
    record("CpCO2", "t", "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]", gas::CpCO2Function),
    record("CpN2", "t", "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]", gas::CpN2Function),
    record("CpO2", "t", "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]", gas::CpO2Function),
    record("CpH2O", "t", "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]", gas::CpH2OFunction),
    record("CpAir", "t", "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]", gas::CpAirFunction),
    // 46
    record("CpAsh", "t", "Cieplo wlasciwe CP..[kJ/(kgC)] t[Cels]", gas::CpAshFunction),
    record("FiCross", "n,tsp1,tsp2,t1,t2", "wsp. korekcji wym. typu cross", gas::FiCrossFunction),
    record("dtCross", "n,tsp1,tsp2,t1,t2", "log.dt dla wym. typu cross", gas::dtCrossFunction),
};

constexpr std::size_t kCatalogueSize = sizeof(kCatalogue) / sizeof(kCatalogue[0]);
static_assert(kCatalogueSize == 48);

namespace {

constexpr bool sameName(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

// Pairs of records that are registered in the reverse of their stored order.
struct Swapped {
  const char* storedFirst;
  const char* registeredFirst;
};
constexpr Swapped kSwapped[] = {{"v_ph", "s_ph"}, {"MLambda", "MVisc"}};

// True when records i and i+1 are registered the other way round.
constexpr bool swappedAt(std::size_t i) {
  if (i + 1 >= kCatalogueSize) return false;
  for (const Swapped& s : kSwapped) {
    if (sameName(kCatalogue[i].lpstrName, s.storedFirst) &&
        sameName(kCatalogue[i + 1].lpstrName, s.registeredFirst)) {
      return true;
    }
  }
  return false;
}

constexpr std::size_t registeredAt(std::size_t k) {
  if (swappedAt(k)) return k + 1;
  if (k > 0 && swappedAt(k - 1)) return k - 1;
  return k;
}

// The registration order takes every record once and moves exactly the two
// swapped pairs.
constexpr bool isTheRegistrationOrder() {
  std::size_t moved = 0;
  bool seen[kCatalogueSize] = {};
  for (std::size_t k = 0; k < kCatalogueSize; ++k) {
    const std::size_t i = registeredAt(k);
    if (seen[i]) return false;
    seen[i] = true;
    if (i != k) ++moved;
  }
  return moved == 2 * (sizeof(kSwapped) / sizeof(kSwapped[0]));
}
static_assert(isTheRegistrationOrder());

}  // namespace

std::size_t registrationIndex(std::size_t k) { return registeredAt(k); }

}  // namespace host
