"""Shared fixtures: the public benchmark circuits and the mirewick command line."""

import os
import subprocess
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]


def benchmarks_dir():
    env = os.environ.get("MIREWICK_BENCHMARKS")
    return Path(env) if env else ROOT.parent / "shared" / "benchmarks"


@pytest.fixture
def benchmarks():
    folder = benchmarks_dir()
    if not folder.is_dir():
        if os.environ.get("MIREWICK_REQUIRE_BENCHMARKS") == "1":
            pytest.fail(f"benchmark circuits missing: {folder}")
        pytest.skip(f"benchmark circuits not found in {folder}")
    return folder


@pytest.fixture
def cli():
    """Runs the mirewick binary next to the module's build and returns (exit code, stdout)."""
    binary = os.environ.get("MIREWICK_DRIVER")
    if not binary:
        pytest.skip("MIREWICK_DRIVER is not set")

    def run(*args):
        done = subprocess.run([binary, *map(str, args)], capture_output=True, text=True)
        return done.returncode, done.stdout

    return run
