"""The worksheet functions from Python: values against the C++ library (its
tool), arrays against scalars, broadcasting and array layouts, errors,
threads, the interpreter released, the docstrings."""

import inspect
import itertools
import math
import os
import signal
import subprocess
import sys
import threading
import time

import numpy as np
import pytest

import steamcalc
from steamcalc import FUNCTIONS, RangeError
from steamcalc._native import core

NAN = float("nan")

# Values of the untested arguments, by quantity: typical ones and some
# without a state.
UNTESTED = {
    "specific enthalpy": [50.0, 1500.0, 2800.0, 3500.0, -1.0, 5000.0],
    "specific entropy": [0.5, 4.0, 6.5, 8.5, -0.1],
    "specific volume": [0.0011, 0.03, 2.0, 0.0],
    "temperature": [-20.0, 20.0, 500.0, 1200.0, NAN],
    "volume fraction of water vapour": [0.0, 0.05, 0.11, 0.3],
}
# Temperature sets of the heat exchanger (n, tsp1, tsp2, t1, t2): feasible,
# both infeasible kinds, degenerate.
CROSS_SETS = [(1, 600, 200, 100, 300), (2, 600, 200, 100, 300), (1, 300, 200, 20, 80),
              (1, 600, 200, 100, 700), (1, 600, 500, 100, 590), (1, 600, 600, 100, 300),
              (3, 180, 90, 20, 160), (1, NAN, 200, 100, 300)]


def samples(argument):
    """Values of an argument: inside its range, at its ends and one ulp
    beyond them, NaN and infinities."""
    if not argument.tested:
        return UNTESTED[argument.quantity.split(" (")[0].split(",")[0]]
    lo, hi = argument.low, argument.high
    return [lo, math.nextafter(lo, -math.inf), hi, math.nextafter(hi, math.inf),
            lo + 0.37 * (hi - lo), lo + 0.71 * (hi - lo), lo + 0.9999 * (hi - lo), NAN, math.inf]


def argument_sets(info):
    if info.family == "cross-flow heat exchanger":
        return [tuple(float(v) for v in s) for s in CROSS_SETS]
    return list(itertools.product(*(samples(a) for a in info.arguments)))


CALLS = [(name, args) for name, info in FUNCTIONS.items() for args in argument_sets(info)]


def same(a, b):
    """The same double, NaN equal to NaN."""
    return (math.isnan(a) and math.isnan(b)) or (a == b and math.copysign(1, a) == math.copysign(1, b))


def scalar(name, args):
    try:
        return getattr(steamcalc, name)(*args)
    except RangeError as e:
        return ("error", e.code)


@pytest.fixture(scope="module")
def expected(cxx):
    return dict(zip(((n, tuple(map(repr, a))) for n, a in CALLS), cxx(CALLS)))


def key(name, args):
    return name, tuple(map(repr, args))


def test_every_function_is_there_under_its_name(tool):
    listed = subprocess.run([str(tool), "list"], capture_output=True, text=True,
                            check=True).stdout.splitlines()
    names = [line.split("(")[0] for line in listed]
    # The tool lists them in the host's registration order.
    registered = sorted(FUNCTIONS.values(), key=lambda info: info.registration)
    assert names and names == [info.name for info in registered]
    assert [info.index for info in FUNCTIONS.values()] == list(range(len(names)))
    for name, info in FUNCTIONS.items():
        f = getattr(steamcalc, name)
        assert f.__name__ == name and f.info is info
        assert list(inspect.signature(f).parameters) == (
            [a.name for a in info.arguments] + ["threads", "errors", "out", "progress"])


@pytest.mark.parametrize("name", list(FUNCTIONS))
def test_scalar_calls_give_the_cxx_values(name, expected):
    for n, args in CALLS:
        if n != name:
            continue
        want = expected[key(n, args)]
        got = scalar(n, args)
        if isinstance(want, tuple):
            assert got == want, (n, args)
        else:
            assert not isinstance(got, tuple) and same(got, want), (n, args, got, want)
            assert type(got) is float


@pytest.mark.parametrize("name", list(FUNCTIONS))
def test_array_calls_give_the_scalar_values(name, expected):
    sets = [args for n, args in CALLS if n == name]
    columns = [np.array(c) for c in zip(*sets)]
    got = getattr(steamcalc, name)(*columns)
    assert got.dtype == np.float64 and got.shape == (len(sets),)
    for args, value in zip(sets, got):
        want = expected[key(name, args)]
        assert same(value, NAN if isinstance(want, tuple) else want), (name, args)
    # Every argument but one a number: broadcast.
    for k, column in enumerate(columns):
        mixed = [column if j == k else sets[0][j] for j in range(len(columns))]
        row = getattr(steamcalc, name)(*mixed)
        for i, value in enumerate(row):
            args = tuple(column[i] if j == k else sets[0][j] for j in range(len(columns)))
            want = scalar(name, args)
            assert same(value, NAN if isinstance(want, tuple) else want), (name, args)


