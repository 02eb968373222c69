"""Charts of water and steam: the Mollier h-s chart, the T-s chart and the
p-h chart, with the saturation line, lines of constant pressure,
temperature and dryness (and of constant entropy or enthalpy), labelled,
and process paths drawn on them.

    from steamcalc import charts, State

    chart = charts.mollier()                     # h 2000-3900 kJ/kg, s 5-9 kJ/(kg K)
    inlet = State(p=16.5, t=540)
    ideal = State(p=0.005, s=inlet.s)            # isentropic to the condenser
    outlet = State(p=0.005, h=inlet.h - 0.88 * (inlet.h - ideal.h))
    chart.process([inlet, outlet], expansion=True, label="expansion, 88 %")
    chart.save("mollier.png", size=(1000, 1200))

Every point of a line is a state of the library: the one-phase points are
h_tp, s_tp at the point's (t, p), the wet points the states of steamcalc.State
from (p, x) or (t, x), the saturation line h1Sat, s1Sat, h2Sat, s2Sat at its
temperatures; Chart.curves holds each line with its states. The figures are
drawn on matplotlib's Agg canvas (no display needed) unless axes of a figure
of one's own are given.
"""

import dataclasses
import math

import numpy as np
from matplotlib.backends.backend_agg import FigureCanvasAgg
from matplotlib.figure import Figure

from . import FUNCTIONS, State, h1Sat, h2Sat, h_tp, pSat, s1Sat, s2Sat, s_tp, states
from ._functions import number
from ._native import core as _core

# The range of the one-phase functions, °C and MPa, and the end of the
# two-phase region (where the saturated liquid and vapour become one state),
# from the library.
T_LOW, T_HIGH = FUNCTIONS["h_tp"].arguments[0].low, FUNCTIONS["h_tp"].arguments[0].high
P_LOW, P_HIGH = FUNCTIONS["h_tp"].arguments[1].low, FUNCTIONS["h_tp"].arguments[1].high
T_END = _core.two_phase_end_temperature
P_END = _core.two_phase_end_pressure

# Quantities on the axes: their name and unit (the units of the functions
# that give them).
_QUANTITIES = {
    "t": ("temperature", FUNCTIONS["t_ph"].unit),
    "p": ("pressure", FUNCTIONS["pSat"].unit),
    "h": ("specific enthalpy", FUNCTIONS["h_tp"].unit),
    "s": ("specific entropy", FUNCTIONS["s_tp"].unit),
}

# The lines of each chart by default: for power-plant work, from the
# condenser to the live steam of a supercritical unit.
MOLLIER_ISOBARS = (0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 16.5, 25, 50, 100)
MOLLIER_ISOTHERMS = tuple(range(50, 801, 50))
MOLLIER_DRYNESS = (0.6, 0.65, 0.7, 0.75, 0.8, 0.85, 0.9, 0.95)
TS_ISOBARS = (0.001, 0.01, 0.1, 0.5, 1, 2, 5, 10, 22.12, 50, 100)
TS_ISENTHALPS = (500, 1000, 1500, 2000, 2500, 3000, 3500, 4000)
TS_DRYNESS = (0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9)
PH_ISOTHERMS = tuple(range(50, 801, 50))
PH_ISENTROPES = (2, 3, 4, 5, 6, 6.5, 7, 7.5, 8, 8.5, 9)
PH_DRYNESS = (0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9)

_STYLES = {
    "saturation": {"color": "black", "linewidth": 1.6},
    "isobar": {"color": "tab:blue", "linewidth": 0.8},
    "isotherm": {"color": "tab:red", "linewidth": 0.8},
    "dryness": {"color": "tab:green", "linewidth": 0.7, "linestyle": "--"},
    "isentrope": {"color": "tab:purple", "linewidth": 0.7, "linestyle": "-."},
    "isenthalp": {"color": "tab:brown", "linewidth": 0.7, "linestyle": "-."},
}

_NAN = float("nan")

# Points per part of a line.
_POINTS = 160


@dataclasses.dataclass
class Curve:
    """One line of a chart and the states along it (x NaN for one phase).
    The line's points are the states' values of the chart's two quantities,
    NaN where the line is broken (the wet part of an isotherm on the Mollier
    chart, which is the isobar's)."""

    kind: str  # "saturation", "isobar", "isotherm", "dryness", "isentrope", "isenthalp"
    value: float  # the constant: p in MPa, t in °C, x, s, h; NaN for the saturation line
    t: np.ndarray
    p: np.ndarray
    h: np.ndarray
    s: np.ndarray
    x: np.ndarray
    line: object = None  # the matplotlib Line2D
    label: object = None  # its matplotlib Text, if labelled

    def of(self, quantity):
        """The states' values of `quantity` ("t", "p", "h", "s", "x")."""
        return getattr(self, quantity)


