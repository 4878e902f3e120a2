"""Mirewick: logic circuits and two-level covers, their files, and the engines that work on them.

The classes keep the library's names (``Network``, ``PLA``, ``LoadBlif``, ``GetNodeCount``, ...);
``load`` and ``save`` read and write any format the command line knows, chosen by the file's
extension.
"""

from ._core import (  # noqa: F401
    CException,
    Fault,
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
    "CException", "Fault", "IOException", "Network", "Node", "ParseError", "PLA", "RuntimeException",
    "SoPLA", "load", "save",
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
