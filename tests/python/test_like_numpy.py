"""The package as NumPy, pandas and Dask users expect it: what goes in
comes back of its kind (a Series with its index, a masked array with its
mask, a lazy Dask array aligned as Dask's own np.add aligns), what is no
real number is refused, and states are values (compared, hashed, pickled)
with their phase an IntEnum."""

import copy
import multiprocessing
import os
import pickle
import subprocess
import sys

import numpy as np
import pytest

import steamcalc
from steamcalc import Phase, RangeError, State


# ---------------------------------------------------------------------------
# Phase and State


def test_phase_is_an_int_enum_the_arrays_compare_with():
    r = steamcalc.states(p=[1, 1, 1], h=[400, 2000, 3000])
    assert list(r.phase == Phase.wet) == [False, True, False]
    assert list(r.t[r.phase == Phase.wet]) == [r.t[1]]
    assert Phase.wet == 1 and int(Phase.supercritical_fluid) == 3
    assert [p.name for p in Phase] == ["compressed_liquid", "wet", "superheated_steam",
                                       "supercritical_fluid"]
    assert len(Phase) == len(steamcalc._native.core.phase_names())
    assert State(p=1, h=3000).phase is Phase.superheated_steam


def test_states_are_values():
    a, b = State(p=16.5, h=3404.75), State(p=16.5, h=3404.75)
    assert a == b and hash(a) == hash(b) and a is not b
    assert a != State(p=16.5, h=3404.76) and a != "state"
    for other in (pickle.loads(pickle.dumps(a)), copy.copy(a), copy.deepcopy(a)):
        assert other == a
        assert (other.t, other.x, other.phase) == (a.t, a.x, a.phase)
    wet = State(t=100, x=0.25)
    assert pickle.loads(pickle.dumps(wet)).x == 0.25
    si = State(t=773.15, p=10e6, units="SI")
    assert pickle.loads(pickle.dumps(si)) == si and si != State(t=500, p=10)


def _state_in_a_worker(h):
    return State(p=10, h=h)


def test_states_come_back_from_a_process_pool():
    with multiprocessing.get_context("fork").Pool(2) as pool:
        got = pool.map(_state_in_a_worker, [2800.0, 3000.0])
    assert got == [State(p=10, h=2800.0), State(p=10, h=3000.0)]


@pytest.mark.parametrize("args, kwargs, message", [
    ((), {"T": 100, "P": 1}, r"State has no keyword 'T' \(did you mean t\?\); State takes two of "
                             r"t, p, v, h, s, x, u, rho as keywords"),
    ((16.5, 3404.75), {}, r"State takes two of t, p, v, h, s, x, u, rho as keywords, such as "
                          r"State\(p=16.5, h=3404.75\); got 2 positional arguments"),
    ((), {"p": 1, "q": 2}, r"State has no keyword 'q'"),
    ((), {"h": 1, "x": 0.5}, r"one of the pairs \(t, p\), \(p, h\).*; got \(h, x\)"),
    ((), {"t": "500", "p": 1}, r"State takes real numbers; got '500'"),
])
def test_state_names_what_it_accepts(args, kwargs, message):
    with pytest.raises(TypeError, match=message):
        State(*args, **kwargs)


def test_si_units_on_request():
    si = State(t=773.15, p=10e6, units="SI")
    ws = State(t=500, p=10)
    assert si.units == "SI" and ws.units == "worksheet"
    assert si.t == 773.15 and si.p == 10e6
    assert si.h == ws.h * 1e3 and si.s == ws.s * 1e3 and si.v == ws.v
    assert si.cp == ws.cp * 1e3 and si.viscosity == ws.viscosity
    r = steamcalc.states(p=[1e6, 10e6], h=3e6, units="SI")
    assert list(r.p) == [1e6, 10e6]
    assert r.t[0] == State(p=1, h=3000).t + 273.15
    with pytest.raises(ValueError, match="units must be"):
        State(t=500, p=10, units="kelvin")
    # The worksheet functions keep their units.
    assert steamcalc.h_tp(500, 10) == ws.h


