"""Precise states from Python: State and the vectorised states()."""

import math

import numpy as np
import pytest

import steamcalc
from steamcalc import Phase, RangeError, State

# A (t, p) grid over the whole range, liquid, steam and supercritical fluid.
T = np.linspace(0.5, 799, 23)
P = np.geomspace(0.001, 99, 19)


def relative(a, b):
    return abs(a - b) / max(abs(b), 1.0)


def test_state_from_p_h_with_its_attributes():
    st = State(p=16.5, h=3404.75)
    assert st.p == 16.5 and st.h == 3404.75
    assert relative(steamcalc.h_tp(st.t, st.p), st.h) <= 1e-9
    assert st.v == steamcalc.v_tp(st.t, st.p) and st.s == steamcalc.s_tp(st.t, st.p)
    assert st.phase == Phase.superheated_steam and st.x is None
    assert st.cp == pytest.approx(steamcalc.Cp(st.t, st.p), rel=1e-4)  # analytic against 0.1 K
    assert st.viscosity == steamcalc.Visc(st.t, st.p)
    assert st.conductivity == steamcalc.Lambda(st.t, st.p)
    assert repr(st).startswith("State(t=539.99") and "phase=superheated_steam" in repr(st)


PAIRS = [("t", "p"), ("p", "h"), ("p", "s"), ("t", "v"), ("h", "s"), ("t", "h"), ("t", "s"),
         ("p", "v"), ("p", "rho"), ("v", "u"), ("rho", "u")]


@pytest.mark.parametrize("pair", PAIRS)
def test_every_pair_gives_the_state_back(pair):
    for t in T[::3]:
        for p in P[::3]:
            ref = State(t=t, p=p)
            st = State(**{q: getattr(ref, q) for q in pair})
            if abs(st.t - t) >= 1e-5:
                # Of two states of the value on its line, the other.
                other = State(**{q: getattr(ref, q) for q in pair}, branch="lower")
                st = other if abs(other.t - t) < abs(st.t - t) else st
            for q in pair:
                # v and u are kept as given; rho is 1/v of the v it gives.
                assert getattr(st, q) == pytest.approx(getattr(ref, q), rel=1e-15, abs=1e-12)
            # Beside a seam where both sides reach the value, the colder
            # state, which reproduces the pair as well.
            forward = {"h": steamcalc.h_tp, "s": steamcalc.s_tp, "v": steamcalc.v_tp}
            assert abs(st.t - t) < 1e-5 or all(
                relative(forward[q](st.t, st.p), getattr(st, q)) <= 1e-9
                for q in pair if q in forward), (pair, t, p)


def test_wet_states():
    st = State(p=0.005, x=0.9)
    assert st.phase == Phase.wet and st.x == 0.9
    assert st.h == pytest.approx(steamcalc.h1Sat(st.t) + 0.9 * (steamcalc.h2Sat(st.t) -
                                                                 steamcalc.h1Sat(st.t)), rel=1e-14)
    assert math.isnan(st.cp)
    sat = State(t=100, x=1)
    assert sat.h == steamcalc.h2Sat(100) and sat.cp == pytest.approx(steamcalc.Cp2Sat(100), 1e-3)
    assert State(t=100, x=0).h == steamcalc.h1Sat(100)
    # The saturated phases of a wet state, with the units it was given in.
    assert st.liquid == State(t=st.t, x=0) and st.vapour == State(t=st.t, x=1)
    assert math.isnan(st.w) and st.vapour.w > 0 and st.liquid.w > st.vapour.w
    assert State(t=100, p=1).liquid is None and State(t=100, p=1).vapour is None
    assert State(p=5e3, x=0.9, units="SI").liquid.units == "SI"


@pytest.mark.parametrize("kw, code", [
    ({"t": 900, "p": 1}, 3), ({"t": 500, "p": 200}, 4), ({"p": 1, "h": 5000}, 0),
    ({"t": 400, "x": 0.5}, 1), ({"p": 25, "x": 0.5}, 2), ({"p": 1, "x": 1.5}, 0),
    ({"h": float("nan"), "s": 6}, 0),
])
def test_pairs_without_a_state_raise(kw, code):
    with pytest.raises(RangeError) as e:
        State(**kw)
    assert e.value.code == code and e.value.index is None
    assert str(e.value).startswith("no ")


