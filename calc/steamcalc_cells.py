"""steamcalc's functions in spreadsheet cells: what the LibreOffice Calc
extension computes, without anything of LibreOffice in it.

A cell passes each argument as a number, a text, None (an argument left
out) or, for a range, a tuple of rows of those; an empty cell comes as the
empty text. Every function gives a tuple of rows (one row of one value for
plain arguments), and Calc shows a one-by-one result in the cell and a
larger one as an array. Ranges are broadcast together as NumPy broadcasts
them: a column of temperatures and a row of pressures give a table.

A cell that has no number gets one of Calc's error values, which Calc reads
from the low bits of a NaN:

    Err:502  an argument outside its range, an argument set the function
             refuses (the exchanger's errors 11 and 12), or a pair of
             values that has no state of water
    #NUM!    the library has no value at accepted arguments (its NaN)
    #N/A     the state has no such property (x of one phase; the properties
             computed on request, such as cp, w or the viscosity, inside the
             wet region)
    #VALUE!  a text where a number belongs, or ranges whose shapes do not
             fit together
    Err:511  an argument left out

STEAMCALC_ERROR(function; arguments...) gives the English message of each
such cell, and an empty text where there is none. An empty cell counts as
0, as in Calc's own functions.

Over ranges the work goes through the array calls of the steamcalc package
(on all processors, the interpreter released) where NumPy is there, and one
call per cell where it is not: the values are the same.
"""

import itertools
import math
import struct
import sys
import traceback

try:
    import steamcalc
except ImportError as error:  # a library built for another interpreter
    steamcalc = None
    LOAD_ERROR = f"steamcalc could not load its library: {error}"
else:
    LOAD_ERROR = ""

try:
    import numpy
except ImportError:
    numpy = None

# Calc's error values.
ERR_ARGUMENT = 502
ERR_NO_VALUE = 503
ERR_NOT_AVAILABLE = 32767
ERR_TEXT = 519
ERR_MISSING = 511

_QUIET_NAN = 0x7FF8000000000000


def error_value(code):
    """The NaN that Calc reads as its error `code`."""
    return struct.unpack("<d", struct.pack("<Q", _QUIET_NAN | code))[0]


def error_code(value):
    """The Calc error a result value stands for; 0 for a number or a text."""
    if not isinstance(value, float) or not math.isnan(value):
        return 0
    bits = struct.unpack("<Q", struct.pack("<d", value))[0]
    return bits & 0xFFFF or ERR_NO_VALUE


def number_text(x):
    """The shortest text of x that reads back as x, without a trailing ".0"."""
    text = repr(float(x))
    return text[:-2] if text.endswith(".0") else text


# --- The functions in cells --------------------------------------------------

STATE_FUNCTION = "STEAM_STATE"
ERROR_FUNCTION = "STEAMCALC_ERROR"

# The arguments of STEAM_STATE: (IDL name, name in the Function Wizard,
# description).
STATE_ARGUMENTS = (
    ("first", "name1", 'the first property given: "t", "p", "h", "s", "v", "x", "u" or "rho"'),
    ("firstValue", "value1", "its value: t in °C, p in MPa, h and u in kJ/kg, s in kJ/(kg K), "
     "v in m3/kg, rho in kg/m3, x the dryness fraction; a number or a range"),
    ("second", "name2", "the second property given, which with the first makes one of the "
     "pairs (t, p), (p, h), (p, s), (t, v), (p, x), (t, x), (h, s), (t, h), (t, s), (p, v), "
     "(p, rho), (v, u), (rho, u)"),
    ("secondValue", "value2", "its value; a number or a range"),
    ("wanted", "property", "the property to give (a text, or a range of texts)"),
)
ERROR_ARGUMENTS = (
    ("function", "function", 'the name of a function of steamcalc, as "h_tp" or "STEAM_STATE"'),
    ("arguments", "arguments", "its arguments, numbers or ranges, as in the cell"),
)


class Entry:
    """One function of the extension: `method` is its name in the type
    library and in stored documents, `name` the name a sheet calls it by,
    `arguments` its (IDL name, Wizard name, description) triples."""

    def __init__(self, method, name, description, arguments):
        self.method = method
        self.name = name
        self.description = description
        self.arguments = tuple(arguments)


