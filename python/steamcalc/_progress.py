"""Progress of a long array call (progress=True): a tqdm bar where Debian's
python3-tqdm is installed, else a line on standard error; shown once the
call has run for DELAY seconds, so that short calls show nothing."""

import sys
import time

DELAY = 1.0


class _Line:
    """A progress line on standard error, written at most a few times a
    second."""

    def __init__(self, total, unit):
        self.total, self.unit, self.start, self.shown = total, unit, time.monotonic(), 0.0

    def update(self, done):
        now = time.monotonic()
        if now - self.start < DELAY or (now - self.shown < 0.25 and done < self.total):
            return
        self.shown = now
        rate = done / max(now - self.start, 1e-9)
        left = (self.total - done) / rate if rate > 0 else 0.0
        sys.stderr.write(f"\r{done:,} of {self.total:,} {self.unit} "
                         f"({100 * done / self.total:.0f} %), {rate:,.0f} {self.unit}/s, "
                         f"{left:.0f} s left")
        sys.stderr.flush()

    def close(self):
        if self.shown:
            sys.stderr.write("\n")
            sys.stderr.flush()


class Progress:
    """update(done) while the call runs, close() at its end."""

    def __init__(self, total, unit="elements"):
        try:
            from tqdm import tqdm
        except ImportError:
            self._bar, self._line = None, _Line(total, unit)
        else:
            self._bar, self._line = tqdm(total=total, unit=f" {unit}", unit_scale=True,
                                               delay=DELAY), None
        self._done = 0

    def update(self, done):
        if self._bar is not None:
            self._bar.update(done - self._done)
        else:
            self._line.update(done)
        self._done = done

    def close(self):
        if self._bar is not None:
            self._bar.close()
        else:
            self._line.close()
