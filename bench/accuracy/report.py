#!/usr/bin/python3
"""How far steamcalc's water and steam values lie from IAPWS-95.

Compares the worksheet functions of the release tool (`steamcalc batch`, 17
significant digits) with the international reference equation for water,
IAPWS-95, and the IAPWS viscosity (2008) and thermal-conductivity (2011)
formulations, as computed by Debian's python3-iapws package, over grids of
states in each region of the engine and along the saturation line. Prints a
Markdown report on standard output; progress goes to standard error.

    /usr/bin/python3 bench/accuracy/report.py [--states N] [--box-states N]
                                              [--jobs J] [--steamcalc PATH]

The reference takes about 15 ms per state; the default of 3000 states per
region (about 27,000 reference states) takes a little over a minute on 6
processes.
"""

import argparse
import importlib.util
import math
import multiprocessing
import os
import subprocess
import sys
import time
import warnings

# The engine's range and the temperatures where its equations meet, in °C and
# MPa (the worksheet functions' own limits).
T_MIN, T_MAX = 0.01, 800.0
P_MIN, P_MAX = 0.0006112, 100.0
T_SUB1 = 340.0  # top of the compressed-liquid equation
T_SUB3_LIQUID = 371.35  # above it the dense fluid is bounded by the isochore
T_SUB4 = 550.0  # bottom of the high-temperature steam equation
V_ISOCHORE = 1.0 / 430.0  # m3/kg: subregions 2 and 3 meet on this isochore

# The near-critical box, reported on its own and left out of the other
# regions, whose worst states it would otherwise hide.
BOX_T = (350.0, 400.0)
BOX_P = (16.5, 30.0)
# Its core around both formulations' critical points, where the differences
# change over hundredths of a kelvin, once more on a grid of its own.
CORE_T = (373.5, 375.5)
CORE_P = (21.8, 22.6)

# IAPWS-95 has its critical point at 647.096 K (373.946 °C), below the end of
# the engine's saturation line (374.1165 °C): the saturated states are
# compared up to 373.9 °C, in two bands because they part near the top.
T_CRIT_REF = 647.096 - 273.15
SAT_BANDS = ((T_MIN, 350.0), (350.0, 373.9))

# A state at a pressure between the two formulations' saturation pressures is
# liquid in one and vapour in the other; its difference says nothing about
# either equation, so it is left out and counted. So is a state within this
# relative distance of the reference saturation pressure, where the
# reference's density root may land on the other phase.
SAT_GUARD = 1e-4

# The reference finds the density of a (t, p) state by an iteration of its
# own, which at times ends on a density of the wrong phase or none (steam at
# 370 °C and 611.2 Pa comes back as 202 kg/m3). An answer whose volume is
# further than this from ours is checked: its density must give back the
# pressure to DENSITY_CHECK.
VOLUME_DOUBT = 0.01
DENSITY_CHECK = 1e-7

PROPERTIES = (
    # name, unit of an absolute difference (None: relative), our functions
    # for (t,p) states, saturated liquid, saturated vapour
    ("v", None, "v_tp", "v1Sat", "v2Sat"),
    ("h", "kJ/kg", "h_tp", "h1Sat", "h2Sat"),
    ("s", "kJ/(kg K)", "s_tp", "s1Sat", "s2Sat"),
    ("cp", None, "Cp", "Cp1Sat", "Cp2Sat"),
    ("viscosity", None, "Visc", "Visc1Sat", "Visc2Sat"),
    ("conductivity", None, "Lambda", "Lambda1Sat", "Lambda2Sat"),
)


def kelvin(t):
    """Kelvin from °C; 0.01 °C is the triple point, 273.16 K, exactly (the
    reference refuses the double just below it)."""
    k = t + 273.15
    return 273.16 if abs(k - 273.16) < 1e-9 else k


# ---------------------------------------------------------------- steamcalc


