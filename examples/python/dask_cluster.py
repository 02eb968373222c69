"""h_tp over 2,000,000 states on a local cluster of two worker processes."""
import dask.array as da
from distributed import Client, LocalCluster

import steamcalc

# A script that starts worker processes runs its work under this guard: the
# workers import the script again, and must not start the cluster again.
if __name__ == "__main__":
    with LocalCluster(n_workers=2, threads_per_worker=2, dashboard_address=":0") as cluster, \
            Client(cluster):
        rng = da.random.RandomState(1)
        t = rng.uniform(0.01, 800, 2_000_000, chunks=250_000)
        p = rng.uniform(0.001, 100, 2_000_000, chunks=250_000)
        h = steamcalc.h_tp(t, p)                # lazy: nothing computed yet
        print(f"{float(h.mean().compute()):.3f} kJ/kg")  # computed on the workers