def test_the_pair_is_two_keywords():
    for kw in ({"t": 1}, {"t": 1, "p": 1, "h": 1}, {"v": 1, "h": 1}, {}):
        with pytest.raises(TypeError, match=r"two of t, p, v, h, s, x, u, rho"):
            State(**kw)
    with pytest.raises(TypeError):
        State(500, 10)


@pytest.mark.parametrize("pair", PAIRS)
def test_states_of_arrays_are_the_states_of_their_elements(pair):
    tt, pp = np.meshgrid(T, P)
    ref = steamcalc.states(t=tt, p=pp)
    given = {q: ref[q] for q in pair}
    given[pair[0]] = given[pair[0]].copy()
    given[pair[0]][0, :3] = [float("nan"), -1.0, 1e6]  # no state there
    r = steamcalc.states(transport=True, **given)
    assert set(r) == {q["key"] for q in steamcalc._native.core.state_properties()}
    assert r.t is r["t"] and r.phase.dtype == np.int8
    for i in range(tt.shape[0]):
        for j in range(tt.shape[1]):
            try:
                st = State(**{q: float(given[q][i, j]) for q in pair})
            except RangeError:
                assert r.phase[i, j] == -1
                assert all(math.isnan(r[k][i, j]) for k in ("t", "p", "v", "h", "s", "x", "cp"))
                continue
            assert (r.t[i, j], r.p[i, j], r.v[i, j], r.h[i, j], r.s[i, j]) == (
                st.t, st.p, st.v, st.h, st.s)
            assert Phase(int(r.phase[i, j])) == st.phase
            assert (math.isnan(r.x[i, j]) if st.x is None else r.x[i, j] == st.x)
            for k in r:
                if k != "phase":
                    assert r[k][i, j] == pytest.approx(
                        getattr(st, k) if k != "x" or st.x is not None else math.nan, rel=0,
                        abs=0, nan_ok=True), k


def test_states_of_wet_pairs_broadcast():
    r = steamcalc.states(p=np.array([[0.01], [1.0], [10.0]]), x=np.linspace(0, 1, 5))
    assert r.h.shape == (3, 5) and (r.phase == int(Phase.wet)).all()
    assert np.array_equal(r.x, np.broadcast_to(np.linspace(0, 1, 5), (3, 5)))
    assert "cp" not in r and "u" in r and "rho" in r


def test_states_compute_only_the_properties_asked_for():
    r = steamcalc.states(p=[1.0, 10.0], h=[2000.0, 3000.0], properties=["w", "cv"])
    assert {"w", "cv", "u", "rho"} <= set(r) and "cp" not in r and "viscosity" not in r
    assert math.isnan(r.w[0]) and r.w[1] == State(p=10, h=3000).w
    assert set(steamcalc.states(p=1, h=3000, properties="all")) == set(
        steamcalc.states(p=1, h=3000, transport=True))
    with pytest.raises(ValueError, match="no property 't' computed on request"):
        steamcalc.states(p=1, h=3000, properties=["t"])
    with pytest.raises(TypeError):
        steamcalc.states(p=1, h=3000, properties="w")


def test_states_errors():
    with pytest.raises(RangeError) as e:
        steamcalc.states(p=[1.0, 1.0, 1.0], h=[2000, 6000, 7000], errors="raise")
    assert e.value.index == (1,) and e.value.code == 0
    with pytest.raises(RangeError):
        steamcalc.states(t=900, p=1)
    r = steamcalc.states(t=900, p=1, errors="nan")
    assert math.isnan(r.h) and r.phase == -1
    one = steamcalc.states(t=500, p=10)
    assert one.h == steamcalc.h_tp(500, 10) and one.phase == int(Phase.superheated_steam)
    with pytest.raises(ValueError, match="broadcast"):
        steamcalc.states(t=np.ones(2), p=np.ones(3))
    with pytest.raises(TypeError, match="two of"):
        steamcalc.states(t=1.0)
