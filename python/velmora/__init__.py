"""velmora's analysis of heartbeat intervals, from numpy arrays.

velmora estimates lambda, the parameter of a Gaussian whose standard deviation
is log-normally distributed, from the coarse-grained increments of a heart-rate
recording: how far its fluctuations depart from a Gaussian. This package runs
the velmora command's own computation in the process, on intervals you hold,
and gives the same numbers to the last bit.

    read(path, ...)           a recording in any format: intervals in seconds,
                              and for annotation records beat times and clock time
    clean(intervals, ...)     velmora-clean's rules: the intervals to analyse
    analyse(intervals, ...)   one scale: sd, lambda, increments and densities
    scan(intervals, scales)   many scales: what velmora-scan's table holds,
                              with surrogates=N their baseline beside lambda
    surrogate(intervals, ...) one surrogate series, as velmora-scan makes it
    compare(table, groups)    velmora-compare's statistics of groups across
                              scales, from velmora-scan tables
    Error                     raised when velmora would stop, with its message
    DataWarning               warned for every result with flags: a number
                              that should not be published as it stands

analyse and scan take the intervals in seconds unless you say unit="ms": they
guess no unit. clean decides it from the median value, as velmora-clean does,
unless told, and returns seconds. The computation runs without the global
interpreter lock, so threads can analyse different recordings side by side.
"""

import datetime
import os
import warnings
from collections import namedtuple
from dataclasses import dataclass

import numpy

from . import _velmora
from ._velmora import Error
from .compare import compare

__all__ = ["Analysis", "Cleaned", "DataWarning", "Error", "FLAGS", "Recording", "analyse", "clean", "compare",
           "read", "scan", "surrogate"]


class DataWarning(UserWarning):
    """A result carries flags: its number should not be published as it
    stands (see FLAGS for what each word means)."""


FLAGS = dict(_velmora.flags())  # every flag word with what it means for the number


def _warnflags(what, flags):
    """One DataWarning for a result whose rows carry flags."""
    words = []
    for row in flags:
        for word in filter(None, str(row).split(",")):
            if word not in words:
                words.append(word)
    if words:
        warnings.warn(f"{what}: " + "; ".join(f"{word}: {FLAGS.get(word, '')}" for word in words),
                      DataWarning, stacklevel=3)

_DEFAULTS = _velmora.defaults()
_RULES = _velmora.cleaning_defaults()


@dataclass(frozen=True, repr=False, eq=False)
class Analysis:
    """What velmora computes for a recording at one scale.

    Attributes:
        scale: the coarse-graining scale in seconds.
        step: the resampling interval in seconds.
        n_intervals: the intervals analysed.
        scale_pts: the scale in grid points.
        n_increments: the number of coarse-grained increments.
        sd: 1000 x the standard deviation of the increments, as velmora's
            summary line prints it.
        lambda_: lambda (0 when its square is not positive).
        lambda2: the square of lambda as estimated (may be negative).
        flags: comma-separated words that say what the number is worth
            (velmora.FLAGS explains each); empty when there is nothing to
            say. A DataWarning is warned when it is not empty.
        increments: the centred increments divided by their standard
            deviation, as `velmora -v` writes them to the series file
            (float64 array of n_increments values).
        centers: the centres of the histogram bins.
        hist: the histogram density of the standardised increments.
        model: the model density for lambda at the bin centres; centers,
            hist and model are the columns of velmora's density file.
    """

    scale: float
    step: float
    n_intervals: int
    scale_pts: int
    n_increments: int
    sd: float
    lambda_: float
    lambda2: float
    flags: str
    increments: numpy.ndarray
    centers: numpy.ndarray
    hist: numpy.ndarray
    model: numpy.ndarray

    def __repr__(self):
        return (
            f"Analysis(scale={self.scale!r}, sd={self.sd!r}, lambda_={self.lambda_!r}, "
            f"n_intervals={self.n_intervals}, n_increments={self.n_increments}, bins={len(self.centers)})"
        )


