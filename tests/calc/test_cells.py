"""steamcalc_cells without Calc: the cell-by-cell path (no NumPy) gives the
cells of the array path, bit for bit, errors and messages included."""

import math

import steamcalc_cells as cells
from conftest import bits

T = ((0.0,), (100.0,), (540.0,), (900.0,), ("abc",), ("",))
P = ((1.0, 16.5, 200.0),)
CALLS = [
    ("h_tp", (T, P)),
    ("t_ph", (((16.5,), (50.0,), (1.0,)), ((3404.75,), (-1.0,), (500.0,)))),
    ("FiCross", (1.0, ((300.0,), (300.0,)), ((200.0,), (280.0,)), 100.0, ((150.0,), (310.0,)))),
    ("STEAM_STATE", ("p", ((16.5,), (1.0,), (200.0,)), "h", 3404.75,
                     (("t", "x", "phase", "cp", "q"),))),
]


def cells_of(result):
    return ([bits(v) if isinstance(v, float) else v for row in result.table() for v in row],
            result.messages())


def test_without_numpy_the_same_cells(monkeypatch):
    with_numpy = [cells_of(cells.call(name, args)) for name, args in CALLS]
    monkeypatch.setattr(cells, "numpy", None)
    without = [cells_of(cells.call(name, args)) for name, args in CALLS]
    assert with_numpy == without


def test_error_values_carry_their_code():
    for code in (cells.ERR_ARGUMENT, cells.ERR_NOT_AVAILABLE, cells.ERR_TEXT, cells.ERR_MISSING):
        assert math.isnan(cells.error_value(code)) and cells.error_code(cells.error_value(code)) == code
    assert cells.error_code(math.nan) == cells.ERR_NO_VALUE and cells.error_code(1.0) == 0
