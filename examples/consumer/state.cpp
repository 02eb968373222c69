#include <cstdio>
#include <steamcalc/water_state.hpp>

using steamcalc::water::State;

int main() {
  const State in = State::from_ph(16.5, 3404.75);   // turbine inlet, MPa, kJ/kg
  const State out = State::from_ps(0.005, in.s());  // isentropic expansion
  std::printf("%.4f C  x = %.4f  dh = %.2f kJ/kg\n", out.t(), *out.x(), in.h() - out.h());
  const State back = State::from_hs(out.h(), out.s());  // the Mollier pair
  std::printf("%.6g MPa, cp at the inlet %.4f kJ/(kg K)\n", back.p(), in.cp());
}
