# SPDX-License-Identifier: MIT
"""The module chooses its vector lanes as the library does: SUNCOORD_SIMD, read once per
process, forces scalar, sse2 or avx2, and every path gives the same doubles and the
program's bytes."""

import hashlib
import os
import subprocess
import sys

PATHS = ["scalar", "sse2", "avx2"]

# Positions over +-8000 years and one table with velocity, as digests.
SCRIPT = """
import hashlib, numpy as np, suncoord
days = np.linspace(2451545.0 - 3e6, 2451545.0 + 3e6, 60001)
print(hashlib.sha256(np.ascontiguousarray(suncoord.sun_xyz(days)).tobytes()).hexdigest())
text = suncoord.table(1990, 1, 1.5, 2000, 3.7, format="table", frame="classic", velocity=True)
print(hashlib.sha256(text.encode("utf-8")).hexdigest())
"""


def digests(path):
    env = dict(os.environ, SUNCOORD_SIMD=path)
    out = subprocess.run([sys.executable, "-c", SCRIPT], env=env, capture_output=True,
                         text=True, check=True)
    return out.stdout.split()


def test_every_path_gives_the_same_positions_and_the_programs_table(program):
    table = subprocess.run([program, "--format=table", "--frame=classic", "--velocity", "-q",
                            "--", "1990", "1", "1.5", "2000", "3.7"],
                           env=dict(os.environ, SUNCOORD_SIMD="scalar"), capture_output=True,
                           check=True).stdout
    expected_table = hashlib.sha256(table).hexdigest()
    results = {path: digests(path) for path in PATHS}
    for path in PATHS:
        assert results[path][1] == expected_table, path
        assert results[path][0] == results["scalar"][0], path
