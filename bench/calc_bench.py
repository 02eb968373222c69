"""Recalculation time of LibreOffice Calc over the steamcalc extension beside
the same work through the Python package (`make bench-calc`):

  * a sheet of N single h_tp cells, and the same sheet of a formula of
    Calc's own (=SQRT(A1)+B1) for what Calc itself costs per cell;
  * one N-row array formula of t_ph;
  * the package: N scalar calls of h_tp, and one array call of each.

The bridge's cost per cell is the single cells' time less Calc's own and
the package's scalar calls, over N. Each time is the best of --repeat
recalculations (calculateAll), which a running Calc spends without the
start-up of LibreOffice or of the extension.

    PYTHONPATH=build/release/python:calc /usr/bin/python3 bench/calc_bench.py \\
        --oxt dist/steamcalc.oxt
"""

import argparse
import time

import numpy

import office
import steamcalc


def best(repeat, run):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return min(times)


def states(n):
    """n (t, p) and (p, h) inputs spread over the one-phase region."""
    k = numpy.arange(n)
    t = 300.0 + 400.0 * (k % 97) / 97.0
    p = 1.0 + 20.0 * (k % 89) / 89.0
    h = 2800.0 + 500.0 * (k % 83) / 83.0
    return t, p, h


def fill(sheet, columns):
    """Writes equal-length columns of numbers from A1 on (one UNO call)."""
    rows = tuple(tuple(float(c[i]) for c in columns) for i in range(len(columns[0])))
    last = chr(ord("A") + len(columns) - 1)
    sheet.getCellRangeByName(f"A1:{last}{len(rows)}").setDataArray(rows)


def single_cells(calc, n, formula, t, p, repeat):
    doc = calc.new_sheet()
    sheet = doc.Sheets.getByIndex(0)
    fill(sheet, [t, p])
    # One formula filled down: setFormulaArray on the column gives each row
    # its own formula, relative references as typed in C1.
    sheet.getCellRangeByName(f"C1:C{n}").setFormulaArray(
        tuple((formula.format(r=r + 1),) for r in range(n)))
    doc.calculateAll()
    seconds = best(repeat, doc.calculateAll)
    check = sheet.getCellByPosition(2, n - 1).getValue()
    doc.close(True)
    return seconds, check


def array_formula(calc, n, p, h, repeat):
    doc = calc.new_sheet()
    sheet = doc.Sheets.getByIndex(0)
    fill(sheet, [p, h])
    sheet.getCellRangeByName(f"C1:C{n}").setArrayFormula(f"=t_ph(A1:A{n};B1:B{n})")
    doc.calculateAll()
    seconds = best(repeat, doc.calculateAll)
    check = sheet.getCellByPosition(2, n - 1).getValue()
    doc.close(True)
    return seconds, check


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--oxt", required=True)
    parser.add_argument("--cells", type=int, default=10000)
    parser.add_argument("--repeat", type=int, default=5)
    args = parser.parse_args()
    n = args.cells
    t, p, h = states(n)

    scalar = best(args.repeat, lambda: [steamcalc.h_tp(a, b) for a, b in zip(t.tolist(),
                                                                              p.tolist())])
    array_h = best(args.repeat, lambda: steamcalc.h_tp(t, p))
    array_t = best(args.repeat, lambda: steamcalc.t_ph(p, h))
    want_h = float(steamcalc.h_tp(t[-1], p[-1]))
    want_t = float(steamcalc.t_ph(p[-1], h[-1]))

    with office.temporary_folder() as home:
        profile = home / "profile"
        office.install(profile, args.oxt)
        try:
            with office.Office.start(profile) as calc:
                cells, got_h = single_cells(calc, n, "=h_tp(A{r};B{r})", t, p, args.repeat)
                builtin, _ = single_cells(calc, n, "=SQRT(A{r})+B{r}", t, p, args.repeat)
                array, got_t = array_formula(calc, n, p, h, args.repeat)
        finally:
            office.remove(profile)
    assert got_h == want_h and got_t == want_t, (got_h, want_h, got_t, want_t)

    def ms(x):
        return f"{x * 1e3:9.2f} ms"

    print(f"{n} states, best of {args.repeat}; threads of the package: {steamcalc.get_threads()}")
    print(f"Calc, {n} cells =h_tp(A;B)          {ms(cells)}   {cells / n * 1e6:7.2f} us/cell")
    print(f"Calc, {n} cells =SQRT(A)+B          {ms(builtin)}   {builtin / n * 1e6:7.2f} us/cell")
    print(f"package, {n} scalar h_tp calls      {ms(scalar)}   {scalar / n * 1e6:7.2f} us/call")
    print(f"package, one array h_tp call         {ms(array_h)}")
    print(f"bridge per cell (cells - Calc's own - scalar call)  "
          f"{(cells - builtin - scalar) / n * 1e6:7.2f} us")
    print(f"Calc, one {n}-row array =t_ph(A;B)  {ms(array)}")
    print(f"package, one array t_ph call         {ms(array_t)}")
    print(f"array formula / package array call   {array / array_t:9.2f}")


if __name__ == "__main__":
    main()
