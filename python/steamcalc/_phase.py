"""The phase of a state of water or steam."""

import enum


class Phase(enum.IntEnum):
    """The phase of a state of water or steam; an int, so that the phase
    arrays of states() compare with it (``r.t[r.phase == Phase.wet]``)."""

    #: liquid below the end of the saturation line, above its saturation pressure
    compressed_liquid = 0
    #: two-phase, 0 <= x <= 1
    wet = 1
    #: vapour at or below the saturation pressure, or above the end of the
    #: saturation line at or below its pressure
    superheated_steam = 2
    #: above the end of the saturation line in both temperature and pressure
    supercritical_fluid = 3
