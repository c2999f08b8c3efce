"""scan's windows in time: the same rows as velmora-scan's, and the errors."""

import datetime
import math
import sys

import numpy
import pytest

import velmora
from conftest import run_command

WINDOW_COLUMNS = ["window_start_s", "window_end_s", "clock_start", "removed_s"]


@pytest.mark.parametrize(
    "name, keywords, args",
    [
        ("nsr047_rr_secs.txt", {"window": "1h"}, ["--window", "1h"]),
        ("healthy000_ms.txt", {"unit": "ms", "window": 7200, "window_step": "30min"},
         ["--window", "7200", "--window-step", "30min"]),
        ("nsr047_rr_secs.txt", {"start_time": "20:30", "period": "22:00-06:00"},
         ["--start-time", "20:30", "--period", "22:00-06:00"]),
        ("chf202_rr_secs.txt", {"window": 5000.0, "window_step": 9000, "start_time": "09:15:30"},
         ["--window", "5000", "--window-step", "9000", "--start-time", "09:15:30"]),
    ],
)
def test_windows_equal_velmora_scan(name, keywords, args, recording, shared_data, velmora_scan_bin, tmp_path,
                                    monkeypatch):
    monkeypatch.setitem(sys.modules, "pandas", None)
    table = velmora.scan(recording(name), "25,300", **keywords)
    done, _ = run_command(velmora_scan_bin, [*args, "--scales", "25,300", "-j", "1"], shared_data / name, tmp_path)
    assert done.returncode == 0, done.stderr

    # The table's last column says how it was made; the caller knows that.
    assert done.stdout.split("\n", 1)[0].endswith("\tsettings")
    lines = [line.rsplit("\t", 1)[0] for line in done.stdout.splitlines()]
    assert lines[0].split("\t")[1:] == list(table)
    rows = [line.split("\t")[1:] for line in lines[1:]]
    assert len(rows) == len(table["scale_s"]) >= 2
    for i, row in enumerate(rows):
        (start, end, clock, removed, scale_s, scale_pts, n_intervals, n_increments, sd, lambda_, lambda2, status,
         flags, message) = row
        # Shortest forms that read back to the same double: equal bits.
        assert (float(start), float(end), clock) == (table["window_start_s"][i], table["window_end_s"][i],
                                                     table["clock_start"][i])
        assert float(removed) == table["removed_s"][i] == 0
        assert (float(lambda2), flags) == (table["lambda2"][i], table["flags"][i])
        assert float(scale_s) == table["scale_s"][i]
        assert (int(scale_pts), int(n_intervals), int(n_increments)) == (
            table["scale_pts"][i], table["n_intervals"][i], table["n_increments"][i])
        assert (float(sd), float(lambda_)) == (table["sd"][i], table["lambda"][i])
        assert (status, message) == (table["status"][i], table["message"][i])


def test_window_columns_come_first(recording):
    pandas = pytest.importorskip("pandas")
    frame = velmora.scan(recording("nsr040_rr_secs.txt"), [25], window="4h", start_time="23:00")
    assert isinstance(frame, pandas.DataFrame)
    assert list(frame.columns)[:5] == [*WINDOW_COLUMNS, "scale_s"]
    assert frame["clock_start"].tolist()[:3] == ["23:00:00", "03:00:00", "07:00:00"]
    assert (frame["window_end_s"] - frame["window_start_s"] == 14400).all()


def test_shorter_than_one_window_gives_error_rows(recording, monkeypatch):
    monkeypatch.setitem(sys.modules, "pandas", None)
    table = velmora.scan(recording("nsr040_rr_secs.txt")[:1000], [25, 100], window="1h")
    assert table["status"].tolist() == ["error", "error"]
    assert all("is shorter than one window (3600 s)" in m for m in table["message"])
    assert all(math.isnan(v) for v in [*table["window_start_s"], *table["lambda"]])
    assert table["clock_start"].tolist() == ["", ""]


@pytest.mark.parametrize(
    "keywords, error, says",
    [
        ({"window": 0}, ValueError, "window must be a duration above zero"),
        ({"window": -3600.0}, ValueError, "window must be a duration above zero"),
        ({"window": float("nan")}, ValueError, "window must be a duration above zero"),
        ({"window": "1 hour"}, ValueError, "window takes seconds, or a number with s, min or h"),
        ({"window": True}, TypeError, "window must be None, seconds or a text"),
        ({"window": "1h", "window_step": "0s"}, ValueError, "window_step must be a duration above zero"),
        ({"window_step": 60}, ValueError, "window_step needs window"),
        ({"period": "22:00-06:00"}, ValueError, "period needs the clock time"),
        ({"start_time": "25:00", "window": 60}, ValueError, "start_time takes a clock time HH:MM"),
        ({"start_time": 8, "window": 60}, TypeError, "start_time must be None, a text"),
        ({"start_time": "08:00", "period": "22:00-06:00", "window": 60}, ValueError, "cannot be combined"),
    ],
)
def test_unusable_window_keywords(keywords, error, says, recording):
    with pytest.raises(error, match=says):
        velmora.scan(recording("nsr040_rr_secs.txt")[:1000], [25], **keywords)


def test_clock_from_a_records_header(shared_data, velmora_scan_bin, tmp_path, monkeypatch):
    import shutil
    import subprocess

    monkeypatch.setitem(sys.modules, "pandas", None)
    for name in ("12726.wqrs", "12726.hea"):
        shutil.copy(shared_data / "wfdb" / name, tmp_path / name)
    record = velmora.read(tmp_path / "12726.wqrs")
    table = velmora.scan(record, [10], window="10min")
    done = subprocess.run([str(velmora_scan_bin), "--window", "10min", "--scales", "10", "12726.wqrs"],
                          cwd=tmp_path, capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    clocks = [line.split("\t")[3] for line in done.stdout.splitlines()[1:]]
    assert clocks[0].startswith("15:08:") and table["clock_start"].tolist() == clocks

    dated = velmora.scan(record, [10], window="10min", start_time=datetime.datetime(2024, 12, 31, 23, 55))
    assert dated["clock_start"].tolist()[:2] == ["2024-12-31T23:55:00", "2025-01-01T00:05:00"]
    timed = velmora.scan(record, [10], window="10min", start_time=datetime.time(6, 0, 30))
    assert timed["clock_start"][0] == "06:00:30"