def method_name(name):
    """The type library's name of a function: the sheet's name in capitals
    (type libraries take an underscore only in names without small
    letters)."""
    return name.upper()


def _range_text(a):
    if not a.tested:
        return "not tested"
    unit = f" {a.unit}" if a.unit else ""
    return (f"{number_text(a.low)} to {number_text(a.high)}{unit}, else Err:502 "
            f"(error {a.code}: {_message_of_code(a.code)})")


def _message_of_code(code):
    from steamcalc._native import core
    return core.error_message(code)


def _description(info):
    unit = f", {info.unit}" if info.unit else ""
    text = f"{info.description[:1].upper()}{info.description[1:]}{unit} ({info.family})."
    if info.set_rule:
        rules = "; ".join(f"error {c}: {_message_of_code(c)}" for c in info.set_codes)
        text += (f" The arguments together are tested with {info.set_rule}: {rules} "
                 "(Err:502).")
    return text


def _argument(a):
    what = a.quantity + (f", {a.unit}" if a.unit else "")
    return (a.name, a.name, f"{what}: {_range_text(a)}")


def entries():
    """Every function of the extension: the library's worksheet functions in
    its order, then STEAM_STATE and STEAMCALC_ERROR."""
    made = [Entry(method_name(name), name, _description(info), map(_argument, info.arguments))
            for name, info in steamcalc.FUNCTIONS.items()]
    made.append(Entry(STATE_FUNCTION, STATE_FUNCTION,
                     "A property of the precise state of water or steam from two of its "
                     f"properties; the properties are {', '.join(STATE_PROPERTIES)}. "
                     "phase is a text.", STATE_ARGUMENTS))
    made.append(Entry(ERROR_FUNCTION, ERROR_FUNCTION,
                     "The English message of the error value that a steamcalc function gives "
                     "for these arguments; an empty text where it gives a value.",
                     ERROR_ARGUMENTS))
    return made


# --- Arguments ---------------------------------------------------------------


class _Refused(Exception):
    """A call refused as a whole, before any cell is computed."""

    def __init__(self, code, message):
        super().__init__(message)
        self.code = code
        self.message = message


def _shape(arg):
    if isinstance(arg, tuple):
        return (len(arg), len(arg[0]) if arg else 0)
    return (1, 1)


def _broadcast(name, labels, shapes):
    rows, cols = 1, 1
    for r, c in shapes:
        rows = r if rows == 1 else rows
        cols = c if cols == 1 else cols
    for (r, c) in shapes:
        if r not in (1, rows) or c not in (1, cols):
            sizes = ", ".join(f"{label} {r} x {c}" for label, (r, c) in zip(labels, shapes))
            raise _Refused(ERR_TEXT, f"{name}: the ranges do not fit together ({sizes} cells); "
                           "each must have the rows and the columns of the others, or one")
    return rows, cols


def _cell(name, label, x):
    """A cell's number, or the _Refused of a cell that has none."""
    if isinstance(x, float):
        return x
    if isinstance(x, bool) or isinstance(x, int):
        return float(x)
    if x is None:
        raise _Refused(ERR_MISSING, f"{name}: the argument {label} is missing")
    if x == "":
        return 0.0
    raise _Refused(ERR_TEXT, f"{name}: {label} is the text {x!r}, not a number")


def _at(arg, i, j):
    if isinstance(arg, tuple):
        row = arg[i if len(arg) > 1 else 0]
        return row[j if len(row) > 1 else 0]
    return arg


# --- Results -----------------------------------------------------------------


class Result:
    """The cells of one call: `rows` x `cols` values (floats, texts), and per
    cell its Calc error code (0 for none) and a way to its message."""

    def __init__(self, rows, cols, values, codes, explain):
        self.rows = rows
        self.cols = cols
        self.values = values  # flat, row by row; an error is error_value(code)
        self.codes = codes  # flat; 0 where the cell has a value
        self._explain = explain  # flat index -> message

    def table(self):
        return tuple(zip(*[iter(self.values)] * self.cols))

    def messages(self):
        return tuple(tuple(self._explain(i * self.cols + j) if self.codes[i * self.cols + j]
                           else "" for j in range(self.cols)) for i in range(self.rows))


def _refused(error):
    return Result(1, 1, [error_value(error.code)], [error.code], lambda i: error.message)


# --- The worksheet functions -------------------------------------------------


