"""The charts: every drawn point is the library's state, the labels and
axes say what is drawn, and the files render at the size asked for."""

import io
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

import matplotlib.image
import numpy as np
import pytest

import steamcalc
from steamcalc import State, charts


@pytest.fixture(scope="module")
def drawn():
    return {kind: make() for kind, make in charts.CHARTS.items()}


def one_phase(curve):
    return np.isnan(curve.x)


def check_states_of(curve):
    """The states along a curve are the library's: one-phase points h_tp,
    s_tp at their (t, p), wet points the states of their (p, x) on an
    isobar, of their (t, x) on an isotherm."""
    single = one_phase(curve)
    t, p = curve.t[single], curve.p[single]
    assert np.array_equal(curve.h[single], steamcalc.h_tp(t, p))
    assert np.array_equal(curve.s[single], steamcalc.s_tp(t, p))
    wet = ~single
    if wet.any():
        along = "p" if curve.kind == "isobar" else "t"
        r = steamcalc.states(x=curve.x[wet], **{along: curve.of(along)[wet]})
        for q in ("t", "p", "h", "s"):
            assert np.array_equal(curve.of(q)[wet], r[q]), (curve.kind, curve.value, q)


def test_the_lines_drawn_are_the_states_of_the_library(drawn):
    for chart in drawn.values():
        kinds = {c.kind for c in chart.curves}
        assert "saturation" in kinds and "dryness" in kinds
        for curve in chart.curves:
            x, y = curve.line.get_xdata(), curve.line.get_ydata()
            cx, cy = chart.coordinates(curve)
            shown = np.isfinite(x)
            assert np.array_equal(x[shown], cx[shown]) and np.array_equal(y[shown], cy[shown])
            if curve.kind == "saturation":
                liquid = curve.x == 0
                t = curve.t[liquid]
                assert np.array_equal(curve.h[liquid], steamcalc.h1Sat(t))
                assert np.array_equal(curve.s[liquid], steamcalc.s1Sat(t))
                assert np.array_equal(curve.h[~liquid], steamcalc.h2Sat(curve.t[~liquid]))
                assert np.array_equal(curve.s[~liquid], steamcalc.s2Sat(curve.t[~liquid]))
                assert np.array_equal(curve.p, steamcalc.pSat(curve.t))
                assert curve.t.max() == charts.T_END
            elif curve.kind in ("isobar", "isotherm"):
                check_states_of(curve)
                constant = curve.p if curve.kind == "isobar" else curve.t
                assert (constant == curve.value).all()
            elif curve.kind == "dryness":
                assert (curve.x == curve.value).all()
                r = steamcalc.states(t=curve.t, x=curve.value)
                assert np.array_equal(curve.h, r.h) and np.array_equal(curve.s, r.s)
            else:
                # Isentropes and isenthalps: precise states of (p, s) or (p, h),
                # whose other values are the (t, p) functions' at the solved state.
                q = "s" if curve.kind == "isentrope" else "h"
                assert (curve.of(q) == curve.value).all()
                other = "h" if q == "s" else "s"
                forward = steamcalc.h_tp if other == "h" else steamcalc.s_tp
                single = one_phase(curve)
                assert np.array_equal(curve.of(other)[single],
                                      forward(curve.t[single], curve.p[single]))
                back = (steamcalc.s_tp if q == "s" else steamcalc.h_tp)(curve.t[single],
                                                                       curve.p[single])
                assert np.allclose(back, curve.value, rtol=1e-9, atol=1e-9)


def test_isobars_and_isotherms_cross_the_saturation_line_at_its_states():
    bar = charts.isobar(1.0)
    wet = bar.x >= 0
    ts = bar.t[wet][0]
    assert (bar.t[wet] == ts).all() and steamcalc.pSat(ts) == pytest.approx(1.0, rel=1e-12)
    assert bar.h[wet][0] == steamcalc.h1Sat(ts) and bar.h[wet][-1] == steamcalc.h2Sat(ts)
    # Liquid below, steam above the saturation temperature, in order.
    single = np.isnan(bar.x)
    assert (np.diff(bar.t) >= 0).all() and (np.diff(bar.h) > 0).all()
    assert (bar.t[single & (bar.h < bar.h[wet][0])] < ts).all()
    therm = charts.isotherm(200.0)
    wet = therm.x >= 0
    assert (therm.p[wet] == steamcalc.pSat(200.0)).all()
    assert (np.diff(therm.p) >= 0).all()
    assert np.array_equal(therm.s[wet][[0, -1]], [steamcalc.s2Sat(200.0), steamcalc.s1Sat(200.0)])
    # Above the end of the saturation line there is no wet part.
    assert np.isnan(charts.isobar(30.0).x).all() and np.isnan(charts.isotherm(500.0).x).all()


