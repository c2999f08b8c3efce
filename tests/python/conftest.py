"""Shared pieces of the Python module's tests: where the commands and the
recordings are, and running velmora on a recording without writing beside it."""

import os
import subprocess
from pathlib import Path

import numpy
import pytest

REPOSITORY = Path(__file__).resolve().parents[2]


def _located(variable, default):
    path = Path(os.environ.get(variable, default))
    if not path.exists():
        pytest.fail(f"{path} does not exist: build the commands or set {variable} (./run-tests sets it)")
    return path


@pytest.fixture(scope="session")
def velmora_bin():
    return _located("VELMORA_BIN", REPOSITORY / "build" / "velmora")


@pytest.fixture(scope="session")
def velmora_scan_bin():
    return _located("VELMORA_SCAN_BIN", REPOSITORY / "build" / "velmora-scan")


@pytest.fixture(scope="session")
def velmora_clean_bin():
    return _located("VELMORA_CLEAN_BIN", REPOSITORY / "build" / "velmora-clean")


@pytest.fixture(scope="session")
def shared_data():
    return _located("VELMORA_SHARED_DATA", REPOSITORY.parent / "shared" / "data")


@pytest.fixture(scope="session")
def recording(shared_data):
    """A shared recording's values as numpy reads them, loaded once per name."""
    loaded = {}

    def load(name):
        if name not in loaded:
            loaded[name] = numpy.loadtxt(shared_data / name)
        return loaded[name]

    return load


def run_command(command, args, input_path, directory):
    """Runs command with args and a link to input_path in directory as its
    last argument (velmora writes its files beside its input); returns the
    completed process and the link's path."""
    link = Path(directory) / Path(input_path).name
    if not link.exists():
        link.symlink_to(input_path)
    done = subprocess.run([str(command), *args, link.name], cwd=directory, capture_output=True, text=True)
    return done, link
