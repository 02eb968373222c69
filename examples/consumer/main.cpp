// A program that uses steamcalc as an installed package: a few states of
// water and steam, an out-of-range argument with the throwing and the
// non-throwing form, and the functions as data.
#include <iomanip>
#include <iostream>
#include <steamcalc/steamcalc.hpp>

int main() {
  std::cout << std::setprecision(17);

  // Superheated steam at 500 °C and 10 MPa, and back to its temperature.
  const double h = steamcalc::h_tp(500, 10);  // kJ/kg
  std::cout << "h_tp(500, 10) = " << h << " kJ/kg\n";
  std::cout << "t_ph(10, h) = " << steamcalc::t_ph(10, h) << " C\n";
  std::cout << "x_ph(1, 2000) = " << steamcalc::x_ph(1, 2000) << "\n";
  std::cout << "FiCross(2, 600, 300, 100, 250) = " << steamcalc::FiCross(2, 600, 300, 100, 250)
            << "\n";

  // Outside the range: the worksheet's error code and an English message.
  try {
    steamcalc::h_tp(900, 10);
  } catch (const steamcalc::range_error& e) {
    std::cout << "error " << e.code() << ": " << e.what() << "\n";
  }
  // The same without an exception, for loops over many states.
  steamcalc::status s;
  const double p = steamcalc::pSat(400, s);
  std::cout << "pSat(400): code " << s.code << ", argument " << s.argument << ", value " << p
            << "\n";

  // The functions as data: names, arguments, units, ranges.
  std::cout << steamcalc::functions().size() << " functions\n";
  if (const steamcalc::function_info* f = steamcalc::find_function("h_ps")) {
    std::cout << f->name << "(" << f->parameters << "): " << f->description << ", "
              << f->result_unit << "\n";
    for (std::size_t k = 0; k < f->arity; ++k) {
      const steamcalc::argument_info& a = f->arguments[k];
      std::cout << "  " << a.name << ", " << a.quantity << " in " << a.unit;
      if (a.tested) std::cout << ", " << a.low << " to " << a.high << " (error " << a.code << ")";
      std::cout << "\n";
    }
  }
  std::cout << "steamcalc " << steamcalc::version() << "\n";
  return 0;
}