@pytest.mark.parametrize("call, message, code, argument", [
    (lambda: steamcalc.h_tp(900, 10),
     "h_tp: t = 900 °C is outside the range 0.01 to 800 °C (error 3)", 3, "t"),
    (lambda: steamcalc.h_tp(900, 200),
     "h_tp: t = 900 °C is outside the range 0.01 to 800 °C (error 3)", 3, "t"),
    (lambda: steamcalc.t_ph(200, 3000),
     "t_ph: p = 200 MPa is outside the range 0.0006112 to 100 MPa (error 4)", 4, "p"),
    (lambda: steamcalc.pSat(float("nan")),
     "pSat: t = nan °C is outside the range 0.01 to 374.12 °C (error 1)", 1, "t"),
    (lambda: steamcalc.Cp1Sat(374.1),
     "Cp1Sat: t = 374.1 °C is outside the range 0.01 to 374 °C (error 1)", 1, "t"),
    (lambda: steamcalc.tSat(np.array(30.0)),
     "tSat: p = 30 MPa is outside the range 0.0006112 to 22.115 MPa (error 2)", 2, "p"),
])
def test_scalar_call_out_of_range_raises_with_the_message(call, message, code, argument):
    with pytest.raises(RangeError) as e:
        call()
    assert isinstance(e.value, ValueError)
    assert str(e.value) == message
    assert (e.value.code, e.value.argument, e.value.index) == (code, argument, None)
    assert e.value.host_message == core.host_error_message(code) != ""


def test_argument_set_refused_as_a_whole():
    with pytest.raises(RangeError) as e:
        steamcalc.FiCross(1, 600, 200, 100, 700)
    assert e.value.code == 12 and e.value.argument is None
    assert str(e.value).startswith("FiCross(n = 1, tsp1 = 600, tsp2 = 200, t1 = 100, t2 = 700): "
                                   "the arguments fail the test")
    assert str(e.value).endswith("(error 12)")


def test_array_call_gives_nan_where_out_of_range_or_raises_on_request():
    t = np.array([[500.0, 900.0], [300.0, -5.0]])
    got = steamcalc.h_tp(t, 10)
    assert np.isnan(got[0, 1]) and np.isnan(got[1, 1])
    assert got[0, 0] == steamcalc.h_tp(500, 10) and got[1, 0] == steamcalc.h_tp(300, 10)
    assert np.array_equal(steamcalc.h_tp(t, 10, errors="nan"), got, equal_nan=True)
    with pytest.raises(RangeError) as e:
        steamcalc.h_tp(t, 10, errors="raise")
    # The first refused element in C order.
    assert e.value.index == (0, 1) and e.value.code == 3 and e.value.argument == "t"
    assert str(e.value) == ("h_tp: t = 900 °C is outside the range 0.01 to 800 °C (error 3) "
                            "at index (0, 1)")
    assert math.isnan(steamcalc.h_tp(900, 10, errors="nan"))
    # Accepted arguments without a state are NaN, never an error.
    assert np.isnan(steamcalc.t_ph([1, 1], [-5, 6000], errors="raise")).all()


def test_first_refused_element_is_found_on_any_number_of_threads():
    t = np.full(200_000, 500.0)
    t[[150_000, 70_001, 199_999]] = 900.0
    for threads in (1, 2, 5, 16):
        with pytest.raises(RangeError) as e:
            steamcalc.h_tp(t, 10, errors="raise", threads=threads)
        assert e.value.index == (70_001,)


@pytest.mark.parametrize("shapes, result", [
    (((3, 1), (4,)), (3, 4)),
    (((), (5,)), (5,)),
    (((2, 1, 3), (4, 1)), (2, 4, 3)),
    (((1,), (2, 3)), (2, 3)),
    (((0,), ()), (0,)),
    (((0, 3), (1, 3)), (0, 3)),
    (((), ()), ()),
])
def test_broadcasting(shapes, result):
    rng = np.random.default_rng(7)
    t = rng.uniform(0.01, 800, shapes[0]) if shapes[0] else 420.0
    p = rng.uniform(0.001, 100, shapes[1]) if shapes[1] else 3.0
    got = steamcalc.h_tp(t, p)
    assert np.shape(got) == result
    bt, bp = np.broadcast_arrays(t, p)
    want = [steamcalc.h_tp(float(a), float(b)) for a, b in zip(bt.ravel(), bp.ravel())]
    assert np.array_equal(np.ravel(got), want)


def test_shapes_that_do_not_broadcast():
    with pytest.raises(ValueError, match=r"could not be broadcast together with shapes \(3,\) \(4,\)"):
        steamcalc.h_tp(np.ones(3), np.ones(4))