def analyse(
    intervals,
    *,
    unit=_DEFAULTS["unit"],
    scale=_DEFAULTS["scale"],
    step=_DEFAULTS["step"],
    interpolation=_DEFAULTS["interpolation"],
    order=_DEFAULTS["order"],
    method=_DEFAULTS["method"],
    bins=_DEFAULTS["bins"],
    moment=_DEFAULTS["moment"],
):
    """Analyse a recording at one scale, exactly as the velmora command does.

    Resamples the intervals on an even time grid, forms the coarse-grained
    increments at the scale, removes local polynomial trends segment by
    segment, and estimates lambda from an absolute moment of the standardised
    increments; beside the histogram density of the increments it computes
    the model density for that lambda. The numbers equal, bit for bit, what
    `velmora` computes from a file holding the same values.

    Args:
        intervals: heartbeat intervals, a 1-D array or a sequence of numbers,
            none negative or non-finite, or a Recording from read. A float64
            C-contiguous array is used in place; anything else is converted
            once.
        unit: "s" (seconds) or "ms" (milliseconds): what the numbers are. No
            unit is guessed from the values (velmora's rule, "a first value
            above 100 means milliseconds", is not applied).
        scale: coarse-graining scale in seconds, at least 2 (velmora -s).
        step: resampling interval in seconds, at least 0.01 (velmora -t).
        interpolation: "step", "linear" or "spline" (velmora -0, -1, -3).
        order: order of the detrending polynomials; 0 does not detrend
            (velmora -d). At most 100, and at most the points of a segment
            at the scale less 2.
        method: "normal" (normal equations) or "svd" (singular value
            decomposition) for the polynomial fits (velmora -m 1, -m 2).
        bins: histogram bins, 2 to 1000000 (velmora -n).
        moment: order of the absolute moment behind lambda, 0.01 to 10 but
            not 2 (velmora -q).

    Returns:
        An Analysis: sd, lambda_, lambda2, scale_pts, n_increments, the
        standardised increments and the centers, hist and model densities.

    Raises:
        velmora.Error: velmora would have stopped (for example a recording
            too short for the scale); the message is velmora's.
        TypeError, ValueError: an argument is unusable; nothing was computed.
        KeyboardInterrupt: Ctrl-C stops the call within about a second.

    Example:
        >>> import numpy, velmora
        >>> rr = numpy.loadtxt("nsr047_rr_secs.txt")
        >>> result = velmora.analyse(rr, scale=25)
        >>> print(f"{result.sd:7.1f} {result.lambda_:5.4f}")
    """
    result = Analysis(**_velmora.analyse(**locals()))  # every parameter, by name
    _warnflags("analyse", [result.flags])
    return result