def _dense_toward(a, b, n):
    """n points from a (included) toward b (excluded), closer together near b."""
    u = np.linspace(0.0, 1.0, n, endpoint=False)
    points = b - (b - a) * (1.0 - u) ** 2
    # Exactly a, which b - (b - a) need not be (a range's end, say).
    points[0] = a
    return points


def _geometric_toward(a, b, n):
    points = np.exp(_dense_toward(math.log(a), math.log(b), n))
    points[0] = a
    return points


def _one_phase(t, p):
    t, p = np.broadcast_arrays(np.asarray(t, dtype=float), np.asarray(p, dtype=float))
    return {"t": t, "p": p, "h": h_tp(t, p), "s": s_tp(t, p), "x": np.full(t.shape, _NAN)}


def _from_states(r):
    return {k: np.atleast_1d(r[k]) for k in ("t", "p", "h", "s", "x")}


def _joined(*parts):
    return {k: np.concatenate([part[k] for part in parts]) for k in ("t", "p", "h", "s", "x")}


def saturation_line(points=_POINTS):
    """The saturated liquid from 0.01 °C up to the end of the two-phase region
    and the saturated vapour back down: h1Sat, s1Sat (x = 0), h2Sat, s2Sat
    (x = 1) at pSat."""
    t = np.append(_dense_toward(T_LOW, T_END, 2 * points), T_END)
    p = pSat(t)
    liquid = {"t": t, "p": p, "h": h1Sat(t), "s": s1Sat(t), "x": np.zeros_like(t)}
    vapour = {"t": t[::-1], "p": p[::-1], "h": h2Sat(t)[::-1], "s": s2Sat(t)[::-1],
              "x": np.ones_like(t)}
    return Curve("saturation", _NAN, **_joined(liquid, vapour))


def isobar(p, points=_POINTS):
    """The states at p MPa from 0.01 to 800 °C: compressed liquid, the wet
    states from x = 0 to 1 at the saturation temperature, superheated steam
    (above the end of the two-phase region, one fluid)."""
    if p <= P_END:
        wet = _from_states(states(p=p, x=np.linspace(0.0, 1.0, 21)))
        ts = wet["t"][0]
        liquid = _one_phase(_dense_toward(T_LOW, ts, points), p)
        vapour = _one_phase(_dense_toward(T_HIGH, ts, points)[::-1], p)
        parts = [liquid, wet, vapour] if ts > T_LOW else [wet, vapour]
        return Curve("isobar", p, **_joined(*parts))
    t = np.union1d(np.linspace(T_LOW, T_HIGH, 2 * points), np.linspace(340, 450, points))
    return Curve("isobar", p, **_one_phase(t, p))


def isotherm(t, points=_POINTS):
    """The states at t °C from 0.0006112 to 100 MPa: superheated steam, the
    wet states from x = 1 to 0 at the saturation pressure, compressed liquid
    (above the end of the two-phase region, one fluid)."""
    if t <= T_END:
        wet = _from_states(states(t=t, x=np.linspace(1.0, 0.0, 21)))
        ps = wet["p"][0]
        liquid = _one_phase(t, _geometric_toward(P_HIGH, ps, points)[::-1])
        parts = [wet, liquid]
        if ps > P_LOW:
            parts.insert(0, _one_phase(t, _geometric_toward(P_LOW, ps, points)))
        return Curve("isotherm", t, **_joined(*parts))
    p = np.union1d(np.geomspace(P_LOW, P_HIGH, 2 * points), np.linspace(15, 40, points))
    return Curve("isotherm", t, **_one_phase(t, p))


def dryness_line(x, points=_POINTS):
    """The wet states of dryness x from 0.01 °C to the end of the two-phase
    region."""
    t = np.append(_dense_toward(T_LOW, T_END, 2 * points), T_END)
    return Curve("dryness", x, **_from_states(states(t=t, x=x)))


def _along_pressure(kind, value, key, points):
    p = np.union1d(np.geomspace(P_LOW, P_HIGH, 3 * points), np.linspace(15, 40, points))
    r = states(p=p, errors="nan", **{key: value})
    keep = np.isfinite(r.t)
    return Curve(kind, value, **{k: np.atleast_1d(r[k])[keep] for k in ("t", "p", "h", "s", "x")})