def _scalar_call(function, name, x):
    """(value, code, message) of a worksheet function at the numbers x."""
    try:
        value = function(*x)
    except steamcalc.RangeError as e:
        return error_value(ERR_ARGUMENT), ERR_ARGUMENT, str(e)
    if math.isnan(value):
        return error_value(ERR_NO_VALUE), ERR_NO_VALUE, _no_value(name, function, x)
    return value, 0, ""


def _no_value(name, function, x):
    given = ", ".join(f"{a.name} = {number_text(v)}" for a, v in zip(function.info.arguments, x))
    return f"{name}: no value at {given} (the library has none there)"


def worksheet(name, args):
    """The Result of the worksheet function `name` at the cell arguments
    `args`."""
    function = getattr(steamcalc, name)
    labels = [a.name for a in function.info.arguments]
    if len(args) != len(labels):
        return _refused(_Refused(ERR_MISSING, f"{name} takes {len(labels)} arguments "
                                 f"({function.info.parameters}), not {len(args)}"))
    try:
        if not any(isinstance(a, tuple) for a in args):
            x = [_cell(name, label, a) for label, a in zip(labels, args)]
            value, code, message = _scalar_call(function, name, x)
            return Result(1, 1, [value], [code], lambda i: message)
        rows, cols = _broadcast(name, labels, [_shape(a) for a in args])
    except _Refused as e:
        return _refused(e)
    if numpy is not None:
        return _worksheet_arrays(function, name, labels, args, rows, cols)
    return _by_cell(rows, cols, lambda i, j: [_at(a, i, j) for a in args],
                    lambda cells: _scalar_call(function, name,
                                               [_cell(name, l, c) for l, c in zip(labels, cells)]))


def _by_cell(rows, cols, cells_at, compute):
    """A Result computed cell by cell: compute(cells) -> (value, code, message)
    for the argument cells of each result cell."""
    values, codes, messages = [], [], {}
    for i in range(rows):
        for j in range(cols):
            try:
                value, code, message = compute(cells_at(i, j))
            except _Refused as e:
                value, code, message = error_value(e.code), e.code, e.message
            values.append(value)
            codes.append(code)
            if code:
                messages[len(values) - 1] = message
    return Result(rows, cols, values, codes, messages.get)


def _array(name, label, arg):
    """An argument as a float64 array of two dimensions, with the cells that
    hold no number as {flat index in the argument: _Refused}."""
    if not isinstance(arg, tuple):
        try:
            return numpy.full((1, 1), _cell(name, label, arg)), {}, (1, 1)
        except _Refused as e:
            return numpy.full((1, 1), math.nan), {0: e}, (1, 1)
    shape = _shape(arg)
    flat = list(itertools.chain.from_iterable(arg))
    if set(map(type, flat)) <= {float}:
        return numpy.array(flat, dtype=numpy.float64).reshape(shape), {}, shape
    bad = {}
    for k, x in enumerate(flat):
        try:
            flat[k] = _cell(name, label, x)
        except _Refused as e:
            bad[k] = e
            flat[k] = math.nan
    return numpy.array(flat, dtype=numpy.float64).reshape(shape), bad, shape


def _refusals(arrays, rows, cols):
    """{result flat index: _Refused} of the cells whose arguments hold no
    number (the first argument's refusal first)."""
    found = {}
    for _, bad, (r, c) in arrays:
        for k, e in bad.items():
            i, j = divmod(k, c)
            for ii in (range(rows) if r == 1 else (i,)):
                for jj in (range(cols) if c == 1 else (j,)):
                    found.setdefault(ii * cols + jj, e)
    return found


def _encode(values, codes):
    """values (a float64 array) with error_value(code) where codes is not 0."""
    bits = values.view(numpy.uint64)
    where = codes != 0
    bits[where] = numpy.uint64(_QUIET_NAN) | codes[where].astype(numpy.uint64)
    return values


