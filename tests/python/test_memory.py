# SPDX-License-Identifier: MIT
"""Memory that runs out: under an address-space limit (RLIMIT_AS), swept from what the
interpreter holds (the heap's free room taken first) to enough for the call, every call
ends in its whole result or in MemoryError - never a hang, an abort or another exception -
whether the allocation fails in the conversion of the arguments, in the thread engine or
in the table's text, at every job count. One child interpreter a call; the parent's timeout
catches a hang, its status an abort."""

import json
import subprocess
import sys

import pytest

resource = pytest.importorskip("resource")

CHILD = r"""
import ctypes, hashlib, json, resource, sys

# Blocks from 64 KiB on mapped by themselves and given back when freed, and one arena
# for every thread, so that the limit holds for every allocation of the call and none
# finds room in what an earlier call left mapped. Set before the imports: a large block
# they freed in the heap (the compilation of a module's source) would be room too.
libc = ctypes.CDLL(None)
M_MMAP_THRESHOLD, M_ARENA_MAX = -3, -8
libc.mallopt(M_MMAP_THRESHOLD, 1 << 16)
libc.mallopt(M_ARENA_MAX, 1)
libc.malloc.restype, libc.malloc.argtypes = ctypes.c_void_p, [ctypes.c_size_t]
libc.free.argtypes = [ctypes.c_void_p]

import numpy as np
import suncoord

# The main thread's stack grown beforehand, well past what a call takes: a stack that
# grows under the limit is a segmentation fault, not a MemoryError. Each level of these
# callbacks goes through C (ctypes, then the interpreter) and keeps its frames there.
STACK_LEVELS = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_int)
def down(level):
    return level and grow(level - 1)
grow = STACK_LEVELS(down)
grow(400)

calls = json.loads(sys.argv[1])

def digest(value):
    if isinstance(value, str):
        return hashlib.sha256(value.encode()).hexdigest()
    if isinstance(value, tuple):
        return "|".join(digest(v) for v in value)
    return hashlib.sha256(np.ascontiguousarray(value).tobytes()).hexdigest()

def address_space():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[0]) * resource.getpagesize()

unlimited = resource.getrlimit(resource.RLIMIT_AS)

def taken():
    # What the heap holds free (the holes the imports and earlier calls left, the top
    # that reading /proc grew): taken in blocks from 64 KiB down to 64 bytes, under a
    # limit of what is mapped, so that none of it is room for the call. The blocks are
    # chained through their first 8 bytes: a Python list of them would need room too.
    first, size = None, 1 << 16
    while size >= 64:
        block = libc.malloc(size)
        if block is None:
            size >>= 1
            continue
        ctypes.c_void_p.from_address(block).value = first
        first = block
    return first

def given_back(block):
    while block is not None:
        following = ctypes.c_void_p.from_address(block).value
        libc.free(block)
        block = following

def limited(call, extra):
    # The call under a limit of `extra` bytes above what is mapped now, with no free
    # room left in the heap; its result compared once the limit is lifted.
    libc.malloc_trim(0)
    mapped = address_space()
    resource.setrlimit(resource.RLIMIT_AS, (mapped, unlimited[1]))
    heap = taken()
    resource.setrlimit(resource.RLIMIT_AS, (mapped + extra, unlimited[1]))
    try:
        value, failure = eval(call), None
    except BaseException as error:
        value, failure = None, error
    finally:
        resource.setrlimit(resource.RLIMIT_AS, unlimited)
        given_back(heap)
    if isinstance(failure, MemoryError):
        return "MemoryError"
    if failure is not None:
        return f"{type(failure).__name__}: {failure}"
    return "same" if digest(value) == expected[call] else "DIFFERENT"

expected = {call: digest(eval(call)) for call in calls}
outcomes = {}
for call in calls:
    # The least room (to 1/16 of it) in which the call completes, by halving; then
    # 12 limits from 1 MiB to a little above it.
    # First no room at all: a call may reuse what earlier calls left mapped (a thread's
    # stack, an arena), so the halving alone need not reach a limit too small for it.
    low, high = 0, 1 << 31
    tried = [[0, limited(call, 0)]]
    while high - low > max(high >> 4, 1 << 16):
        middle = (low + high) // 2
        outcome = limited(call, middle)
        tried.append([middle, outcome])
        if outcome == "same":
            high = middle
        else:
            low = middle
    for k in range(12):
        extra = (1 << 20) + (high + (1 << 20)) * k // 11
        tried.append([extra, limited(call, extra)])
    outcomes[call] = sorted(tried)
print(json.dumps(outcomes))
"""

JD = "np.linspace(2451545.0, 2455545.0, 10_000)"
SWEEPS = {
    # The text in the table's sink, the engine's buffers and threads.
    "table": [f"suncoord.table(2000, 1, 1.5, 10_000, 0.01, format='json', jobs={jobs})"
              for jobs in (1, 2, 64)]
             + ["suncoord.table(2000, 1, 1.5, 2_000, 0.25, format='csv', velocity=True)"],
    # The result arrays and the engine's threads.
    "sun_xyz": [f"suncoord.sun_xyz({JD}, jobs={jobs})" for jobs in (1, None)]
               + [f"suncoord.sun_xyz({JD}[::4], velocity=True, time='ut', jobs=64)"],
    # The C-ordered float64 copy numpy makes of a broadcast view or of a list.
    "conversion": [
        "suncoord.sun_xyz(np.broadcast_to(np.float32(2451545.5), (10_000,)))",
        "suncoord.sun_xyz([2451545.0 + k for k in range(10_000)], jobs=2)",
        "suncoord.delta_t(np.broadcast_to(np.float32(2451545.0), (1_000_000,)))",
        "suncoord.calendar_date(np.broadcast_to(2451545.0, (500_000,)))",
        "suncoord.julian_day(np.broadcast_to(np.int64(2000), (500_000,)), 1, 1.5)",
    ],
}


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="/proc/self/statm: Linux")
@pytest.mark.parametrize("sweep", sorted(SWEEPS))
def test_every_call_ends_in_its_result_or_memory_error(sweep):
    calls = SWEEPS[sweep]
    outcomes = {}
    for call in calls:
        # One child a call: what an earlier call's sweep left free in the heap is no
        # room for this one.
        run = subprocess.run([sys.executable, "-c", CHILD, json.dumps([call])],
                             capture_output=True, text=True, timeout=240)
        # An abort (std::terminate: status -6) or any crash fails here.
        assert run.returncode == 0, (call, run.stderr[-2000:])
        outcomes.update(json.loads(run.stdout))
    for call in calls:
        seen = [outcome for _, outcome in outcomes[call]]
        wrong = [(extra, outcome) for extra, outcome in outcomes[call]
                 if outcome not in ("same", "MemoryError")]
        assert not wrong, (call, wrong)
        # The sweep reaches both ends: too little memory, then enough.
        assert seen[0] == "MemoryError", (call, outcomes[call][:3])
        assert seen[-1] == "same", (call, outcomes[call][-3:])