def test_default_ranges_lines_and_labels(drawn):
    m = drawn["mollier"]
    assert m.axes.get_xlim() == (5, 9) and m.axes.get_ylim() == (2000, 3900)
    assert m.axes.get_xlabel() == "specific entropy s, kJ/(kg K)"
    assert m.axes.get_ylabel() == "specific enthalpy h, kJ/kg"
    assert drawn["ts"].axes.get_ylabel() == "temperature t, °C"
    assert drawn["ph"].axes.get_ylabel() == "pressure p, MPa"
    assert drawn["ph"].axes.get_yscale() == "log"
    values = {(c.kind, c.value) for c in m.curves}
    assert {("isobar", p) for p in charts.MOLLIER_ISOBARS} <= values
    assert {("isotherm", t) for t in charts.MOLLIER_ISOTHERMS} <= values
    labels = {c.label.get_text() for c in m.curves if c.label is not None}
    assert {"10 MPa", "0.005 MPa", "500 °C", "x = 0.9"} <= labels
    # A label sits on its line, inside the axes.
    for c in m.curves:
        if c.label is None:
            continue
        lx, ly = c.label.get_position()
        assert 5 < lx < 9 and 2000 < ly < 3900
        assert np.any((c.line.get_xdata() == lx) & (c.line.get_ydata() == ly))
    # On the Mollier chart the wet part of an isotherm is not drawn (it is
    # the isobar's).
    for c in m.curves:
        if c.kind == "isotherm":
            assert np.isnan(c.line.get_ydata()[c.x >= 0]).all()


def test_process_paths(drawn):
    inlet = State(p=16.5, t=540)
    outlet = State(p=0.005, x=0.9)
    for kind, make in charts.CHARTS.items():
        chart = make(labels=False)
        line = chart.process([inlet, outlet], label="expansion")
        x, y = line.get_xdata(), line.get_ydata()
        assert len(x) == 2
        assert (x[0], y[0]) == tuple(float(v[0]) for v in chart.coordinates(
            {q: [getattr(inlet, q)] for q in "tphs"}))
        line = chart.process([inlet, outlet], expansion=True, steps=20)
        path = chart.processes[-1]["path"]
        assert len(path["p"]) == 20
        # From the one point's pressure and entropy to the other's.
        assert path["p"][0] == inlet.p and path["p"][-1] == outlet.p
        assert (np.diff(path["p"]) < 0).all() and np.allclose(np.diff(path["s"]),
                                                               (outlet.s - inlet.s) / 19)
        r = steamcalc.states(p=path["p"][1:-1], s=path["s"][1:-1])
        assert np.array_equal(path["h"][1:-1], r.h)
    # States from states() work as points as well.
    r = steamcalc.states(p=[16.5, 4.0, 0.005], s=6.5)
    line = charts.mollier().process(r)
    assert np.array_equal(line.get_ydata(), r.h)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n"
    return struct.unpack(">II", head[16:24])


def test_files_render_at_the_size_asked_for(tmp_path):
    chart = charts.mollier()
    png = tmp_path / "m.png"
    chart.save(png, size=(640, 800), dpi=80)
    assert png_size(png) == (640, 800)
    image = matplotlib.image.imread(png)
    assert image.shape[:2] == (800, 640)
    # Not blank: lines of several colours.
    assert len(np.unique(image.reshape(-1, image.shape[2])[:, :3], axis=0)) > 20
    svg = tmp_path / "m.svg"
    chart.save(svg, size=(720, 900), dpi=100)
    root = ET.parse(svg).getroot()
    assert (root.get("width"), root.get("height")) == ("518.4pt", "648pt")
    assert svg.stat().st_size > 10_000


