"""The Calc extension's tests: dist/steamcalc.oxt installed into real
headless LibreOffice Calc, its cells against the steamcalc tool.

    PYTHONPATH=build/release/python:calc STEAMCALC_TOOL=build/release/steamcalc \\
        STEAMCALC_OXT=dist/steamcalc.oxt /usr/bin/python3 -m pytest tests/calc

Skipped, with the packages to install, where LibreOffice is not there.
Every profile lives in a temporary folder; the extension is removed again
with unopkg.
"""

import json
import math
import os
import pathlib
import struct
import subprocess

import pytest

import office

ROOT = pathlib.Path(__file__).resolve().parents[2]


def _path(variable, default):
    return pathlib.Path(os.environ.get(variable) or ROOT / default)


def pytest_collection_modifyitems(config, items):
    lacking = office.missing()
    if lacking:
        skip = pytest.mark.skip(reason=f"LibreOffice is not installed: {lacking} "
                                "(make deps installs it)")
        for item in items:
            if {"oxt", "calc"} & set(item.fixturenames):
                item.add_marker(skip)


@pytest.fixture(scope="session")
def oxt():
    path = _path("STEAMCALC_OXT", "dist/steamcalc.oxt")
    if not path.is_file():
        pytest.fail(f"no extension at {path} (make oxt builds it)")
    return path


@pytest.fixture(scope="session")
def tool():
    path = _path("STEAMCALC_TOOL", "build/release/steamcalc")
    if not path.is_file():
        pytest.fail(f"no steamcalc tool at {path}")
    return path


@pytest.fixture(scope="session")
def batch(tool):
    """batch([(name, args), ...]) -> the tool's answers: a float (NaN where
    it has no value) or ("error", code)."""

    def answers(calls):
        text = "".join(f"{name} {' '.join(repr(float(a)) for a in args)}\n" for name, args in calls)
        done = subprocess.run([str(tool), "batch"], input=text, capture_output=True, text=True,
                              check=True)
        out = []
        for line in done.stdout.splitlines():
            if line.startswith("error "):
                out.append(("error", int(line.split()[1])))
            else:
                out.append(float(line))
        assert len(out) == len(calls), done.stdout
        return out

    return answers


@pytest.fixture(scope="session")
def state_json(tool):
    """The tool's state --json of a pair, or None where it has no state."""

    def state(**pair):
        args = [f"{k}={v!r}" for k, v in pair.items()]
        done = subprocess.run([str(tool), "state", *args, "--json"], capture_output=True,
                              text=True)
        return json.loads(done.stdout) if done.returncode == 0 else None

    return state


@pytest.fixture
def folder():
    """A temporary folder that LibreOffice's user can use, removed after the
    test."""
    with office.temporary_folder() as path:
        yield path


@pytest.fixture(scope="module")
def calc(oxt):
    """Calc with the extension installed for one user (an unprivileged one
    when the tests run as root), as a user installs it: unopkg add."""
    with office.temporary_folder() as home:
        profile = home / "profile"
        office.install(profile, oxt)
        try:
            with office.Office.start(profile) as running:
                yield running
        finally:
            office.remove(profile)
            assert not office.installed(profile)


def bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def same_double(a, b):
    return bits(a) == bits(b) or (math.isnan(a) and math.isnan(b))