def scan(
    intervals,
    scales=_DEFAULTS["scales"],
    *,
    unit=_DEFAULTS["unit"],
    step=_DEFAULTS["step"],
    interpolation=_DEFAULTS["interpolation"],
    order=_DEFAULTS["order"],
    method=_DEFAULTS["method"],
    bins=_DEFAULTS["bins"],
    moment=_DEFAULTS["moment"],
    window=None,
    window_step=None,
    start_time=None,
    period=None,
    surrogates=0,
    surrogate_kind="iaaft",
    seed=1,
    times=None,
):
    """Analyse a recording at many scales, as velmora-scan does.

    The intervals are resampled once; at each scale sd and lambda are exactly
    what `velmora -s SCALE` computes (see analyse). A scale at which velmora
    would stop (the recording is too short for it, say) does not raise: its
    row has status "error" and velmora's message, and the other scales go on.

    Args:
        intervals: heartbeat intervals, as for analyse.
        scales: seconds, each at least 2: a sequence or array of numbers, or
            a string as velmora-scan's --scales takes it ("10,25,100", or
            "10:1000:21" for 21 scales evenly spaced on a log scale). The
            default is velmora-scan's.
        unit, step, interpolation, order, method, bins, moment: as for
            analyse.
        window: analyse consecutive windows of this duration instead of the
            whole recording, as velmora-scan --window: seconds, or a text
            with s, min or h ("30min", "1h"). A beat's time is its time in
            the recording (see times); window k holds the intervals whose time
            t has k * window_step <= t < k * window_step + window, and only
            windows that end by the last beat are taken. Each window is
            analysed exactly as a recording holding just its intervals.
        times: each interval's beat time in seconds from the start of the
            recording, ascending; by default the running sum of the
            intervals, or for a Recording its own (origin_time), whatever
            the reader dropped. Pass the beat times of the intervals kept
            by clean to keep windows on the recording's clock after
            cleaning.
        window_step: the time between the starts of windows (default: the
            window): shorter overlaps them, longer leaves gaps.
        start_time: the clock time at which the intervals start: "HH:MM" or
            "HH:MM:SS", a datetime.time, or a datetime.datetime (clock_start
            then shows the date); it fills clock_start and places period.
            For a Recording of an annotation record whose header gives its
            start (the clock time of sample 0), that start is taken when
            start_time is None.
        period: a daily period "HH:MM-HH:MM" ("22:00-06:00" runs over
            midnight): only the intervals whose beat time falls inside it,
            each day's stretch one window. Needs a clock time (start_time,
            or a Recording's start).
        surrogates: how many surrogates of the intervals to analyse at
            every scale exactly as the intervals themselves (velmora-scan
            --surrogates); 0 (the default) makes none.
        surrogate_kind: "iaaft" or "shuffle" (see surrogate).
        seed: the seed of the surrogates, a whole number from 0 to 2**64 - 1;
            surrogate k is surrogate(intervals, surrogate_kind, seed, k).
            With windows, each window gets surrogates of its own intervals.

    Returns:
        One row per scale, in the order given, with velmora-scan's columns
        (without its file column): scale_s, scale_pts, n_intervals,
        n_increments, sd (1000 x the standard deviation of the increments),
        lambda, lambda2 (lambda squared as estimated), status ("ok" or
        "error"), flags (comma-separated words, velmora.FLAGS, empty when
        there is nothing to say; a DataWarning is warned when any row has
        some) and message (velmora's message on an error row, else empty). A pandas DataFrame when pandas can be
        imported, else a dict of numpy arrays. On an error row sd and lambda
        are NaN, and scale_pts and n_increments are -1 when the analysis
        stopped before reaching them. With window or period the columns
        window_start_s and window_end_s (seconds from the start) and
        clock_start ("HH:MM:SS", empty without start_time) and removed_s
        (the time inside the window of the intervals a Recording's reader
        dropped; 0 for plain intervals) come first, one row per window and
        scale; a recording shorter than one window gives
        one error row per scale, with NaN for the window's bounds.
        With surrogates, four columns follow lambda: surrogates (how many
        were analysed at that scale; -1 on an error row), surr_mean and
        surr_sd (mean and sample standard deviation of their lambdas) and
        surr_p = (1 + surrogates with lambda at least the intervals') /
        (1 + surrogates), NaN where there is no value.

    Raises:
        TypeError, ValueError: an argument is unusable; nothing was computed.

    Example:
        >>> table = velmora.scan(rr, "10:1000:21")
        >>> table[table.status == "ok"][["scale_s", "lambda"]]
    """
    removed = None
    if isinstance(intervals, Recording):
        if start_time is None:
            start_time = _recordingclock(intervals)
        if times is None and len(intervals.origin_time) and numpy.all(numpy.isfinite(intervals.origin_time)):
            times, removed = intervals.origin_time, _droppedtimes(intervals)
    columns = _velmora.scan(**locals())  # every parameter, by name
    columns["status"] = numpy.array(columns["status"], dtype=str)
    columns["flags"] = numpy.array(columns["flags"], dtype=str)
    columns["message"] = numpy.array(columns["message"], dtype=str)
    _warnflags("scan", columns["flags"])
    if "clock_start" in columns:
        columns["clock_start"] = numpy.array(columns["clock_start"], dtype=str)
    return _table(columns)


def surrogate(intervals, kind="iaaft", seed=1, number=0):
    """One surrogate of an interval series, the same as velmora-scan makes.

    A surrogate holds exactly the values of the series in another order:
    "iaaft" (iterative amplitude-adjusted Fourier transform, Schreiber and
    Schmitz 1996) reorders them so that the amplitude spectrum stays close
    to the original's, which is what a linear Gaussian process observed
    through a fixed monotone function would give; "shuffle" puts them in a
    random order, which destroys every correlation.

    A surrogate depends only on the values, the seed and its number, on
    every machine: velmora-scan --surrogates N --seed S analyses numbers 0
    to N - 1 of the values it analyses (as read, in the file's unit, or
    cleaned, in seconds).

    Args:
        intervals: the series, as for analyse (any unit).
        kind: "iaaft" or "shuffle".
        seed: a whole number from 0 to 2**64 - 1.
        number: which surrogate of that seed, from 0 to 2**64 - 1.

    Returns:
        A float64 array as long as intervals.

    Raises:
        TypeError, ValueError: an argument is unusable.

    Example:
        >>> s = velmora.surrogate(rr, seed=7, number=3)
        >>> numpy.array_equal(numpy.sort(s), numpy.sort(rr))
        True
    """
    return _velmora.surrogate(intervals, kind, seed, number)


