// Temperature from pressure and enthalpy (Tph) or entropy (Tps), reduced
// units. Each classifies the state (RegPH, RegPS), keeps the code in PHcase
// (PScase), and for a one-phase state brackets the temperature between the
// boundaries of its interval, bisects to a width of 0.1 and finishes with
// secant steps to 0.001. Wet states return the saturation temperature.
#pragma once

namespace steam {

// h(T, P) - H by the equation of code PHcase at the volume that Vg's
// iteration finds for that code (VgIn); NaN for a code without an equation.
double FTph(double T, double P, double H, int PHcase);

// s(T, P) - S, likewise.
double FTps(double T, double P, double S, int PScase);

double Tph(double P, double H);
double Tps(double P, double S);

}  // namespace steam