def test_every_array_layout_and_type_gives_the_same_values():
    rng = np.random.default_rng(3)
    t = rng.uniform(0.01, 800, (40, 30))
    p = rng.uniform(0.001, 100, (40, 30))
    want = steamcalc.h_tp(t, p)
    unaligned = np.frombuffer(b"\0" + t.tobytes(), dtype=np.float64, offset=1).reshape(t.shape)
    layouts = [
        (np.asfortranarray(t), p),
        (t.T.copy().T, np.asfortranarray(p)),
        (t[::-1][::-1], p[:, ::-1][:, ::-1]),
        (t.astype(">f8"), p),
        (unaligned, p),
        (t.tolist(), p.tolist()),
    ]
    for a, b in layouts:
        assert np.array_equal(steamcalc.h_tp(a, b), want)
    assert np.array_equal(steamcalc.h_tp(t[::2, ::3], p[::2, ::3]), want[::2, ::3])
    assert np.array_equal(steamcalc.h_tp(t.T, p.T), want.T)
    # Integers and float32 are read as the doubles they are.
    ints = np.arange(1, 801, 7)
    assert np.array_equal(steamcalc.h_tp(ints, 5), steamcalc.h_tp(ints.astype(float), 5.0))
    f32 = np.float32([0.1, 250.3])
    assert np.array_equal(steamcalc.h_tp(f32, 5), [steamcalc.h_tp(float(v), 5) for v in f32])
    assert steamcalc.h_tp(np.float32(250.3), 5) == steamcalc.h_tp(float(np.float32(250.3)), 5)
    assert steamcalc.h_tp(500, 10) == steamcalc.h_tp(500.0, 10.0) == steamcalc.h_tp(
        np.float64(500), np.int64(10))


def test_out_receives_the_result():
    t = np.linspace(50, 750, 15)
    want = steamcalc.h_tp(t, 10)
    out = np.empty(15)
    assert steamcalc.h_tp(t, 10, out=out) is out and np.array_equal(out, want)
    # In place, element by element, and over a reversed view of the same memory.
    same_memory = t.copy()
    steamcalc.h_tp(same_memory, 10, out=same_memory)
    assert np.array_equal(same_memory, want)
    reversed_memory = t.copy()
    steamcalc.h_tp(reversed_memory[::-1], 10, out=reversed_memory)
    assert np.array_equal(reversed_memory, want[::-1])
    with pytest.raises(ValueError, match="shape"):
        steamcalc.h_tp(t, 10, out=np.empty(14))
    with pytest.raises(TypeError):
        steamcalc.h_tp(t, 10, out=np.empty(15, dtype=np.float32))
    with pytest.raises(TypeError):
        steamcalc.h_tp(t, 10, out=[0.0] * 15)


@pytest.mark.parametrize("kw, error", [
    ({"errors": "ignore"}, ValueError), ({"threads": 0}, ValueError), ({"threads": -2}, ValueError),
    ({"threads": 1.5}, ValueError), ({"threads": True}, ValueError),
])
def test_bad_options(kw, error):
    with pytest.raises(error):
        steamcalc.h_tp([500.0], [10.0], **kw)


def test_arguments_that_are_no_numbers():
    with pytest.raises((TypeError, ValueError)):
        steamcalc.h_tp("hot", 10)
    with pytest.raises(TypeError):
        steamcalc.h_tp(500)
    with pytest.raises(TypeError):
        steamcalc.h_tp(500, 10, 3)


def test_results_do_not_depend_on_the_thread_count():
    # A grid over the whole range and beyond it (NaN elements), the
    # saturation line and the critical region included.
    t = np.concatenate([np.linspace(-10, 810, 211), np.linspace(370, 380, 40)])
    p = np.concatenate([np.geomspace(0.0005, 120, 300), np.linspace(21.5, 23, 100)])
    tt, pp = np.meshgrid(t, p)
    one = steamcalc.h_tp(tt, pp, threads=1)
    for threads in (2, 3, 7, 16, None):
        assert one.tobytes() == steamcalc.h_tp(tt, pp, threads=threads).tobytes()
    steamcalc.set_threads(3)
    try:
        assert steamcalc.get_threads() == 3
        assert one.tobytes() == steamcalc.h_tp(tt, pp).tobytes()
    finally:
        steamcalc.set_threads()
    assert steamcalc.get_threads() == len(os.sched_getaffinity(0))
    ps, hs = np.meshgrid(np.geomspace(0.001, 100, 40), np.linspace(-50, 4300, 60))
    a = steamcalc.states(p=ps, h=hs, threads=1, transport=True)
    b = steamcalc.states(p=ps, h=hs, threads=5, transport=True)
    assert a.keys() == b.keys()
    for k in a:
        assert a[k].tobytes() == b[k].tobytes(), k


