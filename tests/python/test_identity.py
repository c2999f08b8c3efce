"""The module's numbers are velmora's: compared with the commands' own output
on shared recordings under option sets that between them use every option."""

import math

import pytest

import velmora
from conftest import run_command

# (recording, keyword options, the same as velmora's command line)
CASES = [
    ("healthy000_secs.txt", {}, []),
    (
        "healthy000_ms.txt",
        dict(unit="ms", interpolation="spline", step=0.5, scale=10),
        ["-3", "-t", "0.5", "-s", "10"],
    ),
    (
        "nsr047_rr_secs.txt",
        dict(interpolation="linear", order=3, method="svd", scale=100, bins=60, moment=0.5),
        ["-1", "-d", "3", "-m", "2", "-s", "100", "-n", "60", "-q", "0.5"],
    ),
    ("chf202_rr_secs.txt", dict(order=0, scale=300, step=0.1), ["-d", "0", "-s", "300", "-t", "0.1"]),
]


@pytest.mark.parametrize("name, options, args", CASES, ids=[case[0] for case in CASES])
def test_analyse_equals_velmora(name, options, args, recording, shared_data, velmora_bin, tmp_path):
    result = velmora.analyse(recording(name), **options)
    done, link = run_command(velmora_bin, [*args, "-v"], shared_data / name, tmp_path)
    assert done.returncode == 0, done.stderr

    # The summary line: name, scale, sd, lambda.
    summary = done.stdout.rstrip("\n").split("\t")
    assert summary[2] == "%7.1f" % result.sd
    assert summary[3] == "%5.4f" % result.lambda_
    assert float(summary[1]) == result.scale

    # The density file, row by row as velmora formats it.
    rows = ["%f\t%8.7f\t%12.11f" % row for row in zip(result.centers, result.hist, result.model)]
    assert link.with_name(link.name + ".dis").read_text().splitlines() == rows

    # The standardised increments: the series file's third column.
    written = [line.split("\t")[2] for line in link.with_name(link.name + ".tms").read_text().splitlines()
               if line.count("\t") == 2]
    assert len(written) == result.n_increments == len(result.increments)
    assert written == ["%f" % value for value in result.increments]


@pytest.mark.parametrize(
    "name, scales, options, args",
    [
        ("nsr047_rr_secs.txt", None, {}, []),  # the default scales of both
        # The last scale is longer than the recording: an error row in both.
        ("healthy000_secs.txt", "10,25,63:630:3,100000", dict(interpolation="linear", order=1, method="svd"),
         ["-1", "-d", "1", "-m", "2"]),
    ],
)
def test_scan_equals_velmora_scan(name, scales, options, args, recording, shared_data, velmora_scan_bin, tmp_path):
    # velmora-scan writes every number in the shortest form that reads back
    # to the same double, so equality here is equality of the bits.
    if scales is None:
        table = velmora.scan(recording(name), **options)
    else:
        table = velmora.scan(recording(name), scales, **options)
        args = [*args, "--scales", scales]
    done, _ = run_command(velmora_scan_bin, [*args, "-j", "1"], shared_data / name, tmp_path)

    # The table's last column says how it was made; the caller knows that.
    lines = [line.rsplit("\t", 1)[0] for line in done.stdout.splitlines()]
    assert done.stdout.split("\n", 1)[0].endswith("\tsettings")
    assert lines[0].split("\t")[1:] == list(table)
    rows = [line.split("\t")[1:] for line in lines[1:]]
    assert len(rows) == len(table["scale_s"])
    for i, row in enumerate(rows):
        scale_s, scale_pts, n_intervals, n_increments, sd, lambda_, lambda2, status, flags, message = row
        assert flags == table["flags"][i]
        if status == "ok":
            assert float(lambda2) == table["lambda2"][i]
        assert float(scale_s) == table["scale_s"][i]
        assert int(scale_pts) == table["scale_pts"][i]
        assert int(n_intervals) == table["n_intervals"][i]
        assert (status, message) == (table["status"][i], table["message"][i])
        if status == "ok":
            assert int(n_increments) == table["n_increments"][i]
            assert float(sd) == table["sd"][i]
            assert float(lambda_) == table["lambda"][i]
        else:
            assert math.isnan(table["sd"][i]) and math.isnan(table["lambda"][i])
    assert done.returncode == (1 if "error" in list(table["status"]) else 0), done.stderr
    assert list(table["status"]).count("error") == (0 if scales is None else 1)


def test_analyse_equals_scan(recording):
    # One computation behind both functions.
    intervals = recording("chf204_rr_secs.txt")
    table = velmora.scan(intervals, [16, 40], order=1)
    for i, scale in enumerate([16, 40]):
        result = velmora.analyse(intervals, scale=scale, order=1)
        assert (result.sd, result.lambda_, result.scale_pts, result.n_increments) == (
            table["sd"][i], table["lambda"][i], table["scale_pts"][i], table["n_increments"][i])
