#include "steam/derivatives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/fun1.h"
#include "steam/newton.h"
#include "steam/region.h"
#include "steam/volume.h"

namespace {

using namespace steam;

Slopes slopesOf(int equation, double T, double V) {
  return steam::slopesOf(equation, T, V, kEnthalpy);
}

// The volume of a Helmholtz equation at (T, P) to the last bits, by Newton
// from V on the equation's own slope.
double volumeAt(int equation, double T, double P, double V) {
  for (int i = 0; i < 8; ++i)
    V -= (slopesOf(equation, T, V).beta - P) / slopesOf(equation, T, V).betaV;
  return V;
}

// The reduced pressure of subregion 1 at which its volume is chi, by Newton
// from P.
double pressureAt(double T, double chi, double P) {
  for (int i = 0; i < 8; ++i) {
    const Slopes1 s = fun1Slopes(T, P);
    P -= (s.chi.v - chi) / s.chi.d2;
  }
  return P;
}

// The state of the grid point, reduced: the equation, and its volume.
struct Point {
  int equation;
  double T, P, V;
};

// Volume, enthalpy and internal energy (epsilon - beta chi) of the point's
// equation at (T, P), on the branch of the point.
struct Values {
  double chi, eps, u;
};
Values at(const Point& pt, double T, double P) {
  if (pt.equation == kByFun1) {
    const double chi = fun1(T, P, kVolume);
    const double eps = fun1(T, P, kEnthalpy);
    return {chi, eps, eps - P * chi};
  }
  const double V = volumeAt(pt.equation, T, P, pt.V);
  const Slopes s = slopesOf(pt.equation, T, V);
  return {V, s.y, s.y - s.beta * V};
}

// Internal energy of the point's equation at (T, chi) on its isochore.
double energyOnIsochore(const Point& pt, double T) {
  if (pt.equation == kByFun1) {
    const double P = pressureAt(T, pt.V, pt.P);
    return fun1(T, P, kEnthalpy) - P * pt.V;
  }
  const Slopes s = slopesOf(pt.equation, T, pt.V);
  return s.y - s.beta * pt.V;
}

// Central difference of f at x over 1e-5 and 2e-5 of `scale`, extrapolated.
double quotient(const std::function<double(double)>& f, double x, double scale) {
  auto central = [&](double rel) {
    const double h = rel * scale;
    return (f(x + h) - f(x - h)) / (2.0 * h);
  };
  return (4.0 * central(1e-5) - central(2e-5)) / 3.0;
}

// Over a grid of one-phase states of every equation: cp is the slope of the
// enthalpy along the isobar, cv that of the internal energy along the
// isochore, the expansion coefficient and the compressibility those of the
// volume along the isobar and the isotherm. The quotients lose up to some
// 4e-6 to rounding in the coldest steam, where the terms of the steam
// equation cancel; 5e-6 lies far below what a wrong term changes. States
// within the quotients' reach of a subregion border, and those in the
// loops of the near-critical isotherms, are left out.
TEST(Derivatives, AreTheSlopesOfTheStatesValues) {
  constexpr double tol = 5e-6;
  int tested[5] = {0, 0, 0, 0, 0};
  for (double t = 1.0; t <= 800.0; t += 7.3) {
    for (double p = 0.001; p <= 100.0; p *= 1.29) {
      const double T = reducedTemperature(t), P = reducedPressure(p);
      const int code = RegTP(T, P);
      const int eq = equationOf(code);
      if (eq < kByFun1 || eq > kByFun4) continue;
      bool inside = true;
      for (const double f : {0.9999, 1.0001}) {
        inside = inside && RegTP(T * f, P) == code && RegTP(T, P * f) == code;
      }
      if (!inside) continue;
      const Point pt{eq, T, P, eq == kByFun1 ? fun1(T, P, kVolume) : Vg(T, P)};
      const Derivatives d = derivativesOf(eq, T, eq == kByFun1 ? P : pt.V);
      if (std::isnan(d.cp)) continue;
      SCOPED_TRACE(testing::Message() << "t " << t << " p " << p << " code " << code);
      ++tested[eq];
      const double cp = quotient([&](double x) { return at(pt, x, P).eps; }, T, T);
      const double cv = quotient([&](double x) { return energyOnIsochore(pt, x); }, T, T);
      const double dchidT = quotient([&](double x) { return at(pt, x, P).chi; }, T, T);
      // The liquid's volume changes too little over a step of a low pressure
      // to tell its slope from the rounding: a step of at least 2e-6 MPa.
      const double dchidP = quotient([&](double x) { return at(pt, T, x).chi; }, P,
                                     eq == kByFun1 ? std::fmax(P, 0.1) : P);
      EXPECT_NEAR(d.cp, cp, tol * std::fabs(cp));
      EXPECT_NEAR(d.cv, cv, tol * std::fabs(cv));
      EXPECT_NEAR(d.expansion, dchidT / pt.V, tol * std::fabs(dchidT / pt.V) + 1e-9);
      EXPECT_NEAR(d.compressibility, -dchidP / pt.V, tol * std::fabs(dchidP / pt.V));
    }
  }
  for (int eq = kByFun1; eq <= kByFun4; ++eq) EXPECT_GT(tested[eq], 20) << "equation " << eq;
}

}  // namespace
