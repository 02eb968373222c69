// The tests of the equations of state explicit in the reduced Helmholtz
// function, instantiated by each equation's test file with its data
// (support/helmholtz.h).
#include "support/helmholtz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "support/worksheet.h"

namespace support {
namespace {

using steam::kEnthalpy;
using steam::kEntropy;
using steam::kPressure;

// Reduced pressure, entropy and enthalpy at ten significant digits.
TEST_P(EquationOfState, ReferenceValues) {
  const HelmholtzEquation& e = *GetParam();
  for (const HelmholtzReference& r : e.references) {
    SCOPED_TRACE(testing::Message() << "theta = " << r.theta << ", chi = " << r.chi);
    // Both sides pass through sig with the same ten digits, so the match is exact on the rounded
    // values and no tolerance enters.
    EXPECT_EQ(sig(e.fun(r.theta, r.chi, kPressure), 10), sig(r.beta, 10));
    EXPECT_EQ(sig(e.fun(r.theta, r.chi, kEntropy), 10), sig(r.sigma, 10));
    EXPECT_EQ(sig(e.fun(r.theta, r.chi, kEnthalpy), 10), sig(r.epsilon, 10));
  }
}

// The state in kelvin and kg/m3, the results in worksheet units: MPa,
// kJ/(kg K), kJ/kg.
TEST_P(EquationOfState, DimensionalValues) {
  const HelmholtzEquation& e = *GetParam();
  const DimensionalReference& d = e.dimensional;
  const double theta = d.kelvin / steam::Tk1;
  // chi is the specific volume over vk1, and the volume is the reciprocal of the density, hence
  // the product in the denominator.
  const double chi = 1.0 / (d.density * steam::vk1);
  SCOPED_TRACE(testing::Message() << d.kelvin << " K, " << d.density << " kg/m3");
  // Each quantity is rounded to the digit count stored with its expected text, so a change to that
  // text must keep the two in step.
  EXPECT_EQ(sig(e.fun(theta, chi, kPressure) * steam::pk1 * 1e-6, d.pressure.digits),
            d.pressure.text);
  EXPECT_EQ(sig(e.fun(theta, chi, kEntropy) * steam::pvTk1 * 1e-3, d.entropy.digits),
            d.entropy.text);
  EXPECT_EQ(sig(e.fun(theta, chi, kEnthalpy) * steam::pvk1 * 1e-3, d.enthalpy.digits),
            d.enthalpy.text);
}

// The tolerance is relative where the exact value exceeds 1 in magnitude and absolute below that:
// with 1e-6, an exact 50 allows 5e-5, while 0.01 still allows 1e-6. A NaN numeric value fails.
void expectClose(double numeric, double exact, double tolerance, const char* what) {
  EXPECT_NEAR(numeric, exact, tolerance * std::max(1.0, std::fabs(exact))) << what;
}

// Central differences of psi check pressure and entropy from fun; the enthalpy is then checked
// against psi and those two results without differencing.
TEST_P(EquationOfState, DerivativesOfTheHelmholtzFunction) {
  const HelmholtzEquation& e = *GetParam();
  for (const ReducedState& s : e.states) {
    SCOPED_TRACE(testing::Message() << "theta = " << s.theta << ", chi = " << s.chi);
    const double ht = e.stepTheta;
    // The volume step grows with chi, unlike the fixed temperature step: a stepChi of 1e-4 at chi
    // = 50 gives 5e-3.
    const double hv = e.stepChi * s.chi;
    const double dPsiDchi = (e.psi(s.theta, s.chi + hv) - e.psi(s.theta, s.chi - hv)) / (2 * hv);
    const double dPsiDtheta = (e.psi(s.theta + ht, s.chi) - e.psi(s.theta - ht, s.chi)) / (2 * ht);
    const double beta = e.fun(s.theta, s.chi, kPressure);
    const double sigma = e.fun(s.theta, s.chi, kEntropy);
    const double epsilon = e.fun(s.theta, s.chi, kEnthalpy);
    EXPECT_NEAR(-dPsiDchi, beta, e.tolerance * e.pressureScale(s, beta)) << "beta = -dpsi/dchi";
    expectClose(-dPsiDtheta, sigma, e.tolerance, "sigma = -dpsi/dtheta");
    expectClose(e.psi(s.theta, s.chi) + s.theta * sigma + s.chi * beta, epsilon, e.tolerance,
                "epsilon = psi + theta sigma + chi beta");
  }
}

// Maxwell's relation and the temperature derivative of the enthalpy, from the
// three results alone.
TEST_P(EquationOfState, ResultsAreMutuallyConsistent) {
  const HelmholtzEquation& e = *GetParam();
  for (const ReducedState& s : e.states) {
    SCOPED_TRACE(testing::Message() << "theta = " << s.theta << ", chi = " << s.chi);
    const double ht = e.stepTheta;
    const double hv = e.stepChi * s.chi;
    auto dTheta = [&](int icase) {
      return (e.fun(s.theta + ht, s.chi, icase) - e.fun(s.theta - ht, s.chi, icase)) / (2 * ht);
    };
    // Both sides of this relation equal the mixed second derivative -d2psi/(dtheta dchi), so
    // entropy and pressure agree here only if they derive from one psi.
    const double dSigmaDchi =
        (e.fun(s.theta, s.chi + hv, kEntropy) - e.fun(s.theta, s.chi - hv, kEntropy)) / (2 * hv);
    const double dBetaDtheta = dTheta(kPressure);
    const double dSigmaDtheta = dTheta(kEntropy);
    const double dEpsDtheta = dTheta(kEnthalpy);
    EXPECT_NEAR(dSigmaDchi, dBetaDtheta, e.tolerance * e.maxwellScale(s, dBetaDtheta))
        << "dsigma/dchi = dbeta/dtheta";
    // Summing magnitudes keeps the tolerance from collapsing when the terms cancel: 5 and -4.9 add
    // up to 0.1 but give a scale of 9.9.
    const double scale = std::fabs(s.theta * dSigmaDtheta) + std::fabs(s.chi * dBetaDtheta);
    // Differentiating epsilon = psi + theta sigma + chi beta by theta leaves these two terms,
    // because dpsi/dtheta = -sigma cancels the lone sigma.
    EXPECT_NEAR(dEpsDtheta, s.theta * dSigmaDtheta + s.chi * dBetaDtheta, e.tolerance * scale)
        << "depsilon/dtheta = theta dsigma/dtheta + chi dbeta/dtheta";
  }
}

TEST_P(EquationOfState, OtherSelectorsAreNotANumber) {
  const HelmholtzEquation& e = *GetParam();
  for (const ReducedState& s : e.states) {
    for (const int icase : {0, 4, -1, 100}) {
      // NaN compares unequal even to itself, so the check needs isnan rather than an equality.
      EXPECT_TRUE(std::isnan(e.fun(s.theta, s.chi, icase)))
          << "theta = " << s.theta << ", chi = " << s.chi << ", icase = " << icase;
    }
  }
}

TEST_P(EquationOfState, EachCallIsOneEvaluation) {
  const HelmholtzEquation& e = *GetParam();
  for (const ReducedState& s : e.states) {
    for (const int icase : {kPressure, kEntropy, kEnthalpy}) {
      // The counter is read afresh before each call, so evaluations made by earlier calls or tests
      // don't matter; the value fun returns is dropped on purpose.
      const auto before = steam::evaluations();
      e.fun(s.theta, s.chi, icase);
      EXPECT_EQ(steam::evaluations(), before + 1)
          << "theta = " << s.theta << ", chi = " << s.chi << ", icase = " << icase;
    }
  }
}

}  // namespace
}  // namespace support