def isentrope(s, points=_POINTS):
    """The states of entropy s kJ/(kg K) over the pressures that have one."""
    return _along_pressure("isentrope", s, "s", points)


def isenthalp(h, points=_POINTS):
    """The states of enthalpy h kJ/kg over the pressures that have one."""
    return _along_pressure("isenthalp", h, "h", points)


_MAKERS = {"isobar": isobar, "isotherm": isotherm, "dryness": dryness_line,
           "isentrope": isentrope, "isenthalp": isenthalp}


# Labels: the value with its unit, or the quantity's symbol, the value and
# its unit (the dryness fraction has none).
_UNIT_LABELS = {"isobar": "p", "isotherm": "t"}
_SYMBOL_LABELS = {"dryness": "x", "isentrope": "s", "isenthalp": "h"}

# Colours of the process paths, one after the other: none of them is a
# colour of the chart's lines, nor the black of the saturation line.
PATH_COLOURS = ("tab:orange", "magenta", "tab:cyan", "tab:olive", "tab:pink")


def _label_text(kind, value):
    if kind in _UNIT_LABELS:
        return f"{number(value)} {_QUANTITIES[_UNIT_LABELS[kind]][1]}"
    symbol = _SYMBOL_LABELS[kind]
    unit = _QUANTITIES[symbol][1] if symbol in _QUANTITIES else ""
    return f"{symbol} = {number(value)}" + (f" {unit}" if unit else "")


class Chart:
    """A chart: matplotlib figure and axes, its lines (curves) and process
    paths. `kind` is "mollier", "ts" or "ph"; x and y name the quantities on
    the axes ("s" and "h" for the Mollier chart)."""

    def __init__(self, kind, x, y, axes):
        self.kind = kind
        self.x = x
        self.y = y
        self.axes = axes
        self.figure = axes.figure
        self.curves = []
        self.processes = []

    def coordinates(self, curve_or_states):
        """The chart's two quantities of a Curve or of states (anything with
        t, p, h, s as attributes or keys)."""
        return _values(curve_or_states, self.x), _values(curve_or_states, self.y)

    def process(self, points, *, expansion=False, label=None, steps=60, color=None,
                marker="o", **line):
        """Draws a process path through `points` (a sequence of State, or
        States or a dict of arrays t, p, h, s), see steamcalc.charts.process;
        returns its Line2D."""
        return process(self, points, expansion=expansion, label=label, steps=steps, color=color,
                       marker=marker, **line)

    def save(self, path, *, size=None, dpi=100, format=None):
        """Writes the figure to `path` (PNG, SVG, or anything matplotlib
        writes, by the suffix or `format`); `size` (width, height) in pixels
        at `dpi`."""
        if size is not None:
            self.figure.set_size_inches(size[0] / dpi, size[1] / dpi)
        self.figure.set_dpi(dpi)
        layout_labels(self)
        # No date in the file: the same chart gives the same bytes.
        metadata = {"CreationDate": None} if format == "pdf" or str(path).endswith(".pdf") \
            else {"Date": None}
        self.figure.savefig(path, dpi=dpi, format=format, metadata=metadata)


def _values(obj, quantity):
    if isinstance(obj, dict):
        return np.asarray(obj[quantity], dtype=float)
    return np.asarray(getattr(obj, quantity), dtype=float)


def _new_axes(size):
    figure = Figure(figsize=size, layout="constrained")
    FigureCanvasAgg(figure)
    return figure.add_subplot()


def _axis_label(q):
    name, unit = _QUANTITIES[q]
    return f"{name} {q}, {unit}"


# Labels keep this fraction of the axes' width and height from their edges.
_LABEL_MARGIN = 0.03


def _fraction_of_axis(values, limits, scale):
    """Where values lie between the limits of an axis, 0 to 1 (NaN stays)."""
    with np.errstate(invalid="ignore", divide="ignore"):
        if scale == "log":
            values, limits = np.log(values), np.log(limits)
        return (values - limits[0]) / (limits[1] - limits[0])


def _label_position(chart, curve, where):
    """Where the label of a curve goes at the fraction `where` along its
    part inside the axes, and its angle along the line: (x, y, angle), or
    None when too little of the line is inside."""
    ax = chart.axes
    xs, ys = curve.line.get_xdata(), curve.line.get_ydata()
    u = _fraction_of_axis(xs, ax.get_xlim(), ax.get_xscale())
    v = _fraction_of_axis(ys, ax.get_ylim(), ax.get_yscale())
    inside = np.flatnonzero((u > _LABEL_MARGIN) & (u < 1 - _LABEL_MARGIN) & (v > _LABEL_MARGIN) &
                            (v < 1 - _LABEL_MARGIN))
    if inside.size < 3:
        return None
    k = int(round(where * (inside.size - 1)))
    k = min(max(k, 1), inside.size - 2)
    i, before, after = inside[k], inside[k - 1], inside[k + 1]
    dx, dy = xs[after] - xs[before], ys[after] - ys[before]
    if dx < 0:
        dx, dy = -dx, -dy
    # An angle in data coordinates: matplotlib turns it into the screen's at
    # every drawing, whatever the figure's size and the scales.
    return xs[i], ys[i], math.degrees(math.atan2(dy, dx))