class Steamcalc:
    """The release tool, one `steamcalc batch` process per call of `run`."""

    def __init__(self, path):
        self.path = path

    def run(self, lines):
        """Values of the calls in `lines` ("NAME ARG ARG"); NaN where the tool
        answers nan or an error code. A line the tool does not take as a call
        ends the report."""
        if not lines:
            return []
        done = subprocess.run(
            [self.path, "batch"],
            input="\n".join(lines) + "\n",
            capture_output=True,
            text=True,
            check=False,
        )
        answers = done.stdout.splitlines()
        if len(answers) != len(lines):
            sys.exit(
                f"{self.path} batch answered {len(answers)} lines to {len(lines)}"
                f" (exit {done.returncode}): {done.stderr.strip()}"
            )
        values = []
        for line, answer in zip(lines, answers):
            try:
                values.append(float(answer))
            except ValueError:
                if not answer.startswith("error"):
                    sys.exit(f"{self.path} batch: '{line}' -> '{answer}'")
                values.append(math.nan)
        return values


def call(name, *args):
    return " ".join([name] + [repr(float(a)) for a in args])


# ------------------------------------------------------------------ regions


def uniform(lo, hi, n, first=0, last=None):
    """Points lo + (hi - lo) i / n for i = first .. last (default n); the
    ends are lo and hi exactly, so that they stay inside the ranges."""
    last = n if last is None else last
    return [hi if i == n else lo + (hi - lo) * i / n for i in range(first, last + 1)]


def geometric(lo, hi, n, first=0, last=None):
    """Points lo (hi / lo)^(i / n) for i = first .. last (default n), the
    ends exact as in `uniform`."""
    last = n if last is None else last
    return [hi if i == n else lo * (hi / lo) ** (i / n) for i in range(first, last + 1)]


def in_box(t, p):
    return BOX_T[0] <= t <= BOX_T[1] and BOX_P[0] <= p <= BOX_P[1]


class Boundaries:
    """Our saturation pressure and the pressure on the 430 kg/m3 isochore of
    the steam equation, per temperature, fetched from the tool in one batch
    per set of temperatures."""

    def __init__(self, tool):
        self.tool = tool
        self.psat = {}
        self.pisochore = {}

    def fetch(self, temperatures):
        new = sorted(set(temperatures) - self.psat.keys())
        lines = []
        for t in new:
            lines.append(call("pSat", t) if t <= 374.12 else "pSat nan")
            lines.append(call("p_tv", t, V_ISOCHORE))
        values = self.tool.run(lines)
        for i, t in enumerate(new):
            self.psat[t] = values[2 * i]
            self.pisochore[t] = values[2 * i + 1]

    def dense_floor(self, t):
        """Pressure above which the engine serves (t, p) with its dense-fluid
        equation, 340 to 550 °C: the saturation pressure up to 371.35 °C,
        then the isochore's (the states on it belong to the steam
        equation)."""
        return self.psat[t] if t <= T_SUB3_LIQUID else self.pisochore[t]


def liquid_states(nt, np_, bounds):
    """Compressed liquid, 0.01 to 340 °C: pressures in geometric steps from
    the saturation pressure (excluded) to 100 MPa."""
    ts = uniform(T_MIN, T_SUB1, nt)
    bounds.fetch(ts)
    return [
        (t, p)
        for t in ts
        for p in geometric(bounds.psat[t], P_MAX, np_, first=1)
        if p >= P_MIN
    ]


def steam_states(nt, np_, bounds):
    """Steam up to 550 °C (and supercritical fluid of at most 430 kg/m3) off
    the near-critical box: pressures in geometric steps from 611.2 Pa to the
    saturation pressure (excluded) up to 371.35 °C, to the isochore
    (excluded) above."""
    ts = uniform(T_MIN, T_SUB4, nt)
    bounds.fetch(ts)
    states = []
    for t in ts:
        top = bounds.psat[t] if t <= T_SUB3_LIQUID else min(bounds.pisochore[t], P_MAX)
        if not top > P_MIN:
            continue
        states += [(t, p) for p in geometric(P_MIN, top, np_, last=np_ - 1)]
    return [s for s in states if not in_box(*s)]


def dense_states(nt, np_, bounds):
    """Compressed liquid from 340 to 371.35 °C and fluid denser than 430
    kg/m3 up to 550 °C, off the near-critical box: pressures in equal steps
    from the region's floor (excluded) to 100 MPa."""
    ts = uniform(T_SUB1, T_SUB4, nt, first=1)
    bounds.fetch(ts)
    states = []
    for t in ts:
        floor = bounds.dense_floor(t)
        if floor < P_MAX:
            states += [(t, p) for p in uniform(floor, P_MAX, np_, first=1)]
    return [s for s in states if not in_box(*s)]


