#include "steam/borders.h"

#include <cmath>

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/fun2.h"
#include "steam/iteration.h"
#include "steam/iteration_newton.h"
#include "steam/iteration_search.h"
#include "steam/saturation_line.h"

namespace steam {

namespace {

// Cap of the Newton steps; from the start fTs(P) (within a few 1e-5) two
// steps come within a few roundings.
constexpr int kNewtonSteps = 20;

// Cap of the steps by one double that settle the last bit.
constexpr int kUlpSteps = 64;

// The smallest double x with rises(x) true, found from the estimate x0 in
// steps of one double, for a predicate that is false below some point and
// true from it on.
template <typename Pred>
double firstTrue(Pred rises, double x0) {
  const Root r = rises(x0)
                     ? ulpSteps([&rises](double x) { return rises(std::nextafter(x, -INFINITY)); },
                                x0, -INFINITY, kUlpSteps)
                     : ulpSteps([&rises](double x) { return !rises(x); },
                                std::nextafter(x0, INFINITY), INFINITY, kUlpSteps);
  // The estimate stands where the predicate is not monotone.
  return r.ending == Ending::kConverged ? r.x : x0;
}

}  // namespace

namespace {

double solveSaturationTemperature(double P) {
  // A pressure formed from pSat at the ends of the line can lie a rounding
  // outside fPs(Tht) or fPs(Thm1); it still belongs to the end of the line.
  constexpr double kRounding = 4e-16;
  static const double lowest = fPs(Tht) * (1 - kRounding);
  static const double highest = fPs(Thm1) * (1 + kRounding);
  if (!(P >= lowest) || !(P <= highest)) return kNaN;
  // Newton on ln fPs(T) = ln P, from fTs(P), which lies within a few 1e-5
  // of the root: the first step comes within about 1e-10, the second within
  // the roundings of the series (the error squares with each step), and the
  // last bits are settled below.
  double T = fTs(P);
  if (!(T >= Tht && T <= Thm1)) T = 0.5 * (Tht + Thm1);
  const double lnP = std::log(P);
  iterateSteps(
      [&T, lnP](bool) {
        double slope;
        const double step = (lnfPs(T, slope) - lnP) / slope;
        T = dmin(dmax(T - step, Tht), Thm1);
        return dabs(step) > 1e-9 * T ? Step::kOn : Step::kFinal;
      },
      kNewtonSteps);
  // At the lowest pressures the border can fall a rounding below Tht; the
  // engine's saturation states start there.
  return dmin(dmax(firstTrue([P](double x) { return fPs(x) >= P; }, T), Tht), Thm1);
}

}  // namespace

double saturationTemperature(double P) {
  // The last pressure of this thread and its temperature: the states along
  // an isobar (a table or an array of states at one pressure) ask for the
  // same one again and again, and its solve costs as much as a third of
  // such a state.
  thread_local double lastP = kNaN, lastT = kNaN;
  if (P == lastP) return lastT;
  const double T = solveSaturationTemperature(P);
  lastP = P;
  lastT = T;
  return T;
}

namespace {

// Pressure of the subregion 2 equation on the isochore of 430 kg/m3.
double betaL(double T) { return fun2(T, V_L, kPressure); }

// The temperature in [a, b] where betaL reaches P, with f = betaL - P of
// either sign at a and b: secant steps from the two ends, each from the last
// two points, come within a few roundings in a few steps (the pressure on
// the isochore is nearly linear in the temperature). Where a step leaves
// the bracket, or the steps do not settle, the bracketed secant (a bisection
// where it leaves the bracket) takes over. Within a few roundings of the
// root; the caller settles the last bits.
double isochoreRoot(double P, double a, double fa, double b, double fb) {
  double x0 = a, f0 = fa, x1 = b, f1 = fb;
  double root = kNaN;
  const Ending e = iterateSteps(
      [&](bool) {
        if (!(f1 != f0)) return Step::kFailed;
        const double x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
        if (!(x2 >= a && x2 <= b)) return Step::kFailed;
        if (!(dabs(x2 - x1) > 1e-14 * x2)) {
          root = x2;
          return Step::kFinal;
        }
        x0 = x1;
        f0 = f1;
        x1 = x2;
        f1 = betaL(x1) - P;
        return Step::kOn;
      },
      kNewtonSteps);
  if (e == Ending::kConverged) return root;
  return bracketedRoot([P](double x) { return betaL(x) - P; }, a, fa, b, fb, 1e-15).x;
}

// Nodes of the isochore at N + 1 pressures evenly spaced from its pressure
// at Th2 to the one at Th3: their temperatures and the pressures there.
template <int N>
struct IsochoreNodes {
  double T[N + 1];
  double beta[N + 1];  // betaL(T[k])
  bool complete;       // every value a number, the nodes in order