def test_state_messages_in_any_locale(tmp_path):
    # A locale with a decimal comma, made for the test where the machine
    # has none.
    made = subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8",
                           str(tmp_path / "de_DE.UTF-8")], capture_output=True)
    if made.returncode not in (0, 1) or not (tmp_path / "de_DE.UTF-8").exists():
        pytest.skip("no localedef or no de_DE sources")
    code = ("import locale, steamcalc\n"
            "locale.setlocale(locale.LC_ALL, 'de_DE.UTF-8')\n"
            "assert locale.localeconv()['decimal_point'] == ','\n"
            "try:\n    steamcalc.State(p=1, h=5000)\n"
            "except steamcalc.RangeError as e:\n    print(e)\n")
    env = dict(os.environ, LOCPATH=str(tmp_path), PYTHONPATH=os.path.dirname(
        os.path.dirname(steamcalc.__file__)))
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, env=env,
                         check=True).stdout
    assert "(4154.19 kJ/kg)" in out, out


# ---------------------------------------------------------------------------
# What is refused


@pytest.mark.parametrize("value, what", [
    ("500", "a str"),
    (["500", "300"], "strings"),
    (np.array(["2020-01-01"], dtype="datetime64[D]"), "datetime64 values"),
    (np.array([500], dtype="timedelta64[s]"), "timedelta64 values"),
    (np.datetime64("2020-01-01"), "datetime64 value"),
    (np.array([500 + 1j]), "complex numbers"),
    (500 + 0j, "a complex number"),
    (np.array([object()]), "Python objects"),
])
def test_what_is_no_real_number_is_refused(value, what):
    with pytest.raises(TypeError, match=f"h_tp: t must be real numbers, not {what}"):
        steamcalc.h_tp(value, 10)


def test_real_numbers_of_every_kind_are_read():
    h = steamcalc.h_tp(500, 10)
    for t in (np.float32(500), np.int16(500), [500], (500,), np.array([500], dtype=np.uint16),
              np.array([500], dtype=object)):
        assert np.all(steamcalc.h_tp(t, 10) == h), repr(t)


# ---------------------------------------------------------------------------
# Masked arrays


def test_masked_arrays_keep_their_mask():
    t = np.ma.masked_array([100.0, 300.0, 500.0], mask=[0, 1, 0])
    h = steamcalc.h_tp(t, 10.0)
    assert isinstance(h, np.ma.MaskedArray)
    assert list(h.mask) == [False, True, False]
    assert h[0] == steamcalc.h_tp(100, 10) and h[2] == steamcalc.h_tp(500, 10)
    # Masks of several arguments, broadcast.
    p = np.ma.masked_array([[1.0], [10.0]], mask=[[1], [0]])
    assert steamcalc.h_tp(t, p).mask.tolist() == [[True, True, True], [False, True, False]]
    # A masked element is not computed, so it cannot raise; an unmasked one
    # names its index in the whole array.
    bad = np.ma.masked_array([900.0, 300.0, 900.0], mask=[1, 0, 0])
    assert steamcalc.h_tp(bad, 10, errors="nan").mask.tolist() == [True, False, False]
    with pytest.raises(RangeError, match=r"at index \(2,\)"):
        steamcalc.h_tp(bad, 10, errors="raise")


# ---------------------------------------------------------------------------
# pandas

pd = pytest.importorskip("pandas")


def test_series_are_aligned_on_their_index():
    t = pd.Series([300.0, 500.0], index=["a", "b"], name="x")
    p = pd.Series([10.0, 1.0], index=["b", "a"], name="x")
    h = steamcalc.h_tp(t, p)
    assert isinstance(h, pd.Series) and h.name == "x"
    assert list(h.index) == ["a", "b"]
    assert h["a"] == steamcalc.h_tp(300, 1) and h["b"] == steamcalc.h_tp(500, 10)
    # As NumPy's own functions align them: the union of the labels.
    assert np.isnan(steamcalc.h_tp(t, pd.Series([10.0], index=["c"]))).all()
    assert list(np.add(t, pd.Series([1.0], index=["c"])).index) == ["a", "b", "c"]
    # A number or an array beside a Series goes by position.
    assert list(steamcalc.h_tp(t, 10).index) == ["a", "b"]
    assert steamcalc.h_tp(t, np.array([1.0, 10.0]))["b"] == steamcalc.h_tp(500, 10)


