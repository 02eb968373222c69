"""The fixture sheet's cases, made from the library's table of the functions:
each function over its ranges and just outside them, and over values of
its untested arguments that include those where the library has no value
(a negative entropy, volume or temperature difference)."""

import math

import steamcalc

# Values of the arguments whose ranges are not tested, by argument name.
# They include zero and negative values, where several functions have no
# value.
UNTESTED = {
    "h": (-1000.0, 0.0, 100.0, 2000.0, 3400.0, 1e6),
    "s": (-1.0, 0.0, 1.0, 6.5, 9.0),
    "v": (-1.0, 0.0, 0.001, 0.05, 1.0, 100.0),
    "t": (-1000.0, -50.0, 0.0, 500.0, 2000.0),
    "r": (-1.0, 0.0, 0.15, 1.0),
}
# Temperature sets of the cross-flow exchanger (n, tsp1, tsp2, t1, t2):
# feasible ones, the two refused ones (R <= 1 with p > 1; R > 1 with
# p > 1/R), and ones without a value.
CROSS = (
    (1.0, 300.0, 200.0, 100.0, 150.0),
    (2.0, 500.0, 300.0, 100.0, 250.0),
    (3.0, 400.0, 250.0, 80.0, 200.0),
    (1.0, 300.0, 100.0, 150.0, 200.0),
    (1.0, 300.0, 280.0, 250.0, 310.0),
    (1.0, -1.0, 1.0, 1.0, 1.0),
    (1.0, 100.0, 300.0, 50.0, 150.0),
    (1.0, 300.0, 300.0, 100.0, 150.0),
)


def argument_values(a):
    """The values of one argument: both ends of its range, its middle and the
    doubles just outside; for an untested one, the values above."""
    if not a.tested:
        return UNTESTED[a.name]
    return (a.low, a.high, (a.low + a.high) / 2, math.nextafter(a.low, -math.inf),
            math.nextafter(a.high, math.inf))


def typical(a):
    values = argument_values(a)
    return values[2] if a.tested else values[len(values) // 2]


def cases():
    """(name, args) for every function."""
    out = []
    for name, info in steamcalc.FUNCTIONS.items():
        if info.set_rule:
            out += [(name, list(x)) for x in CROSS]
            continue
        args = info.arguments
        mid = [typical(a) for a in args]
        seen = set()
        for i, a in enumerate(args):
            for v in argument_values(a):
                x = list(mid)
                x[i] = v
                if tuple(x) not in seen:
                    seen.add(tuple(x))
                    out.append((name, x))
        if len(args) == 2:
            # The corners of the two ranges.
            for u in argument_values(args[0])[:2]:
                for v in argument_values(args[1])[:2]:
                    if (u, v) not in seen:
                        seen.add((u, v))
                        out.append((name, [u, v]))
    return out


# Pairs of every kind the precise states take, inside and outside the
# region of water.
STATES = (
    dict(t=540.0, p=16.5), dict(t=100.0, p=1.0), dict(t=900.0, p=1.0),
    dict(p=16.5, h=3404.75), dict(p=1.0, h=1000.0), dict(p=200.0, h=3000.0),
    dict(p=1.0, s=7.0), dict(p=25.0, s=4.5),
    dict(t=300.0, v=0.05), dict(t=374.0, v=0.00317),
    dict(p=1.0, x=0.5), dict(p=1.0, x=0.0), dict(p=1.0, x=2.0),
    dict(t=100.0, x=1.0), dict(t=250.0, x=0.25),
    dict(h=2800.0, s=6.5), dict(h=100.0, s=9.0),
)
