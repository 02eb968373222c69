"""The README and docs/ as a user reads them: every program they show is a
file of examples/ (the text in the page is the file), run here as a user
runs it, its output the one the page shows; the CHANGELOG names this
version and the golden digest of this tree."""

import hashlib
import os
import pathlib
import re
import subprocess
import sys

import pytest

import steamcalc

ROOT = pathlib.Path(__file__).resolve().parents[2]
PAGES = [ROOT / "README.md"] + sorted((ROOT / "docs").glob("*.md"))
MARKED = re.compile(r"<!-- file: (\S+) -->\n```\w*\n(.*?)```\n", re.S)


def _marked():
    return [(page, path, text) for page in PAGES for path, text in MARKED.findall(page.read_text())]


def test_every_marked_block_is_its_file():
    marked = _marked()
    assert len(marked) >= 10
    for page, path, text in marked:
        assert (ROOT / path).read_text() == text, f"{page.name}: {path}"


def test_every_program_block_is_marked():
    # A code block of a whole program is a file the tests run.
    for page in PAGES:
        text = MARKED.sub("", page.read_text())
        for block in re.findall(r"```(?:python|cpp)\n(.*?)```", text, re.S):
            assert not re.search(r"^(import |#include|int main)", block, re.M), \
                f"{page.name}: a program that is no file of examples/:\n{block}"


def _env():
    env = dict(os.environ)
    env["PYTHONPATH"] = str(pathlib.Path(steamcalc.__file__).resolve().parents[1])
    return env


@pytest.mark.parametrize("script", sorted((ROOT / "examples" / "python").glob("*.py")),
                         ids=lambda p: p.name)
def test_python_examples_run_as_saved(script, tmp_path):
    # Saved as a file and run by Debian's interpreter from another folder.
    r = subprocess.run(["/usr/bin/python3", str(script)], capture_output=True, text=True,
                       env=_env(), cwd=tmp_path, timeout=300)
    assert r.returncode == 0, r.stderr
    expected = script.with_suffix(".out")
    if expected.exists():
        assert r.stdout == expected.read_text()


def test_tool_tour_prints_what_the_readme_shows(tool, tmp_path):
    env = dict(os.environ, PATH=f"{tool.parent}:{os.environ['PATH']}")
    r = subprocess.run(["sh", str(ROOT / "examples" / "cli" / "tour.sh")], capture_output=True,
                       text=True, env=env, cwd=tmp_path)
    assert r.returncode == 0, r.stderr
    # As the README shows it: standard error in its place.
    merged = subprocess.run(["sh", "-c", f"sh {ROOT}/examples/cli/tour.sh 2>&1"],
                            capture_output=True, text=True, env=env, cwd=tmp_path).stdout
    assert merged == (ROOT / "examples" / "cli" / "tour.out").read_text()


def test_changelog_names_this_version_and_golden_digest():
    text = (ROOT / "CHANGELOG.md").read_text()
    version = re.search(r"project\(steamcalc VERSION (\S+)",
                        (ROOT / "CMakeLists.txt").read_text()).group(1)
    newest = re.search(r"^## (\S+).*?\n\nGolden digest: (\w+)", text, re.M | re.S)
    assert newest.group(1) == version
    digest = hashlib.sha256((ROOT / "bench" / "golden.digest").read_bytes()).hexdigest()
    assert newest.group(2) == digest, "a worksheet number changed: give it a CHANGELOG entry"


def test_readme_is_a_short_guide():
    assert len((ROOT / "README.md").read_text().splitlines()) < 330
