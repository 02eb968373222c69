"""Property functions of water and steam, air and flue gas, and cross-flow
heat exchangers, in the units of the worksheet functions they are.

Every one of the library's 48 worksheet functions is a function of this
package under its worksheet name (``steamcalc.h_tp(t, p)``,
``steamcalc.t_ph(p, h)``, ``steamcalc.ViscGas(t)``, ...), in worksheet
units: t in °C, p in MPa, h in kJ/kg, s and heat capacities in kJ/(kg K), v
in m3/kg, dynamic viscosity in Pa s, kinematic viscosity in m2/s,
conductivity in W/(m K). Each takes numbers or NumPy arrays, which are
broadcast together as NumPy broadcasts them, and gives a float or a float64
array; the values are the library's, bit for bit.

>>> import numpy as np, steamcalc
>>> steamcalc.h_tp(500, 10)                     # kJ/kg at 500 °C and 10 MPa
3374.1408776763533
>>> steamcalc.h_tp(np.array([[300], [500]]), [1, 10, 16.5]).shape
(2, 3)
>>> steamcalc.t_ph(200, 3000)
Traceback (most recent call last):
    ...
steamcalc.RangeError: t_ph: p = 200 MPa is outside the range 0.0006112 to 100 MPa (error 4)
>>> steamcalc.t_ph([200, 1], 3000)              # an array call: NaN where out of range
array([         nan, 276.14873976])
>>> steamcalc.State(p=16.5, h=3404.75).t        # the precise state
539.9991125905924

Array calls run with the interpreter released, shared out over
get_threads() threads (set_threads, or threads= per call). A scalar call
with an argument outside its range raises RangeError (a ValueError); an
array call puts NaN there unless errors="raise".

State(p=16.5, h=3404.75) is the precise state of water or steam from any of
the pairs (t, p), (p, h), (p, s), (t, v), (p, x), (t, x), (h, s); states()
the same over arrays. steamcalc.charts draws the Mollier h-s, T-s and p-h
charts; ``python3 -m steamcalc chart mollier -o mollier.png`` from the shell.
FUNCTIONS holds the table of the functions (names, units, ranges).
"""

import functools as _functools
import importlib as _importlib
import os as _os
import sys as _sys

from ._native import core as _core
from ._errors import RangeError

from ._functions import FUNCTIONS, ArgumentInfo, FunctionInfo, make as _make

__version__ = _core.version()

RangeError.__module__ = __name__

from ._phase import Phase

Phase.__module__ = __name__
State = _core.State
State.__module__ = __name__


def _processors():
    try:
        return len(_os.sched_getaffinity(0))
    except (AttributeError, OSError):
        return _os.cpu_count() or 1


def set_threads(n=None):
    """Sets the threads of the array calls that do not give threads=: n >= 1,
    or None for every processor this process may run on (the default)."""
    _core.set_threads(_processors() if n is None else n)


def get_threads():
    """The threads of the array calls that do not give threads=."""
    return _core.get_threads()


set_threads()


class States(dict):
    """The states of an array of pairs: a dict of arrays of the broadcast
    shape of the pair's values, also read as attributes (``r.t``, ``r["t"]``):

    t, p, v, h, s : float64
        °C, MPa, m3/kg, kJ/kg, kJ/(kg K)
    x : float64
        dryness fraction of the wet states, NaN for one phase
    phase : int8
        the Phase of each state, as its number (``r.phase == Phase.wet``
        compares; ``steamcalc.Phase(r.phase[i])``)
    u, rho : float64
        kJ/kg, kg/m3 (of the mixture for a wet state)
    cp, cv, w, kappa, expansion, compressibility, joule_thomson : float64
        where asked for (``properties=``): kJ/(kg K), kJ/(kg K), m/s, -,
        1/K, 1/MPa, K/MPa, from the equations' exact second derivatives;
        NaN for 0 < x < 1
    viscosity, conductivity, prandtl, kinematic_viscosity,
    thermal_diffusivity : float64
        where asked for: Pa s, W/(m K), -, m2/s, m2/s; NaN for 0 < x < 1

    An element without a state (an argument outside its range, a pair the
    library has no state for) is NaN in every float array and -1 in phase.
    """

    def __getattr__(self, name):
        try:
            return self[name]
        except KeyError:
            raise AttributeError(name) from None

    def __dir__(self):
        return list(super().__dir__()) + list(self.keys())


def states(*, properties=None, transport=False, threads=None, errors=None, units=None,
           progress=False, **pair):
    """Precise states of water and steam over arrays: State of each element.

    Give two of t (°C), p (MPa), h and u (kJ/kg), s (kJ/(kg K)), v (m3/kg),
    rho (kg/m3) and x as keywords, one of the pairs (t, p), (p, h), (p, s),
    (t, v), (p, x), (t, x), (h, s), (t, h), (t, s), (p, v), (p, rho), (v, u),
    (rho, u); numbers, arrays or pandas Series, broadcast together (Series
    aligned on their index, and the result a dict of Series). branch="lower"
    takes, of two states of (t, h), (t, s) on their isotherm or of (p, v),
    (p, rho) on their isobar, the one at the lower pressure or temperature.

    properties : list of str or "all", optional
        The properties computed on request to give as well, such as
        ``["w", "cv"]``: cp, cv, w, kappa, expansion, compressibility,
        joule_thomson (about a tenth of a (p, h) state for all of them),
        viscosity, conductivity, prandtl, kinematic_viscosity,
        thermal_diffusivity (the conductivity costs about as much as the
        state). t, p, v, h, s, x, phase, u and rho come always.
    transport : bool
        True is properties="all".
    threads : int, optional
        As for the worksheet functions: None is get_threads(); the result is
        the same on any number.
    errors : {None, "nan", "raise"}, optional
        None: two numbers raise RangeError when they have no state, arrays
        give NaN (phase -1) in that element; "nan" and "raise" as named.
    units : {None, "worksheet", "SI"}, optional
        "SI": the pair and the results in K, Pa, J/kg, J/(kg K).
    progress : bool, optional
        Show the progress of a long call (a tqdm bar where python3-tqdm is
        installed, else a line on standard error).

    Returns
    -------
    States
        A dict of arrays, see States.
    """
    pair = {k: v for k, v in pair.items() if v is not None}
    pd = _sys.modules.get("pandas")
    index = None
    if pd is not None and any(isinstance(v, pd.Series) for v in pair.values()):
        series = {k: v for k, v in pair.items() if isinstance(v, pd.Series)}
        common = _functools.reduce(lambda a, b: a.align(b, join="outer")[0], series.values())
        index = common.index
        pair = {k: (v.reindex(index).to_numpy(dtype=float, na_value=float("nan"))
                    if isinstance(v, pd.Series) else v) for k, v in pair.items()}
    result = _core.states(transport=transport, properties=properties, threads=threads,
                          errors=errors, units=units, progress=progress, **pair)
    if index is not None:
        return States((k, pd.Series(a, index=index, name=k)) for k, a in result.items())
    return States((k, a[()] if a.ndim == 0 else a) for k, a in result.items())


def _define_functions():
    made = {}
    for name, info in FUNCTIONS.items():
        made[name] = _make(info)
    return made


globals().update(_define_functions())


def __getattr__(name):
    # steamcalc.charts without an import of its own; matplotlib is loaded
    # only then.
    if name == "charts":
        return _importlib.import_module(f"{__name__}.charts")
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")


__all__ = ["FUNCTIONS", "ArgumentInfo", "FunctionInfo", "Phase", "RangeError", "State", "States",
           "get_threads", "set_threads", "states"] + list(FUNCTIONS)
