import numpy as np
import steamcalc

st = steamcalc.State(p=16.5, h=3404.75)     # any of (t,p) (p,h) (p,s) (t,v) (p,x) (t,x) (h,s)
st.t, st.v, st.s, st.x, st.phase  # 539.999... °C, ..., None, Phase.superheated_steam
st.cp, st.viscosity, st.conductivity          # computed on request
r = steamcalc.states(p=np.geomspace(0.01, 25, 1000), s=6.5, transport=True)
r.t, r.h, r.x, r.phase, r.cp                  # arrays; r["t"] alike