def box_states(nt, np_, bounds):
    """Every state of 350 to 400 °C and 16.5 to 30 MPa, in equal steps."""
    ts = uniform(BOX_T[0], BOX_T[1], nt)
    bounds.fetch(ts)
    return [(t, p) for t in ts for p in uniform(BOX_P[0], BOX_P[1], np_)]


def core_states(nt, np_, bounds):
    """Every state of 373.5 to 375.5 °C and 21.8 to 22.6 MPa, in equal steps
    (a part of the box, again on its own grid)."""
    ts = uniform(CORE_T[0], CORE_T[1], nt)
    bounds.fetch(ts)
    return [(t, p) for t in ts for p in uniform(CORE_P[0], CORE_P[1], np_)]


def hot_states(nt, np_, bounds):
    """Steam above 550 °C up to 800 °C: pressures in geometric steps over
    the whole range."""
    ts = uniform(T_SUB4, T_MAX, nt, first=1)
    bounds.fetch(ts)
    return [(t, p) for t in ts for p in geometric(P_MIN, P_MAX, np_)]


REGIONS = (
    # key, title, generator, description for the report
    (
        "liquid",
        "Compressed liquid 0.01-340 °C",
        liquid_states,
        "above the saturation pressure up to 100 MPa (the compressed-liquid "
        "equation); at each temperature, pressures in geometric steps",
    ),
    (
        "steam",
        "Steam 0.01-550 °C",
        steam_states,
        "from 611.2 Pa to the saturation pressure, and above 371.35 °C to "
        "the 430 kg/m3 isochore (the steam equation), off the near-critical "
        "box; at each temperature, pressures in geometric steps",
    ),
    (
        "dense",
        "Dense fluid 340-550 °C",
        dense_states,
        "liquid from 340 to 371.35 °C and fluid denser than 430 kg/m3 up to "
        "550 °C, to 100 MPa (the near-critical equation), off the "
        "near-critical box; at each temperature, pressures in equal steps",
    ),
    (
        "box",
        "Near-critical 350-400 °C, 16.5-30 MPa",
        box_states,
        "every phase and equation of the engine in the box; equal steps in "
        "temperature and pressure",
    ),
    (
        "core",
        "Critical core 373.5-375.5 °C, 21.8-22.6 MPa",
        core_states,
        "the box's core around both critical points, again on a grid of its "
        "own; equal steps in temperature and pressure",
    ),
    (
        "hot",
        "Steam 550-800 °C",
        hot_states,
        "611.2 Pa to 100 MPa (the high-temperature equation); pressures in "
        "geometric steps",
    ),
)


def region_grid(generate, target, bounds):
    """The region's states, about `target` of them: the grid is refined
    until the states that fall inside the region reach the target."""
    n = max(2, math.ceil(math.sqrt(target)))
    nt = np_ = n
    for _ in range(6):
        states = generate(nt, np_, bounds)
        if len(states) >= 0.97 * target:
            break
        scale = math.sqrt(target / max(len(states), 1)) * 1.01
        nt, np_ = math.ceil(nt * scale), math.ceil(np_ * scale)
    return states


# ---------------------------------------------------------------- reference


def reference_init():
    warnings.simplefilter("ignore")


def reference(task):
    """IAPWS-95 at a (t, p) state ("tp", t, p) or at saturation ("sat", t, x
    with x 0 or 1): (p, v, h, s, cp, viscosity, conductivity) in MPa, m3/kg,
    kJ/kg, kJ/(kg K), kJ/(kg K), Pa s, W/(m K); None where the reference has
    no state."""
    from iapws import IAPWS95

    kind, t, a = task
    try:
        if kind == "tp":
            state = IAPWS95(T=kelvin(t), P=a)
            phase, p = state, a
        else:
            state = IAPWS95(T=kelvin(t), x=a)
            phase, p = (state.Liquid if a == 0 else state.Gas), state.P
        if state.status != 1:
            return None
        return tuple(
            float(q) if q is not None else math.nan
            for q in (p, phase.v, phase.h, phase.s, phase.cp, phase.mu, phase.k)
        )
    except Exception:  # the reference raises where it has no state
        return None


