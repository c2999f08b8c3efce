"""Builds the velmora package's extension with the project's CMake build, so
that the stages are compiled exactly as for the commands (the same flags, the
same sources). Install from the repository with

    python -m pip install --no-build-isolation .

(see the README for the Debian packages and the virtual environment)."""

import os
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = Path(__file__).resolve().parent


def usable_cores():
    """The cores this process may run on (its affinity, as taskset or a batch
    system set it): the build's job count, never an unbounded -j."""
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:  # no affinity outside Linux
        return os.cpu_count() or 1


class CMakeExtension(Extension):
    """An extension that CMake builds: no sources of its own here."""

    def __init__(self, name, target):
        super().__init__(name, sources=[])
        self.target = target


class CMakeBuild(build_ext):
    """Configures the repository with VELMORA_PYTHON=ON and builds the
    extension's target into the place setuptools expects it."""

    def build_extension(self, ext):
        import pybind11

        destination = Path(self.get_ext_fullpath(ext.name)).resolve()
        build_dir = Path(self.build_temp).resolve() / "cmake"
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(usable_cores())
        configure = [
            "cmake", "-S", str(SOURCE), "-B", str(build_dir),
            "-DCMAKE_BUILD_TYPE=Release",
            "-DVELMORA_TESTS=OFF",
            "-DVELMORA_PYTHON=ON",
            f"-DPython_EXECUTABLE={sys.executable}",
            f"-Dpybind11_DIR={pybind11.get_cmake_dir()}",
            f"-DCMAKE_LIBRARY_OUTPUT_DIRECTORY={destination.parent}",
        ]
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", str(build_dir), "--target", ext.target, "-j", jobs], check=True)
        if not destination.exists():
            sys.exit(f"the CMake build did not produce {destination}")


setup(
    ext_modules=[CMakeExtension("velmora._velmora", target="_velmora")],
    cmdclass={"build_ext": CMakeBuild},
    # Beside the CMake build directories, not in build/, which the commands' build uses.
    options={"build": {"build_base": "build-python"}},
    zip_safe=False,
)
