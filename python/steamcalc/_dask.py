"""The worksheet functions over Dask arrays: lazily, block by block.

A call with a Dask array among its arguments gives a Dask array of the
broadcast shape whose every block is the function over the matching blocks
of the arguments (dask.array.map_blocks), computed where and when Dask
computes it: on the threads of this process, or on the workers of a
distributed cluster, which import steamcalc for it.
"""

import functools

import dask.array as da
import numpy as np

from ._native import core as _core
from ._errors import RangeError


def _block(index, threads, errors, *blocks, block_info=None):
    try:
        return _core.call(index, blocks, threads, errors)
    except RangeError as e:
        if e.index is None or block_info is None:
            raise
        # The element's index in the whole array rather than in its block.
        start = [lo for lo, _ in block_info[None]["array-location"]]
        offset = len(start) - len(e.index)
        at = tuple(int(i) + start[offset + d] for d, i in enumerate(e.index))
        raise RangeError(e.message, e.code, e.argument, at, e.host_message) from None


def apply(index, args, threads, errors):
    """Function `index` of the table over `args`, a lazy Dask array.

    Dask itself shares the blocks out over its threads or workers, so each
    block is computed on one thread unless `threads` says otherwise; errors
    None is "nan" (an array call)."""
    arrays = []
    for a in args:
        if isinstance(a, da.Array):
            arrays.append(a)
        else:
            a = np.asarray(a, dtype=np.float64)
            arrays.append(float(a) if a.ndim == 0 else da.from_array(a, chunks=a.shape or ()))
    shape = np.broadcast_shapes(*(a.shape for a in arrays if isinstance(a, da.Array)))
    block = functools.partial(_block, index, 1 if threads is None else threads,
                              "nan" if errors is None else errors)
    name = f"{_core.functions()[index]['name']}-" + da.core.tokenize(index, threads, errors, *arrays)
    result = da.map_blocks(block, *arrays, dtype=np.float64, name=name,
                           meta=np.empty((0,) * len(shape), dtype=np.float64))
    return result
