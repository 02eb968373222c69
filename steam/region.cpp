#include "steam/region.h"

#include "steam/constants.h"
#include "steam/fun2.h"
#include "steam/saturation_line.h"

namespace steam {

int RegTs(double T) {
  if (!(T >= Tht) || T > Th4) return 0;
  if (T <= Th1) return 7;
  if (T <= Th2) return 6;
  if (T <= Thm1) return 5;
  return 0;  // above the end of the saturation line
}

int RegTP(double T, double P) {
  if (!(T >= Tht) || T > Th4 || !(P >= Btt) || P > Bt3) return 0;
  if (T <= Th1) return fPs(T) < P ? 1 : 22;  // on the saturation line: steam
  if (T <= Th2) {
    if (fPs(T) >= P) return 22;
    return P <= Bt2 ? 31 : 32;
  }
  if (T <= Th3) {
    // Pressure of the subregion 2 equation on the isochore of 430 kg/m3;
    // denser states (and a pressure the equation cannot give) are subregion 3.
    const double betaL = fun2(T, V_L, 1);
    if (!(betaL >= P)) return 32;
    if (P > Btm1) return 23;
    if (T >= Thm1) return 22;
    return fPs(T) >= P ? 22 : 21;
  }
  return 4;
}

}  // namespace steam