def reference_by_density(task):
    """IAPWS-95 at (t, p) as `reference` gives it, for a state whose first
    answer ("tp", t, p) is in doubt: that answer is kept if its density
    gives back the pressure; otherwise the density is found by Newton steps
    on the reference's pressure from our density, which lies on the same
    side of the saturation line. Returns ("kept", values), ("density",
    values) or ("none", None)."""
    from iapws import IAPWS95

    t, p, rho_ref, rho_ours = task
    T = kelvin(t)
    try:
        if math.isfinite(rho_ref) and rho_ref > 0.0:
            state = IAPWS95(T=T, rho=rho_ref)
            if state.status == 1 and abs(state.P / p - 1.0) < DENSITY_CHECK:
                return "kept", reference(("tp", t, p))
        rho = rho_ours
        for _ in range(50):
            state = IAPWS95(T=T, rho=rho)
            if state.status != 1 or not state.dpdrho_T > 0.0:
                return "none", None
            residual = state.P - p
            if abs(residual) <= 1e-10 * p:
                return "density", tuple(
                    float(q)
                    for q in (p, state.v, state.h, state.s, state.cp, state.mu, state.k)
                )
            step = residual / state.dpdrho_T
            rho = rho - step if rho - step > 0.0 else 0.5 * rho
        return "none", None
    except Exception:  # the reference raises where it has no state
        return "none", None


