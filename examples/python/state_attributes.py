import numpy as np
import steamcalc

st = steamcalc.State(p=16.5, h=3404.75)     # or (t,p) (p,s) (t,v) (h,s) (t,h) (v,u) ...
st.t, st.v, st.s, st.x, st.phase  # 539.999... °C, ..., None, Phase.superheated_steam
st.u, st.rho                                  # kJ/kg, kg/m3
st.cp, st.w, st.joule_thomson, st.viscosity   # computed on request
wet = steamcalc.State(t=100, x=0.5)
wet.liquid.w, wet.vapour.cv                   # its saturated phases
steamcalc.State(t=100, h=450, branch="lower")  # of two states on the isotherm, the lower
r = steamcalc.states(p=np.geomspace(0.01, 25, 1000), s=6.5, properties=["cp", "w"])
r.t, r.h, r.x, r.phase, r.w                   # arrays; r["t"] alike
