"""The same recording gives the same rows, flags included, from velmora-scan
and from the Python module: read then scan equals the command as it reads
the file, and read, clean, then scan equals it with --clean."""

import csv
import io
import subprocess
import warnings

import numpy
import pytest

import velmora

RECORDINGS = [
    "chf202_rr_secs.txt", "chf204_rr_secs.txt", "chf208_rr_secs.txt", "chf214_rr_secs.txt",
    "chf218_rr_secs.txt", "chf223_rr_secs.txt", "healthy000_ms.txt", "healthy000_secs.txt",
    "nsr001_rr_secs.txt", "nsr016_rr_secs.txt", "nsr028_rr_secs.txt", "nsr031_rr_secs.txt",
    "nsr040_rr_secs.txt", "nsr047_rr_secs.txt",
]
NUMBERS = ["scale_s", "scale_pts", "n_intervals", "n_increments", "sd", "lambda", "lambda2"]
TEXTS = ["status", "flags", "message"]


def command_rows(velmora_scan_bin, path, *options):
    run = subprocess.run([str(velmora_scan_bin), *options, str(path)], capture_output=True, text=True)
    assert run.returncode in (0, 1), run.stderr
    return list(csv.DictReader(io.StringIO(run.stdout), delimiter="\t", quoting=csv.QUOTE_NONE))


def assert_same_rows(rows, table):
    assert len(rows) == len(table["scale_s"])
    for k, row in enumerate(rows):
        for name in NUMBERS:
            mine = float(table[name][k])
            theirs = float(row[name]) if row[name] != "" else numpy.nan
            if row[name] == "" and name in ("scale_pts", "n_increments"):
                theirs = -1.0
            assert mine == theirs or (numpy.isnan(mine) and numpy.isnan(theirs)), (name, k, mine, row[name])
        for name in TEXTS:
            assert str(table[name][k]) == row[name], (name, k)


@pytest.mark.parametrize("name", RECORDINGS)
def test_read_then_scan_equals_the_command(name, shared_data, velmora_scan_bin):
    path = shared_data / name
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", velmora.DataWarning)
        as_read = velmora.scan(velmora.read(path))
        cleaned = velmora.scan(velmora.clean(velmora.read(path)).intervals)
    assert_same_rows(command_rows(velmora_scan_bin, path), as_read)
    assert_same_rows(command_rows(velmora_scan_bin, path, "--clean"), cleaned)


def test_a_long_first_pause_is_read_in_seconds_everywhere(shared_data, velmora_scan_bin):
    # nsr001 starts with 225.8 s to its first beat: the median rule reads it
    # in seconds and flags the offset, where the first value's rule would
    # have read every interval as milliseconds.
    rows = command_rows(velmora_scan_bin, shared_data / "nsr001_rr_secs.txt", "--scales", "25")
    assert rows[0]["flags"] == "offset,gaps"
    with pytest.warns(velmora.DataWarning, match="offset"):
        table = velmora.scan(velmora.read(shared_data / "nsr001_rr_secs.txt"), [25])
    assert table["flags"][0] == "offset,gaps"


def test_flags_warn_once_per_result(recording):
    rr = recording("healthy000_secs.txt")[:2000]
    with pytest.warns(velmora.DataWarning, match="unit") as caught:
        result = velmora.analyse(rr * 1000, scale=25)  # seconds given as milliseconds
    assert result.flags.split(",")[0] == "unit" and len(caught) == 1
    clean = velmora.clean(rr).intervals
    with warnings.catch_warnings():
        warnings.simplefilter("error", velmora.DataWarning)
        assert velmora.analyse(clean, scale=25).flags == ""
    assert set(velmora.FLAGS) >= {"unit", "offset", "gaps", "short", "lambda2-nonpositive", "few-stretches",
                                  "surrogate-spectrum"}