Cleaned = namedtuple("Cleaned", ["intervals", "removed"])
Cleaned.__doc__ = """What clean returns: the kept intervals and what was removed.

    intervals: the intervals kept, in seconds, in their order (float64 array).
    removed: one row per removed interval, in the order of the input, with
        the columns of velmora-clean's --report table: row (counted from 1,
        so the removed value is intervals[row - 1] of the input), value (as
        given) and rule ("offset", "range" or "neighbourhood"); a pandas
        DataFrame when pandas can be imported, else a dict of numpy arrays.
"""


def clean(
    intervals,
    *,
    unit=_RULES["unit"],
    offset_factor=_RULES["offset_factor"],
    no_offset=_RULES["no_offset"],
    min=_RULES["min"],
    max=_RULES["max"],
    no_range=_RULES["no_range"],
    neighbours=_RULES["neighbours"],
    threshold=_RULES["threshold"],
    no_neighbourhood=_RULES["no_neighbourhood"],
):
    """Remove what is not a heartbeat interval, as velmora-clean does.

    Applies velmora-clean's rules, each to what the rules before it kept:
    offset (the first value, when it is the time from the start of the
    recording to the first beat), range (intervals outside min to max
    seconds) and neighbourhood (intervals far from the median of their
    neighbours: ectopic beats, beats split in two, missed beats). Removal
    splices the time axis: the intervals after a removed one move earlier.
    The kept intervals equal, bit for bit, what velmora-clean writes.

    Args:
        intervals: the recording's values, as for analyse; a Recording from
            read is in seconds (unit "auto" takes it so).
        unit: "auto" (milliseconds when the median value is above 100, else
            seconds), "s" or "ms" (velmora-clean --unit).
        offset_factor: remove a first value above this many times the median
            of the others (--offset-factor).
        no_offset: keep the first value (--no-offset).
        min, max: the range of accepted intervals in seconds (--min, --max).
        no_range: accept intervals of any length (--no-range).
        neighbours: neighbours on each side for the local median
            (--neighbours).
        threshold: the largest accepted distance from the local median, as a
            fraction of it (--threshold).
        no_neighbourhood: switch the neighbourhood rule off
            (--no-neighbourhood).

    Returns:
        Cleaned(intervals, removed): the kept intervals in seconds (ready for
        analyse and scan with their default unit="s"; empty when the rules
        removed everything) and the table of removed rows.

    Raises:
        TypeError, ValueError: an argument or a rule is unusable; nothing was
            computed.

    Example:
        >>> rr, removed = velmora.clean(numpy.loadtxt("nsr001_rr_secs.txt"))
        >>> removed
    """
    if isinstance(intervals, Recording) and unit == "auto":
        unit = "s"  # a Recording holds seconds
    result = _velmora.clean(**locals())  # every parameter, by name
    removed = {
        "row": result["row"],
        "value": result["value"],
        "rule": numpy.array(result["rule"], dtype=str),
    }
    return Cleaned(result["intervals"], _table(removed))


