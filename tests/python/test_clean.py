"""clean is velmora-clean: the same intervals kept, the same rows removed,
the same rules refused; and cleaned intervals scan as velmora-scan --clean
scans the file."""

import math
import sys

import numpy
import pytest

import velmora
from conftest import run_command

CASES = [
    ("nsr001_rr_secs.txt", {}, []),  # the time to the first beat, and artefacts
    ("healthy000_ms.txt", dict(threshold=0.2, neighbours=3), ["--threshold", "0.2", "--neighbours", "3"]),
    (
        "chf204_rr_secs.txt",
        dict(unit="s", no_offset=True, min=0.25, max=1.8, offset_factor=5),
        ["--unit", "s", "--no-offset", "--min", "0.25", "--max", "1.8", "--offset-factor", "5"],
    ),
    ("chf208_rr_secs.txt", dict(no_range=True, no_neighbourhood=True), ["--no-range", "--no-neighbourhood"]),
]


@pytest.mark.parametrize("name, rules, args", CASES, ids=[case[0] for case in CASES])
def test_clean_equals_velmora_clean(name, rules, args, recording, shared_data, velmora_clean_bin, tmp_path,
                                    monkeypatch):
    monkeypatch.setitem(sys.modules, "pandas", None)  # the dict of arrays
    kept, removed = velmora.clean(recording(name), **rules)
    done, _ = run_command(velmora_clean_bin, [*args, "--report", "removed.tsv"], shared_data / name, tmp_path)
    assert done.returncode == 0, done.stderr

    # velmora-clean writes the shortest text that reads back as the same
    # double: equal floats are equal bits.
    assert kept.dtype == numpy.float64
    assert kept.tolist() == [float(line) for line in done.stdout.splitlines()]

    table = (tmp_path / "removed.tsv").read_text().splitlines()
    assert table[0] == "row\tvalue\trule" and list(removed) == ["row", "value", "rule"]
    rows = [line.split("\t") for line in table[1:]]
    assert removed["row"].tolist() == [int(row) for row, _, _ in rows]
    assert removed["value"].tolist() == [float(value) for _, value, _ in rows]
    assert removed["rule"].tolist() == [rule for _, _, rule in rows]


def test_cleaned_scan_equals_velmora_scan_clean(recording, shared_data, velmora_scan_bin, tmp_path):
    # The README's recipe: read with numpy, clean, scan.
    name = "nsr016_rr_secs.txt"
    kept, _ = velmora.clean(recording(name))
    table = velmora.scan(kept, [25, 250])
    done, _ = run_command(velmora_scan_bin, ["--clean", "-j", "1", "--scales", "25,250"], shared_data / name, tmp_path)
    assert done.returncode == 0, done.stderr
    rows = [line.split("\t") for line in done.stdout.splitlines()[1:]]
    assert [float(row[5]) for row in rows] == list(table["sd"])
    assert [float(row[6]) for row in rows] == list(table["lambda"])
    assert [int(row[3]) for row in rows] == list(table["n_intervals"]) == [len(kept)] * 2


def test_everything_removed_leaves_an_empty_recording():
    kept, removed = velmora.clean([0.1, 0.1, 0.1])
    assert len(kept) == 0 and list(removed["rule"]) == ["range"] * 3
    with pytest.raises(ValueError, match="intervals is empty"):
        velmora.analyse(kept)


@pytest.mark.parametrize(
    "intervals, rules, error, words",
    [
        ([0.8, -0.8], {}, ValueError, "intervals[1] is -0.8"),
        ([0.8], dict(unit="min"), ValueError, "unit must be 'auto', 's' or 'ms', not 'min'"),
        ([0.8], dict(no_offset=1), TypeError, "no_offset must be True or False, not int"),
        ([0.8], dict(min=0.5, max=0.4), ValueError, "The range needs 0 <= minimum < maximum, in seconds."),
        ([0.8], dict(max=math.inf), ValueError, "max must be a finite number, not inf"),
        ([0.8], dict(neighbours=0), ValueError, "The number of neighbours on each side must be between"),
        ([0.8], dict(neighbours=2.5), TypeError, "neighbours must be a whole number, not float"),
        ([0.8], dict(threshold=0), ValueError, "The neighbourhood threshold must be a positive fraction"),
        ([0.8], dict(offset_factor=0.5), ValueError, "The offset factor must be a number of at least 1."),
        ([0.8], dict(report="x.tsv"), TypeError, "unexpected keyword argument 'report'"),
    ],
)
def test_bad_rules(intervals, rules, error, words):
    with pytest.raises(error) as raised:
        velmora.clean(intervals, **rules)
    assert words in str(raised.value)


def test_switched_off_rules_are_not_checked():
    # As in velmora-clean, the values of a rule that is off do not matter.
    kept, removed = velmora.clean([0.8, 0.9], no_range=True, min=5, max=1, no_neighbourhood=True, threshold=-1)
    assert kept.tolist() == [0.8, 0.9] and len(removed["row"]) == 0