def _place_label(chart, curve, text, where):
    """The label of a curve at the fraction `where` along its part inside
    the axes, turned along the line."""
    position = _label_position(chart, curve, where)
    if position is None:
        return None
    x, y, angle = position
    style = _STYLES[curve.kind]
    label = chart.axes.text(x, y, text, rotation=angle, rotation_mode="anchor",
                            transform_rotates_text=True, ha="center", va="center", fontsize=7,
                            color=style["color"], clip_on=True,
                            bbox={"boxstyle": "square,pad=0.1", "facecolor": "white",
                                  "edgecolor": "none", "alpha": 0.8})
    label.steamcalc_where = where
    return label


# Fractions along a line that a label tries, from its own place outward.
_LABEL_SHIFTS = (0, 0.06, -0.06, 0.12, -0.12, 0.18, -0.18, 0.26, -0.26, 0.34, -0.34)


def layout_labels(chart):
    """Moves each label along its line until it overlaps no label placed
    before it, at the figure's present size, and hides a label that finds
    no such place. Chart.save calls it; after a change of the figure's
    size, so may a caller."""
    try:
        renderer = chart.figure.canvas.get_renderer()
    except AttributeError:
        return
    placed = []
    for curve in chart.curves:
        label = curve.label
        if label is None:
            continue
        # A hidden text has no extent: the label is measured visible.
        label.set_visible(True)
        where = getattr(label, "steamcalc_where", 0.5)
        found = False
        for shift in _LABEL_SHIFTS:
            position = _label_position(chart, curve, where + shift)
            if not 0 <= where + shift <= 1 or position is None:
                continue
            label.set_position(position[:2])
            label.set_rotation(position[2])
            box = label.get_window_extent(renderer).expanded(1.1, 1.3)
            if not any(box.overlaps(other) for other in placed):
                placed.append(box)
                found = True
                break
        label.set_visible(found)


def _draw(chart, curve, hide_wet, labels, where):
    xs, ys = chart.coordinates(curve)
    if hide_wet:
        wet = np.isfinite(curve.x)
        xs, ys = np.where(wet, _NAN, xs), np.where(wet, _NAN, ys)
    (curve.line,) = chart.axes.plot(xs, ys, **_STYLES[curve.kind])
    if labels and curve.kind != "saturation":
        curve.label = _place_label(chart, curve, _label_text(curve.kind, curve.value), where)
    chart.curves.append(curve)


def _chart(kind, x, y, ax, xlim, ylim, lines, labels, size, title, log_y=False):
    """A chart of quantity y over x with the saturation line and `lines`:
    (kind, values, hide the wet part, where along the line the label goes)."""
    if ax is None:
        ax = _new_axes(size)
    chart = Chart(kind, x, y, ax)
    if log_y:
        ax.set_yscale("log")
    ax.set_xlim(*xlim)
    ax.set_ylim(*ylim)
    ax.set_xlabel(_axis_label(x))
    ax.set_ylabel(_axis_label(y))
    ax.grid(True, which="major", color="0.85", linewidth=0.5)
    ax.set_axisbelow(True)
    ax.set_title(title)
    for line_kind, values, hide_wet, where in lines:
        for value in values:
            _draw(chart, _MAKERS[line_kind](value), hide_wet, labels, where)
    dome = saturation_line()
    _draw(chart, dome, False, False, 0)
    # The top of the saturation line.
    top = int(np.argmax(dome.t))
    ax.plot(*chart.coordinates({q: dome.of(q)[top:top + 1] for q in ("t", "p", "h", "s")}),
            marker="o", markersize=3, color="black")
    layout_labels(chart)
    return chart


