# SPDX-License-Identifier: MIT
"""sun_xyz against the golden traces and the library's scalar routines, bit for bit,
in every frame, with and without velocity, at several thread counts and shapes."""

import numpy as np
import pytest

import suncoord
from conftest import FRAMES, Reference, same_bits

# The golden trace's fields of each frame whose position it holds.
TRACE_FIELDS = {
    "classic": ("x", "y", "z"),
    "j2000": ("x", "y", "z"),
    "b1950": ("x1", "y1", "z1"),
    "date": ("x0", "y0", "z0"),
}


def test_the_frames_are_the_library_s():
    assert suncoord.frames() == FRAMES
    for frame in FRAMES:
        assert suncoord.frame_description(frame)
    assert suncoord.frame_description("ecliptic_j2000") == \
        suncoord.frame_description("ecliptic-j2000")


@pytest.mark.parametrize("frame", sorted(TRACE_FIELDS))
def test_positions_are_the_golden_trace_s(trace, frame):
    expected = np.stack([trace[field] for field in TRACE_FIELDS[frame]], axis=-1)
    assert same_bits(suncoord.sun_xyz(trace["jd"], frame=frame), expected)


@pytest.mark.parametrize("frame", FRAMES)
@pytest.mark.parametrize("velocity", [False, True])
def test_every_element_is_the_library_s(trace, reference, frame, velocity):
    width = 6 if velocity else 3
    result = suncoord.sun_xyz(trace["jd"], frame=frame, velocity=velocity)
    assert result.dtype == np.float64 and result.flags.c_contiguous
    assert same_bits(result, reference.tt[frame][:, :width])


@pytest.mark.parametrize("jobs", [1, 2, 7, None])
@pytest.mark.parametrize("velocity", [False, True])
def test_shapes_and_jobs(trace, reference, jobs, velocity):
    width = 6 if velocity else 3
    # 2030 days: more than 7 shares of 256 days for the threads to take.
    n = 2030
    jd = trace["jd"][:n]
    for frame in FRAMES:
        expected = reference.tt[frame][:n, :width]
        flat = suncoord.sun_xyz(jd, frame, "tt", velocity, jobs)
        assert same_bits(flat, expected)
        grid = suncoord.sun_xyz(jd.reshape(10, 203), frame=frame, velocity=velocity, jobs=jobs)
        assert same_bits(grid, expected.reshape(10, 203, width))
        # Shape (): a 0-d array, a float, a numpy float64, for the first 60 days.
        for k in range(60):
            day = jd[k]
            for value in (np.array(day), float(day), np.float64(day)):
                one = suncoord.sun_xyz(value, frame=frame, velocity=velocity, jobs=jobs)
                assert one.shape == (width,)
                assert same_bits(one, expected[k])


def test_other_dtypes_and_layouts_give_the_same_values(trace, reference):
    jd = trace["jd"]
    expected = reference.tt["classic"][:, :3]
    # Every other element of a longer array, and a Fortran-ordered grid.
    strided = np.repeat(jd, 2)[::2]
    assert not strided.flags.c_contiguous
    assert same_bits(suncoord.sun_xyz(strided), expected)
    grid = np.asfortranarray(jd.reshape(20, 203))
    assert same_bits(suncoord.sun_xyz(grid), expected.reshape(20, 203, 3))
    # Days and an out array at odd addresses, as numpy makes them from bytes.
    raw = np.zeros(8 * jd.size + 1, dtype=np.uint8)
    odd = raw[1:].view(np.float64)
    odd[:] = jd
    assert not odd.flags.aligned
    raw_out = np.zeros(8 * 3 * jd.size + 1, dtype=np.uint8)
    odd_out = raw_out[1:].view(np.float64).reshape(jd.size, 3)
    assert suncoord.sun_xyz(odd, out=odd_out) is odd_out
    assert same_bits(odd_out, expected)
    # Whole days as integers; float32 days as the doubles they are.
    days = np.array([2415020, 2451545, 0, -1000000], dtype=np.int64)
    for dtype in (np.int32, np.int64, np.uint32):
        ints = days.astype(dtype) if dtype != np.uint32 else days[:2].astype(dtype)
        assert same_bits(suncoord.sun_xyz(ints), suncoord.sun_xyz(ints.astype(np.float64)))
    assert same_bits(suncoord.sun_xyz(2451545), suncoord.sun_xyz(2451545.0))
    f32 = np.float32(2451545.25)
    assert same_bits(suncoord.sun_xyz(f32), suncoord.sun_xyz(float(f32)))
    assert same_bits(suncoord.sun_xyz(list(jd[:5])), expected[:5])
    assert suncoord.sun_xyz(np.zeros((0, 4))).shape == (0, 4, 3)
    assert suncoord.sun_xyz(np.zeros((0,)), velocity=True).shape == (0, 6)


