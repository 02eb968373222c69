"""Time per element of the Python package's array calls beside the C++ loop.

    PYTHONPATH=build/release/python /usr/bin/python3 bench/python_bench.py \\
        --loop build/release/bench/array_loop        (or: make bench-python)

For h_tp, t_ph and ViscGas over 10^6 elements of fixed random arguments
(the same for both): the C++ loop over the library's non-throwing named
form (array_loop, which reads the arguments from files) and through the
generic steamcalc::call, then the Python call on one thread (with a new
result array, and into out=) and on all threads. Each figure is the best of
several runs (as many as fit in about a second, at least 3), taken in
alternating rounds so that both sides see the same load of a shared
machine. Prints a Markdown table; the results of both
sides are checked to be the same numbers (a checksum in the same order).
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

import numpy as np

import steamcalc


def inputs(n):
    """The arguments of each benchmarked function: valid ones, spread over
    the range the functions are used in."""
    rng = np.random.default_rng(20240601)
    t = rng.uniform(0.01, 800.0, n)
    p = np.exp(rng.uniform(np.log(0.001), np.log(100.0), n))
    h = rng.uniform(200.0, 3800.0, n)
    gas = rng.uniform(0.0, 1500.0, n)
    return {"h_tp": (t, p), "t_ph": (p, h), "ViscGas": (gas,)}


def checksum(values):
    """The sum of the finite values in order, as the C++ loop adds them."""
    total = 0.0
    for v in values[np.isfinite(values)].tolist():
        total += v
    return total


def cxx(loop, name, files, repeats):
    out = subprocess.run([loop, name, str(repeats), *files], capture_output=True, text=True,
                         check=True).stdout.split()
    return float(out[0]), float(out[2])


def best(call, repeats):
    fastest = float("inf")
    result = None
    for _ in range(repeats):
        start = time.perf_counter()
        result = call()
        fastest = min(fastest, time.perf_counter() - start)
    return fastest, result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--loop", required=True, help="the array_loop program")
    parser.add_argument("--elements", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=1.0,
                        help="time of the runs of one measurement (default: 1)")
    args = parser.parse_args()
    n = args.elements
    threads = steamcalc.get_threads()
    rows = []
    with tempfile.TemporaryDirectory() as work:
        for name, arrays in inputs(n).items():
            files = []
            for k, a in enumerate(arrays):
                files.append(os.path.join(work, f"{name}-{k}.bin"))
                a.tofile(files[-1])
            f = getattr(steamcalc, name)
            out = np.empty(n)
            once, _ = best(lambda: f(*arrays, threads=1), 1)
            repeats = min(max(int(args.seconds / once), 3), 100)
            times = {"named": [], "call": [], "py1": [], "py1out": [], "pyall": []}
            for _ in range(args.rounds):
                named, named_sum = cxx(args.loop, name, files, repeats)
                times["named"].append(named)
                times["call"].append(cxx(args.loop, f"call:{name}", files, repeats)[0])
                seconds, result = best(lambda: f(*arrays, threads=1), repeats)
                times["py1"].append(seconds / n * 1e9)
                seconds, _ = best(lambda: f(*arrays, threads=1, out=out), repeats)
                times["py1out"].append(seconds / n * 1e9)
                seconds, everywhere = best(lambda: f(*arrays), repeats)
                times["pyall"].append(seconds / n * 1e9)
            if not (checksum(result) == named_sum and np.array_equal(result, out, equal_nan=True)
                    and np.array_equal(result, everywhere, equal_nan=True)):
                sys.exit(f"{name}: the Python results are not the C++ loop's")
            rows.append((name, {k: min(v) for k, v in times.items()}))

    print(f"{n} elements, ns per element, the best of {args.rounds} rounds of runs; "
          f"all threads = {threads}.\n")
    print("| function | C++ loop | C++ steamcalc::call | Python, 1 thread | overhead "
          "| Python, 1 thread, out= | overhead | Python, all threads | speed-up |")
    print("|---|---|---|---|---|---|---|---|---|")
    for name, t in rows:
        over = (t["py1"] / t["named"] - 1) * 100
        over_out = (t["py1out"] / t["named"] - 1) * 100
        print(f"| {name} | {t['named']:.1f} | {t['call']:.1f} | {t['py1']:.1f} | {over:+.0f} % "
              f"| {t['py1out']:.1f} | {over_out:+.0f} % | {t['pyall']:.2f} "
              f"| {t['py1'] / t['pyall']:.1f} |")


if __name__ == "__main__":
    main()
