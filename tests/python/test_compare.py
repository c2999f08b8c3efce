"""velmora.compare gives velmora-compare's table: the same columns and the
same numbers, from a path, a DataFrame or a dict of columns."""

import math
import os
import subprocess
from pathlib import Path

import numpy
import pytest

import velmora

REPOSITORY = Path(__file__).resolve().parents[2]
COHORT = REPOSITORY / "tests" / "compare" / "shared_cohort.tsv"
THREE = {"early": "^nsr0[0-2]", "late": "^(nsr0[34]|healthy)", "chf": "^chf"}


@pytest.fixture(scope="module")
def compare_bin():
    path = Path(os.environ.get("VELMORA_COMPARE_BIN", REPOSITORY / "build" / "velmora-compare"))
    if not path.exists():
        pytest.fail(f"{path} does not exist: build velmora-compare or set VELMORA_COMPARE_BIN (./run-tests sets it)")
    return path


def command_table(compare_bin, arguments):
    """velmora-compare's TSV as columns: text as str, numbers as float (empty: NaN)."""
    out = subprocess.run([str(compare_bin), *arguments], check=True, capture_output=True, text=True).stdout
    lines = out.splitlines()
    names = lines[0].split("\t")
    rows = [line.split("\t") for line in lines[1:]]
    columns = {}
    for k, name in enumerate(names):
        cells = [row[k] for row in rows]
        if name in ("test", "group", "reference", "measure", "p_method", "note"):
            columns[name] = cells
        else:
            columns[name] = [float(cell) if cell else math.nan for cell in cells]
    return columns


def assert_same(ours, theirs):
    assert list(ours.keys()) == list(theirs.keys())
    for name in theirs:
        got = list(ours[name])
        if isinstance(theirs[name][0], str):
            assert got == theirs[name], name
        else:
            # Bit for bit: both come from the same computation.
            numpy.testing.assert_array_equal(numpy.asarray(got, dtype=float), numpy.asarray(theirs[name]), err_msg=name)


def test_same_table_as_the_command(compare_bin):
    theirs = command_table(
        compare_bin, [f"--group={name}={pattern}" for name, pattern in THREE.items()] + ["--adjust", "bh", str(COHORT)]
    )
    ours = velmora.compare(COHORT, THREE, adjust="bh")
    assert set(ours["test"]) == {"mann-whitney", "kruskal-wallis"}
    assert_same(ours, theirs)


def test_dataframes_dicts_and_shares_read_as_the_file():
    pandas = pytest.importorskip("pandas")
    groups = {"healthy": "^(nsr|healthy)", "chf": "^chf"}
    expected = velmora.compare(str(COHORT), groups)
    frame = pandas.read_csv(COHORT, sep="\t", keep_default_na=False)
    half = len(frame) // 2
    for table in (frame, {name: list(frame[name]) for name in frame.columns}, [frame.iloc[:half], frame.iloc[half:]]):
        pandas.testing.assert_frame_equal(velmora.compare(table, groups), expected)


def test_paired_as_the_command(compare_bin, tmp_path):
    night = COHORT.read_text()
    lines = night.splitlines()
    # The second condition: lambda raised by a different amount per row.
    header = lines[0].split("\t")
    at = header.index("lambda")
    day_lines = [lines[0]]
    for k, line in enumerate(lines[1:]):
        fields = line.split("\t")
        if fields[header.index("status")] == "ok":
            fields[at] = repr(float(fields[at]) + 0.001 * (k % 7) - 0.002)
        day_lines.append("\t".join(fields))
    day = tmp_path / "day.tsv"
    day.write_text("\n".join(day_lines) + "\n")
    theirs = command_table(compare_bin, ["--paired", "--group", "chf=^chf", "--group", "rest=^[nh]", str(COHORT), str(day)])
    ours = velmora.compare([COHORT, day], {"chf": "^chf", "rest": "^[nh]"}, paired=True)
    assert set(ours["test"]) == {"signed-rank"}
    assert_same(ours, theirs)


def test_what_is_left_out_is_a_warning():
    with pytest.warns(UserWarning, match="1 recording in no group, left out: healthy000_secs.txt"):
        velmora.compare(COHORT, {"nsr": "^nsr", "chf": "^chf"})


@pytest.mark.parametrize(
    "arguments, error, message",
    [
        (({"nsr": "^nsr"},), ValueError, "at least two groups"),
        (({"a": "^nsr", "b": "nsr0"},), velmora.Error, "matches both group a"),
        (({"a": "(", "b": "x"},), ValueError, "not a valid regular expression"),
        (({"a": "^nsr", "b": "^chf"}, "lambda2"), ValueError, "measure must be"),
        (({"a": "^nsr", "b": "^chf"}, "excess"), velmora.Error, "surrogate columns"),
    ],
)
def test_unusable_arguments(arguments, error, message):
    groups = arguments[0]
    measure = arguments[1] if len(arguments) > 1 else "lambda"
    with pytest.raises(error, match=message):
        velmora.compare(COHORT, groups, measure=measure)
    with pytest.raises(TypeError, match="must be a path"):
        velmora.compare(42, groups)
