#include "states/branches.h"

#include <cmath>

#include "steam/borders.h"
#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/fun2.h"
#include "steam/iteration_search.h"
#include "steam/region.h"
#include "steam/saturation_line.h"

namespace states {

namespace {

// Sorts the candidate borders, drops those outside [lo, hi] and joins the
// stretches between them that have the same code. `codeAt` gives the code
// at a point of the variable; `satBorder` is the border of the saturation
// line (NaN for none).
template <typename CodeAt>
Branches makeBranches(double lo, double hi, double* cut, int nCut, double satBorder,
                      CodeAt codeAt) {
  double x[kMaxBranches + 2];
  int n = 0;
  x[n++] = lo;
  for (int i = 0; i < nCut; ++i) {
    if (cut[i] > lo && cut[i] < hi) x[n++] = cut[i];
  }
  x[n++] = hi;
  for (int i = 1; i < n; ++i) {  // insertion sort of a handful of values
    for (int j = i; j > 0 && x[j] < x[j - 1]; --j) {
      const double tmp = x[j];
      x[j] = x[j - 1];
      x[j - 1] = tmp;
    }
  }
  Branches br;
  // The saturation line at the very start of the line: the wet band has no
  // colder side.
  if (satBorder <= lo) br.wet = 0;
  for (int i = 0; i + 1 < n; ++i) {
    if (!(x[i + 1] > x[i])) continue;
    const int code = codeAt(0.5 * (x[i] + x[i + 1]));
    const bool atSat = x[i] == satBorder;
    if (atSat) br.wet = br.n;
    if (br.n > 0 && !atSat && br.b[br.n - 1].code == code) {
      br.b[br.n - 1].hi = x[i + 1];
    } else {
      br.b[br.n++] = {code, x[i], x[i + 1]};
    }
  }
  return br;
}

}  // namespace

Branches temperatureBranches(double P, double& Ts, bool exact) {
  Ts = steam::saturationTemperature(P);
  IsochoreBorder iso;
  iso.known = true;
  iso.estimated = !exact;
  iso.T = exact ? steam::isochoreTemperature(P) : steam::isochoreTemperatureEstimate(P);
  iso.saturation = Ts;
  double cut[6] = {steam::Th1, steam::Th2, steam::Thm1, steam::Th3, Ts, iso.T};
  // The codes at the middles of the stretches, which lie away from the
  // isochore's border.
  Branches br = makeBranches(steam::Tht, steam::Th4, cut, 6, Ts,
                             [P, &iso](double T) { return codeOnIsobar(T, P, iso); });
  br.isochore = iso;
  return br;
}

Branches pressureBranches(double T, double& Ps) {
  Ps = steam::RegTs(T) != steam::kOutside ? steam::fPs(T) : kNaN;
  const double betaL =
      T > steam::Th2 && T <= steam::Th3 ? steam::fun2(T, steam::V_L, steam::kPressure) : kNaN;
  double cut[4] = {Ps, steam::Bt2, betaL, steam::Btm1};
  return makeBranches(steam::Btt, steam::Bt3, cut, 4, Ps,
                      [T](double P) { return steam::RegTP(T, P); });
}

double inBranch(double u, bool alongPressure, double fixed, int code, double toward,
                const IsochoreBorder& iso) {
  auto regionAt = [&](double w) {
    return alongPressure ? steam::RegTP(fixed, steam::reducedPressure(w))
                         : codeOnIsobar(steam::reducedTemperature(w), fixed, iso);
  };
  const double w = steam::ulpSteps([&](double x) { return regionAt(x) != code; }, u, toward, 64).x;
  // The ends of the range: the conversion of Tht, Th4, Btt or Bt3 can fall a
  // rounding outside the worksheet limits.
  return alongPressure ? steam::dmin(steam::dmax(w, lowestPressure()), kPmaxMPa)
                       : steam::dmin(steam::dmax(w, kTmin), kTmax);
}

}  // namespace states
