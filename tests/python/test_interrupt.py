# SPDX-License-Identifier: MIT
"""Ctrl-C stops a long call: a real SIGINT sent to a child interpreter in the middle of
sun_xyz, julian_day, table() and the other array routines raises KeyboardInterrupt
within 0.2 s, at every job count, and leaves no thread of the call running."""

import os
import signal
import subprocess
import sys
import time

import pytest

# Each call runs for many seconds when nothing stops it.
CALLS = [
    "suncoord.sun_xyz(JD, velocity=True, jobs=None)",
    "suncoord.sun_xyz(JD, velocity=True, jobs=1)",
    "suncoord.sun_xyz(JD, jobs=2)",
    "suncoord.sun_xyz(JD, time='ut', jobs=7)",
    "suncoord.sun_xyz(JD, jobs=64)",
    "suncoord.julian_day(2000, 1, np.broadcast_to(1.5, (400_000_000,)))",
    "suncoord.julian_day(np.broadcast_to(np.int16(2000), (400_000_000,)), np.uint8(1), 1.5)",
    "suncoord.calendar_date(JD)",
    "suncoord.delta_t(JD)",
    "suncoord.table(2000, 1, 1.5, 20_000_000, 0.01, jobs=None)",
    "suncoord.table(2000, 1, 1.5, 20_000_000, 0.01, jobs=1)",
    "suncoord.table(2000, 1, 1.5, 5_000_000, 0.01, format='json', velocity=True, jobs=7)",
]

CHILD = """
import os, sys, threading, time
import numpy as np
import suncoord
# A function, not eval() of the text: a KeyboardInterrupt out of eval() of a string
# marks it unhandled, and the interpreter then ends by SIGINT.
exec("def call():\\n    return " + sys.argv[1])
# C-ordered float64 Julian Days, which need no copy (numpy's copy of a strided array
# does not stop for Ctrl-C).
JD = np.full(20_000_000, 2451545.0)
print("ready", flush=True)
try:
    call()
    print("finished", flush=True)
except KeyboardInterrupt:
    print("KeyboardInterrupt", threading.active_count(), flush=True)
    # The threads of the process: the interpreter's one, nothing of the call. A joined
    # thread may still be listed for a moment while the kernel ends it; one still
    # listed after two seconds was never stopped.
    def tasks():
        return len(os.listdir("/proc/self/task")) if os.path.isdir("/proc/self/task") else 1
    deadline = time.monotonic() + 2.0
    while tasks() > 1 and time.monotonic() < deadline:
        time.sleep(0.001)
    print("tasks", tasks(), flush=True)
"""


def interrupted(call):
    """Runs `call` in a child, sends SIGINT 0.5 s into it; returns what the child printed
    (split) and the seconds from the signal to its KeyboardInterrupt."""
    child = subprocess.Popen([sys.executable, "-c", CHILD, call], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True)
    try:
        assert child.stdout.readline().strip() == "ready", child.stderr.read()
        # Well inside the call (the import and the arrays are done).
        time.sleep(0.5)
        assert child.poll() is None, child.stderr.read()
        sent = time.monotonic()
        child.send_signal(signal.SIGINT)
        line = child.stdout.readline().split()
        took = time.monotonic() - sent
        line += child.stdout.readline().split()
        child.wait(timeout=60)
    finally:
        if child.poll() is None:
            child.kill()
            child.wait()
    assert line[:1] == ["KeyboardInterrupt"], (line, child.stderr.read())
    assert line[1:] == ["1", "tasks", "1"], "threads left running: " + " ".join(line[1:])
    assert child.returncode == 0
    return took


@pytest.mark.skipif(sys.platform == "win32", reason="SIGINT to a child: POSIX only")
@pytest.mark.parametrize("call", CALLS)
def test_ctrl_c_stops_the_call_within_a_fifth_of_a_second(call):
    # The best of three tries, so that a machine busy with other work does not fail it;
    # a call that cannot stop takes seconds every time.
    times = []
    for _ in range(3):
        times.append(interrupted(call))
        if times[-1] < 0.2:
            return
    pytest.fail("KeyboardInterrupt " + ", ".join(f"{t:.3f}" for t in times) +
                " s after SIGINT")


def test_a_call_after_ctrl_c_gives_the_whole_result():
    # The module is left as it was: the same call once more gives every value.
    code = """
import os, signal, threading
import numpy as np
import suncoord
jd = np.linspace(2451545.0, 2451545.0 + 3650.0, 400_000)
threading.Timer(0.05, lambda: os.kill(os.getpid(), signal.SIGINT)).start()
try:
    suncoord.sun_xyz(jd, velocity=True, jobs=4)
    print("finished")
except KeyboardInterrupt:
    print("interrupted")

whole = suncoord.sun_xyz(jd[::1000], velocity=True, jobs=4)
again = suncoord.sun_xyz(jd, velocity=True, jobs=4)[::1000]
print(bool((whole.view(np.uint64) == again.view(np.uint64)).all()))
"""
    run = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                         timeout=120)
    assert run.returncode == 0, run.stderr
    assert run.stdout.split() == ["interrupted", "True"]
