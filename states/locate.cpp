#include "states/locate.h"

#include <cmath>

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/iteration.h"
#include "steam/iteration_newton.h"
#include "steam/newton.h"
#include "steam/region.h"
#include "steam/volume.h"

namespace states {

namespace {

// Distance from the borders of a branch, K, beyond which a root of its
// equation is taken as the state without the values at the borders: the
// seams' gaps and overlaps are narrower (at most about 0.02 K, at 340 C and
// 100 MPa), and so is the difference between the saturated states and the
// one-phase states beside them (a few mK).
constexpr double kMargin = 0.2;

// The equation's Newton iteration of quickInside ends at a relative step
// below kNear, its root then within about the square of that (1e-10 of T):
// the Newton steps on the worksheet function that follow (whose own volume
// iteration puts it up to about 1e-7 of the volume off the equation) take
// it from there with as few values of that function as from the exact root
// (a step and its check, as a rule).
constexpr double kNear = 1e-5;

}  // namespace

bool polishedFrom(const Line& line, int code, double u, double slope, double K, Outcome& out) {
  const auto residual = [&line, code, K](double x) { return line.key(code, x) - K; };
  const auto done = [&line, K](double x, double r, double step) {
    return polished(line, x, K, r, step);
  };
  const steam::Root chord = steam::chordSteps(residual, u, slope, done, steam::Unbounded{}, 4);
  if (chord.ending != steam::Ending::kConverged) return false;
  out = {Found::kInside, chord.x, code, 0};
  return true;
}

// The state of a one-phase side: Newton on the equation of a branch over
// the whole side, accepted where its root lies inside that branch, more
// than kMargin from its borders; a root inside another branch tries that
// branch's equation. False near a border, or without convergence.
bool quickInside(const Line& line, const Branches& br, int i0, int i1, double K, double t0,
                 Outcome& out, double v0) {
  if (i0 >= i1 || line.alongPressure) return false;
  const double P = line.fixed;
  const int ic = selector(line.q);
  const double scale = (line.q == kEnthalpy ? steam::pvk1 : steam::pvTk1) * 0.001;
  const double Y = K / scale;
  const double lo = steam::reducedTemperature(br.b[i0].lo);
  const double hi = steam::reducedTemperature(br.b[i1 - 1].hi);
  // The compressed liquid below 340 C has its values at the border at the
  // cost of one evaluation: above them the state is not in that branch.
  int c = i0;
  if (br.b[c].code == steam::kCompressedLiquid && c + 1 < i1 &&
      K > line.keyAgain(steam::kCompressedLiquid, br.b[c].hi)) {
    ++c;
  }
  // The branch of the estimated temperature t0 (C), taken into the side.
  t0 = steam::dmin(steam::dmax(t0, br.b[i0].lo), br.b[i1 - 1].hi);
  for (int i = c; i < i1 && t0 == t0; ++i) {
    if (t0 >= br.b[i].lo && t0 <= br.b[i].hi) c = i;
  }
  for (int attempt = 0; attempt < 4; ++attempt) {
    const Branch& b = br.b[c];
    const int eq = steam::equationOf(b.code);
    const double start = t0 >= b.lo && t0 <= b.hi ? t0 : 0.5 * (b.lo + b.hi);
    double T = steam::reducedTemperature(start);
    double slope = kNaN;
    bool ok;
    if (eq == steam::kByFun1) {
      ok = steam::temperature1(P, Y, ic, lo, hi, T, slope);
    } else {
      // The explicit steam volume starts the steam codes; the dense ones
      // start from the given volume at t0, or else from the worksheet's own
      // volume, on the right root.
      double V = b.code == steam::kSteam || b.code == steam::kHighTemperatureSteam
                     ? steam::VPPA(P, T)
                 : start == t0 && v0 > 0 ? v0
                                         : steam::VgIn(T, P, b.code);
      ok = steam::stateAtPressure(eq, P, Y, ic, lo, hi, T, V, slope, kNear);
    }
    if (!ok) {
      // No root of this equation on the side: the next branch's.
      if (++c >= i1) return false;
      continue;
    }
    const double t = T * steam::Tk1 - 273.15;
    int in = -1;
    for (int i = i0; i < i1; ++i) {
      if (t > br.b[i].lo + kMargin && t < br.b[i].hi - kMargin) in = i;
    }
    if (in < 0) return false;  // near a border
    if (in != c) {
      c = in;
      continue;
    }
    // The worksheet function from the equation's root, with its slope.
    const double du = slope * scale / steam::Tk1;  // d(key)/dt per K
    return du > 0 && polishedFrom(line, b.code, t, du, K, out);
  }
  return false;
}

namespace {

// Relative distance in the pressure from the borders of a branch of an
// isotherm, and in the volume from the 430 kg/m3 isochore, within which a
// volume is left to the search; and the band of temperatures, C, around
// the critical point where it is left to the search throughout.
constexpr double kPressureMargin = 1e-3;
constexpr double kIsochoreMargin = 0.01;
constexpr double kNearCriticalFrom = 350.0, kNearCriticalTo = 400.0;

// The state of an isotherm above the end of the saturation line with the
// volume -K, found without the worksheet functions' values at the
// branches' borders: a Helmholtz equation gives the pressure at (T, V)
// outright, and where that lies inside the equation's branch (kPressureMargin
// from its borders, the volume kIsochoreMargin from the isochore), where the
// region selection gives that branch's code there and the pressure falls
// with the volume, it is the state the search would find; Newton steps on
// the worksheet function's volume in the pressure, with the equation's
// slope, then settle it. False elsewhere: the search decides then.
bool quickAlongIsotherm(const Line& line, const Branches& br, double K, Outcome& out) {
  const double T = line.fixed;
  const double V = -K / steam::vk1;
  const double t = T * steam::Tk1 - 273.15;
  if (!(V > 0) || (t >= kNearCriticalFrom && t <= kNearCriticalTo)) return false;
  if (steam::dabs(V / steam::V_L - 1.0) <= kIsochoreMargin) return false;
  for (int i = 0; i < br.n; ++i) {
    const Branch& b = br.b[i];
    const int eq = steam::equationOf(b.code);
    if (eq < steam::kByFun2 || eq > steam::kByFun4) continue;
    const double P = steam::evaluate(eq, T, V, steam::kPressure);
    const double p = P * steam::pk1 * 1e-6;
    if (!(p > b.lo * (1 + kPressureMargin) && p < b.hi * (1 - kPressureMargin))) continue;
    if (steam::RegTP(T, P) != b.code) return false;
    const double dPdV = steam::pressureSlope(eq, T, V);
    if (!(dPdV < 0)) return false;
    // d(key)/dp per MPa: the key is minus the volume, m3/kg.
    const double slope = -(steam::vk1 / dPdV) / (steam::pk1 * 1e-6);
    return polishedFrom(line, b.code, p, slope, K, out);
  }
  return false;
}

// The branches of a line of constant pressure with the isochore's exact
// border, for the search over the borders (in place; nothing to do where
// they have it already).
void withExactIsochore(const Line& line, Branches& br) {
  if (!br.isochore.estimated) return;
  double Ts;
  br = temperatureBranches(line.fixed, Ts, true);
  line.toWorksheetUnits(br);
}

}  // namespace

Outcome locate(const Line& line, Branches& br, const Band& band, double K) {
  Outcome quick;
  if (br.wet < 0) {
    if (line.alongPressure
            ? quickAlongIsotherm(line, br, K, quick)
            : quickInside(line, br, 0, br.n, K, band.steamEstimate, quick, band.steamVolume)) {
      return quick;
    }
    withExactIsochore(line, br);
    return search(line, br, 0, br.n, K);
  }
  if (band.kB > band.kA && K >= band.kA - band.tolA && K <= band.kB + band.tolB) {
    return {Found::kWet, kNaN, 0, kNaN};
  }
  if (!(K >= band.kA - band.tolA)) {
    if (std::isfinite(band.kA) && quickInside(line, br, 0, br.wet, K, band.liquidEstimate, quick)) {
      return quick;
    }
    withExactIsochore(line, br);
    const Outcome o = search(line, br, 0, br.wet, K);
    if (o.how != Found::kAbove) return o;
    // Between the end of the colder side and the saturated state at the
    // start of the band.
    if (std::isfinite(band.kA)) return {Found::kWetJump, kNaN, 0, band.xA};
  }
  if (K > band.kB + band.tolB &&
      quickInside(line, br, br.wet, br.n, K, band.steamEstimate, quick)) {
    return quick;
  }
  withExactIsochore(line, br);
  const Outcome o = search(line, br, br.wet, br.n, K);
  if (o.how == Found::kBelow) return {Found::kJump, o.u, o.code, 0};
  return o;
}

}  // namespace states
