// A first program: superheated steam and back, and an argument out of range.
#include <iostream>
#include <steamcalc/steamcalc.hpp>

int main() {
  const double h = steamcalc::h_tp(500, 10);  // kJ/kg at 500 °C and 10 MPa
  std::cout << "h = " << h << " kJ/kg, t_ph(10, h) = " << steamcalc::t_ph(10, h) << " C\n";
  try {
    steamcalc::h_tp(900, 10);
  } catch (const steamcalc::range_error& e) {  // the worksheet's code and a message
    std::cout << "error " << e.code() << ": " << e.what() << "\n";
  }
  steamcalc::status s;  // the same without an exception, for loops
  std::cout << "pSat(400) = " << steamcalc::pSat(400, s) << ", code " << s.code << "\n";
  return 0;
}
