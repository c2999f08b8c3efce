"""Unusable arguments raise before any work; velmora's fatal conditions raise
velmora.Error with velmora's message; the interpreter lives on and keeps
its memory."""

import numpy
import pytest

import velmora
from conftest import run_command

GOOD = numpy.full(400, 0.8) + numpy.sin(numpy.arange(400)) * 0.05


@pytest.mark.parametrize(
    "intervals, options, error, words",
    [
        (numpy.ones((40, 2)), {}, ValueError, "intervals must be one-dimensional, not of shape (40, 2)"),
        ([], {}, ValueError, "intervals is empty"),
        ([0.8, float("nan"), 0.8], {}, ValueError, "intervals[1] is nan"),
        ([0.8, 0.8, -0.8], {}, ValueError, "intervals[2] is -0.8"),
        (numpy.array([0.8, numpy.inf]), {}, ValueError, "intervals[1] is inf"),
        ("0.8 0.9", {}, TypeError, "not str"),
        (None, {}, TypeError, "numpy reads this NoneType as values of type object"),
        ([0.8, "0.9"], {}, TypeError, "real numbers"),
        (numpy.array([True, False]), {}, TypeError, "not values of type bool"),
        (GOOD, dict(unit="sec"), ValueError, "unit must be 's' or 'ms', not 'sec'"),
        (GOOD, dict(interpolation="cubic"), ValueError, "'step', 'linear' or 'spline', not 'cubic'"),
        (GOOD, dict(interpolation=3), TypeError, "interpolation must be 'step', 'linear' or 'spline', not int"),
        (GOOD, dict(method="qr"), ValueError, "method must be 'normal' or 'svd', not 'qr'"),
        (GOOD, dict(scale="25"), TypeError, "scale must be a number, not str"),
        (GOOD, dict(scale=1.5), ValueError, "scale must be at least 2.0 (seconds), not 1.5"),
        (GOOD, dict(step=float("inf")), ValueError, "step must be a finite number, not inf"),
        (GOOD, dict(step=0.001), ValueError, "step must be at least 0.01 (seconds)"),
        (GOOD, dict(order=2.0), TypeError, "order must be a whole number, not float"),
        (GOOD, dict(order=-1), ValueError, "order must be at least 0 (0: no detrending), not -1"),
        (GOOD, dict(order=2**40), ValueError, "order must be at most"),
        (GOOD, dict(bins=1), ValueError, "bins must be at least 2, not 1"),
        (GOOD, dict(bins=True), TypeError, "bins must be a whole number, not bool"),
        (GOOD, dict(moment=None), TypeError, "moment must be a number, not NoneType"),
        # Values that cannot mean anything, refused with the range that does.
        (GOOD, dict(order=2**31 - 2), ValueError, "order must be at most 100, not 2147483646"),
        (GOOD, dict(order=99, scale=10), ValueError, "order takes at most order 38 here, not 99"),
        (GOOD, dict(bins=2**31 - 1), ValueError, "bins must be at most 1000000, not 2147483647"),
        (GOOD, dict(moment=0), ValueError, "moment takes a moment order from 0.01 to 10 other than 2, not 0"),
        (GOOD, dict(moment=-1), ValueError, "not -1"),
        (GOOD, dict(moment=1e-300), ValueError, "not 1e-300"),
        (GOOD, dict(scael=25), TypeError, "unexpected keyword argument 'scael'"),
    ],
)
def test_bad_arguments(intervals, options, error, words):
    with pytest.raises(error) as raised:
        velmora.analyse(intervals, **options)
    assert words in str(raised.value)
    assert not isinstance(raised.value, velmora.Error)


@pytest.mark.parametrize(
    "scales, error, words",
    [
        ([10, 1.5], ValueError, "scales: a scale of 1.5 s is below the shortest scale, 2 s"),
        ([], ValueError, "scales: the list of scales is empty"),
        ([10, float("nan")], ValueError, "scales: a scale of nan is not a number of seconds"),
        ("10,abc", ValueError, "scales: 'abc' is not a number of seconds"),
        ("10:1000:1", ValueError, "'10:1000:1' asks for one scale between two ends"),
        ([[10, 25]], ValueError, "scales must be one-dimensional"),
        ({"a": 1}, TypeError, "scales must be an array or a sequence of real numbers"),
    ],
)
def test_bad_scales(scales, error, words):
    with pytest.raises(error) as raised:
        velmora.scan(GOOD, scales)
    assert words in str(raised.value)


def test_fatal_conditions_carry_velmora_message(velmora_bin, tmp_path):
    # Too short for the scale, and increments that do not vary: velmora stops
    # on both, and its message is the one raised.
    cases = [
        ("short.txt", GOOD[:100], dict(scale=100), ["-s", "100"]),
        ("constant.txt", numpy.full(400, 0.8), dict(order=0), ["-d", "0"]),
    ]
    for name, intervals, options, args in cases:
        path = tmp_path / name
        path.write_text("".join("%.17g\n" % value for value in intervals))
        done, _ = run_command(velmora_bin, args, path, tmp_path)
        assert done.returncode == 1
        with pytest.raises(velmora.Error) as raised:
            velmora.analyse(intervals, **options)
        assert isinstance(raised.value, ValueError)
        assert str(raised.value) and str(raised.value) in done.stderr.splitlines()


def resident_bytes():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * 4096


def test_failing_calls_keep_memory():
    # Each failure leaves the stages' arrays behind (a 6400-point grid and
    # its increments for the short recording): without their release, 10,000
    # calls would hold hundreds of megabytes.
    short = numpy.full(2000, 0.8) + numpy.sin(numpy.arange(2000)) * 0.05
    constant = numpy.full(2000, 0.8)
    calls = [
        lambda: velmora.analyse(short, scale=2000),
        lambda: velmora.analyse(constant, order=0),
        lambda: velmora.analyse(short, bins=0),
        lambda: velmora.scan(short, [5000, 8000]),  # error rows, no exception
    ]

    def fail_many(count):
        for i in range(count):
            try:
                calls[i % len(calls)]()
            except ValueError:
                pass

    fail_many(1000)  # the interpreter's own caches settle first
    before = resident_bytes()
    fail_many(10000)
    after = resident_bytes()
    assert after - before < 16 * 2**20
