"""The worksheet functions over numbers, NumPy arrays and pandas Series."""
import numpy as np
import pandas as pd

import steamcalc

print(steamcalc.h_tp(500, 10))                  # kJ/kg at 500 °C and 10 MPa
t = np.linspace(100, 600, 6)[:, None]           # shape (6, 1)
p = np.array([1, 5, 10, 16.5])                  # shape (4,)
print(steamcalc.h_tp(t, p).shape)               # broadcast as NumPy does
print(steamcalc.t_ph([200, 1], 3000))           # NaN where an element is out of range
try:
    steamcalc.t_ph(200, 3000)                   # a number out of range raises
except steamcalc.RangeError as e:
    print(e, "| code", e.code, "| argument", e.argument)
readings = pd.Series([540.0, 320.5], index=["live steam", "reheat"])
print(steamcalc.h_tp(readings, pd.Series({"reheat": 4.0, "live steam": 16.5})).round(2))
