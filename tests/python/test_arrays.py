"""Arrays cross the boundary without copies where the layout allows, and
what comes back owns its memory."""

import gc
import tracemalloc

import numpy
import pytest

import velmora


def python_side_peak(call):
    """The peak of the memory numpy and the interpreter allocate during call
    (the stages' own arrays are not counted)."""
    tracemalloc.start()
    try:
        call()
        return tracemalloc.get_traced_memory()[1]
    finally:
        tracemalloc.stop()


def test_no_copies_where_the_layout_allows(recording):
    intervals = numpy.tile(recording("nsr047_rr_secs.txt"), 4)  # 3.6 MB of float64
    size = intervals.nbytes
    # A float64 C-contiguous array is read in place and the results are
    # handed over without copies ...
    assert python_side_peak(lambda: velmora.analyse(intervals)) < size / 4
    # ... while a float32 or strided array is converted once.
    as_float32 = intervals.astype(numpy.float32)
    assert python_side_peak(lambda: velmora.analyse(as_float32)) >= size
    strided = numpy.repeat(intervals, 2)[::2]
    assert python_side_peak(lambda: velmora.analyse(strided)) >= size


@pytest.mark.parametrize(
    "convert",
    [
        list,
        tuple,
        lambda a: numpy.repeat(a, 2)[::2],
        lambda a: numpy.asfortranarray(a[:, None])[:, 0],
        lambda a: a.astype(">f8"),
    ],
    ids=["list", "tuple", "strided", "fortran-column", "big-endian"],
)
def test_other_layouts_give_the_same_numbers(convert, recording):
    intervals = recording("chf223_rr_secs.txt")[:20000]
    expected = velmora.analyse(intervals, scale=10)
    result = velmora.analyse(convert(intervals), scale=10)
    assert (result.sd, result.lambda_) == (expected.sd, expected.lambda_)
    assert numpy.array_equal(result.increments, expected.increments)


def test_millisecond_integers_equal_seconds_read_as_milliseconds(recording):
    # Whole milliseconds as an int array are converted once and divided by
    # 1000 in the stages, as velmora does with a millisecond file.
    milliseconds = recording("healthy000_ms.txt")
    as_int = milliseconds.astype(numpy.int64)
    assert numpy.array_equal(as_int, milliseconds)
    a = velmora.analyse(as_int, unit="ms")
    b = velmora.analyse(milliseconds, unit="ms")
    assert (a.sd, a.lambda_) == (b.sd, b.lambda_)


def test_results_outlive_everything_else(recording):
    result = velmora.analyse(recording("chf218_rr_secs.txt")[:30000], scale=16)
    increments, hist = result.increments, result.hist
    del result
    gc.collect()
    assert increments.dtype == numpy.float64 and increments.flags.c_contiguous
    assert numpy.isclose(numpy.std(increments), 1.0)
    assert numpy.all(hist >= 0)
    increments[0] = 0.0  # writable, its own memory
