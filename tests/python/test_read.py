"""read is the commands' reader: annotation records give their NN intervals,
beat times and clock time; what it returns goes straight into analyse, scan
and clean; text exports give the intervals of the equivalent interval file."""

import datetime
import subprocess

import numpy
import pytest

import velmora


def test_annotation_record(shared_data, velmora_clean_bin, tmp_path):
    record = velmora.read(shared_data / "wfdb" / "100.atr")
    assert record.format == "wfdb"
    assert len(record.intervals) == 2204
    assert record.intervals.dtype == numpy.float64
    assert record.intervals[0] == (370 - 77) / 360
    assert len(record.beat_times) == 2273
    assert record.beat_labels.count("A") == 33 and record.beat_labels.count("V") == 1
    assert sorted(set(record.dropped["reason"])) == ["A", "V"]
    assert record.start is None

    # The same NN intervals as velmora-clean writes without rules.
    out = tmp_path / "nn.txt"
    subprocess.run([str(velmora_clean_bin), "--no-offset", "--no-range", "--no-neighbourhood",
                    str(shared_data / "wfdb" / "100.atr"), str(out)], check=True, capture_output=True)
    assert numpy.array_equal(numpy.loadtxt(out), record.intervals)

    # Accepted as it is by analyse, scan and clean.
    direct = velmora.analyse(record.intervals, scale=25)
    assert velmora.analyse(record, scale=25).lambda_ == direct.lambda_
    assert list(velmora.scan(record, [25])["lambda"]) == [direct.lambda_]
    kept, _ = velmora.clean(record, no_offset=True, no_range=True, no_neighbourhood=True)
    assert numpy.array_equal(kept, record.intervals)


def test_clock_time_of_sample_zero(shared_data, tmp_path):
    assert velmora.read(shared_data / "wfdb" / "12726.wqrs").start == datetime.time(15, 8, 24)
    (tmp_path / "r.atr").write_bytes(bytes([0x4D, 0x04, 0x25, 0x05, 0, 0]))
    (tmp_path / "r.hea").write_text("r 1 360 1000 08:30:05.25 29/02/2024\n")
    record = velmora.read(tmp_path / "r.atr")
    assert record.start == datetime.datetime(2024, 2, 29, 8, 30, 5, 250000)
    assert list(record.beat_times) == [77 / 360, 370 / 360]


def test_delimited_and_times_equal_the_interval_file(tmp_path):
    (tmp_path / "rr.txt").write_text("812\n790\n801.5\n")
    (tmp_path / "export.csv").write_text("Phone timestamp;RR-interval [ms]\nx;812\nx;790\nx;\nx;801,5\n")
    (tmp_path / "times.txt").write_text("0\n812\n1602\n2403.5\n")
    expected = velmora.read(tmp_path / "rr.txt").intervals
    assert list(expected) == [0.812, 0.79, 0.8015]
    exported = velmora.read(tmp_path / "export.csv")
    assert numpy.array_equal(exported.intervals, expected)
    assert list(exported.dropped["reason"]) == ["empty"]
    assert numpy.array_equal(velmora.read(tmp_path / "times.txt", format="times").intervals, expected)
    assert numpy.array_equal(velmora.read(tmp_path / "rr.txt", unit="ms").intervals, expected)


def test_errors(tmp_path):
    with pytest.raises(FileNotFoundError):
        velmora.read(tmp_path / "absent.txt")
    with pytest.raises(ValueError, match="is a directory"):
        velmora.read(tmp_path)
    with pytest.raises(ValueError, match="format must be"):
        velmora.read(tmp_path / "x", format="csv")
    with pytest.raises(ValueError, match="'Z' is not a beat label"):
        velmora.read(tmp_path / "x", normal="NZ")