def test_command_line(tmp_path, build_python_dir):
    env = {"PYTHONPATH": build_python_dir, "PATH": "/usr/bin:/bin"}
    run = lambda *a: subprocess.run([sys.executable, "-m", "steamcalc", *a], env=env,
                                    capture_output=True, text=True)
    out = tmp_path / "mollier.png"
    r = run("chart", "mollier", "-o", str(out), "--process", "p=16.5,t=540", "p=4,t=330",
            "--process", "p=3.6,t=540", "p=0.005,x=0.92", "--expansion")
    assert r.returncode == 0, r.stderr
    assert png_size(out) == (800, 1000)
    for kind in ("ts", "ph"):
        out = tmp_path / f"{kind}.svg"
        r = run("chart", kind, "-o", str(out), "--size", "500x400", "--ylim", "1", "500")
        assert r.returncode == 0, r.stderr
        assert ET.parse(out).getroot().get("width") == "360pt"
    out = tmp_path / "chart.png"
    assert run("chart", "ph", "-o", str(out), "--size", "300x200").returncode == 0
    assert png_size(out) == (300, 200)
    for bad in (["chart", "hs", "-o", "x.png"], ["chart", "ts", "-o", str(tmp_path / "x.gif")],
                ["chart", "ts", "-o", "x.png", "--process", "p=200,t=3"],
                ["chart", "ts", "-o", "x.png", "--process", "p=1"],
                ["chart", "ts", "-o", "x.png", "--size", "12"]):
        r = run(*bad)
        assert r.returncode == 2 and r.stderr, bad
    r = run("chart", "ts", "-o", str(tmp_path / "missing" / "x.png"))
    assert r.returncode == 4 and "cannot write" in r.stderr
    assert "--process" in run("chart", "--help").stdout


@pytest.mark.parametrize("args", [
    ["--dpi", "0"], ["--dpi", "-5"], ["--dpi", "nan"], ["--dpi", "100000"],
    ["--size", "100000x100000"], ["--size", "20000x20000"], ["--size", "0x10"],
    ["--ylim", "nan", "inf"], ["--ylim", "3000", "2000"], ["--title", "x" * 100_000],
])
def test_chart_usage_errors_exit_2(args, tmp_path):
    r = subprocess.run([sys.executable, "-m", "steamcalc", "chart", "mollier", "-o",
                        str(tmp_path / "c.png")] + args, capture_output=True, text=True)
    assert r.returncode == 2, r.stderr
    assert "Traceback" not in r.stderr and r.stderr.strip()
    assert not (tmp_path / "c.png").exists()


def test_chart_to_standard_output_and_pdf(tmp_path):
    png = subprocess.run([sys.executable, "-m", "steamcalc", "chart", "ts", "-o", "-", "--size",
                          "400x300"], capture_output=True, check=True).stdout
    assert png.startswith(b"\x89PNG\r\n")
    subprocess.run([sys.executable, "-m", "steamcalc", "chart", "ph", "-o",
                    str(tmp_path / "c.pdf")], check=True)
    assert (tmp_path / "c.pdf").read_bytes().startswith(b"%PDF-")


def test_paths_have_their_own_colours_and_labels_do_not_overlap():
    from steamcalc import charts
    chart = charts.mollier(size=(6.4, 8))
    first = chart.process([State(p=16.5, t=540), State(p=4, t=330)])
    second = chart.process([State(p=3.6, t=540), State(p=0.005, x=0.92)], expansion=True)
    line_colours = {curve.line.get_color() for curve in chart.curves}
    assert first.get_color() != second.get_color()
    assert not {first.get_color(), second.get_color()} & line_colours
    chart.save(io.BytesIO(), size=(640, 800), format="png")
    renderer = chart.figure.canvas.get_renderer()
    boxes = [c.label.get_window_extent(renderer) for c in chart.curves
             if c.label is not None and c.label.get_visible()]
    assert len(boxes) > 30
    assert not any(a.overlaps(b) for i, a in enumerate(boxes) for b in boxes[i + 1:])
    units = [c.label.get_text() for c in charts.ph().curves if c.kind == "isentrope" and c.label]
    assert units and all(text.endswith("kJ/(kg K)") for text in units)
    assert all(c.label.get_text().endswith("kJ/kg") for c in charts.ts().curves
               if c.kind == "isenthalp" and c.label)
