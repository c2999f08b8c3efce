"""scan's table: its scales, its error rows, and its two shapes."""

import sys

import numpy
import pytest

import velmora

COLUMNS = [
    "scale_s", "scale_pts", "n_intervals", "n_increments", "sd", "lambda", "lambda2", "status", "flags", "message",
]


@pytest.fixture
def excerpt(recording):
    return recording("nsr040_rr_secs.txt")[:3000]  # about 40 minutes


def test_without_pandas_a_dict_of_arrays(excerpt, monkeypatch):
    monkeypatch.setitem(sys.modules, "pandas", None)  # import pandas now fails
    table = velmora.scan(excerpt, [10, 25, 5000])
    assert isinstance(table, dict) and list(table) == COLUMNS
    assert all(isinstance(column, numpy.ndarray) and len(column) == 3 for column in table.values())
    assert table["scale_pts"].tolist() == [40, 100, 20000]
    assert table["n_intervals"].tolist() == [3000] * 3
    assert table["status"].tolist() == ["ok", "ok", "error"]
    assert table["message"].tolist() == ["", "", "The data length is not enough!"]
    assert table["n_increments"][2] == -1
    assert numpy.isnan(table["sd"][2]) and numpy.isnan(table["lambda"][2])


def test_with_pandas_a_data_frame(excerpt):
    pandas = pytest.importorskip("pandas")
    frame = velmora.scan(excerpt, [10, 25, 5000])
    assert isinstance(frame, pandas.DataFrame) and list(frame.columns) == COLUMNS
    assert frame["status"].tolist() == ["ok", "ok", "error"]
    ok = frame[frame.status == "ok"]
    assert ok["lambda"].tolist() == [velmora.analyse(excerpt, scale=s).lambda_ for s in (10, 25)]


@pytest.mark.parametrize(
    "scales, expected",
    [
        ("10,25", [10, 25]),
        ("10:1000:3", [10, 100, 1000]),
        (numpy.array([16.0, 40.0]), [16, 40]),
        (63, [63]),
        (numpy.int32(40), [40]),
    ],
)
def test_scales_in_every_form(scales, expected, excerpt, monkeypatch):
    monkeypatch.setitem(sys.modules, "pandas", None)
    assert numpy.allclose(velmora.scan(excerpt, scales, order=1)["scale_s"], expected, rtol=1e-15)