def test_the_interpreter_runs_other_threads_during_a_call():
    t = np.linspace(1, 799, 100_000)
    window = []

    def work():
        start = time.perf_counter()
        steamcalc.h_tp(t, 10, threads=1)
        window.extend([start, time.perf_counter()])

    beats = []
    worker = threading.Thread(target=work)
    worker.start()
    while worker.is_alive():
        beats.append(time.perf_counter())
        time.sleep(0.001)
    worker.join()
    start, end = window
    assert end - start > 0.01
    assert sum(start < b < end for b in beats) >= 3


def test_ctrl_c_stops_a_long_call(build_python_dir):
    code = ("import numpy as np, steamcalc, sys\n"
            "p = np.full(5_000_000, 1.0)\n"
            "print('go', flush=True)\n"
            "steamcalc.t_ph(p, 2800.0, threads=2)\n")
    env = dict(os.environ, PYTHONPATH=build_python_dir)
    proc = subprocess.Popen([sys.executable, "-c", code], env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)
    assert proc.stdout.readline().strip() == "go"
    time.sleep(0.5)
    start = time.perf_counter()
    proc.send_signal(signal.SIGINT)
    _, err = proc.communicate(timeout=30)
    assert "KeyboardInterrupt" in err
    assert time.perf_counter() - start < 5


def test_docstrings_come_from_the_table():
    for name, info in FUNCTIONS.items():
        doc = " ".join(getattr(steamcalc, name).__doc__.split())
        assert info.description[1:] in doc
        for a in info.arguments:
            assert f"{a.name} : float or array_like" in doc
            if a.tested:
                unit = f" {a.unit}" if a.unit else ""
                assert f"{steamcalc._functions.number(a.low)} to " in doc
                assert f"{steamcalc._functions.number(a.high)}{unit}" in doc
                # The error of the argument's own range, not the statement
                # of the code, which some ranges share (Cp1Sat's 374, 374.12).
                assert f"outside, error {a.code}." in doc
                assert core.error_message(a.code) not in doc
        for code in info.set_codes:
            assert f"error {code}: {core.error_message(code)}" in doc
    text = steamcalc.t_ph.__doc__
    assert text.startswith("Temperature, °C (pressure and enthalpy).")
    assert "Pressure, MPa; 0.0006112 to 100 MPa" in " ".join(text.split())
    assert "Specific enthalpy, kJ/kg; not tested." in text


def test_the_fallback_module_gives_the_same_values():
    compat = pytest.importorskip("steamcalc._core_compat")
    rng = np.random.default_rng(11)
    t, p = rng.uniform(0, 810, 5000), np.exp(rng.uniform(np.log(0.0005), np.log(120), 5000))
    for name in ("h_tp", "t_ph", "ViscGas", "x_ps"):
        info = FUNCTIONS[name]
        args = (t, p) if len(info.arguments) == 2 else (t,)
        if name == "t_ph":
            args = (p, t * 5)
        assert (core.call(info.index, args, None, None).tobytes() ==
                compat.call(info.index, args, None, None).tobytes())
    a = core.states(p=p[:500], s=t[:500] / 90)
    b = compat.states(p=p[:500], s=t[:500] / 90)
    assert all(a[k].tobytes() == b[k].tobytes() for k in a)


def test_without_room_for_static_thread_storage_the_package_uses_the_fallback(build_python_dir):
    # The C library's refusal to load _core, as it words it.
    code = """
import importlib.abc, sys
class Refuse(importlib.abc.MetaPathFinder):
    def find_spec(self, name, path, target=None):
        if name == "steamcalc._core":
            raise ImportError(name + ": cannot allocate memory in static TLS block")
sys.meta_path.insert(0, Refuse())
import steamcalc
print(steamcalc._core.__name__, repr(steamcalc.h_tp(500, 10)), steamcalc.ViscGas([20.0, 500.0]))
"""
    env = dict(os.environ, PYTHONPATH=build_python_dir)
    out = subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True,
                         check=True).stdout.split(None, 2)
    assert out[0] == "steamcalc._core_compat"
    assert out[1] == repr(steamcalc.h_tp(500, 10))
    assert out[2].strip() == str(steamcalc.ViscGas([20.0, 500.0]))


def test_the_examples_of_the_package_docstring():
    import doctest
    failed, tried = doctest.testmod(steamcalc, optionflags=doctest.ELLIPSIS)
    assert tried >= 6 and failed == 0


def test_version_is_the_librarys(tool):
    out = subprocess.run([str(tool), "--version"], capture_output=True, text=True, check=True)
    assert out.stdout.strip() == f"steamcalc {steamcalc.__version__}"
