"""The extension in real headless Calc: every function by its sheet name,
its cells against the steamcalc tool's doubles, error values with their
messages, ranges as arrays, precise states, the Function Wizard's texts,
and a saved sheet recalculated on a fresh profile."""

import math
import pathlib
import shutil

import pytest

import office
import steamcalc
import steamcalc_cells as cells
from cases import STATES, cases
from conftest import same_double

HERE = pathlib.Path(__file__).resolve().parent
NAMES = list(steamcalc.FUNCTIONS)


def column(k):
    """The letters of column k (0: A)."""
    text = ""
    k += 1
    while k:
        k, r = divmod(k - 1, 26)
        text = chr(65 + r) + text
    return text


def address(col, row):
    return f"{column(col)}{row + 1}"


def read(cell):
    """(value, Calc error code, text) of a cell."""
    return cell.getValue(), cell.getError(), cell.getString()


def expected_message(name, args):
    try:
        getattr(steamcalc, name)(*args)
    except steamcalc.RangeError as e:
        return str(e)
    return None


def write_cases(sheet, rows):
    """Row r: the formula (A), its STEAMCALC_ERROR (B), the arguments (C...),
    as a user types them."""
    for r, (name, args) in enumerate(rows):
        for k, a in enumerate(args):
            sheet.getCellByPosition(2 + k, r).setValue(a)
        refs = ";".join(address(2 + k, r) for k in range(len(args)))
        sheet.getCellByPosition(0, r).FormulaLocal = f"={name}({refs})"
        sheet.getCellByPosition(1, r).FormulaLocal = f'=STEAMCALC_ERROR("{name}";{refs})'


def check_cases(sheet, rows, answers):
    """The mismatches of rows against the tool's answers, and the count of
    each kind of answer."""
    wrong = []
    kinds = {"value": 0, "error": 0, "nan": 0}
    for r, ((name, args), want) in enumerate(zip(rows, answers)):
        value, error, _ = read(sheet.getCellByPosition(0, r))
        message = sheet.getCellByPosition(1, r).getString()
        where = f"{name}({', '.join(repr(a) for a in args)})"
        if isinstance(want, tuple):
            kinds["error"] += 1
            text = expected_message(name, args)
            if error != cells.ERR_ARGUMENT or message != text or f"(error {want[1]})" not in text:
                wrong.append(f"{where}: error {want[1]} expected, cell {value!r} Err:{error} "
                             f"message {message!r}")
        elif math.isnan(want):
            kinds["nan"] += 1
            if error != cells.ERR_NO_VALUE or not message.startswith(f"{name}: no value at "):
                wrong.append(f"{where}: #NUM! expected, cell {value!r} Err:{error} "
                             f"message {message!r}")
        else:
            kinds["value"] += 1
            if error != 0 or not same_double(value, want) or message != "":
                wrong.append(f"{where}: {want!r} expected, cell {value!r} Err:{error} "
                             f"message {message!r}")
    return wrong, kinds


@pytest.fixture(scope="module")
def fixture_sheet(calc, batch):
    """The fixture sheet of every function, computed and saved (.ods)."""
    rows = cases()
    doc = calc.new_sheet()
    sheet = doc.Sheets.getByIndex(0)
    write_cases(sheet, rows)
    doc.calculateAll()
    answers = batch(rows)
    found = check_cases(sheet, rows, answers)
    with office.temporary_folder() as folder:
        saved = folder / "fixture.ods"
        calc.save(doc, saved)
        doc.close(True)
        yield rows, answers, found, saved


def test_every_function_over_its_range_and_edges(fixture_sheet):
    rows, _, (wrong, kinds), _ = fixture_sheet
    assert {name for name, _ in rows} == set(NAMES)
    assert not wrong, f"{len(wrong)} of {len(rows)} cells differ:\n" + "\n".join(wrong[:40])
    # The fixture keeps all three kinds of answer.
    assert kinds["value"] > 200 and kinds["error"] > 70 and kinds["nan"] > 50, kinds


