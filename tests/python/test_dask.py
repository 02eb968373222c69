"""The worksheet functions over Dask arrays: lazy, block by block, and on a
distributed cluster of worker processes the same values as NumPy's, bit for
bit."""

import os

import numpy as np
import pytest

import steamcalc

da = pytest.importorskip("dask.array")
distributed = pytest.importorskip("distributed")


def test_dask_arrays_stay_lazy_and_broadcast():
    computed = []

    def block(x):
        computed.append(x.shape)
        return x

    t = da.map_blocks(block, da.linspace(1, 799, 1000, chunks=100), dtype=float,
                      meta=np.empty(0))
    p = np.array([[1.0], [10.0], [30.0]])
    lazy = steamcalc.h_tp(t, p)
    assert isinstance(lazy, da.Array) and lazy.shape == (3, 1000) and lazy.dtype == np.float64
    assert computed == []
    got = lazy.compute(scheduler="sync")
    assert computed
    values = t.compute(scheduler="sync")
    assert got.tobytes() == steamcalc.h_tp(values, p).tobytes()
    assert steamcalc.ViscGas(t).compute(scheduler="sync").tobytes() == steamcalc.ViscGas(
        values).tobytes()
    with pytest.raises(TypeError):
        steamcalc.h_tp(t, 10.0, out=np.empty(1000))


def test_range_errors_name_the_element_of_the_whole_array():
    t = np.full(1000, 500.0)
    t[[640, 777]] = 900.0
    lazy = steamcalc.h_tp(da.from_array(t, chunks=100), da.from_array(np.ones((2, 1)), chunks=1),
                          errors="raise")
    with pytest.raises(steamcalc.RangeError) as e:
        lazy.compute(scheduler="sync")
    # The first in C order of the block that Dask computed first.
    assert e.value.index[1] in (640, 777) and e.value.code == 3
    # By default an array call: NaN there.
    quiet = steamcalc.h_tp(da.from_array(t, chunks=100), 1.0).compute(scheduler="sync")
    assert np.isnan(quiet[[640, 777]]).all() and np.isfinite(np.delete(quiet, [640, 777])).all()


def test_local_cluster_of_two_worker_processes(build_python_dir, monkeypatch):
    # The workers import steamcalc from the build tree.
    monkeypatch.setenv("PYTHONPATH", build_python_dir)
    rng = np.random.default_rng(2024)
    n = 2_000_000
    t = rng.uniform(-10, 810, n)  # a few outside the range: NaN
    p = np.exp(rng.uniform(np.log(0.0006), np.log(100), n))
    # The dashboard on any free port: 8787, its default, may be another
    # process's (None would not turn it off).
    with distributed.LocalCluster(n_workers=2, threads_per_worker=2, processes=True,
                                  dashboard_address=":0", silence_logs=40) as cluster, \
            distributed.Client(cluster) as client:
        lazy = steamcalc.h_tp(da.from_array(t, chunks=125_000), da.from_array(p, chunks=125_000))
        got = client.compute(lazy).result()
        assert got.tobytes() == steamcalc.h_tp(t, p).tobytes()
        # It ran in the workers, on their steamcalc.
        where = client.run(lambda: (os.getpid(), steamcalc.__file__))
        assert len(where) == 2 and os.getpid() not in {pid for pid, _ in where.values()}
        q = np.maximum(p[:100_000], 0.001)
        ph = steamcalc.t_ph(da.from_array(q, chunks=25_000), 2800.0, errors="raise")
        assert client.compute(ph).result().tobytes() == steamcalc.t_ph(q, 2800.0).tobytes()
        bad = steamcalc.h_tp(da.from_array(np.array([500.0, 900.0]), chunks=1), 1.0,
                             errors="raise")
        with pytest.raises(steamcalc.RangeError) as e:
            client.compute(bad).result()
        assert e.value.index == (1,) and e.value.code == 3 and e.value.argument == "t"
