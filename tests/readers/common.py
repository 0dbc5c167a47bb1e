# SPDX-License-Identifier: MIT
"""What the reader tests share: running the program and the golden trace."""

import os
import subprocess
import sys
import tempfile

SKIP = 77


def arguments():
    """The program, the test data folder and the project version from the command line."""
    if len(sys.argv) != 4:
        sys.exit("usage: %s SUNCOORD TEST_DATA VERSION" % sys.argv[0])
    return sys.argv[1], sys.argv[2], sys.argv[3]


def run(program, args):
    """The program's standard output for these arguments; it must exit 0."""
    done = subprocess.run([program] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          check=False)
    if done.returncode != 0:
        sys.exit("%s %s: status %d: %s" % (program, " ".join(args), done.returncode,
                                          done.stderr.decode(errors="replace")))
    return done.stdout.decode("ascii")


def write_temporary(text, suffix):
    """text in a new file; its path (the caller removes it)."""
    handle, path = tempfile.mkstemp(suffix=suffix)
    with os.fdopen(handle, "w", newline="") as out:
        out.write(text)
    return path


def golden_rows(data):
    """The Julian Day and the final x, y, z of every row of trace_sun.txt, as floats
    (Python reads a decimal to the nearest double, as strtod does)."""
    rows = []
    names = None
    with open(os.path.join(data, "pins", "trace_sun.txt"), encoding="ascii") as trace:
        for line in trace:
            fields = line.split()
            if not fields:
                continue
            if fields[0] == "#":
                names = fields[1:]
                continue
            values = dict(zip(names, fields))
            rows.append((float(values["jd"]), float(values["x"]), float(values["y"]),
                         float(values["z"])))
    return rows


def csv_rows(text):
    """The rows of CSV text after its header line (comment lines skipped), as floats."""
    lines = [line for line in text.splitlines() if not line.startswith("#")]
    return lines[0].split(","), [[float(f) for f in line.split(",")] for line in lines[1:]]


def same(a, b):
    """True when two doubles are the same, NaN included."""
    return repr(float(a)) == repr(float(b))


class Failures:
    """Collects failed checks; the test fails at the end when there is one."""

    def __init__(self):
        self.count = 0
        self.total = 0

    def check(self, ok, what):
        self.total += 1
        if not ok:
            self.count += 1
            if self.count <= 20:
                print("FAIL:", what)

    def finish(self):
        print("%d checks, %d failed" % (self.total, self.count))
        sys.exit(1 if self.count else 0)
