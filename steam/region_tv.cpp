#include "steam/region_tv.h"

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/fun4.h"
#include "steam/iteration.h"
#include "steam/saturation_line.h"
#include "steam/state.h"
#include "steam/volume.h"

namespace steam {

int RegTV(double T, double V) {
  if (!(T >= Tht) || T > Th4) return kOutside;
  // A volume that is not above the boundary returns at once (ties go to the
  // denser state; a V that is not a number stops at the first test).
  auto atOrBelow = [V](double boundary) { return !(V > boundary); };
  if (T <= Th2) {
    // Compressed liquid by fun1 up to Th1, by fun3 above.
    const int liquid = T <= Th1 ? kByFun1 : kByFun3;
    const int wet = T <= Th1 ? kWet1 : kWet3;
    VS1 = Vfs(T, fPs(T));
    if (atOrBelow(VS1)) return liquid;
    VS2 = Vgs(T, fPs(T));
    if (atOrBelow(VS2)) return wet;
    return kByFun2;
  }
  if (T <= Thm1) {
    if (atOrBelow(V_L)) return kByFun3;
    VS1 = Vfs(T, fPs(T));
    if (atOrBelow(VS1)) return kByFun2;
    VS2 = Vgs(T, fPs(T));
    if (atOrBelow(VS2)) return kWet2;
    return kByFun2;
  }
  if (T <= Th3) return atOrBelow(V_L) ? kByFun3 : kByFun2;
  return kByFun4;
}

double PTV(double T, double V) {
  TVcase = RegTV(T, V);
  return PTVIn(T, V, TVcase);
}

double PTVIn(double T, double V, int code) {
  switch (code) {
    case kByFun2:
      return fun2(T, V, kPressure);
    case kByFun3:
      return fun3(T, V, kPressure);
    case kByFun4:
      return fun4(T, V, kPressure);
    case kWet2:
    case kWet3:
    case kWet1:
      return fPs(T);
    case kByFun1: {
      // Pressure at which fun1 gives V: secant from the saturation pressure
      // and 0.1 above it; NaN where none is found within the cap.
      auto F = [T, V](double x) { return fun1(T, x, kVolume) - V; };
      const double x1 = fPs(T);
      const double F1 = F(x1);
      const double x2 = x1 + 0.1;
      const double F2 = F(x2);
      return secant(F, x1, F1, x2, F2, 1e-05, Stop::kRelative, kMaxSteps).x;
    }
    default:
      return kNaN;  // temperature out of range
  }
}

}  // namespace steam