def test_every_code_of_the_table_is_reached(fixture_sheet):
    rows, answers, _, _ = fixture_sheet
    codes = {a.code for info in steamcalc.FUNCTIONS.values() for a in info.arguments if a.tested}
    codes |= {c for info in steamcalc.FUNCTIONS.values() for c in info.set_codes}
    assert codes <= {a[1] for a in answers if isinstance(a, tuple)}


def arguments_in(sheet, rows):
    """The cases of rows with the arguments as the sheet holds them."""
    return [(name, [sheet.getCellByPosition(2 + k, r).getValue() for k in range(len(args))])
            for r, (name, args) in enumerate(rows)]


def test_a_saved_sheet_reopens_and_recalculates_on_a_fresh_profile(fixture_sheet, oxt, folder,
                                                                    batch):
    rows, _, _, saved = fixture_sheet
    profile = folder / "profile"
    office.install(profile, oxt)
    copy = folder / "fixture.ods"
    shutil.copyfile(saved, copy)
    office.user_folder(folder)
    try:
        with office.Office.start(profile) as fresh:
            doc = fresh.open(copy)
            sheet = doc.Sheets.getByIndex(0)
            # Stored by the programmatic name, which does not depend on the
            # names shown.
            assert sheet.getCellByPosition(0, 0).getFormula().startswith(
                "=" + office.PREFIX)
            doc.calculateAll()
            # Calc stores numbers with 15 significant digits: the doubles
            # just outside the ranges come back as the ends.
            reread = arguments_in(sheet, rows)
            assert sum(a != b for (_, a), (_, b) in zip(rows, reread)) > 50
            wrong, _ = check_cases(sheet, reread, batch(reread))
            doc.close(True)
    finally:
        office.remove(profile)
    assert not wrong, "\n".join(wrong[:40])


def test_a_stored_sheet_of_this_version_still_computes(calc, batch, folder):
    # tests/calc/stored.fods was saved by Calc with the extension: its
    # formulas name the functions as stored documents do.
    copy = folder / "stored.fods"
    shutil.copyfile(HERE / "stored.fods", copy)
    office.user_folder(folder)
    doc = calc.open(copy)
    sheet = doc.Sheets.getByIndex(0)
    doc.calculateAll()
    rows = []
    for r in range(sheet.getRows().getCount()):
        formula = sheet.getCellByPosition(0, r).getFormula()
        if not formula:
            break
        name = cells.find(formula[len("=" + office.PREFIX):].split("(")[0])
        rows.append((name, [0.0] * len(steamcalc.FUNCTIONS[name].arguments)))
    rows = arguments_in(sheet, rows)
    wrong, kinds = check_cases(sheet, rows, batch(rows))
    doc.close(True)
    assert not wrong, "\n".join(wrong)
    assert rows and all(kinds.values()), kinds


def test_a_csv_of_formulas_converts_to_their_values(oxt, folder, batch):
    # The headless conversion of docs/calc.md, on tests/calc/examples.csv.
    profile = folder / "profile"
    office.install(profile, oxt)
    shutil.copyfile(HERE / "examples.csv", folder / "examples.csv")
    (folder / "out").mkdir()
    office.user_folder(folder)
    try:
        out = office.convert(profile, folder / "examples.csv", office.CSV_UTF8, folder / "out")
    finally:
        office.remove(profile)
    # Rows as long as the longest, with empty fields after their last cell.
    lines = [line.rstrip(",") for line in out.read_text(encoding="utf-8").splitlines()]
    want = batch([("h_tp", [540, 16.5]), ("pSat", [100]), ("FiCross", [1, 300, 200, 100, 150]),
                  ("CpN2", [100])])
    # Calc writes values as it shows them: 15 significant digits.
    assert lines[0].split(",") == [f"{w:.15g}" for w in want]
    assert lines[1].split(",") == ["Err:502", "#NUM!", "#N/A", "#VALUE!", "Err:511"]
    message, t, iserror = lines[2].rsplit(",", 2)
    assert message == "h_tp: t = 900 °C is outside the range 0.01 to 800 °C (error 3)"
    assert t == f"{steamcalc.State(p=16.5, h=3404.75).t:.15g}"
    # ISERROR's TRUE, written as TRUE or as 1 by the format Calc gives it.
    assert iserror in ("TRUE", "1")