def references(tasks, jobs, work=None):
    """Reference values of each distinct task by `work` (default
    `reference`), in a pool of `jobs` processes."""
    unique = sorted(set(tasks))
    if not unique:
        return {}
    chunk = max(1, min(64, len(unique) // (jobs * 16)))
    results = []
    started = time.monotonic()
    with multiprocessing.get_context("fork").Pool(jobs, reference_init) as pool:
        for i, value in enumerate(pool.imap(work or reference, unique, chunk)):
            results.append(value)
            if (i + 1) % 2000 == 0 or i + 1 == len(unique):
                print(
                    f"  reference: {i + 1}/{len(unique)} states,"
                    f" {time.monotonic() - started:.0f} s",
                    file=sys.stderr,
                )
    return dict(zip(unique, results))


# --------------------------------------------------------------- statistics


class Deviations:
    """Deviations of one property over one region: ours - reference (an
    absolute unit) or ours / reference - 1."""

    def __init__(self, unit):
        self.unit = unit
        self.values = []
        self.worst = None
        self.missing = 0

    def add(self, state, ours, ref):
        if not (math.isfinite(ours) and math.isfinite(ref)) or (
            self.unit is None and ref == 0.0
        ):
            self.missing += 1
            return
        d = ours - ref if self.unit else ours / ref - 1.0
        self.values.append(d)
        if self.worst is None or abs(d) > abs(self.worst[0]):
            self.worst = (d, state, ours, ref)

    def format(self, d, signed=True):
        sign = "+" if signed else ""
        if self.unit:
            return f"{d:{sign}.3g} {self.unit}"
        return f"{100.0 * d:{sign}.3g} %"

    def row(self):
        n = len(self.values)
        states = f"{n}" + (f" (+{self.missing} no value)" if self.missing else "")
        if not n:
            return [states, "", "", "", "", ""]
        mean = sum(self.values) / n
        rms = math.sqrt(sum(d * d for d in self.values) / n)
        d, (t, p), ours, ref = self.worst
        where = f"{t:.6g} °C" + (f", {p:.6g} MPa" if p is not None else "")
        return [
            states,
            self.format(mean),
            self.format(rms, signed=False),
            self.format(d),
            where,
            f"{ours:.6g} / {ref:.6g}",
        ]


def saturation_excluded(t, p, psat_ours, psat_ref):
    """True for a state between the two saturation pressures, or too close
    to the reference's."""
    if not (t < T_CRIT_REF and math.isfinite(psat_ref)):
        return False
    if abs(p / psat_ref - 1.0) < SAT_GUARD:
        return True
    return math.isfinite(psat_ours) and (p - psat_ours) * (p - psat_ref) <= 0.0


# ------------------------------------------------------------------- report


def iapws_version():
    try:
        return subprocess.run(
            ["dpkg-query", "-W", "-f=${Version}", "python3-iapws"],
            capture_output=True,
            text=True,
            check=True,
        ).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        import iapws

        return getattr(iapws, "__version__", "unknown")


def triple_u(triple):
    """Internal energy u = h - p v of the reference's triple-point liquid,
    J/kg."""
    p, v, h = triple[0], triple[1], triple[2]
    return (h - p * 1000.0 * v) * 1000.0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument(
        "--states",
        type=int,
        default=3000,
        help="about this many states per region and per band of the "
        "saturation line (default 3000)",
    )
    parser.add_argument(
        "--box-states",
        type=int,
        default=40000,
        help="states of the near-critical box and of its core, where the "
        "differences change fastest (default 40000 each, grids of 200 by 200)",
    )
    parser.add_argument(
        "--jobs",
        type=int,
        default=min(6, os.cpu_count() or 1),
        help="processes for the reference (default 6, or fewer cores)",
    )
    parser.add_argument(
        "--steamcalc",
        default=os.path.join(root, "build", "release", "steamcalc"),
        help="the tool (default build/release/steamcalc)",
    )
    args = parser.parse_args()
    if args.states < 4 or args.box_states < 4 or args.jobs < 1:
        parser.error("--states and --box-states must be at least 4 and --jobs at least 1")
    if importlib.util.find_spec("iapws") is None:
        sys.exit("the reference needs Debian's python3-iapws for /usr/bin/python3")
    tool = Steamcalc(args.steamcalc)
    if not os.access(tool.path, os.X_OK):
        sys.exit(f"{tool.path}: no such tool (make release builds it)")
    started = time.monotonic()

    # Grids, and our answers for every state.
    bounds = Boundaries(tool)
    grids = {}
    for key, _title, generate, _text in REGIONS:
        target = args.box_states if key in ("box", "core") else args.states
        grids[key] = region_grid(generate, target, bounds)
    bands = [uniform(lo, hi, args.states - 1) for lo, hi in SAT_BANDS]
    states = [s for key, *_ in REGIONS for s in grids[key]]
    sat_ts = sorted({t for band in bands for t in band})
    lines = [call(f[2], t, p) for t, p in states for f in PROPERTIES]
    lines += [call("pSat", t) for t in sat_ts]
    lines += [call(f[k], t) for t in sat_ts for k in (3, 4) for f in PROPERTIES]
    values = iter(tool.run(lines))
    ours_tp = {s: [next(values) for _ in PROPERTIES] for s in states}
    ours_psat = {t: next(values) for t in sat_ts}
    ours_sat = {
        (t, x): [next(values) for _ in PROPERTIES] for t in sat_ts for x in (0, 1)
    }
    print(
        f"  {len(states)} states in {len(REGIONS)} regions, {len(sat_ts)}"
        f" saturation temperatures ({time.monotonic() - started:.0f} s)",
        file=sys.stderr,
    )

    # The reference: each state, the saturation pressure at each grid
    # temperature below its critical point, the saturated states, and the
    # triple point.
    psat_ts = {t for t, _ in states if t < T_CRIT_REF}
    tasks = [("tp", t, p) for t, p in states]
    tasks += [("sat", t, 0) for t in psat_ts | set(sat_ts) | {T_MIN}]
    tasks += [("sat", t, 1) for t in sat_ts]
    ref = references(tasks, args.jobs)
    doubtful = {}
    for t, p in states:
        r, v = ref[("tp", t, p)], ours_tp[(t, p)][0]
        if math.isfinite(v) and v > 0.0 and (r is None or not abs(v / r[1] - 1.0) <= VOLUME_DOUBT):
            doubtful[(t, p)] = (t, p, 1.0 / r[1] if r and r[1] > 0.0 else math.nan, 1.0 / v)
    checked = references(list(doubtful.values()), args.jobs, reference_by_density)
    recomputed = {}
    for state, task in doubtful.items():
        how, ref[("tp", *state)] = checked[task]
        if how != "kept":
            recomputed[state] = how

    def ref_psat(t):
        r = ref.get(("sat", t, 0))
        return r[0] if r else math.nan

    # Statistics per region and property.
    out = []
    for key, title, _generate, _text in REGIONS:
        devs = [Deviations(f[1]) for f in PROPERTIES]
        excluded = 0
        for t, p in grids[key]:
            if saturation_excluded(t, p, bounds.psat.get(t, math.nan), ref_psat(t)):
                excluded += 1
                continue
            r = ref[("tp", t, p)]
            for i, d in enumerate(devs):
                d.add((t, p), ours_tp[(t, p)][i], r[i + 1] if r else math.nan)
        out.append((title, key, devs, excluded))
    for (lo, hi), band in zip(SAT_BANDS, bands):
        for x, phase in ((0, "liquid"), (1, "vapour")):
            devs = [Deviations(f[1]) for f in PROPERTIES]
            psat = Deviations(None) if x == 0 else None
            for t in band:
                r = ref[("sat", t, x)]
                if psat:
                    psat.add((t, None), ours_psat[t], r[0] if r else math.nan)
                for i, d in enumerate(devs):
                    d.add((t, None), ours_sat[(t, x)][i], r[i + 1] if r else math.nan)
            title = f"Saturated {phase} {lo:g}-{hi:g} °C"
            out.append((title, None, ([psat] if psat else []) + devs, 0))

    # Reference state: both formulations set u = s = 0 for the saturated
    # liquid at the triple point.
    triple = ref[("sat", T_MIN, 0)]
    h0, v0, s0 = ours_sat[(T_MIN, 0)][1], ours_sat[(T_MIN, 0)][0], ours_sat[(T_MIN, 0)][2]
    u0 = h0 - ours_psat[T_MIN] * 1000.0 * v0

    print("### Deviations from IAPWS-95\n")
    print(
        "steamcalc's worksheet functions (`steamcalc batch`, 17 digits) against "
        "IAPWS-95 for v, h, s and cp, the IAPWS 2008 viscosity and the IAPWS "
        f"2011 thermal conductivity, as computed by python3-iapws {iapws_version()}, "
        f"with about {args.states} states per region (`--states {args.states}`).\n"
    )
    print(
        "Reference state: both formulations set u = 0 and s = 0 for the saturated "
        "liquid at the triple point; h and s are compared as computed, without a "
        f"shift. At 0.01 °C steamcalc gives u' = {u0 * 1000.0:.3g} J/kg and s' = "
        f"{s0 * 1000.0:.3g} J/(kg K) (from h1Sat, pSat, v1Sat, s1Sat), IAPWS-95 "
        f"u' = {triple_u(triple):.3g} J/kg and s' = {triple[3] * 1000.0:.3g} J/(kg K); "
        f"h' differs by {(h0 - triple[2]) * 1000.0:+.3g} J/kg, s' by "
        f"{(s0 - triple[3]) * 1000.0:+.3g} J/(kg K) (the saturation pressures, "
        f"{ours_psat[T_MIN] * 1e6:.6g} and {triple[0] * 1e6:.6g} Pa, differ).\n"
    )
    print(
        "Mean, RMS and Max are of steamcalc - IAPWS-95 for h and s, of "
        "steamcalc / IAPWS-95 - 1 for the others; Max is the deviation of largest size, at "
        "the worst state, where the last column gives both values.\n"
    )
    print("| Region | Property | States | Mean | RMS | Max | Worst state | steamcalc / IAPWS-95 |")
    print("|---|---|---|---|---|---|---|---|")
    for title, _key, devs, _excluded in out:
        names = (["p_sat"] if len(devs) > len(PROPERTIES) else []) + [f[0] for f in PROPERTIES]
        for i, (name, d) in enumerate(zip(names, devs)):
            print("| " + " | ".join([title if i == 0 else "", name] + d.row()) + " |")
    print("\nRegions (each state in one of them; the critical core lies within the near-critical box, again on a grid of its own):\n")
    for (key, title, _generate, text), (_t, _k, _d, excluded) in zip(REGIONS, out):
        notes = [f"{len(grids[key])} states"]
        if excluded:
            notes.append(f"{excluded} between the two saturation pressures left out")
        resolved = [s for s in grids[key] if recomputed.get(s) == "density"]
        if resolved:
            notes.append(
                f"{len(resolved)} with the reference's density found again from"
                " its pressure (its own iteration ended on another root)"
            )
        print(f"- {title}: {text}; " + "; ".join(notes) + ".")
    print(
        f"- Saturation line: saturated liquid and vapour at {args.states} "
        "temperatures in equal steps in each band, against the reference's "
        "saturated states at the same temperature; IAPWS-95 has its critical "
        f"point at {T_CRIT_REF:.3f} °C, steamcalc's saturation line ends at "
        "374.1165 °C."
    )
    print(f"\n{len(ref)} reference states in {time.monotonic() - started:.0f} s", file=sys.stderr)


if __name__ == "__main__":
    main()
