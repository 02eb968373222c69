"""The worksheet functions over Dask arrays: lazily, block by block.

A call with a Dask array among its arguments gives a Dask array of the
broadcast shape whose every block is the function over the matching blocks
of the arguments, computed where and when Dask computes it: on the threads
of this process, or on the workers of a distributed cluster, which import
steamcalc for it. The arguments are aligned as Dask's own element-wise
functions (np.add over Dask arrays) align them: NumPy arrays and Dask arrays
of other chunks are rechunked to common blocks and broadcast, and arrays
whose chunk sizes are unknown (``d[d > 450]``) are taken block by block.
"""

import functools
import math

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


def _known_chunks(arrays):
    return all(not math.isnan(c) for a in arrays for dim in a.chunks for c in dim)


def apply(index, args, threads, errors):
    """Function `index` of the table over `args` (numbers, NumPy arrays and
    at least one Dask array), a lazy Dask array.

    Dask itself shares the blocks out over its threads or workers, so each
    block is computed on one thread unless `threads` says otherwise; errors
    None is "nan" (an array call)."""
    block = functools.partial(_block, index, 1 if threads is None else threads,
                              "nan" if errors is None else errors)
    name = f"{_core.functions()[index]['name']}-" + da.core.tokenize(index, threads, errors, *args)
    arrays = [a for a in args if isinstance(a, da.Array) or np.ndim(a) > 0]
    if _known_chunks([a for a in arrays if isinstance(a, da.Array)]):
        # Common blocks of the broadcast shape, so that each block knows
        # where it lies (for the index of an element that raises).
        aligned = iter(da.broadcast_arrays(*(da.asarray(a) for a in arrays)))
        operands = [next(aligned) if isinstance(a, da.Array) or np.ndim(a) > 0 else float(a)
                    for a in args]
        ndim = max(a.ndim for a in operands if isinstance(a, da.Array))
        return da.map_blocks(block, *operands, dtype=np.float64, name=name,
                             meta=np.empty((0,) * ndim, dtype=np.float64))
    # Unknown chunk sizes: block against block, as Dask's element-wise
    # functions take them.
    return da.core.elemwise(lambda *blocks: block(*blocks), *args, dtype=np.float64, name=name)
