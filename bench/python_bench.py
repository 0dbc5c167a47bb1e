# SPDX-License-Identifier: MIT
"""The Python module against its peers, in one run on the same Julian Days.

    python3 bench/python_bench.py [--count N] [--repeat R]

suncoord.sun_xyz on one job and on every usable core, pyerfa's vectorised
erfa.epv00 (the Earth's position and velocity, Debian python3-erfa) and
astropy's get_sun (Debian python3-astropy), each on the same N Julian Days
(TT, 1900-2100), best of R runs; then the cost of one call for a scalar.
Peers that are not installed are left out. `make bench` runs it with the
module of its build tree (PYTHONPATH).
"""

import argparse
import os
import statistics
import sys
import time
import warnings

import numpy as np

import suncoord


def best_seconds(run, repeat):
    best = float("inf")
    for _ in range(repeat):
        start = time.perf_counter()
        run()
        best = min(best, time.perf_counter() - start)
    return best


def interleaved_medians(runs, rounds):
    """The median seconds of each run of runs (name: callable), rounds rounds in turn."""
    times = {name: [] for name in runs}
    for _ in range(rounds):
        for name, run in runs.items():
            start = time.perf_counter()
            run()
            times[name].append(time.perf_counter() - start)
    return {name: (statistics.median(t), min(t), max(t)) for name, t in times.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--count", type=int, default=200_000)
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--memory-count", type=int, default=10_000_000)
    args = parser.parse_args()
    n = args.count

    rng = np.random.default_rng(20)
    jd = suncoord.julian_day(1900, 1, 1.0) + rng.random(n) * 73050.0
    cores = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count()

    rows = []  # (label, seconds per run)
    rows.append(("suncoord sun_xyz, 1 job", best_seconds(lambda: suncoord.sun_xyz(jd, jobs=1),
                                                         args.repeat)))
    rows.append((f"suncoord sun_xyz, every core ({cores})",
                 best_seconds(lambda: suncoord.sun_xyz(jd), args.repeat)))
    erfa_seconds = None
    try:
        import erfa
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            erfa_seconds = best_seconds(lambda: erfa.epv00(2400000.5, jd - 2400000.5),
                                        max(1, args.repeat // 2))
        rows.append(("erfa.epv00 (pyerfa, vectorised)", erfa_seconds))
    except ImportError:
        print("python bench: pyerfa not installed (Debian: python3-erfa): left out")
    try:
        from astropy.coordinates import get_sun
        from astropy.time import Time
        from astropy.utils import iers
        iers.conf.auto_download = False
        times = Time(jd, format="jd", scale="tt")
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            rows.append(("astropy get_sun", best_seconds(lambda: get_sun(times), 1)))
    except ImportError:
        print("python bench: astropy not installed (Debian: python3-astropy): left out")

    print(f"Python {sys.version.split()[0]}, numpy {np.__version__}, suncoord "
          f"{suncoord.__version__}: {n} Julian Days (TT, 1900-2100), best of {args.repeat} "
          f"runs ({max(1, args.repeat // 2)} for erfa, 1 for astropy)")
    print()
    print(f"  {'':40} {'ms a run':>10} {'us each':>9} {'positions/s':>13} {'vs erfa':>9}")
    for label, seconds in rows:
        ratio = f"{erfa_seconds / seconds:8.1f}x" if erfa_seconds else f"{'-':>9}"
        print(f"  {label:40} {seconds * 1e3:10.1f} {seconds / n * 1e6:9.3f} "
              f"{n / seconds:13.4g} {ratio}")

    # One call for a Python float: its time beside the position's own (one job, the
    # same day), each the best of many short batches, taken in turn.
    batch = 5_000
    day = 2451545.0
    days = [day] * batch
    same_day = np.full(batch, day)
    sun_xyz = suncoord.sun_xyz
    scalar = position = float("inf")
    for _ in range(40):
        scalar = min(scalar, best_seconds(lambda: [sun_xyz(d) for d in days], 1) / batch)
        position = min(position, best_seconds(lambda: sun_xyz(same_day, jobs=1), 1) / batch)
    overhead = scalar - position
    print()
    print(f"  one call sun_xyz(float): {scalar * 1e6:.3f} us; the position alone "
          f"{position * 1e6:.3f} us: overhead {overhead * 1e6:.3f} us")

    print()
    one_job, every_core = rows[0][1], rows[1][1]
    targets = [("overhead of a scalar call at most 2 us", overhead <= 2e-6,
                f"{overhead * 1e6:.3f} us")]
    if erfa_seconds:
        # One job against erfa.epv00 on one core: medians of interleaved runs.
        rounds = 7
        affinity = os.sched_getaffinity(0) if hasattr(os, "sched_getaffinity") else None
        if affinity:
            os.sched_setaffinity(0, {min(affinity)})
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            medians = interleaved_medians(
                {"sun_xyz": lambda: suncoord.sun_xyz(jd, jobs=1),
                 "epv00": lambda: erfa.epv00(2400000.5, jd - 2400000.5)}, rounds)
        if affinity:
            os.sched_setaffinity(0, affinity)
        where = f"pinned to core {min(affinity)}" if affinity else "unpinned"
        print(f"  sun_xyz, 1 job, and erfa.epv00, {rounds} interleaved runs {where} "
              "(ms: median, lowest to highest):")
        for name, (median, low, high) in medians.items():
            print(f"    {name:8} {median * 1e3:8.1f}   ({low * 1e3:.1f} to {high * 1e3:.1f})")
        ratio = medians["epv00"][0] / medians["sun_xyz"][0]
        targets.insert(0, ("1 job at least 10x erfa.epv00 (medians, one core)", ratio >= 10.0,
                           f"{ratio:.1f}x"))
        targets.insert(1, ("every core at least 50x erfa.epv00",
                           erfa_seconds / every_core >= 50.0,
                           f"{erfa_seconds / every_core:.1f}x"))

    # Time scales and velocities through the binding, every core: UT against TT, and
    # positions with velocities against positions alone.
    tt = best_seconds(lambda: suncoord.sun_xyz(jd), args.repeat)
    ut = best_seconds(lambda: suncoord.sun_xyz(jd, time="ut"), args.repeat)
    with_velocity = best_seconds(lambda: suncoord.sun_xyz(jd, velocity=True), args.repeat)
    targets.append(("UT at most 1.1x TT", ut <= 1.1 * tt, f"{ut / tt:.3f}x"))
    targets.append(("velocities at most 3.3x positions", with_velocity <= 3.3 * tt,
                    f"{with_velocity / tt:.3f}x"))
    peak = peak_memory(args.memory_count)
    if peak is not None:
        used, needed = peak
        targets.append((f"peak memory for {args.memory_count:.0e} dates with velocity at most "
                        "the input and output plus 10 %", used <= 1.1 * needed,
                        f"{used / 1e6:.0f} MB for {needed / 1e6:.0f} MB of input and output"))
    for label, met, figure in targets:
        print(f"  target {label}: {'met' if met else 'NOT met'} ({figure})")


# Run in a process of its own: the growth of its resident memory from before the input
# is made to its peak, against the bytes of the input and the output.
MEMORY_SCRIPT = """
import resource, sys
import numpy as np
import suncoord
def resident():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * resource.getpagesize()
n = int(sys.argv[1])
before = resident()
jd = suncoord.julian_day(1900, 1, 1.0) + np.linspace(0.0, 73050.0, n)
result = suncoord.sun_xyz(jd, velocity=True)
peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024
print(peak - before, jd.nbytes + result.nbytes)
"""


def peak_memory(count):
    """(bytes the process grew by at its peak, bytes of input and output), or None where
    the system does not tell (no /proc)."""
    import subprocess
    if not os.path.exists("/proc/self/statm"):
        return None
    run = subprocess.run([sys.executable, "-c", MEMORY_SCRIPT, str(count)],
                         capture_output=True, text=True, env=os.environ)
    if run.returncode != 0:
        print(f"python bench: the memory run failed: {run.stderr.strip()}")
        return None
    used, needed = (int(word) for word in run.stdout.split())
    return used, needed


if __name__ == "__main__":
    main()
