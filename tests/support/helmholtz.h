// The tests that the equations of state explicit in the reduced Helmholtz
// function psi(theta, chi) share (fun3 and fun4, tests/steam/
// helmholtz_test.cpp): reference values, the three results against
// difference quotients of psi, their mutual consistency, the selectors. Each
// equation's test file holds its psi, written out term by term apart from
// the routine, its reference values and states, and instantiates the tests
// with them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace support {

struct ReducedState {
  double theta;
  double chi;
};

// What an equation gives at a state, to ten significant digits.
struct HelmholtzReference {
  double theta;
  double chi;
  double beta;
  double sigma;
  double epsilon;
};

// A value in worksheet units as its table prints it.
struct PrintedValue {
  int digits;
  const char* text;
};

// One state in kelvin and kg/m3 with its pressure in MPa, entropy in
// kJ/(kg K) and enthalpy in kJ/kg.
struct DimensionalReference {
  double kelvin;
  double density;
  PrintedValue pressure;
  PrintedValue entropy;
  PrintedValue enthalpy;
};

// Scale of an agreement at a state, from the exact value compared.
using Scale = double (*)(const ReducedState& s, double exact);

struct HelmholtzEquation {
  const char* name;  // of the routine: "fun3"
  double (*fun)(double theta, double chi, int icase);
  double (*psi)(double theta, double chi);
  const std::vector<HelmholtzReference>& references;
  DimensionalReference dimensional;
  // States of the equation's subregion for the difference quotients, their
  // steps (that of chi relative to chi) and the relative tolerance.
  const std::vector<ReducedState>& states;
  double stepTheta;
  double stepChi;
  double tolerance;
  // Scales of the agreement of beta with -dpsi/dchi and of Maxwell's
  // relation (the equations differ in how small their pressure gets).
  Scale pressureScale;
  Scale maxwellScale;
};

class EquationOfState : public testing::TestWithParam<const HelmholtzEquation*> {};

// The name of an instantiation's parameter: the routine's.
inline std::string equationName(const testing::TestParamInfo<const HelmholtzEquation*>& info) {
  return info.param->name;
}

}  // namespace support
