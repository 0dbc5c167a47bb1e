# SPDX-License-Identifier: MIT
"""The package's type stubs against mypy and pyright: typing_cases.py, typical code that
runs, must pass both; typing_wrong.py, code that fails when run, must give each checker's
named error on each marked line and on no other; mypy's stubtest finds the stubs and the
module alike. The package checked is the one imported (the build tree's or an installed
wheel's)."""

import json
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

import suncoord

HERE = Path(__file__).resolve().parent
CASES = HERE / "typing_cases.py"
WRONG = HERE / "typing_wrong.py"
# The directory that holds the package suncoord being tested.
PACKAGE_ROOT = Path(suncoord.__file__).resolve().parents[1]


def marked_lines():
    """{line number: (mypy code, pyright rule)} of the lines typing_wrong.py marks."""
    marks = {}
    for number, line in enumerate(WRONG.read_text(encoding="utf-8").splitlines(), 1):
        m = re.search(r"# rejected \[([a-z-]+)\] \[(report\w+)\]", line)
        if m:
            marks[number] = (m[1], m[2])
    return marks


def test_the_wrong_uses_are_marked():
    marks = marked_lines()
    assert len(marks) >= 12
    source = WRONG.read_text(encoding="utf-8")
    assert 'suncoord.sun_xyz("2451545")  # rejected' in source


def run_mypy(path, tmp_path, *options):
    try:
        import mypy  # noqa: F401
    except ImportError:
        pytest.skip("mypy not found for this interpreter (Debian: python3-mypy)")
    environment = dict(os.environ)
    # An installed package is found by mypy itself (py.typed), which refuses a
    # site-packages directory on MYPYPATH.
    if PACKAGE_ROOT.name not in ("site-packages", "dist-packages"):
        environment["MYPYPATH"] = str(PACKAGE_ROOT)
    # astropy has no type information: its names are Any to mypy.
    run = subprocess.run(
        [sys.executable, "-m", "mypy", *(options or ("--ignore-missing-imports",)),
         "--show-error-codes",
         "--no-error-summary", "--no-color-output", "--hide-error-context",
         "--cache-dir", str(tmp_path / "mypy-cache"), str(path)],
        capture_output=True, text=True, env=environment, cwd=tmp_path)
    errors = {}
    for line in run.stdout.splitlines():
        m = re.match(r".*?:(\d+): error: .*\[([a-z-]+)\]$", line)
        if m:
            errors.setdefault(int(m[1]), set()).add(m[2])
    assert run.returncode in (0, 1), run.stdout + run.stderr
    return run.returncode, errors, run.stdout + run.stderr


def pyright_command():
    """The pinned pyright of tests/python/typing/package-lock.json (npm ci there), or
    SUNCOORD_PYRIGHT; a skip naming them otherwise."""
    given = os.environ.get("SUNCOORD_PYRIGHT")
    if given:
        return given
    local = HERE / "typing" / "node_modules" / ".bin" / "pyright"
    if local.exists():
        return str(local)
    if shutil.which("pyright"):
        return shutil.which("pyright")
    pytest.skip("pyright not found: run (cd tests/python/typing && npm ci), or set "
                "SUNCOORD_PYRIGHT")


def run_pyright(path, tmp_path):
    # astropy's names would be unresolved imports without it.
    pytest.importorskip("astropy", reason="astropy (Debian: python3-astropy) not installed")
    command = pyright_command()
    config = tmp_path / "pyrightconfig.json"
    config.write_text(json.dumps({
        "extraPaths": [str(PACKAGE_ROOT)],
        "pythonVersion": "%d.%d" % sys.version_info[:2],
    }), encoding="utf-8")
    run = subprocess.run([command, "--outputjson", "--pythonpath", sys.executable, "-p",
                          str(config), str(path)], capture_output=True, text=True,
                         cwd=tmp_path)
    report = json.loads(run.stdout)
    errors = {}
    for diagnostic in report["generalDiagnostics"]:
        if diagnostic["severity"] == "error":
            line = diagnostic["range"]["start"]["line"] + 1
            errors.setdefault(line, set()).add(diagnostic.get("rule", ""))
    return run.returncode, errors, run.stdout


ALLOWLIST = HERE / "stubtest_allowlist.txt"


