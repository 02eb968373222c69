"""Arguments of other array types than NumPy's, which compute their own way."""

import sys


def foreign(index, args, threads, errors, out):
    """Function `index` over `args` when one of them is a Dask array (a lazy
    Dask array); NotImplemented for anything else, which is then read as a
    NumPy array."""
    dask_array = sys.modules.get("dask.array")
    if dask_array is not None and any(isinstance(a, dask_array.Array) for a in args):
        if out is not None:
            raise TypeError("out cannot be given with Dask arrays, which make their own result")
        from . import _dask
        return _dask.apply(index, args, threads, errors)
    return NotImplemented
