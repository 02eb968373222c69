"""The Python package's tests run against the package of a build tree:

    PYTHONPATH=build/dev/python /usr/bin/python3 -m pytest tests/python

The C++ values come from that tree's steamcalc tool (STEAMCALC_TOOL, or
BUILD_DIR/steamcalc beside BUILD_DIR/python), whose batch command answers
with 17 significant digits, which read back as the same doubles.
"""

import os
import pathlib
import subprocess

import pytest

import steamcalc


def _tool():
    path = os.environ.get("STEAMCALC_TOOL")
    if path:
        return pathlib.Path(path)
    return pathlib.Path(steamcalc.__file__).resolve().parents[2] / "steamcalc"


@pytest.fixture(scope="session")
def tool():
    path = _tool()
    if not path.is_file():
        pytest.fail(f"no steamcalc tool at {path} (set STEAMCALC_TOOL)")
    return path


@pytest.fixture(scope="session")
def cxx(tool):
    """cxx([(name, args), ...]) -> the C++ answers: a float (NaN where there
    is no value) or ("error", code)."""

    def answers(calls):
        text = "".join(f"{name} {' '.join(repr(float(a)) for a in args)}\n" for name, args in calls)
        out = subprocess.run([str(tool), "batch"], input=text, capture_output=True, text=True,
                             check=True).stdout.splitlines()
        assert len(out) == len(calls)
        return [("error", int(line.split()[1])) if line.startswith("error") else float(line)
                for line in out]

    return answers


@pytest.fixture(scope="session")
def build_python_dir():
    """The folder that holds the package steamcalc (for the PYTHONPATH of
    other processes)."""
    return str(pathlib.Path(steamcalc.__file__).resolve().parents[1])
