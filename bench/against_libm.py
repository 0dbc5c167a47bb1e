# SPDX-License-Identifier: MIT
"""The program against its last build on the platform's libm, in interleaved runs.

    python3 bench/against_libm.py BENCH_BUILD [--rounds R] [--core C] [--lines N] [--jobs J]

Builds the program of commit be41a92 (the last one that took sin, cos and pow from the
platform's libm) from this clone's git history into BENCH_BUILD/libm-be41a92, once; then
runs, R rounds in turn, each program on the classic table and on the CSV table with the
velocity, N lines on one job, pinned to core C (taskset), output to /dev/null. Prints
the median CPU time (user + system) of each, its spread (lowest to highest) and the
ratios against their targets. The machine may be busy: the runs interleave so that a
slow spell slows both programs alike, and the medians leave out the outliers.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tarfile
import io

LIBM_COMMIT = "be41a92"
TARGETS = {  # the most each ratio may be: this build / the libm build
    "classic": 0.80,
    "csv_velocity": 0.50,
}


def build_libm(build_dir, jobs):
    root = os.path.join(build_dir, f"libm-{LIBM_COMMIT}")
    program = os.path.join(root, "build", "suncoord")
    if os.access(program, os.X_OK):
        return program
    if subprocess.run(["git", "rev-parse", "--verify", "-q", f"{LIBM_COMMIT}^{{commit}}"],
                      stdout=subprocess.DEVNULL).returncode != 0:
        return None
    source = os.path.join(root, "src")
    shutil.rmtree(source, ignore_errors=True)
    os.makedirs(source)
    archive = subprocess.run(["git", "archive", LIBM_COMMIT], check=True,
                             stdout=subprocess.PIPE).stdout
    with tarfile.open(fileobj=io.BytesIO(archive)) as tar:
        tar.extractall(source)
    binary = os.path.join(root, "build")
    subprocess.run(["cmake", "-S", source, "-B", binary, "-DCMAKE_BUILD_TYPE=Release",
                    "-DBUILD_TESTING=OFF", "-DBUILD_SHARED_LIBS=OFF"], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", binary, "-j", str(jobs), "--target", "suncoord"],
                   check=True, stdout=subprocess.DEVNULL)
    return program


def cpu_seconds(command):
    """CPU time (user + system) of one run of command, its output to /dev/null."""
    with open(os.devnull, "wb") as null:
        process = subprocess.Popen(command, stdout=null, stderr=null)
        _, status, usage = os.wait4(process.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"against_libm: {' '.join(command)} failed")
    return usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--core", type=int, default=0)
    parser.add_argument("--lines", type=int, default=400_000)
    parser.add_argument("--jobs", type=int, default=2, help="jobs of the libm build's build")
    args = parser.parse_args()

    libm = build_libm(args.build_dir, args.jobs)
    if libm is None:
        print(f"make bench: commit {LIBM_COMMIT} is not in this clone: no comparison with "
              "the libm build")
        return
    this = os.path.join(args.build_dir, "suncoord")
    pin = ["taskset", "-c", str(args.core)] if shutil.which("taskset") else []
    # 1900 January 1.0 on, a quarter of a day apart (274 years for 400,000 lines).
    table = ["--jobs=1", "1900", "1", "1", str(args.lines), "0.25"]
    runs = {
        "classic": table,
        "csv_velocity": ["--format=csv", "--velocity"] + table,
    }
    times = {(name, who): [] for name in runs for who in ("this", "libm")}
    for _ in range(args.rounds):
        for name, arguments in runs.items():
            for who, program in (("libm", libm), ("this", this)):
                times[name, who].append(cpu_seconds(pin + [program] + arguments))

    where = f"pinned to core {args.core}" if pin else "unpinned"
    print(f"The program against the libm build of {LIBM_COMMIT}: {args.lines:,} lines on one "
          f"job, {args.rounds} interleaved rounds, {where}")
    print("(CPU seconds: median, and lowest to highest):")
    for name in runs:
        for who in ("libm", "this"):
            t = times[name, who]
            print(f"  {name:<13} {who:<5} {statistics.median(t):7.3f}   "
                  f"({min(t):.3f} to {max(t):.3f})")
    for name in runs:
        ratio = statistics.median(times[name, "this"]) / statistics.median(times[name, "libm"])
        most = TARGETS[name]
        print(f"  {name + ', this / libm build':<46} {ratio:6.3f}   (target: at most "
              f"{most:.2f}) {'met' if ratio <= most else 'NOT met'}")


if __name__ == "__main__":
    main()