def mollier(ax=None, *, s_range=(5, 9), h_range=(2000, 3900), isobars=MOLLIER_ISOBARS,
            isotherms=MOLLIER_ISOTHERMS, dryness=MOLLIER_DRYNESS, labels=True, size=(8, 10),
            title="Mollier h-s chart of water and steam"):
    """The Mollier chart: h (kJ/kg) over s (kJ/(kg K)), with the saturation
    line, isobars (MPa), isotherms (°C, in the one-phase regions: in the wet
    region they are the isobars) and lines of constant dryness. On `ax`, or
    a new figure of `size` inches; returns the Chart."""
    return _chart("mollier", "s", "h", ax, s_range, h_range,
                  [("dryness", dryness, False, 0.12), ("isobar", isobars, False, 0.93),
                   ("isotherm", isotherms, True, 0.2)],
                  labels, size, title)


def ts(ax=None, *, s_range=(0, 9.5), t_range=(0, 800), isobars=TS_ISOBARS,
       isenthalps=TS_ISENTHALPS, dryness=TS_DRYNESS, labels=True, size=(10, 7),
       title="T-s chart of water and steam"):
    """The T-s chart: t (°C) over s (kJ/(kg K)), with the saturation line,
    isobars (MPa), lines of constant enthalpy (kJ/kg) and of constant
    dryness; the isotherms are the horizontal grid lines. Returns the
    Chart."""
    return _chart("ts", "s", "t", ax, s_range, t_range,
                  [("dryness", dryness, False, 0.3), ("isenthalp", isenthalps, False, 0.45),
                   ("isobar", isobars, False, 0.97)],
                  labels, size, title)


def ph(ax=None, *, h_range=(0, 4200), p_range=(0.001, 100), isotherms=PH_ISOTHERMS,
       isentropes=PH_ISENTROPES, dryness=PH_DRYNESS, labels=True, size=(10, 7),
       title="p-h chart of water and steam"):
    """The p-h chart: p (MPa, logarithmic) over h (kJ/kg), with the
    saturation line, isotherms (°C), lines of constant entropy (kJ/(kg K))
    and of constant dryness; the isobars are the horizontal grid lines.
    Returns the Chart."""
    return _chart("ph", "h", "p", ax, h_range, p_range,
                  [("dryness", dryness, False, 0.35), ("isentrope", isentropes, False, 0.55),
                   ("isotherm", isotherms, False, 0.12)],
                  labels, size, title, log_y=True)


CHARTS = {"mollier": mollier, "ts": ts, "ph": ph}


def _point_states(points):
    """t, p, h, s of the points as arrays."""
    if isinstance(points, (dict, State)) or hasattr(points, "keys"):
        return {k: np.atleast_1d(_values(points, k)) for k in ("t", "p", "h", "s")}
    points = list(points)
    return {k: np.array([getattr(q, k) for q in points], dtype=float) for k in ("t", "p", "h", "s")}


def process(chart, points, *, expansion=False, label=None, steps=60, color=None, marker="o",
            **line):
    """Draws a process path on a chart of any kind: markers at `points` (a
    sequence of State, or States or a dict of arrays t, p, h, s) joined by
    straight lines in the chart's coordinates, or with expansion=True by
    condition lines: from each point to the next, `steps` states whose
    pressure goes geometrically and whose entropy goes linearly from the one
    point's to the next's (a turbine's expansion with its losses spread
    evenly over the pressure ratio). The path's colour is the next of
    PATH_COLOURS unless `color` says. Returns the Line2D of the path."""
    if color is None:
        color = PATH_COLOURS[len(chart.processes) % len(PATH_COLOURS)]
    given = _point_states(points)
    path = given
    if expansion and given["p"].size > 1:
        parts = []
        for k in range(given["p"].size - 1):
            u = np.linspace(0.0, 1.0, steps)
            p = np.exp(np.log(given["p"][k]) + u * (np.log(given["p"][k + 1]) -
                                                    np.log(given["p"][k])))
            s = given["s"][k] + u * (given["s"][k + 1] - given["s"][k])
            inner = _from_states(states(p=p[1:-1], s=s[1:-1], errors="nan"))
            ends = [{q: given[q][j:j + 1] for q in ("t", "p", "h", "s")} for j in (k, k + 1)]
            for end in ends:
                end["x"] = np.array([_NAN])
            parts += [ends[0], inner] + ([ends[1]] if k == given["p"].size - 2 else [])
        path = _joined(*parts)
    xs, ys = chart.coordinates(path)
    (drawn,) = chart.axes.plot(xs, ys, color=color, label=label, linewidth=1.4, **line)
    px, py = chart.coordinates(given)
    chart.axes.plot(px, py, linestyle="none", marker=marker, color=color, markersize=4)
    if label is not None:
        chart.axes.legend(loc="lower right", fontsize=8)
    chart.processes.append({"points": given, "path": path, "line": drawn})
    return drawn