def test_names_in_any_case_and_the_cell_like_ones(calc):
    doc = calc.new_sheet()
    sheet = doc.Sheets.getByIndex(0)
    formulas = []
    for name in NAMES:
        formulas += [f"={name}(100)", f"={name.lower()}(100)", f"={name.upper()}(100)"]
    # CpN2 and CpO2 are also cells of a sheet of 16,384 columns.
    formulas += ["=CpN2", "=CPO2+1"]
    for r, f in enumerate(formulas):
        sheet.getCellByPosition(0, r).FormulaLocal = f
    doc.calculateAll()
    got = [sheet.getCellByPosition(0, r).getFormula() for r in range(len(formulas))]
    doc.close(True)
    for r, name in enumerate(NAMES):
        want = f"={office.PREFIX}{cells.method_name(name)}(100)"
        assert got[3 * r:3 * r + 3] == [want] * 3, name
    assert got[-2:] == ["=CPN2", "=CPO2+1"]


def test_text_and_missing_arguments_are_error_values(calc):
    doc = calc.new_sheet()
    sheet = doc.Sheets.getByIndex(0)
    sheet.getCellRangeByName("Z1").setString("abc")
    rows = [
        ("=h_tp(Z1;10)", cells.ERR_TEXT, "h_tp: t is the text 'abc', not a number"),
        ('=h_tp(540;"16.5")', cells.ERR_TEXT, "h_tp: p is the text '16.5', not a number"),
        ("=h_tp(540)", cells.ERR_MISSING, "h_tp takes 2 arguments (t,p), not 1"),
        # An empty cell counts as 0, as in Calc's own functions.
        ("=h_tp(Z9;10)", cells.ERR_ARGUMENT,
         "h_tp: t = 0 °C is outside the range 0.01 to 800 °C (error 3)"),
    ]
    for r, (f, _, _) in enumerate(rows):
        sheet.getCellByPosition(0, r).FormulaLocal = f
        arguments = f[f.index("(") + 1:-1]
        name = f[1:f.index("(")]
        sheet.getCellByPosition(1, r).FormulaLocal = f'=STEAMCALC_ERROR("{name}";{arguments})'
    sheet.getCellByPosition(0, 9).FormulaLocal = '=STEAMCALC_ERROR("h_pt";1;2)'
    doc.calculateAll()
    for r, (f, code, message) in enumerate(rows):
        assert sheet.getCellByPosition(0, r).getError() == code, f
        assert sheet.getCellByPosition(1, r).getString() == message, f
    assert sheet.getCellByPosition(0, 9).getString() == \
        "STEAMCALC_ERROR: steamcalc has no function 'h_pt'"
    doc.close(True)


