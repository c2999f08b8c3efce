"""surrogate() and scan's surrogate columns: the values kept, the same
surrogates as velmora-scan, reproducible, and refused arguments."""

import sys

import numpy
import pytest

import velmora

SURROGATE_COLUMNS = ["surrogates", "surr_mean", "surr_sd", "surr_p"]


@pytest.fixture
def excerpt(recording):
    rr, _ = velmora.clean(recording("nsr040_rr_secs.txt")[:1500])
    return rr


@pytest.mark.parametrize("kind", ["iaaft", "shuffle"])
def test_a_surrogate_holds_exactly_the_values(excerpt, kind):
    s = velmora.surrogate(excerpt, kind=kind, seed=3, number=2)
    assert s.dtype == numpy.float64 and s.shape == excerpt.shape
    assert numpy.array_equal(numpy.sort(s), numpy.sort(excerpt))
    assert not numpy.array_equal(s, excerpt)
    assert numpy.array_equal(s, velmora.surrogate(list(excerpt), kind, 3, 2))  # same bits from a list
    assert not numpy.array_equal(s, velmora.surrogate(excerpt, kind, 3, 3))
    assert not numpy.array_equal(s, velmora.surrogate(excerpt, kind, 4, 2))


def test_iaaft_keeps_the_spectrum_and_shuffle_does_not(excerpt):
    def distance(s):
        a, b = numpy.abs(numpy.fft.rfft(s))[1:], numpy.abs(numpy.fft.rfft(excerpt))[1:]
        return numpy.linalg.norm(a - b) / numpy.linalg.norm(b)

    # 20 minutes of intervals quantised to 1/128 s: many ties, a rougher fit
    # than on whole recordings.
    iaaft = distance(velmora.surrogate(excerpt))
    assert iaaft < 0.1
    assert distance(velmora.surrogate(excerpt, "shuffle")) > 3 * iaaft


def test_scan_columns_are_the_commands(excerpt, tmp_path, velmora_scan_bin, monkeypatch):
    import subprocess

    monkeypatch.setitem(sys.modules, "pandas", None)
    table = velmora.scan(excerpt, [10, 25, 5000], surrogates=5, seed=9)
    assert list(table)[5:11] == ["lambda", "lambda2"] + SURROGATE_COLUMNS
    assert table["surrogates"].tolist() == [5, 5, -1]
    assert numpy.isnan(table["surr_p"][2]) and numpy.isnan(table["surr_mean"][2])

    # The command on the same values (written in the shortest round-trip form).
    path = tmp_path / "rr.txt"
    path.write_text("".join(f"{v!r}\n" for v in excerpt.tolist()))
    out = subprocess.run(
        [velmora_scan_bin, "--surrogates", "5", "--seed", "9", "--scales", "10,25", path],
        capture_output=True, text=True, check=True,
    ).stdout.splitlines()
    for row, line in enumerate(out[1:]):
        fields = line.split("\t")
        assert int(fields[8]) == table["surrogates"][row]
        for column, field in zip(SURROGATE_COLUMNS[1:], fields[9:12]):
            assert float(field) == table[column][row], column


def test_scan_surrogates_agree_with_surrogate(excerpt, monkeypatch):
    monkeypatch.setitem(sys.modules, "pandas", None)
    table = velmora.scan(excerpt, [25], surrogates=3, surrogate_kind="shuffle", seed=2)
    lambdas = [velmora.analyse(velmora.surrogate(excerpt, "shuffle", 2, k), scale=25).lambda_ for k in range(3)]
    assert table["surr_mean"][0] == sum(lambdas) / 3
    assert table["surr_p"][0] == (1 + sum(x >= table["lambda"][0] for x in lambdas)) / 4
    plain = velmora.scan(excerpt, [25])
    assert list(plain) == ["scale_s", "scale_pts", "n_intervals", "n_increments", "sd", "lambda", "lambda2", "status",
                           "flags", "message"]


@pytest.mark.parametrize(
    "call, error",
    [
        (lambda x: velmora.surrogate(x, kind="phase"), ValueError),
        (lambda x: velmora.surrogate(x, seed=-1), ValueError),
        (lambda x: velmora.surrogate(x, seed=2**64), ValueError),
        (lambda x: velmora.surrogate(x, seed=1.5), TypeError),
        (lambda x: velmora.surrogate(x, number=True), TypeError),
        (lambda x: velmora.surrogate([]), ValueError),
        (lambda x: velmora.scan(x, surrogates=-1), ValueError),
        (lambda x: velmora.scan(x, surrogates=2.0), TypeError),
        (lambda x: velmora.scan(x, surrogates=1, surrogate_kind=1), TypeError),
        (lambda x: velmora.scan(x, surrogates=1, seed="1"), TypeError),
    ],
)
def test_unusable_arguments(excerpt, call, error):
    with pytest.raises(error):
        call(excerpt)