@pytest.mark.parametrize("velocity", [False, True])
def test_universal_time(trace, reference, velocity):
    width = 6 if velocity else 3
    jd = trace["jd"]
    assert same_bits(suncoord.delta_t(jd), reference.delta_t)
    assert same_bits(suncoord.tt_from_ut(jd), reference.tt_from_ut)
    for frame in FRAMES:
        result = suncoord.sun_xyz(jd, frame=frame, time="ut", velocity=velocity)
        assert same_bits(result, reference.ut[frame][:, :width])
        alone = suncoord.sun_xyz(jd[:300], frame=frame, time="ut", velocity=velocity, jobs=1)
        assert same_bits(alone, reference.ut[frame][:300, :width])
        one = suncoord.sun_xyz(float(jd[0]), frame=frame, time="ut", velocity=velocity)
        assert same_bits(one, reference.ut[frame][0, :width])


def test_nan_in_nan_out():
    bad = np.array([np.nan, np.inf, -np.inf, -np.nan])
    good = np.array([2451545.0, 2447892.5])
    mixed = np.array([good[0], bad[0], good[1], bad[1], bad[2]])
    expected_good = Reference(good)
    for frame in FRAMES:
        for time in suncoord.time_scales():
            for velocity in (False, True):
                width = 6 if velocity else 3
                result = suncoord.sun_xyz(bad, frame=frame, time=time, velocity=velocity)
                assert result.shape == (4, width) and np.isnan(result).all()
                assert np.isnan(suncoord.sun_xyz(np.nan, frame, time, velocity)).all()
                m = suncoord.sun_xyz(mixed, frame=frame, time=time, velocity=velocity, jobs=2)
                assert np.isnan(m[[1, 3, 4]]).all()
                if time == "utc":
                    # The TT instants of ERFA's UTC (utctai, then taitt), to which the
                    # library's own agrees to the bit.
                    import erfa
                    tt = np.array([sum(erfa.taitt(*erfa.utctai(d, 0.0))) for d in good])
                    expected = suncoord.sun_xyz(tt, frame=frame, velocity=velocity)
                    assert same_bits(m[[0, 2]], expected)
                    continue
                table = expected_good.tt if time == "tt" else expected_good.ut
                assert same_bits(m[[0, 2]], table[frame][:, :width])


def test_far_dates_are_nan_throughout():
    # From 1e5 Julian centuries from JD 2415020.0 on (3654915020.0 and -3650084980.0)
    # every frame gives NaN with the sign bit set, the rates too; the days before give
    # finite vectors that are not zero. 1e11 and 3e11 gave a zero vector, 5e9 infinities.
    far = np.array([3654915020.0, -3650084980.0, 5e9, -5e9, 1e11, 3e11, -7.9e11, 1e15])
    near = np.array([3654915019.75, -3650084979.75, 3.6e9, -3.6e9])
    signed_nan = np.uint64(0xFFF8000000000000)
    for frame in FRAMES:
        for jobs in (1, 3):
            rows = suncoord.sun_xyz(far, frame=frame, velocity=True, jobs=jobs)
            assert (rows.view(np.uint64) == signed_nan).all(), frame
            rows = suncoord.sun_xyz(near, frame=frame, velocity=True, jobs=jobs)
            assert np.isfinite(rows).all(), frame
            assert (rows[:, :3] != 0).any(axis=1).all(), frame


def test_other_threads_run_while_it_computes():
    """The GIL is released around the arrays: this thread keeps running during a long
    call on another one."""
    import threading
    import time
    jd = np.full(100_000, 2451545.0)
    finished = threading.Event()
    duration = []

    def compute():
        start = time.perf_counter()
        suncoord.sun_xyz(jd, jobs=1)
        duration.append(time.perf_counter() - start)
        finished.set()

    worker = threading.Thread(target=compute)
    last = time.perf_counter()
    longest_gap = 0.0
    worker.start()
    while not finished.is_set():
        now = time.perf_counter()
        longest_gap = max(longest_gap, now - last)
        last = now
    worker.join()
    assert duration[0] > 0.1
    assert longest_gap < duration[0] / 3