  // The node k with beta[k] <= P <= beta[k + 1], for P from beta[0] to
  // beta[N] of complete nodes.
  int below(double P) const {
    int k = static_cast<int>((P - beta[0]) / (beta[N] - beta[0]) * N);
    k = k < 0 ? 0 : k > N - 1 ? N - 1 : k;
    while (k > 0 && beta[k] > P) --k;
    while (k < N - 1 && beta[k + 1] < P) ++k;
    return k;
  }
};

// The isochore's nodes (its ends among them), the same at every call and in
// every process: formed on first use (by the caller's static), beyond the
// reach of the calling call's budget. Should they not come out as numbers
// in order, `complete` is false and the callers search from the ends.
template <int N>
IsochoreNodes<N> formIsochoreNodes() {
  const UnlimitedEvaluations unlimited;
  IsochoreNodes<N> n{};
  const double lo = betaL(Th2), hi = betaL(Th3);
  n.T[0] = Th2;
  n.beta[0] = lo;
  n.T[N] = Th3;
  n.beta[N] = hi;
  for (int k = 1; k < N; ++k) {
    const double Pk = lo + (hi - lo) * k / N;
    n.T[k] = isochoreRoot(Pk, Th2, lo - Pk, Th3, hi - Pk);
    n.beta[k] = betaL(n.T[k]);
  }
  n.complete = true;
  for (int k = 0; k <= N; ++k) {
    n.complete = n.complete && n.T[k] == n.T[k] && n.beta[k] == n.beta[k];
  }
  for (int k = 0; k < N; ++k) {
    n.complete = n.complete && n.T[k] < n.T[k + 1] && n.beta[k] < n.beta[k + 1];
  }
  return n;
}

// The nodes that start the search for the border: the two around P.
constexpr int kSearchNodes = 64;
const IsochoreNodes<kSearchNodes>& searchNodes() {
  static const IsochoreNodes<kSearchNodes> nodes = formIsochoreNodes<kSearchNodes>();
  return nodes;
}

// The nodes of the estimate, closer: the isochore bends most near Th2, where
// a parabola through nodes 1/64 of the pressures apart still lies 2e-5 off.
constexpr int kEstimateNodes = 512;
const IsochoreNodes<kEstimateNodes>& estimateNodes() {
  static const IsochoreNodes<kEstimateNodes> nodes = formIsochoreNodes<kEstimateNodes>();
  return nodes;
}

}  // namespace

double isochoreTemperature(double P) {
  if (!(P == P)) return kNaN;
  // fun2(Th2, V_L, 1) is 0.96725, above Bt2: no pressure up to Bt2 reaches
  // the isochore above Th2 (a shortcut of the test that follows).
  if (P <= Bt2) return Th2;
  const IsochoreNodes<kSearchNodes>& nodes = searchNodes();
  const auto rises = [P](double x) { return betaL(x) >= P; };
  if (nodes.complete) {
    if (nodes.beta[0] >= P) return Th2;
    if (!(nodes.beta[kSearchNodes] >= P)) return kNaN;
    // From the nodes around P.
    const int k = nodes.below(P);
    const double T =
        isochoreRoot(P, nodes.T[k], nodes.beta[k] - P, nodes.T[k + 1], nodes.beta[k + 1] - P);
    return firstTrue(rises, T);
  }
  const double atTh2 = betaL(Th2);
  if (atTh2 >= P) return Th2;
  const double atTh3 = betaL(Th3);
  if (!(atTh3 >= P)) return kNaN;
  return firstTrue(rises, isochoreRoot(P, Th2, atTh2 - P, Th3, atTh3 - P));
}

double isochoreTemperatureEstimate(double P) {
  if (!(P == P)) return kNaN;
  if (P <= Bt2) return Th2;
  const IsochoreNodes<kEstimateNodes>& nodes = estimateNodes();
  if (!nodes.complete) return isochoreTemperature(P);
  // The same ends as isochoreTemperature, and within them the parabola
  // through the two nodes around P and the next one beyond (below at the
  // last stretch), in the pressure.
  if (nodes.beta[0] >= P) return Th2;
  if (!(nodes.beta[kEstimateNodes] >= P)) return kNaN;
  const int k = nodes.below(P);
  const int a = k + 2 <= kEstimateNodes ? k : k - 1;
  const double* x = nodes.beta + a;
  const double* y = nodes.T + a;
  return y[0] * ((P - x[1]) * (P - x[2])) / ((x[0] - x[1]) * (x[0] - x[2])) +
         y[1] * ((P - x[0]) * (P - x[2])) / ((x[1] - x[0]) * (x[1] - x[2])) +
         y[2] * ((P - x[0]) * (P - x[1])) / ((x[2] - x[0]) * (x[2] - x[1]));
}

}  // namespace steam
