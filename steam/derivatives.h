// Second-order properties of a one-phase state from the equations' exact
// second derivatives: the heat capacities, the cubic expansion coefficient
// and the isothermal compressibility. Reduced units: heat capacities in
// pvTk1, the expansion coefficient per unit of theta, the compressibility
// per unit of beta.
#pragma once

namespace steam {

struct Derivatives {
  double cp;               // theta (d sigma / d theta) at constant beta
  double cv;               // theta (d sigma / d theta) at constant chi
  double expansion;        // (1/chi) (d chi / d theta) at constant beta
  double compressibility;  // -(1/chi) (d chi / d beta) at constant theta
};

// At reduced temperature T of equation `equation` (kByFun1 to kByFun4),
// with X the reduced pressure beta for equation 1 (a Gibbs function of
// theta and beta) and the reduced volume chi for equations 2 to 4
// (Helmholtz functions of theta and chi). NaN for another equation, and
// past the evaluation budget. Where an isotherm of a Helmholtz equation
// rises with the volume (dbeta/dchi >= 0, inside the loop of its
// near-critical isotherms) the state is not stable: cp, the expansion
// coefficient and the compressibility are then NaN.
Derivatives derivativesOf(int equation, double T, double X);

}  // namespace steam