def _worksheet_arrays(function, name, labels, args, rows, cols):
    arrays = [_array(name, label, a) for label, a in zip(labels, args)]
    grids = [numpy.broadcast_to(a, (rows, cols)).reshape(-1) for a, _, _ in arrays]
    values = function(*grids, errors="nan")
    codes = numpy.zeros(values.shape, dtype=numpy.int64)
    refused = _refusals(arrays, rows, cols)
    messages = {}
    for k in numpy.flatnonzero(numpy.isnan(values)).tolist():
        if k in refused:
            codes[k] = refused[k].code
            messages[k] = refused[k].message
            continue
        _, code, message = _scalar_call(function, name, [float(g[k]) for g in grids])
        codes[k] = code or ERR_NO_VALUE
        messages[k] = message
    return Result(rows, cols, _encode(values, codes).tolist(), codes.tolist(), messages.get)


# --- Precise states ----------------------------------------------------------


def _state_fields():
    if steamcalc is None:
        return (), ()
    every = tuple(steamcalc.states(t=100.0, p=1.0, transport=True).keys())
    plain = tuple(steamcalc.states(t=100.0, p=1.0).keys())
    return every, tuple(k for k in every if k not in plain)


# The properties of a state in the order and with the names of the
# library's states(); those it computes on request only.
STATE_PROPERTIES, TRANSPORT_PROPERTIES = _state_fields()


def _phase_text(code):
    return steamcalc.Phase(int(code)).name.replace("_", " ")


def _name(label, x):
    if isinstance(x, str) and x.strip():
        return x.strip()
    raise _Refused(ERR_TEXT, f"{STATE_FUNCTION}: {label} must be a name (a text), not "
                   f"{x!r}")


def _property(x):
    if isinstance(x, str) and x.strip() in STATE_PROPERTIES:
        return x.strip()
    raise _Refused(ERR_ARGUMENT, f"{STATE_FUNCTION}: no property {x!r}; the properties are "
                   f"{', '.join(STATE_PROPERTIES)}")


def _state_pair(n1, v1, n2, v2):
    """The precise State of the pair, or the _Refused of a pair without one."""
    try:
        return steamcalc.State(**{n1: v1, n2: v2})
    except steamcalc.RangeError as e:
        raise _Refused(ERR_ARGUMENT, f"{STATE_FUNCTION}: {e}") from None
    except TypeError as e:
        raise _Refused(ERR_ARGUMENT, f"{STATE_FUNCTION}: {e}") from None


def _state_value(state, prop):
    """(value, code, message) of property `prop` of a State."""
    value = getattr(state, prop)
    if prop == "phase":
        return value.name.replace("_", " "), 0, ""
    if value is None or math.isnan(value):
        phase = state.phase.name.replace("_", " ")
        return (error_value(ERR_NOT_AVAILABLE), ERR_NOT_AVAILABLE,
                f"{STATE_FUNCTION}: a state of {phase} has no {prop}")
    return value, 0, ""


def state(args):
    """The Result of STEAM_STATE(name1; value1; name2; value2; property)."""
    labels = [label for _, label, _ in STATE_ARGUMENTS]
    if len(args) != len(labels):
        return _refused(_Refused(ERR_MISSING, f"{STATE_FUNCTION} takes {len(labels)} arguments "
                                 f"({'; '.join(labels)}), not {len(args)}"))
    n1, v1, n2, v2, prop = args
    try:
        n1 = _name("name1", n1)
        n2 = _name("name2", n2)
        _state_pair_names(n1, n2)
        values = (v1, v2, prop)
        if not any(isinstance(a, tuple) for a in values):
            st = _state_pair(n1, _cell(STATE_FUNCTION, "value1", v1), n2,
                             _cell(STATE_FUNCTION, "value2", v2))
            value, code, message = _state_value(st, _property(prop))
            return Result(1, 1, [value], [code], lambda i: message)
        rows, cols = _broadcast(STATE_FUNCTION, ("value1", "value2", "property"),
                                [_shape(a) for a in values])
    except _Refused as e:
        return _refused(e)
    if numpy is not None:
        return _states_arrays(n1, v1, n2, v2, prop, rows, cols)

    def compute(cells):
        a, b, p = cells
        p = _property(p)
        st = _state_pair(n1, _cell(STATE_FUNCTION, "value1", a), n2,
                         _cell(STATE_FUNCTION, "value2", b))
        return _state_value(st, p)

    return _by_cell(rows, cols, lambda i, j: [_at(a, i, j) for a in (v1, v2, prop)], compute)


