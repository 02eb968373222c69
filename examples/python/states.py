"""Precise states: a turbine expansion, states over arrays, SI units."""
import numpy as np

import steamcalc
from steamcalc import Phase, State

inlet = State(p=16.5, t=540)                    # MPa, °C
ideal = State(p=0.005, s=inlet.s)               # isentropic to the condenser
print(f"{ideal.t:.4f} °C, x = {ideal.x:.4f}, dh = {inlet.h - ideal.h:.2f} kJ/kg")
r = steamcalc.states(p=np.geomspace(0.01, 25, 5), s=6.5)
print(r.phase, r.t[r.phase == Phase.wet].round(3))
si = State(t=773.15, p=10e6, units="SI")        # K and Pa in, J/kg out
print(si.h, si == State(t=773.15, p=10e6, units="SI"))
