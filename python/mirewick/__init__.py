"""Mirewick: logic circuits and two-level covers, their files, and the engines that work on them.

The classes keep the library's names (``Network``, ``PLA``, ``LoadBlif``, ``GetNodeCount``, ...);
``load`` and ``save`` read and write any format the command line knows, chosen by the file's
extension.
"""

from ._core import (  # noqa: F401
    CException,
    CollapseFaults,
    Fault,
    FaultSimulation,
    FaultText,
    ListFaults,
    PatternSet,
    TestSet,
    check_equivalence,
    cover_patterns,
    fault_simulate,
    generate_tests,
    simulate,
    simulate_patterns,
    simulate_words,
    IOException,
    Network,
    Node,
    ParseError,
    PLA,
    RuntimeException,
    SoPLA,
)
from . import _core

__all__ = [
    "CException", "CollapseFaults", "Fault", "FaultSimulation", "FaultText", "IOException", "ListFaults",
    "Network", "Node", "ParseError", "PatternSet", "PLA", "RuntimeException", "SoPLA", "TestSet",
    "check_equivalence", "cover_patterns", "fault_simulate", "generate_tests", "load", "save", "simulate",
    "simulate_patterns", "simulate_words",
]


def load(path, genlib=None, format=None):
    """Read a circuit or cover file.

    The format follows the extension (``.blif``, ``.bench``, ``.aag``, ``.pla``, ``.cnf``, ...) or
    ``format``; ``genlib`` names a gate library that gives ``.gate`` cells their functions. Returns
    a ``Network`` (a PLA of type esop is read as its network), a ``PLA`` or, for CNF, a ``SoPLA``.
    Damaged files raise ``ParseError`` with ``filename``, ``line`` and ``text``.
    """
    return _core._load(str(path), format, None if genlib is None else str(genlib))


def save(obj, path, format=None):
    """Write a ``Network``, ``PLA`` or ``SoPLA`` in the format its extension (or ``format``) names.

    The file is written completely or not at all.
    """
    _core._save(obj, str(path), format)
