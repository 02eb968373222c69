#!/usr/bin/python3
"""How far the precise states' internal energy, isochoric heat capacity,
speed of sound and Joule-Thomson coefficient lie from IAPWS-95.

The states of the regions of report.py (the same grids, `--states` per
region and `--box-states` in the near-critical box and its core) as
steamcalc.State(t=, p=) gives them, against Debian's python3-iapws; prints
a Markdown table per region on standard output, progress on standard error.

    PYTHONPATH=build/release/python /usr/bin/python3 bench/accuracy/derived.py \\
        [--states N] [--box-states N] [--jobs J] [--steamcalc PATH]

u is compared as a difference in kJ/kg after both are put to zero at the
triple-point liquid (the formulations' zeros of u differ); cv, w and the
Joule-Thomson coefficient relative to the reference (the Joule-Thomson
coefficient passes zero in the liquid: its states within 0.01 K/MPa of
zero are compared as a difference).
"""

import argparse
import math
import os
import sys
import time

import report

import steamcalc

# name, unit of an absolute difference (None: relative), our attribute, the
# reference's attribute
QUANTITIES = (
    ("u", "kJ/kg", "u", "u"),
    ("cv", None, "cv", "cv"),
    ("w", None, "w", "w"),
    ("Joule-Thomson coefficient", None, "joule_thomson", "joule"),
)

# Below this magnitude, K/MPa, the Joule-Thomson coefficient is compared
# as a difference.
JT_FLOOR = 0.01


def reference(task):
    """IAPWS-95 at (t, p): u, cv, w, the Joule-Thomson coefficient (kJ/kg,
    kJ/(kg K), m/s, K/MPa) and the density; None where it has no state."""
    from iapws import IAPWS95

    t, p = task
    try:
        state = IAPWS95(T=report.kelvin(t), P=p)
        if state.status != 1:
            return None
        return tuple(float(q) for q in (state.u, state.cv, state.w, state.joule, state.rho))
    except Exception:  # the reference raises where it has no state
        return None


def triple_reference():
    from iapws import IAPWS95

    liquid = IAPWS95(T=273.16, x=0).Liquid
    return float(liquid.u)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--states", type=int, default=3000)
    parser.add_argument("--box-states", type=int, default=40000)
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    parser.add_argument("--steamcalc", default=os.path.join(root, "build", "release", "steamcalc"))
    args = parser.parse_args()
    started = time.monotonic()
    bounds = report.Boundaries(report.Steamcalc(args.steamcalc))
    grids = {}
    for key, _title, generate, _text in report.REGIONS:
        target = args.box_states if key in ("box", "core") else args.states
        grids[key] = report.region_grid(generate, target, bounds)
    states = [s for key, *_ in report.REGIONS for s in grids[key]]
    ref = report.references([tuple(s) for s in states], args.jobs, reference)
    u0_ref = triple_reference()
    u0_ours = steamcalc.State(t=0.01, x=0).u
    print(f"  {len(states)} states ({time.monotonic() - started:.0f} s)", file=sys.stderr)

    print("| region | quantity | states | RMS | max | at |")
    print("|---|---|---|---|---|---|")
    for key, title, _generate, _text in report.REGIONS:
        devs = {q[0]: report.Deviations(q[1]) for q in QUANTITIES}
        for t, p in grids[key]:
            r = ref[(t, p)]
            try:
                st = steamcalc.State(t=t, p=p)
            except steamcalc.RangeError:
                continue
            # A state whose phase the formulations disagree on (between
            # their saturation pressures), or whose reference density lies
            # far from ours, says nothing about the properties.
            if r is None or not abs(r[4] * st.v - 1.0) <= report.VOLUME_DOUBT:
                for d in devs.values():
                    d.missing += 1
                continue
            ours = (st.u - u0_ours, st.cv, st.w, st.joule_thomson)
            theirs = (r[0] - u0_ref, r[1], r[2], r[3])
            for (name, *_), a, b in zip(QUANTITIES, ours, theirs):
                d = devs[name]
                if name.startswith("Joule") and abs(b) < JT_FLOOR:
                    continue
                d.add((t, p), a, b)
        for name, d in devs.items():
            row = d.row()
            print(f"| {title} | {name} | {row[0]} | {row[2]} | {row[3]} | {row[4]} |")
    print(f"  done in {time.monotonic() - started:.0f} s", file=sys.stderr)


if __name__ == "__main__":
    main()
