#include "steam/region_tv.h"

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
  if (!(T >= Tht) || T > Th4) return 0;
  // A volume that is not above the boundary returns at once (ties go to the
  // denser state; a V that is not a number stops at the first test).
  auto atOrBelow = [V](double boundary) { return !(V > boundary); };
  if (T <= Th2) {
    // Compressed liquid by fun1 up to Th1, by fun3 above.
    const int liquid = T <= Th1 ? 1 : 3;
    const int wet = T <= Th1 ? 7 : 6;
    VS1 = Vfs(T, fPs(T));
    if (atOrBelow(VS1)) return liquid;
    VS2 = Vgs(T, fPs(T));
    if (atOrBelow(VS2)) return wet;
    return 2;
  }
  if (T <= Thm1) {
    if (atOrBelow(V_L)) return 3;
    VS1 = Vfs(T, fPs(T));
    if (atOrBelow(VS1)) return 2;
    VS2 = Vgs(T, fPs(T));
    if (atOrBelow(VS2)) return 5;
    return 2;
  }
  if (T <= Th3) return atOrBelow(V_L) ? 3 : 2;
  return 4;
}

double PTV(double T, double V) {
  TVcase = RegTV(T, V);
  return PTVIn(T, V, TVcase);
}

double PTVIn(double T, double V, int code) {
  switch (code) {
    case 2:
      return fun2(T, V, 1);
    case 3:
      return fun3(T, V, 1);
    case 4:
      return fun4(T, V, 1);
    case 5:
    case 6:
    case 7:
      return fPs(T);
    case 1: {
      // Pressure at which fun1 gives V: secant from the saturation pressure
      // and 0.1 above it.
      double x1 = fPs(T);
      double F1 = fun1(T, x1, 1) - V;
      double x2 = x1 + 0.1;
      double F2 = fun1(T, x2, 1) - V;
      for (int i = 0; i < kMaxSteps; ++i) {
        const double x = secantStep(x1, F1, x2, F2);
        F1 = F2;
        F2 = fun1(T, x, 1) - V;
        x1 = x2;
        x2 = x;
        if (!(dabs((x - x1) / x1) > 1e-05)) return x;
      }
      return kNaN;  // no pressure found within the cap
    }
    default:
      return kNaN;  // temperature out of range
  }
}

}  // namespace steam
