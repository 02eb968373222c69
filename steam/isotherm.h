// One of the equations of state of subregions 2, 3 and 4 along an isotherm,
// for the solvers that evaluate the equation at one temperature and many
// volumes: for subregions 2 and 3 the terms that depend on the temperature
// alone are formed once (they lie on the path from one iterate to the next
// otherwise). Subregion 4 is evaluated as it stands: its temperature terms
// are computed beside the volume's, off that path, and forming them first
// would only delay the first evaluation. Each value is that of fun2, fun3
// or fun4 at (T, V) to the last bit and counts as one evaluation. An object
// serves one solve; it holds no state beyond its own terms.
#pragma once

#include <limits>

#include "steam/codes.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/fun4.h"

namespace steam {

// The pressure of the subregion 4 equation along the isotherm T: fun4 as it
// stands (see above).
struct Pressure4 {
  double T;
  double operator()(double V) const { return fun4(T, V, kPressure); }
};

class Isotherm {
 public:
  // The equation `equation` (kByFun2, kByFun3, kByFun4) at reduced
  // temperature T; another equation has no values (NaN).
  Isotherm(int equation, double T) : equation_(equation), T_(T) {
    switch (equation) {
      case kByFun2:
        two_ = isotherm2(T);
        break;
      case kByFun3:
        three_ = isotherm3(T);
        break;
      default:
        break;
    }
  }

  int equation() const { return equation_; }
  double T() const { return T_; }

  // The property `icase` (kPressure, kEntropy, kEnthalpy) at reduced volume V.
  double operator()(double V, int icase) const {
    switch (equation_) {
      case kByFun2:
        return fun2(two_, V, icase);
      case kByFun3:
        return fun3(three_, V, icase);
      case kByFun4:
        return fun4(T_, V, icase);
      default:
        return std::numeric_limits<double>::quiet_NaN();
    }
  }

  double pressure(double V) const { return (*this)(V, kPressure); }

  // The terms of the subregion 2 equation; for an isotherm of that equation
  // only.
  const Isotherm2& two() const { return two_; }

  // f(pressure), where pressure(V) is pressure(V) above as a function of
  // the one equation: for a solver that evaluates the pressure many times,
  // the choice of the equation is made once. NaN for no equation.
  template <typename F>
  double withPressure(F f) const {
    switch (equation_) {
      case kByFun2:
        return f([this](double V) { return fun2(two_, V, kPressure); });
      case kByFun3:
        return f([this](double V) { return fun3(three_, V, kPressure); });
      case kByFun4:
        return f(Pressure4{T_});
      default:
        return std::numeric_limits<double>::quiet_NaN();
    }
  }

 private:
  int equation_;
  double T_;
  union {
    Isotherm2 two_;
    Isotherm3 three_;
  };
};

}  // namespace steam
