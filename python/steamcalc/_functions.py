"""The worksheet functions as Python functions, made from the library's table.

Each row of the table becomes a function of the package under its worksheet
name, with the row's parameters, and a docstring written from the row: the
result and its unit, each argument with its unit and tested range, the
error codes and their messages.
"""

import dataclasses
import keyword
import textwrap

from ._native import core as _core


@dataclasses.dataclass(frozen=True)
class ArgumentInfo:
    """One argument of a worksheet function."""

    name: str  # as in the parameter text: "t"
    quantity: str  # "temperature"
    unit: str  # worksheet unit, "°C"; empty for a pure number
    tested: bool  # whether the range is tested
    low: float  # accepted range, both ends included (0 when not tested)
    high: float
    code: int  # error code outside the range (0 when not tested)


@dataclasses.dataclass(frozen=True)
class FunctionInfo:
    """One worksheet function, from the library's table."""

    name: str  # worksheet name: "h_tp"
    parameters: str  # parameter text: "t,p"
    description: str  # what the result is, in English
    unit: str  # worksheet unit of the result; empty for a pure number
    family: str  # the group of functions it belongs to
    arguments: tuple  # of ArgumentInfo
    set_rule: str  # the test of the whole argument set; empty for none
    set_codes: tuple  # the codes of that test
    host_description: str  # the worksheet host's description text
    worksheet_function: str  # the name of the function the host calls
    index: int  # position in the host's stored order
    registration: int  # position in the host's registration order


def _info(row):
    arguments = tuple(ArgumentInfo(**a) for a in row["arguments"])
    fields = dict(row, arguments=arguments, set_codes=tuple(row["set_codes"]))
    return FunctionInfo(**fields)


def number(x):
    """The shortest text of x that reads back as x, without a trailing ".0"."""
    text = repr(float(x))
    return text[:-2] if text.endswith(".0") else text


def _with_unit(text, unit):
    return f"{text}, {unit}" if unit else text


def _capital(text):
    return text[:1].upper() + text[1:]


def _argument_doc(a):
    what = _capital(_with_unit(a.quantity, a.unit))
    if not a.tested:
        return f"{what}; not tested."
    unit = f" {a.unit}" if a.unit else ""
    return (f"{what}; {number(a.low)} to {number(a.high)}{unit}, both included "
            f"(NaN fails); outside, error {a.code}.")


_WIDTH = 76


def _indented(text):
    return textwrap.fill(text, _WIDTH, initial_indent="    ", subsequent_indent="    ")


_THREADS_DOC = """\
threads : int, optional
    Threads an array call is shared out over; None: the module setting,
    steamcalc.get_threads() (all processors unless steamcalc.set_threads
    says otherwise). Arrays too small to gain from more threads are
    computed on fewer. The result is the same, bit for bit, on any number."""

_ERRORS_DOC = """\
errors : {None, "nan", "raise"}, optional
    What refused arguments give (out of range, or failing the test of the
    argument set). None: a scalar call raises steamcalc.RangeError, an
    array call puts NaN in that element (so that one bad sample does not
    cost the rest of a large array); "nan": NaN; "raise": RangeError, for
    the first such element in C order, with its index."""

_OUT_DOC = """\
out : numpy.ndarray of float64, optional
    The array to write the result into (and return), of the broadcast
    shape; saves the allocation of a new one in a loop.
progress : bool, optional
    Show the progress of a long array call (a tqdm bar where python3-tqdm
    is installed, else a line on standard error)."""


def docstring(info):
    """The docstring of the function of row `info`."""
    lines = [
        f"{_capital(_with_unit(info.description, info.unit))} ({info.family}).",
        "",
        f"The worksheet function {info.name}({info.parameters}) in worksheet units, over",
        "numbers or NumPy arrays (broadcast together as NumPy broadcasts them), pandas",
        "Series (aligned on their index; the result a Series), masked arrays (the mask",
        "kept) and Dask arrays. Strings, dates, durations and complex numbers raise",
        "TypeError.",
        "",
        "Parameters",
        "----------",
    ]
    for a in info.arguments:
        lines.append(f"{a.name} : float or array_like")
        lines.append(_indented(_argument_doc(a)))
    lines += [_THREADS_DOC, _ERRORS_DOC, _OUT_DOC, "", "Returns", "-------"]
    lines.append("float, or numpy.ndarray of float64 of the broadcast shape")
    lines.append(_indented(f"{_capital(_with_unit(info.description, info.unit))}. NaN where "
                           "the library has no value for accepted arguments."))
    lines += [
        "",
        "Raises",
        "------",
        "steamcalc.RangeError (a ValueError)",
        "    An argument outside its range (see errors), with the English message,",
        "    .code, .argument and, for an array, .index.",
        "",
        "Notes",
        "-----",
    ]
    if info.set_rule:
        rules = "; ".join(f"error {c}: {_core.error_message(c)}" for c in info.set_codes)
        lines.append(textwrap.fill(f"The arguments together are tested after their ranges, "
                                   f"with {info.set_rule}: {rules}.", _WIDTH))
        lines.append("")
    lines += [
        "A Dask array among the arguments gives a lazy Dask array, computed block",
        "by block (on one thread per block unless threads says otherwise).",
        "",
        f"The worksheet host's description: {info.host_description.strip()!r}.",
    ]
    return "\n".join(lines)


def make(info):
    """The Python function of row `info`."""
    names = [a.name for a in info.arguments]
    for n in names:
        if not n.isidentifier() or keyword.iskeyword(n) or n in ("threads", "errors", "out",
                                                                 "progress"):
            raise ValueError(f"{info.name}: argument name {n!r} is no Python parameter")
    parameters = ", ".join(names)
    source = (f"def {info.name}({parameters}, *, threads=None, errors=None, out=None, "
              f"progress=None):\n"
              f"    return _call({info.index}, ({parameters},), threads, errors, out, progress)\n")
    namespace = {"_call": _core.call}
    exec(source, namespace)
    function = namespace[info.name]
    function.__module__ = "steamcalc"
    function.__doc__ = docstring(info)
    function.info = info
    return function


FUNCTIONS = {row["name"]: _info(row) for row in _core.functions()}
