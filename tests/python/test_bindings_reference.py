"""The reference numbers that the R and Octave bindings' tests compare with
(tests/bindings/identity.tsv) are velmora's summary line and the Python
module's numbers: this test recomputes both for every case."""

import csv
from pathlib import Path

import velmora
from conftest import REPOSITORY, run_command

REFERENCE = REPOSITORY / "tests" / "bindings" / "identity.tsv"


def options_of(text):
    """'interpolation=spline,scale=10' as keyword options, numbers as numbers."""
    options = {}
    for pair in filter(None, text.split(",")):
        name, value = pair.split("=")
        try:
            options[name] = int(value) if name in ("order", "bins") else float(value)
        except ValueError:
            options[name] = value
    return options


def test_reference_numbers_are_velmoras_and_the_modules(recording, shared_data, velmora_bin, tmp_path):
    with REFERENCE.open(newline="") as table:
        cases = list(csv.DictReader(table, delimiter="\t"))
    assert len(cases) == 12 and len({case["recording"] for case in cases}) == 3
    for case in cases:
        result = velmora.analyse(recording(case["recording"]), **options_of(case["options"]))
        assert ("%.17g" % result.sd, "%.17g" % result.lambda_) == (case["python_sd"], case["python_lambda"]), case
        done, _ = run_command(velmora_bin, case["velmora_args"].split(), shared_data / case["recording"], tmp_path)
        assert done.returncode == 0, done.stderr
        summary = done.stdout.rstrip("\n").split("\t")
        assert (summary[2], summary[3]) == (case["velmora_sd"], case["velmora_lambda"]), case
