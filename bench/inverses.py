#!/usr/bin/python3
"""How far the worksheet inverses t_ph, t_ps and h_ps lie from the precise
states: the states of a (t, p) grid taken into both, the differences in
Markdown tables on standard output.

    PYTHONPATH=build/release/python /usr/bin/python3 bench/inverses.py
"""

import numpy as np

import steamcalc


def table(title, t, p):
    tt, pp = np.meshgrid(t, p, indexing="ij")
    tt, pp = tt.ravel(), pp.ravel()
    h, s = steamcalc.h_tp(tt, pp), steamcalc.s_tp(tt, pp)
    by_h = steamcalc.states(p=pp, h=h, errors="nan")
    by_s = steamcalc.states(p=pp, s=s, errors="nan")
    rows = [
        ("`t_ph(p, h)` − `State::from_ph(p, h).t()`", steamcalc.t_ph(pp, h) - by_h.t, "K"),
        ("`t_ps(p, s)` − `State::from_ps(p, s).t()`", steamcalc.t_ps(pp, s) - by_s.t, "K"),
        ("`h_ps(p, s)` − `State::from_ps(p, s).h()`", steamcalc.h_ps(pp, s) - by_s.h, "kJ/kg"),
    ]
    print(title)
    print()
    print("| difference | states | median | 99 % | max | unit |")
    print("|---|---|---|---|---|---|")
    for name, d, unit in rows:
        d = np.abs(d[np.isfinite(d)])
        print(f"| {name} | {d.size} | {np.median(d):.2g} | {np.quantile(d, 0.99):.2g} "
              f"| {d.max():.2g} | {unit} |")
    print()


if __name__ == "__main__":
    table("Whole range: t 0.01 to 800 C (161 values), p 0.0006112 to 100 MPa (121 values, "
          "evenly in ln p).", np.linspace(0.01, 800, 161), np.geomspace(0.0006112, 100, 121))
    table("Near the critical point: t 360 to 400 C (81 values), p 18 to 30 MPa (61 values).",
          np.linspace(360, 400, 81), np.linspace(18, 30, 61))
