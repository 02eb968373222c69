// Grids over the worksheet ranges for sweeps of the water and steam
// functions: regular steps plus points beside every border where a
// difference step or a solver changes its equation.
#pragma once

#include <vector>

#include "properties/saturation.h"

namespace support {

// Temperatures, C, from 0.01 to `top` in steps of `step`, with points on
// and beside the triple point, 340 C, 371.35 C, the top of the saturated
// functions (374.0 C), the end of the saturation line, 550 C and 800 C, and
// a few where solvers have failed before.
inline std::vector<double> sweepTemperatures(double top, double step) {
  std::vector<double> t;
  for (double x = 0.01; x < top; x += step) t.push_back(x);
  for (const double border : {0.01, 0.11, 340.0, 371.35, 374.0, 374.1165481, 550.0, 799.0, 800.0}) {
    for (const double d : {-0.1, -0.05, -1e-3, 0.0, 1e-3, 0.05, 0.1}) {
      if (border + d >= 0.01 && border + d <= top) t.push_back(border + d);
    }
  }
  for (const double x : {0.02, 0.5, 1.0, 339.999, 340.001, 341.14, 371.345, 371.347, 371.349,
                         371.351, 373.99, 374.26, 376.71}) {
    if (x <= top) t.push_back(x);
  }
  t.push_back(top);
  return t;
}

// Pressures, MPa, from 0.0006112 to 100 in steps of 30 %, the subregion
// borders and near-critical pressures, and points just beside the
// saturation pressure of t C.
inline std::vector<double> sweepPressures(double t) {
  std::vector<double> p;
  for (double x = 0.0006112; x < 100; x *= 1.3) p.push_back(x);
  p.push_back(100.0);
  for (const double x :
       {14.6079, 20.0838, 21.3924, 22.0812, 22.1146, 22.12, 22.16, 23.3, 90.0, 99.9}) {
    p.push_back(x);
  }
  if (t <= 374.1165) {
    const double ps = props::_Ps_T(t);
    for (const double f : {1 - 1e-3, 1 - 1e-7, 1 + 1e-7, 1 + 1e-3}) {
      if (ps * f >= 0.0006112) p.push_back(ps * f);
    }
  }
  return p;
}

}  // namespace support