def test_ranges_give_arrays_of_the_broadcast_shape(calc, batch):
    doc = calc.new_sheet()
    sheet = doc.Sheets.getByIndex(0)
    temperatures = [0.0, 100.0, 540.0, 800.0, 900.0]
    pressures = [1.0, 16.5, 100.0, 200.0]
    for i, t in enumerate(temperatures):
        sheet.getCellByPosition(0, i + 1).setValue(t)
    for j, p in enumerate(pressures):
        sheet.getCellByPosition(j + 1, 0).setValue(p)
    # A column of temperatures and a row of pressures: a table.
    table = sheet.getCellRangeByName("B2:E6")
    table.setArrayFormula("=h_tp(A2:A6;B1:E1)")
    sheet.getCellRangeByName("G2:J6").setArrayFormula('=STEAMCALC_ERROR("h_tp";A2:A6;B1:E1)')
    # A column of t_ph with an out-of-range pressure, a text and a state
    # without a value.
    column_args = [(16.5, 3404.75), (1.0, 2800.0), (200.0, 3000.0), (1.0, 500.0), (50.0, -1.0)]
    for r, (p, h) in enumerate(column_args):
        sheet.getCellByPosition(11, r + 1).setValue(p)
        sheet.getCellByPosition(12, r + 1).setValue(h)
    sheet.getCellByPosition(12, 7).setString("n/a")
    sheet.getCellByPosition(11, 7).setValue(1.0)
    sheet.getCellRangeByName("N2:N8").setArrayFormula("=t_ph(L2:L8;M2:M8)")
    sheet.getCellRangeByName("O2:O8").setArrayFormula('=STEAMCALC_ERROR("t_ph";L2:L8;M2:M8)')
    # Ranges of shapes that do not fit.
    sheet.getCellRangeByName("Q2:Q3").setArrayFormula("=h_tp(A2:A4;L2:L3)")
    doc.calculateAll()

    want = batch([("h_tp", [t, p]) for t in temperatures for p in pressures])
    for i in range(len(temperatures)):
        for j in range(len(pressures)):
            value, error, _ = read(sheet.getCellByPosition(j + 1, i + 1))
            message = sheet.getCellByPosition(j + 6, i + 1).getString()
            w = want[i * len(pressures) + j]
            if isinstance(w, tuple):
                assert error == cells.ERR_ARGUMENT and f"(error {w[1]})" in message, (i, j)
            else:
                assert error == 0 and same_double(value, w) and message == "", (i, j)

    want = batch([("t_ph", list(a)) for a in column_args]) + [None, None]
    codes = []
    for r, w in enumerate(want):
        value, error, _ = read(sheet.getCellByPosition(13, r + 1))
        message = sheet.getCellByPosition(14, r + 1).getString()
        codes.append(error)
        if isinstance(w, float) and not math.isnan(w):
            assert error == 0 and same_double(value, w), r
        elif r == 6:
            assert message == "t_ph: h is the text 'n/a', not a number"
    assert codes == [0, 0, cells.ERR_ARGUMENT, 0, cells.ERR_NO_VALUE, cells.ERR_ARGUMENT,
                     cells.ERR_TEXT]
    # Row 7: empty cells, 0 MPa, refused.
    assert "p = 0 MPa" in sheet.getCellByPosition(14, 6).getString()
    assert sheet.getCellByPosition(16, 1).getError() == cells.ERR_TEXT
    assert sheet.getCellByPosition(16, 2).getError() == cells.ERR_TEXT
    doc.close(True)


