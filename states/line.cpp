#include "states/line.h"

#include <cmath>

#include "steam/codes.h"
#include "steam/fun1.h"
#include "steam/iteration.h"
#include "steam/iteration_newton.h"
#include "steam/newton.h"
#include "steam/volume.h"

namespace states {

bool polished(const Line& line, double u, double K, double residual, double step) {
  const double tol = kPolish * kReproduce * std::fmax(std::fabs(K), kReproduceFloor[line.q]);
  const double scale = line.alongPressure ? steam::dabs(u) : 1.0;  // relative in p
  // Never without the value reproduced: a slope that is far off would make
  // any step look small.
  if (!(steam::dabs(residual) <= tol / kPolish)) return false;
  return (steam::dabs(residual) <= tol && steam::dabs(step) <= kPolishUnit * scale) ||
         !(steam::dabs(step) > kPolishStep * (steam::dabs(u) + line.offset()));
}

namespace {

// Root of key(code, u) = K on [a, b] with key(a) <= K <= key(b), by the
// Illinois variant of regula falsi to a width of about 1e-15 of u (4e-16
// of the larger end, tested before the first step too) within 200 steps; of
// the two ends of the final bracket the one with the smaller residual (a
// where they are as large). A point without a value lies outside the
// values of the branch: it narrows the bracket towards the lower end.
double solveInBranch(const Line& line, int code, double a, double fa, double b, double fb,
                     double K) {
  steam::FalsePosition o{4e-16};
  o.cap = 200;
  o.widthFirst = true;
  o.nanNarrowsB = true;
  o.tieToA = true;
  const auto residual = [&line, code, K](double x) { return line.key(code, x) - K; };
  return steam::falsePosition(residual, a, fa - K, b, fb - K, o).x;
}

// Root of key(code, u) = K on [lo, hi] (klo <= K <= khi the keys at the
// ends): Newton on the code's equation from the interpolated start, to its
// exact root, then Newton steps on the worksheet function itself with the
// equation's slope, which differ from the equation by the volume
// iteration's error (smooth between the rare places where its step count
// changes). Where that does not reproduce K, the bracketed solve.
double refineInBranch(const Line& line, int code, double lo, double klo, double hi, double khi,
                      double K) {
  const int eq = steam::equationOf(code);
  double u0 = lo + (hi - lo) * ((K - klo) / (khi - klo));
  if (!(u0 >= lo && u0 <= hi)) u0 = 0.5 * (lo + hi);
  // The equation's root in reduced units, from the start u0.
  double u = line.reduce(u0);
  const double rlo = line.reduce(lo), rhi = line.reduce(hi);
  bool ok;
  double slope = kNaN;  // d(key)/du in reduced units
  if (!line.alongPressure) {
    const double P = line.fixed;
    const int ic = selector(line.q);
    const double scale = (line.q == kEnthalpy ? steam::pvk1 : steam::pvTk1) * 0.001;
    const double Y = K / scale;
    if (eq == steam::kByFun1) {
      ok = steam::temperature1(P, Y, ic, rlo, rhi, u, slope);
    } else {
      double V = steam::VgIn(u, P, code);
      ok = steam::stateAtPressure(eq, P, Y, ic, rlo, rhi, u, V, slope);
    }
    slope *= scale;
  } else {
    const double T = line.fixed;
    const double V = -K / steam::vk1;
    if (eq == steam::kByFun1) {
      ok = steam::pressure1(T, V, rlo, rhi, u);
      const double h = 1e-7 * u;
      slope = -(steam::fun1(T, u + h, steam::kVolume) - steam::fun1(T, u, steam::kVolume)) / h *
              steam::vk1;
    } else {
      u = steam::evaluate(eq, T, V, steam::kPressure);
      ok = u >= rlo && u <= rhi;
      slope = -steam::vk1 / steam::pressureSlope(eq, T, V);
    }
  }
  // Back in worksheet units, with the slope per worksheet unit.
  slope /= line.alongPressure ? steam::pk1 * 1e-6 : steam::Tk1;
  u = steam::dmin(steam::dmax(line.unreduce(u), lo), hi);
  if (ok && slope != 0 && std::isfinite(slope)) {
    const auto residual = [&line, code, K](double x) { return line.key(code, x) - K; };
    const auto done = [&line, K](double x, double r, double step) {
      return polished(line, x, K, r, step);
    };
    const auto inside = [lo, hi](double next) { return next >= lo && next <= hi; };
    const steam::Root chord = steam::chordSteps(residual, u, slope, done, inside, 4);
    if (chord.ending == steam::Ending::kConverged) return chord.x;
  }
  return solveInBranch(line, code, lo, klo, hi, khi, K);
}

}  // namespace

Outcome search(const Line& line, const Branches& br, int i0, int i1, double K) {
  if (i0 == i1) return {Found::kBelow, kNaN, 0, 0};  // no branch on this side
  for (int i = i0; i < i1; ++i) {
    const Branch& b = br.b[i];
    const double khi = line.key(b.code, b.hi);
    if (K > khi) continue;
    const double klo = line.key(b.code, b.lo);
    if (K >= klo) {
      const double u = refineInBranch(line, b.code, b.lo, klo, b.hi, khi, K);
      // The worksheet functions' own volume iteration jumps where its secant
      // ends early (by up to a few 1e-6 of the volume just below the
      // 430 kg/m3 isochore); a value that falls into such a jump is not
      // reproduced either, and is reported as a jump.
      const double tol = kReproduce * std::fmax(std::fabs(K), kReproduceFloor[line.q]);
      const bool reproduced = std::fabs(line.keyAgain(b.code, u) - K) <= tol;
      return {reproduced ? Found::kInside : Found::kJump, u, b.code, 0};
    }
    return {i == i0 ? Found::kBelow : Found::kJump, b.lo, b.code, 0};
  }
  const Branch& last = br.b[i1 - 1];
  return {Found::kAbove, last.hi, last.code, 0};
}

}  // namespace states
