# SPDX-License-Identifier: MIT
"""The gallery of docs/python.md: each example of python/examples runs against the
package tested and gives what the page shows; the images are drawn into a temporary
directory (make docs-images draws those of docs/)."""

import os
import re
import subprocess
import sys
from pathlib import Path

import pytest

import suncoord

ROOT = Path(__file__).resolve().parents[2]
EXAMPLES = ROOT / "python" / "examples"
PYTHON_DOC = ROOT / "docs" / "python.md"
PACKAGE_ROOT = Path(suncoord.__file__).resolve().parents[1]
PNG = b"\x89PNG\r\n\x1a\n"


def run_example(name, *args, cwd):
    environment = dict(os.environ, PYTHONPATH=str(PACKAGE_ROOT), PYTHONWARNINGS="ignore")
    run = subprocess.run([sys.executable, str(EXAMPLES / name), *map(str, args)],
                         capture_output=True, text=True, env=environment, cwd=cwd, timeout=240)
    assert run.returncode == 0, run.stderr
    return run.stdout


def gallery():
    text = PYTHON_DOC.read_text(encoding="utf-8")
    return text[text.index("## Gallery"):]


def test_the_gallery_names_each_example_and_image():
    page = gallery()
    for name in ("plot_year.py", "longitude_century.py", "ecsv_table.py"):
        assert f"python/examples/{name}" in page
    for image in re.findall(r"!\[[^]]*\]\(([^)]+)\)", page):
        assert (PYTHON_DOC.parent / image).read_bytes().startswith(PNG), image


def test_a_year_of_positions(tmp_path):
    pytest.importorskip("matplotlib", reason="matplotlib (Debian: python3-matplotlib) not installed")
    output = tmp_path / "year.png"
    assert run_example("plot_year.py", 2025, output, cwd=tmp_path) == f"wrote {output}\n"
    assert output.read_bytes().startswith(PNG) and output.stat().st_size > 20000


def test_the_longitude_against_astropy_over_a_century(tmp_path):
    pytest.importorskip("matplotlib", reason="matplotlib (Debian: python3-matplotlib) not installed")
    pytest.importorskip("astropy", reason="astropy (Debian: python3-astropy) not installed")
    output = tmp_path / "longitude.png"
    printed = run_example("longitude_century.py", output, cwd=tmp_path)
    assert output.read_bytes().startswith(PNG) and output.stat().st_size > 20000
    figures = {name: (float(mean), float(largest)) for name, mean, largest in re.findall(
        r"suncoord minus astropy, (.+): mean ([-+][\d.]+)\", largest \|([\d.]+)\|\"", printed)}
    assert set(figures) == {"geometric", 'get_body("sun")'}
    # The geometric Sun: the theory's own error, within 0.46" over 1900-2100
    # (docs/accuracy.md), and no offset.
    mean, largest = figures["geometric"]
    assert abs(mean) < 0.02 and 0.1 < largest < 0.46
    # get_body adds the annual aberration, 20.49" (the constant of aberration) on average
    # along the longitude, to the geometric Sun.
    mean, largest = figures['get_body("sun")']
    assert abs(mean - 20.49) < 0.05 and largest < 21.5
    # The page gives the same figures.
    page = gallery()
    for name, (mean, largest) in figures.items():
        assert f"{mean:+.3f}\" on average, {largest:.3f}\" at most" in page, name


def test_ecsv_into_an_astropy_table(tmp_path):
    pytest.importorskip("astropy", reason="astropy (Debian: python3-astropy) not installed")
    printed = run_example("ecsv_table.py", cwd=tmp_path)
    # The page shows the script's output as it prints it.
    page = gallery()
    for line in printed.splitlines():
        assert line.rstrip() in page, line
    # The Sun near the March equinox: 0.9957 AU (149.0 million km), about 29.9 km/s.
    distance = float(re.search(r"distance on March 20: ([\d.]+) km", printed)[1])
    assert abs(distance / 149597870.7 - 0.99578) < 0.0001
    speed = float(re.search(r"speed on March 20: ([\d.]+) km / s", printed)[1])
    assert 29.8 < speed < 30.0
    assert 'frame date: at most 2.31" over 1800-01-01 to 2200-01-01' in printed
