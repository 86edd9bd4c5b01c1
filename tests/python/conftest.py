"""What the module's tests share: the published sequences, the stored pair table and the
command-line program, which ctest names in the environment."""
import os
import subprocess
from pathlib import Path

import pytest


def _path(variable):
    value = os.environ.get(variable)
    if not value:
        pytest.fail(f"{variable} is not set; run the tests through ctest")
    return Path(value)


def read_sequence(path):
    """The terms of an OEIS b-file or a plain list of terms, in order."""
    terms = []
    for line in path.read_text().splitlines():
        fields = line.split()
        if fields and not line.startswith("#"):
            terms.append(int(fields[-1]))
    return terms


@pytest.fixture(scope="session")
def a003313():
    return read_sequence(_path("ADDCHAIN_A003313"))


@pytest.fixture(scope="session")
def a079300():
    return read_sequence(_path("ADDCHAIN_A079300"))


@pytest.fixture(scope="session")
def pair_lengths_file():
    return _path("ADDCHAIN_PAIR_LENGTHS")


@pytest.fixture(scope="session")
def run_cli():
    """Runs the command-line program and returns its standard output; it must succeed."""
    program = _path("ADDCHAIN_CLI")
    # The sanitizer runtime that the tests preload for the module is not the program's business.
    environment = {k: v for k, v in os.environ.items() if k not in ("LD_PRELOAD", "ASAN_OPTIONS")}

    def run(*arguments, cwd=None):
        done = subprocess.run([str(program), *arguments], capture_output=True, text=True, env=environment, cwd=cwd)
        assert done.returncode == 0, done.stderr
        return done.stdout

    return run
