import numpy as np
import steamcalc

steamcalc.h_tp(500, 10)                        # 3374.1408776763533 kJ/kg, a float
t = np.linspace(100, 600, 6)[:, None]          # shape (6, 1)
p = np.array([1, 5, 10, 16.5])                 # shape (4,)
h = steamcalc.h_tp(t, p)                       # shape (6, 4), float64, broadcast as NumPy does
steamcalc.t_ph(p, 3000)                        # one argument an array, the other a number
steamcalc.h_tp(t, p, out=np.empty((6, 4)))     # into an array of one's own
print(steamcalc.t_ph.__doc__.splitlines()[0])  # units, ranges and error codes of each argument
steamcalc.FUNCTIONS["t_ph"].arguments[0].high  # 100: the table of the functions as data