def test_precise_states_of_every_pair_and_property(calc, state_json):
    doc = calc.new_sheet()
    sheet = doc.Sheets.getByIndex(0)
    props = cells.STATE_PROPERTIES
    for j, prop in enumerate(props):
        sheet.getCellByPosition(4 + j, 0).setString(prop)
    last = column(3 + len(props))
    single_col, message_col = 4 + len(props), 5 + len(props)  # right of the properties
    for i, pair in enumerate(STATES):
        (n1, v1), (n2, v2) = pair.items()
        r = i + 1
        sheet.getCellByPosition(0, r).setString(n1)
        sheet.getCellByPosition(1, r).setValue(v1)
        sheet.getCellByPosition(2, r).setString(n2)
        sheet.getCellByPosition(3, r).setValue(v2)
        # One formula per row over the row of property names, and one
        # single-cell formula for the temperature.
        sheet.getCellRangeByName(f"E{r + 1}:{last}{r + 1}").setArrayFormula(
            f"=STEAM_STATE(A{r + 1};B{r + 1};C{r + 1};D{r + 1};E1:{last}1)")
        sheet.getCellByPosition(single_col, r).FormulaLocal = \
            f'=STEAM_STATE("{n1}";{v1!r};"{n2}";{v2!r};"t")'
        sheet.getCellByPosition(message_col, r).FormulaLocal = \
            f'=STEAMCALC_ERROR("STEAM_STATE";"{n1}";{v1!r};"{n2}";{v2!r};"t")'
    doc.calculateAll()
    refused = 0
    for i, pair in enumerate(STATES):
        r = i + 1
        want = state_json(**pair)
        got = [read(sheet.getCellByPosition(4 + j, r)) for j in range(len(props))]
        single = read(sheet.getCellByPosition(single_col, r))
        message = sheet.getCellByPosition(message_col, r).getString()
        if want is None:
            refused += 1
            try:
                steamcalc.State(**pair)
            except steamcalc.RangeError as e:
                assert message == f"STEAM_STATE: {e}"
            assert all(g[1] == cells.ERR_ARGUMENT for g in got), pair
            assert single[1] == cells.ERR_ARGUMENT
            continue
        assert message == ""
        assert single[1] == 0 and same_double(single[0], want["t"]), pair
        phase = steamcalc.State(**pair).phase.name.replace("_", " ")
        for prop, (value, error, text) in zip(props, got):
            w = want[prop]
            if prop == "phase":
                assert error == 0 and text == phase, (pair, prop)
            elif w is None:
                assert error == cells.ERR_NOT_AVAILABLE, (pair, prop)
            else:
                assert error == 0 and same_double(value, w), (pair, prop, value, w)
    assert 0 < refused < len(STATES)
    doc.close(True)


def test_a_column_of_states_is_one_formula(calc):
    doc = calc.new_sheet()
    sheet = doc.Sheets.getByIndex(0)
    hs = [2800.0 + 10.0 * k for k in range(50)]
    for r, h in enumerate(hs):
        sheet.getCellByPosition(0, r).setValue(h)
    sheet.getCellRangeByName("B1:B50").setArrayFormula('=STEAM_STATE("p";16.5;"h";A1:A50;"t")')
    doc.calculateAll()
    want = steamcalc.states(p=16.5, h=hs)["t"]
    for r in range(len(hs)):
        value, error, _ = read(sheet.getCellByPosition(1, r))
        assert error == 0 and same_double(value, float(want[r])), r
    doc.close(True)


def test_the_function_wizard_shows_the_table(calc):
    descriptions = calc.create("com.sun.star.sheet.FunctionDescriptions")
    shown = {}
    for k in range(descriptions.getCount()):
        entry = {p.Name: p.Value for p in descriptions.getByIndex(k)}
        shown[entry["Name"]] = entry
    categories = {entry["Category"] for entry in shown.values()}
    for function in cells.entries():
        entry = shown.get(function.name.upper())
        assert entry is not None, function.name
        assert entry["Description"] == function.description
        arguments = [(a.Name, a.Description) for a in entry["Arguments"]]
        assert arguments == [(shown_name, text) for _, shown_name, text in function.arguments]
    # Every function in the one category Calc gives add-ins.
    ours = {shown[s.name.upper()]["Category"] for s in cells.entries()}
    assert len(ours) == 1 and len(categories) > 1


def test_the_message_of_an_exchanger_error(calc):
    doc = calc.new_sheet()
    sheet = doc.Sheets.getByIndex(0)
    sheet.getCellByPosition(0, 0).FormulaLocal = "=FiCross(1;300;280;250;310)"
    sheet.getCellByPosition(1, 0).FormulaLocal = '=STEAMCALC_ERROR("ficross";1;300;280;250;310)'
    doc.calculateAll()
    assert sheet.getCellByPosition(0, 0).getError() == cells.ERR_ARGUMENT
    assert sheet.getCellByPosition(1, 0).getString() == \
        expected_message("FiCross", [1, 300, 280, 250, 310])
    assert "(error 12)" in sheet.getCellByPosition(1, 0).getString()
    doc.close(True)
