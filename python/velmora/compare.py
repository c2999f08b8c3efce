"""velmora.compare: velmora-compare's statistics of groups of recordings
across scales, from velmora-scan tables."""

import math
import os
import warnings

import numpy

from . import _velmora


def compare(table, groups=None, *, measure="lambda", adjust="holm", level=0.95, paired=False):
    """Compare groups of recordings at every scale, as velmora-compare does.

    Per scale, each group against the reference (the first group): the
    Mann-Whitney U, its two-sided p (exact when no value is tied and both
    groups have fewer than 50 recordings, else the normal approximation with
    tie and continuity correction), the AUC with DeLong's interval, Cliff's
    delta and the Hodges-Lehmann shift with its interval, as R's
    wilcox.test(x, y, conf.int = TRUE) and pROC's ci.auc(method = "delong")
    define them; with three groups or more also Kruskal-Wallis. With paired,
    the Wilcoxon signed-rank test of two tables of the same recordings.

    Args:
        table: a velmora-scan table: a path to its file, or its columns as a
            pandas DataFrame or a dict of sequences (with the columns file,
            scale_s, lambda and status at least); or a list of them (the
            shares of a cohort, or with paired the two conditions). In a
            windowed table a recording's value at a scale is the mean of its
            windows'. Rows with status error are left out.
        groups: the groups as {name: regular expression} (ECMAScript,
            searched in the file column), the reference first; at least two
            unless paired. A recording in no group is left out (a warning
            says how many); one in two groups raises velmora.Error.
        measure: "lambda", "excess" (lambda - surr_mean) or "z"
            ((lambda - surr_mean) / surr_sd); the last two need a table made
            with surrogates.
        adjust: "holm", "bh" or "none": the correction of each test's
            p-values for their number, as R's p.adjust.
        level: the confidence level of the intervals.
        paired: compare the two tables within recordings.

    Returns:
        velmora-compare's columns, one row per comparison and scale: test,
        group, reference, scale_s, measure, n, n_ref, median, q1, q3,
        median_ref, q1_ref, q3_ref, n_flagged, statistic, df, p, p_method,
        p_adjusted, auc, auc_low, auc_high, delta, delta_low, delta_high,
        shift, shift_low, shift_high, note. NaN where a value does not apply
        or cannot be computed (note says why). A pandas DataFrame when pandas
        can be imported, else a dict of numpy arrays.

    Raises:
        velmora.Error: a table velmora-compare refuses, with its message.
        TypeError, ValueError: an argument is unusable.

    Example:
        >>> velmora.compare("cohort.tsv", {"healthy": "^(nsr|healthy)", "chf": "^chf"})
    """
    tables = table if isinstance(table, (list, tuple)) else [table]
    texts = [_tabletext(t, k) for k, t in enumerate(tables, 1)]
    if groups is None:
        groups = {}
    if isinstance(groups, dict):
        groups = list(groups.items())
    pairs = [(str(name), str(pattern)) for name, pattern in groups]
    columns, notices = _velmora.compare(texts, pairs, measure, adjust, float(level), bool(paired))
    for notice in notices:
        warnings.warn(notice, stacklevel=2)
    for name in ("test", "group", "reference", "measure", "p_method", "note"):
        columns[name] = numpy.array(columns[name], dtype=str)
    try:
        import pandas
    except ImportError:
        return columns
    return pandas.DataFrame(columns)


def _tabletext(table, number):
    """A table as (name for messages, the bytes of its TSV text)."""
    if isinstance(table, (str, bytes, os.PathLike)):
        path = os.fsdecode(table)
        with open(path, "rb") as file:
            return path, file.read()
    if hasattr(table, "to_dict") and hasattr(table, "columns"):
        table = {str(name): list(table[name]) for name in table.columns}
    if not isinstance(table, dict):
        raise TypeError(
            "table must be a path, a pandas DataFrame or a dict of columns (or a list of them), not "
            + type(table).__name__
        )
    names = [str(name) for name in table]
    columns = [list(values) for values in table.values()]
    rows = len(columns[0]) if columns else 0
    if any(len(column) != rows for column in columns):
        raise ValueError("the table's columns must be equally long")
    lines = ["\t".join(names)]
    for i in range(rows):
        lines.append("\t".join(_cell(column[i]) for column in columns))
    return f"table {number}", ("\n".join(lines) + "\n").encode()


def _cell(value):
    """A value as velmora-scan writes it: numbers so that they read back the
    same, missing values empty."""
    if value is None:
        return ""
    if isinstance(value, (float, numpy.floating)):
        return "" if math.isnan(value) else repr(float(value))
    return str(value)
