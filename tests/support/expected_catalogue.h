// The worksheet functions as the host must receive them, in stored
// order: name, parameter text, description (Windows-1250), the description's
// length in bytes, the argument count and the position in the registration
// order (1-based). Written out from the published catalogue, independently of
// the library's own table, so that tests compare the two.
#pragma once

#include <cstddef>

namespace expected {

// Holds two constant tables, the function records and the error messages, and proves at compile
// time two things about them: the registration numbers form a permutation, and there are exactly
// 15 messages. The array order gives the stored order, while the registration order is carried as
// a number in each record, because the two differ. Byte lengths and argument counts are literals
// that nothing here recomputes, so an edit to a text has to be matched by hand in the number
// beside it.
struct Record {
  const char* name;
  // Parameter names are joined by commas without blanks, and their number equals nArgs:
  // "n,tsp1,tsp2,t1,t2" goes with 5.
  const char* parameters;
  const char* description;
  // Excludes the terminating null but includes every blank: the 53 of ViscAir counts the blank at
  // its end. The escape \xF1 is one byte, so x_ps has 41; the same letter in UTF-8 would take two
  // bytes and the count would no longer fit.
  std::size_t descriptionBytes;
  unsigned nArgs;
  // Differs from the stored place in two neighbouring pairs: v_ph is 27 and s_ph 26, MLambda is 38
  // and MVisc 37.
  unsigned registration;
};

// Moving a record changes the expected stored order, which no assertion here notices. A new record
// needs an unused registration number, and the numbers must still run from 1 to the new count
// without a gap.
inline constexpr Record kCatalogue[] = {
    // 1
    {"pSat", "t", "p nasycenia  p[MPa]", 19, 1, 1},
    {"tSat", "p", "t nasycenia  t[Cels.]", 21, 1, 2},
    {"h1Sat", "t", "entalpia pary mokrej (X=0) [kJ/kg]", 34, 1, 3},
    {"h2Sat", "t", "entalpia pary mokrej (X=1)  [kJ/kg]", 35, 1, 4},
    {"v1Sat", "t", "obj. pary mokrej (X=0)  [m3/kg]", 31, 1, 5},
    // 6
    {"v2Sat", "t", "obj. pary mokrej (X=1)  [m3/kg]", 31, 1, 6},
    {"s1Sat", "t", "entropia pary mokrej (X=0)  [kJ/(kgK)]", 38, 1, 7},
    {"s2Sat", "t", "entropia  pary mokrej (X=1)  [kJ/(kgK)]", 39, 1, 8},
    {"Cp1Sat", "t", "Cp pary mokrej (X=0)  [kJ/(kgK)]", 32, 1, 9},
    {"Cp2Sat", "t", "Cp pary mokrej (X=1)  [kJ/(kgK)]", 32, 1, 10},
    // 11
    {"Visc1Sat", "t", "lepkosc dyn. pary mokrej (X=0)  [Pa*s]", 38, 1, 11},
    {"Visc2Sat", "t", "lepkosc dyn. pary mokrej (X=1)  [Pa*s]", 38, 1, 12},
    {"Lambda1Sat", "t", "lambda pary mokrej (X=0)  [W/(K*m)]", 35, 1, 13},
    {"Lambda2Sat", "t", "lambda pary mokrej (X=1)   [W/(K*m)]", 36, 1, 14},
    {"h_tp", "t,p", "entalpia w funkcji t,p   h[kJ/kg] t[Cels.] p[MPa]", 49, 2, 15},
    // 16
    {"v_tp", "t,p", "obj. w funkcji t,p   v[m3/kg] t[Cels.] p[MPa]", 45, 2, 16},
    {"s_tp", "t,p", "entropia w funkcji t,p   s[kJ/(kgK)] t[Cels.] p[MPa]", 52, 2, 17},
    {"Cp", "t,p", "Cp w funkcji t,p   Cp[kJ/(kgK)] t[Cels] p[MPa]", 46, 2, 18},
    {"Visc", "t,p", "lepkosc dyn. w funkcji t,p   Visc[Pa*s] t[Cels] p[MPa]", 54, 2, 19},
    {"Lambda", "t,p", "lambda w funkcji t,p   Lambda[W/(K*m)] t[Cels]] p[MPa]", 54, 2, 20},
    // 21
    {"t_ps", "p,s", "t w funkcji p,s   t[Cels.] p[MPa] s[kJ/(kgK)]", 45, 2, 21},
    {"h_ps", "p,s", "h w funkcji p,s   h[kJ/kg] p[MPa] s[kJ/(kgK)]", 45, 2, 22},
    {"v_ps", "p,s", "v w funkcji p,s   v[m3/kg] p[MPa] s[kJ/(kgK)]", 45, 2, 23},
    {"x_ps", "p,s",
     "x - stopie\xF1"
     " suchosci   p[MPa] s[kJ/(kgK)]",
     41, 2, 24},
    {"t_ph", "p,h", "t w funkcji p,h   t[Cels.] p[MPa] h[kJ/kg]", 42, 2, 25},
    // 26
    {"v_ph", "p,h", "v w funkcji p,h    v[m3/kg] p[MPa] h[kJ/kg]", 43, 2, 27},
    {"s_ph", "p,h", "s w funkcji p,h    s[kJ/(kgK)] p[MPa] h[kJ/kg]", 46, 2, 26},
    {"x_ph", "p,h",
     "x - stopie\xF1"
     " suchosci   p[MPa] h[kJ/kg]",
     38, 2, 28},
    {"s_tv", "t,v", "s w funkcji t,v   s[kJ/(kgK)] t[Cels.] v[m3/kg]", 47, 2, 29},
    {"h_tv", "t,v", "h w funkcji t,v   h[kJ/kg] t[Cels.] v[m3/kg]", 44, 2, 30},
    // 31
    {"p_tv", "t,v", "p w funkcji t,v   p[MPa] t[Cels.] v[m3/kg]", 42, 2, 31},
    {"ViscAir", "t", "lepkosc kinematyczna powietrza ViscAir[m2/s] t[Cels] ", 53, 1, 32},
    {"ViscGas", "t", "lepkosc kinematyczna spalin ViscGas[m2/s] t[Cels]", 49, 1, 33},
    {"LambdaAir", "t", "wsp. przewodzenia powietrza LambdaAir[W/(mK)] t[Cels]", 53, 1, 34},
    {"LambdaGas", "t", "wsp. przewodzenia spalin LambdaGas[W/(mK)] t[Cels]", 50, 1, 35},
    // 36
    {"MPr", "r", "poprawka liczby Prandtla spalin od rH2O", 39, 1, 36},
    {"MLambda", "t,r", "poprawka lambdy spalin od temp i rH2O", 37, 2, 38},
    {"MVisc", "t,r", "poprawka lepkosci spalin od temp i rH2O", 39, 2, 37},
    {"PrAir", "t", "liczba Prandtla powietrza", 25, 1, 39},
    {"PrGas", "t", "liczba Prandtla spalin", 22, 1, 40},
    // 41
    {"CpCO2", "t", "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]", 39, 1, 41},
    {"CpN2", "t", "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]", 39, 1, 42},
    {"CpO2", "t", "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]", 39, 1, 43},
    {"CpH2O", "t", "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]", 39, 1, 44},
    {"CpAir", "t", "Cieplo wlasciwe CP..[kJ/(um3C)] t[Cels]", 39, 1, 45},
    // 46
    {"CpAsh", "t", "Cieplo wlasciwe CP..[kJ/(kgC)] t[Cels]", 38, 1, 46},
    {"FiCross", "n,tsp1,tsp2,t1,t2", "wsp. korekcji wym. typu cross", 29, 5, 47},
    {"dtCross", "n,tsp1,tsp2,t1,t2", "log.dt dla wym. typu cross", 26, 5, 48},
};

// Follows the array, which has 48 records, so the check below adjusts its upper limit by itself
// when a record is added.
inline constexpr std::size_t kCount = sizeof(kCatalogue) / sizeof(kCatalogue[0]);

// Every position of the registration order, 1 to kCount, belongs to one
// record.
constexpr bool registrationIsAnOrder() {
  for (unsigned position = 1; position <= kCount; ++position) {
    // Starts again at zero for each position, since the count belongs to that position alone.
    std::size_t records = 0;
    for (const Record& r : kCatalogue) records += r.registration == position ? 1 : 0;
    // Zero means a gap and two or more a duplicate. If s_ph also had 27, the check would already
    // stop at position 26 with a count of 0.
    if (records != 1) return false;
  }
  // There are as many positions as records, so one record for each position leaves none over with
  // a duplicate number, a 0 or a number above kCount.
  return true;
}
static_assert(registrationIsAnOrder());

// The error table, message k at index k-1, with its length in bytes.
struct Message {
  const char* text;
  // Counted like the descriptions, without the terminating null but with the padding: " error 5
  // !" and " error 10      !" both have 16.
  std::size_t bytes;
};

// A message's place is its code, so code 11 reads index 10. Inserting or removing an entry in the
// middle would give every later code the wrong text.
inline constexpr Message kMessages[] = {
    {" zakres temperatur dla tej funkcji: (0.01 - 374.12 Cels.)! ", 59},  // 1
    {" zakres cisnie\xF1"
     " dla tej funkcji: (0.0006112 - 22.115 MPa) !",
     59},                                                                 // 2
    {" zakres temperatur dla tej funkcji: (0.01 - 800.00 Cels.)! ", 59},  // 3
    {" zakres cisnie\xF1"
     " dla tej funkcji: (0.0006112 - 100.00 MPa) !",
     59},                                // 4
    {" error 5       !", 16},            // 5
    {" error 6       !", 16},            // 6
    {" error 7       !", 16},            // 7
    {" error 8       !", 16},            // 8
    {" error 9       !", 16},            // 9
    {" error 10      !", 16},            // 10
    {" Uwaga: dla R<1.0 -> p>1 ", 25},   // 11
    {" Uwaga: dla R>1.0 -> p>1/R", 26},  // 12
    {" 13                   ", 22},      // 13
    {" 14                   ", 22},      // 14
    {" 15                   ", 22},      // 15
};
// The array takes its size from its entries, so this catches one added or dropped, but not two
// that changed places.
static_assert(sizeof(kMessages) / sizeof(kMessages[0]) == 15);

}  // namespace expected