def run_stubtest(package_root, tmp_path):
    try:
        import mypy.stubtest  # noqa: F401
    except ImportError:
        pytest.skip("mypy's stubtest not found for this interpreter (Debian: python3-mypy)")
    environment = dict(os.environ, PYTHONPATH=str(package_root))
    if package_root.name not in ("site-packages", "dist-packages"):
        environment["MYPYPATH"] = str(package_root)
    run = subprocess.run(
        [sys.executable, "-m", "mypy.stubtest", "--allowlist", str(ALLOWLIST), "suncoord"],
        capture_output=True, text=True, env=environment, cwd=tmp_path)
    return run.returncode, run.stdout + run.stderr


def test_stubtest_finds_the_stubs_and_the_module_alike(tmp_path):
    status, output = run_stubtest(PACKAGE_ROOT, tmp_path)
    assert status == 0, output


def test_stubtest_finds_a_name_the_stubs_lack(tmp_path):
    # A copy of the package whose stubs lack time_scales() and name sun_cartesian's first
    # parameter otherwise: stubtest names both.
    copy = tmp_path / "copy"
    shutil.copytree(Path(suncoord.__file__).parent, copy / "suncoord",
                    ignore=shutil.ignore_patterns("__pycache__"))
    stubs = copy / "suncoord" / "__init__.pyi"
    text = stubs.read_text(encoding="utf-8")
    text = text.replace("def time_scales()", "def _time_scales()")
    text = text.replace("def sun_cartesian(\n    jd:", "def sun_cartesian(\n    instant:")
    stubs.write_text(text, encoding="utf-8")
    status, output = run_stubtest(copy, tmp_path)
    assert status == 1
    assert "suncoord.time_scales is not present in stub" in output, output
    assert "suncoord.sun_cartesian is inconsistent" in output, output


def test_mypy_passes_the_typical_uses(tmp_path):
    status, errors, output = run_mypy(CASES, tmp_path)
    assert status == 0 and not errors, output


def test_mypy_rejects_the_wrong_uses(tmp_path):
    status, errors, output = run_mypy(WRONG, tmp_path)
    marks = marked_lines()
    assert status == 1
    assert set(errors) == set(marks), output
    for line, (code, _) in marks.items():
        assert code in errors[line], (line, errors[line], output)


def test_mypy_without_options_on_code_without_astropy(tmp_path):
    # The package's own stubs give no error to a plain mypy run, astropy or not.
    code = tmp_path / "plain.py"
    code.write_text("import numpy as np\nimport suncoord\n\n"
                    "xyz = suncoord.sun_xyz(np.arange(2451545.0, 2451555.0), frame='date')\n"
                    "print(xyz[0], suncoord.julian_day(2000, 1, 1.5) + 1.0)\n", encoding="utf-8")
    status, errors, output = run_mypy(code, tmp_path, "--strict")
    assert status == 0 and not errors, output


def test_pyright_passes_the_typical_uses(tmp_path):
    status, errors, output = run_pyright(CASES, tmp_path)
    assert status == 0 and not errors, output


def test_pyright_rejects_the_wrong_uses(tmp_path):
    status, errors, output = run_pyright(WRONG, tmp_path)
    marks = marked_lines()
    assert status == 1
    assert set(errors) == set(marks), output
    for line, (_, rule) in marks.items():
        assert rule in errors[line], (line, errors[line])


def test_the_typical_uses_run(tmp_path):
    pytest.importorskip("astropy", reason="astropy (Debian: python3-astropy) not installed")
    # What the checkers pass must also run, against the same package.
    environment = dict(os.environ, PYTHONPATH=str(PACKAGE_ROOT), PYTHONWARNINGS="ignore")
    run = subprocess.run([sys.executable, str(CASES)], capture_output=True, text=True,
                         env=environment, cwd=tmp_path)
    assert run.returncode == 0, run.stderr


def test_the_wrong_uses_fail_when_run():
    # Each marked line, run alone, raises (TypeError, ValueError, IndexError, KeyError).
    source = WRONG.read_text(encoding="utf-8").splitlines()
    scope = {}
    exec("import numpy as np\nimport suncoord\nscalar = suncoord.julian_day(2000, 1, 1.5)\n"
         "span = suncoord.accuracy_span()\n", scope)
    for line in marked_lines():
        statement = source[line - 1].split("  # rejected")[0]
        with pytest.raises((TypeError, ValueError, IndexError, KeyError)):
            exec(statement, dict(scope))