def _state_pair_names(n1, n2):
    """Refuses names that make no pair, before any cell is computed."""
    try:
        steamcalc.State(**{n1: math.nan, n2: math.nan})
    except TypeError as e:
        raise _Refused(ERR_ARGUMENT, f"{STATE_FUNCTION}: {e}") from None
    except steamcalc.RangeError:
        pass


def _properties(prop):
    """The property names of a cell or range as an object array of two
    dimensions, None where a cell names none."""
    cells = prop if isinstance(prop, tuple) else ((prop,),)
    return numpy.array([[p.strip() if isinstance(p, str) and p.strip() in STATE_PROPERTIES
                         else None for p in row] for row in cells], dtype=object)


def _states_arrays(n1, v1, n2, v2, prop, rows, cols):
    a1, bad1, s1 = _array(STATE_FUNCTION, "value1", v1)
    a2, bad2, s2 = _array(STATE_FUNCTION, "value2", v2)
    props = _properties(prop)
    wanted = set(props.reshape(-1).tolist()) - {None}
    states = steamcalc.states(**{n1: a1, n2: a2},
                              properties=sorted(wanted & set(TRANSPORT_PROPERTIES)), errors="nan")
    refused = _refusals([(a1, bad1, s1), (a2, bad2, s2)], rows, cols)
    props = numpy.broadcast_to(props, (rows, cols)).reshape(-1)
    phase = numpy.broadcast_to(states["phase"], (rows, cols)).reshape(-1)
    grids = [numpy.broadcast_to(a, (rows, cols)).reshape(-1) for a in (a1, a2)]
    columns = {k: numpy.broadcast_to(states[k], (rows, cols)).reshape(-1).tolist()
               for k in wanted}
    values, codes, messages = [], [], {}
    for k in range(rows * cols):
        p = props[k]
        if k in refused:
            e = refused[k]
        elif p is None:
            cell = _at(prop, *divmod(k, cols)) if isinstance(prop, tuple) else prop
            try:
                _property(cell)
            except _Refused as error:
                e = error
        elif phase[k] < 0:
            try:
                _state_pair(n1, float(grids[0][k]), n2, float(grids[1][k]))
                e = _Refused(ERR_NO_VALUE, f"{STATE_FUNCTION}: no state")
            except _Refused as error:
                e = error
        else:
            e = None
        if e is not None:
            values.append(error_value(e.code))
            codes.append(e.code)
            messages[k] = e.message
            continue
        v = columns[p][k]
        if p == "phase":
            values.append(_phase_text(v))
        elif math.isnan(v):
            values.append(error_value(ERR_NOT_AVAILABLE))
            codes.append(ERR_NOT_AVAILABLE)
            messages[k] = (f"{STATE_FUNCTION}: a state of {_phase_text(phase[k])} has no {p}")
            continue
        else:
            values.append(v)
        codes.append(0)
    return Result(rows, cols, values, codes, messages.get)


# --- Calls by name -----------------------------------------------------------


def _unavailable():
    return _refused(_Refused(ERR_ARGUMENT, LOAD_ERROR))


def call(name, args):
    """The Result of the function named `name` (its sheet name) at the cell
    arguments `args`."""
    if steamcalc is None:
        return _unavailable()
    if name == STATE_FUNCTION:
        return state(args)
    return worksheet(name, args)


def guarded(compute):
    """compute(), or where it fails unexpectedly the error value #VALUE!
    with the traceback on standard error (LibreOffice's log): nothing
    raised reaches Calc, which would show a bare #VALUE!."""
    try:
        return compute()
    except Exception:  # every failure becomes the cell's error value
        traceback.print_exc(file=sys.stderr)
        sys.stderr.flush()
        return ((error_value(ERR_TEXT),),)


def find(text):
    """The sheet name of the function a text names, in any case; None when
    it names none."""
    if not isinstance(text, str) or steamcalc is None:
        return None
    wanted = text.strip().upper()
    for name in list(steamcalc.FUNCTIONS) + [STATE_FUNCTION]:
        if name.upper() == wanted:
            return name
    return None


def messages(function, args):
    """STEAMCALC_ERROR: the message of each cell of the function named by
    the text `function` at `args`; empty texts where it gives values."""
    if steamcalc is None:
        return ((LOAD_ERROR,),)
    name = find(function)
    if name is None:
        return ((f"{ERROR_FUNCTION}: steamcalc has no function {function!r}",),)
    return call(name, tuple(args)).messages()
