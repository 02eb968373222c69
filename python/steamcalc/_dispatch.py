"""Arguments that are no plain numbers or NumPy arrays of real numbers:
Dask arrays (computed lazily), pandas Series and DataFrames (aligned on
their index, as NumPy's functions align them), masked arrays (the mask
kept), lists and other array-likes; strings, dates, durations and complex
numbers are refused with a TypeError, as a NumPy function of real numbers
refuses them."""

import functools
import numbers
import sys

import numpy as np

from ._native import core as _core

# What a NumPy dtype kind holds, for the message that refuses it.
_REFUSED = {"U": "strings", "S": "bytes", "O": "Python objects", "M": "datetime64 values",
            "m": "timedelta64 values", "c": "complex numbers", "V": "structured values"}


def _name(index, k):
    f = _core.functions()[index]
    return f["name"], f["arguments"][k]["name"]


def _refuse(index, k, what):
    function, argument = _name(index, k)
    raise TypeError(f"{function}: {argument} must be real numbers, not {what}")


def _real(index, k, a):
    """Argument k as a float or a NumPy array of real numbers (bool, int,
    unsigned or float), or TypeError."""
    if isinstance(a, (str, bytes)):
        _refuse(index, k, f"a {type(a).__name__} ({a!r})")
    if isinstance(a, numbers.Real):
        return float(a)
    if isinstance(a, numbers.Complex):
        _refuse(index, k, f"a complex number ({a!r})")
    if isinstance(a, (np.datetime64, np.timedelta64)):
        _refuse(index, k, _REFUSED[a.dtype.kind][:-1])
    array = np.asarray(a)
    kind = array.dtype.kind
    if kind in "biuf":
        return array
    if kind == "O" and all(isinstance(e, numbers.Real) and not isinstance(e, (str, bytes))
                           for e in array.flat):
        return array.astype(np.float64)
    _refuse(index, k, _REFUSED.get(kind, f"values of dtype {array.dtype}"))


def _call(index, args, threads, errors, out, progress):
    return _core.call(index, tuple(args), threads, errors, out, progress)


def _pandas_values(index, k, obj):
    import pandas as pd
    dtypes = obj.dtypes if isinstance(obj, pd.DataFrame) else [obj.dtype]
    for dtype in dtypes:
        if not (pd.api.types.is_numeric_dtype(dtype) or pd.api.types.is_bool_dtype(dtype)) or \
                pd.api.types.is_complex_dtype(dtype):
            _refuse(index, k, f"values of dtype {dtype}")
    # Nullable dtypes (Float64, Int64) give their NA as NaN.
    return obj.to_numpy(dtype=np.float64, na_value=np.nan)


def _with_pandas(index, args, threads, errors, out, progress, pd):
    objects = [a for a in args if isinstance(a, (pd.Series, pd.DataFrame))]
    if out is not None:
        raise TypeError("out cannot be given with pandas arguments, which make their own result")
    if len({isinstance(o, pd.DataFrame) for o in objects}) > 1:
        raise TypeError("give pandas Series or DataFrames, not both")
    # The union of the indexes (and columns), as NumPy's functions align
    # pandas objects: values with the same label are paired, a label that
    # one of them lacks gives NaN.
    common = functools.reduce(lambda a, b: a.align(b, join="outer")[0], objects)
    aligned = iter([o.reindex_like(common) for o in objects])
    values = []
    for k, a in enumerate(args):
        if isinstance(a, (pd.Series, pd.DataFrame)):
            values.append(_pandas_values(index, k, next(aligned)))
        else:
            values.append(_real(index, k, a))
    result = np.asarray(_call(index, values, threads, errors, None, progress), dtype=np.float64)
    if isinstance(common, pd.DataFrame):
        return pd.DataFrame(result, index=common.index, columns=common.columns)
    names = {o.name for o in objects}
    return pd.Series(result, index=common.index, name=names.pop() if len(names) == 1 else None)


def _with_mask(index, args, threads, errors, out, progress):
    if out is not None:
        raise TypeError("out cannot be given with masked arrays, which make their own result")
    data = [_real(index, k, np.ma.getdata(a)) for k, a in enumerate(args)]
    shape = np.broadcast_shapes(*(np.shape(d) for d in data))
    mask = np.zeros(shape, dtype=bool)
    for a in args:
        if isinstance(a, np.ma.MaskedArray):
            mask |= np.broadcast_to(np.ma.getmaskarray(a), shape)
    keep = ~mask
    # Only the elements that are not masked are computed (and can raise).
    chosen = [np.broadcast_to(d, shape)[keep] for d in data]
    from ._errors import RangeError
    try:
        values = _call(index, chosen, threads, errors, None, progress)
    except RangeError as e:
        if e.index is None:
            raise
        at = tuple(int(i) for i in np.argwhere(keep)[e.index[0]])
        raise RangeError(e.message, e.code, e.argument, at, e.host_message) from None
    result = np.full(shape, np.nan)
    result[keep] = values
    return np.ma.masked_array(result, mask=mask)


def foreign(index, args, threads, errors, out, progress=None):
    """Function `index` over `args`, any of which is no plain number or
    NumPy array of real numbers."""
    dask_array = sys.modules.get("dask.array")
    if dask_array is not None and any(isinstance(a, dask_array.Array) for a in args):
        if out is not None:
            raise TypeError("out cannot be given with Dask arrays, which make their own result")
        for k, a in enumerate(args):
            if isinstance(a, dask_array.Array):
                if a.dtype.kind not in "biuf":
                    _refuse(index, k, _REFUSED.get(a.dtype.kind, f"values of dtype {a.dtype}"))
        real = [a if isinstance(a, dask_array.Array) else _real(index, k, a)
                for k, a in enumerate(args)]
        from . import _dask
        return _dask.apply(index, real, threads, errors)
    pd = sys.modules.get("pandas")
    if pd is not None and any(isinstance(a, (pd.Series, pd.DataFrame)) for a in args):
        return _with_pandas(index, args, threads, errors, out, progress, pd)
    if any(isinstance(a, np.ma.MaskedArray) for a in args):
        return _with_mask(index, args, threads, errors, out, progress)
    return _call(index, [_real(index, k, a) for k, a in enumerate(args)], threads, errors, out,
                 progress)