def test_nullable_series_give_nan_for_na():
    t = pd.Series([300.0, None, 500.0], dtype="Float64")
    h = steamcalc.h_tp(t, 10)
    assert h.dtype == np.float64 and np.isnan(h[1])
    assert h[2] == steamcalc.h_tp(500, 10)
    assert steamcalc.h_tp(pd.Series([500], dtype="Int64"), 10)[0] == steamcalc.h_tp(500, 10)


def test_data_frames_and_what_pandas_refuses():
    frame = pd.DataFrame({"a": [300.0, 500.0], "b": [100.0, 200.0]})
    h = steamcalc.h_tp(frame, 10)
    assert isinstance(h, pd.DataFrame) and list(h.columns) == ["a", "b"]
    assert h["b"][1] == steamcalc.h_tp(200, 10)
    with pytest.raises(TypeError, match="not values of dtype object"):
        steamcalc.h_tp(pd.Series(["500"]), 10)
    with pytest.raises(TypeError, match="datetime64"):
        steamcalc.h_tp(pd.Series(pd.to_datetime(["2020-01-01"])), 10)


def test_states_of_series():
    r = steamcalc.states(p=pd.Series([1.0, 2.0], index=[5, 6]), h=3000)
    assert isinstance(r.t, pd.Series) and list(r.t.index) == [5, 6]
    assert r.t[6] == State(p=2, h=3000).t
    assert r.phase[5] == Phase.superheated_steam


# ---------------------------------------------------------------------------
# Dask: what Dask's np.add takes

da = pytest.importorskip("dask.array")


def test_dask_aligns_as_its_own_functions_do():
    x = np.linspace(100, 600, 1000)
    a = da.from_array(x, chunks=100)
    cases = [
        ((a, np.full(1000, 10.0)), (x, 10.0)),  # a NumPy array beside a Dask array
        ((a, da.from_array(np.full(1000, 10.0), chunks=300)), (x, 10.0)),  # other chunks
        ((da.from_array(x.reshape(10, 100), chunks=(5, 50)), np.geomspace(1, 100, 100)),
         (x.reshape(10, 100), np.geomspace(1, 100, 100))),  # broadcast
        ((da.from_array(x.reshape(10, 100), chunks=(5, 50)), np.arange(1.0, 11)[:, None]),
         (x.reshape(10, 100), np.arange(1.0, 11)[:, None])),
    ]
    for dask_args, numpy_args in cases:
        got = steamcalc.h_tp(*dask_args)
        assert isinstance(got, da.Array)
        assert np.array_equal(got.compute(), steamcalc.h_tp(*numpy_args))


def test_dask_with_unknown_chunk_sizes():
    x = np.linspace(100, 600, 1000)
    d = da.from_array(x, chunks=100)
    high = d[d > 450]
    assert np.array_equal(steamcalc.h_tp(high, 10.0).compute(), steamcalc.h_tp(x[x > 450], 10))
    assert np.array_equal(steamcalc.h_tp(high, high / 50).compute(),
                          steamcalc.h_tp(x[x > 450], x[x > 450] / 50))
    with pytest.raises(TypeError, match="not strings"):
        steamcalc.h_tp(da.from_array(np.array(["500"])), 10)


# ---------------------------------------------------------------------------
# Progress


def test_progress_of_a_long_call(monkeypatch, capsys):
    import steamcalc._progress
    monkeypatch.setattr(steamcalc._progress, "DELAY", 0.0)
    t = np.full(200_000, 500.0)
    assert np.array_equal(steamcalc.h_tp(t, 10, progress=True), steamcalc.h_tp(t, 10))
    steamcalc.states(p=10, h=np.full(20_000, 3000.0), progress=True)
    err = capsys.readouterr().err
    assert "200k/200k" in err or "200,000 of 200,000" in err, err
    assert "20.0k/20.0k" in err or "20,000 of 20,000" in err, err
    steamcalc.h_tp(t, 10)
    assert capsys.readouterr().err == ""