@dataclass(frozen=True, repr=False, eq=False)
class Recording:
    """A recording as read by velmora.read.

    analyse, scan and clean accept it wherever they take intervals (its
    intervals, in seconds).

    Attributes:
        path: the file read.
        format: "intervals", "times", "delimited" or "wfdb", as decided.
        intervals: the intervals in seconds (float64 array); for an
            annotation record, its NN intervals.
        origin_row: for each interval the line of the file it came from
            (NaN for annotation records).
        origin_time: for each interval the time in seconds from the start of
            the record of the beat that ends it (NaN where unknown).
        dropped: what the reader left out, with the columns row, time,
            value (seconds), text (the cell as written) and reason (the beat
            label that is not normal, "empty" or "not a number"); a pandas
            DataFrame when pandas can be imported, else a dict of arrays.
        beat_times: annotation records: every beat's time in seconds from
            sample 0, whatever its label (empty otherwise).
        beat_labels: their labels, one character each ("NNAN...").
        frequency: annotation records: the sampling frequency used, in Hz.
        start: annotation records: the clock time of sample 0 from the
            header, a datetime.datetime when the header gives a date, a
            datetime.time when it gives only a time, else None.
        notes: what the reader decided or noticed, one line each.
    """

    path: str
    format: str
    intervals: numpy.ndarray
    origin_row: numpy.ndarray
    origin_time: numpy.ndarray
    dropped: object
    beat_times: numpy.ndarray
    beat_labels: str
    frequency: object
    start: object
    notes: list

    def __array__(self, dtype=None, copy=None):
        return self.intervals if dtype is None else self.intervals.astype(dtype)

    def __len__(self):
        return len(self.intervals)

    def __repr__(self):
        return (
            f"Recording({self.path!r}, format={self.format!r}, intervals={len(self.intervals)}, "
            f"dropped={len(self.dropped['reason'])}, start={self.start!r})"
        )


def _droppedtimes(recording):
    """The beat times and lengths in seconds of the intervals the reader
    dropped, where both are known."""
    times = numpy.asarray(recording.dropped["time"], dtype=float)
    values = numpy.asarray(recording.dropped["value"], dtype=float)
    known = numpy.isfinite(times) & numpy.isfinite(values)
    return times[known], values[known]


def _recordingclock(recording):
    """The clock time of a Recording's time 0 (an annotation record's
    sample 0, from its header), or None when the record does not give it."""
    return recording.start


def _clocktime(seconds, date):
    if seconds is None:
        return None
    whole = int(seconds)
    microseconds = int(round((seconds - whole) * 1e6))
    if microseconds == 1000000:
        whole, microseconds = whole + 1, 0
    time = datetime.time(whole // 3600 % 24, whole // 60 % 60, whole % 60, microseconds)
    return time if date is None else datetime.datetime.combine(datetime.date(*date), time)


def read(path, format="auto", column=None, normal="N", unit=None, frequency=None):
    """Read a recording in any format velmora's commands read.

    Formats (format=): "intervals" (velmora's own: white-space separated
    intervals), "times" (beat times, one per row), "delimited" (a header
    row, then rows split on commas, semicolons or tabs, decimal commas
    accepted with semicolons or tabs), "wfdb" (a binary beat annotation file
    NAME.EXT with its header NAME.hea beside it) or "auto" (wfdb when
    NAME.hea stands beside the file, delimited when the first row holds
    words, else intervals).

    Args:
        path: the file (for wfdb, the annotation file, e.g. "100.atr").
        format: see above.
        column: delimited: the column of intervals, by header name or number
            from 1; None takes the only column of numbers.
        normal: wfdb: the beat labels counted as normal (NN intervals start
            and end at such beats), e.g. "NLRej".
        unit: "s" or "ms", instead of the column name's unit or the median
            rule (above 100: milliseconds).
        frequency: wfdb: the sampling frequency in Hz, for a record without
            a header or to override it.

    Returns:
        A Recording: intervals in seconds, where each came from, what was
        dropped and, for wfdb, the beat times and the clock time of sample 0.

    Raises:
        FileNotFoundError: path does not exist.
        ValueError: the file cannot be read as asked; the message says why.

    Example:
        >>> record = velmora.read("100.atr")
        >>> velmora.analyse(record, scale=25).lambda_
    """
    path = os.fspath(path)
    fields = _velmora.read(path, format, column, normal, unit, frequency)
    dropped = fields["dropped"]
    dropped["reason"] = numpy.array(dropped["reason"], dtype=str)
    dropped["text"] = numpy.array(dropped["text"], dtype=str)
    return Recording(
        path=path,
        format=fields["format"],
        intervals=fields["intervals"],
        origin_row=fields["origin_row"],
        origin_time=fields["origin_time"],
        dropped=_table(dropped),
        beat_times=fields["beat_times"],
        beat_labels=fields["beat_labels"],
        frequency=fields["frequency"],
        start=_clocktime(fields["start_seconds"], fields["start_date"]),
        notes=list(fields["notes"]),
    )


def _table(columns):
    """A dict of equally long columns as a pandas DataFrame, or as it is
    when pandas cannot be imported."""
    try:
        import pandas
    except ImportError:
        return columns
    return pandas.DataFrame(columns)
