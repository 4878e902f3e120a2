"""The type stubs declare what the module has: every public name, every public member of a class."""

import ast
from pathlib import Path

import mirewick
from mirewick import _core

STUBS = Path(mirewick.__file__).parent


def declared(path):
    """Top-level names of a stub, and per class the names its body declares."""
    tree = ast.parse(path.read_text())
    names, members = set(), {}
    for node in tree.body:
        if isinstance(node, ast.ImportFrom):
            names.update(alias.asname or alias.name for alias in node.names)
        elif isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            names.add(node.name)
        if isinstance(node, ast.ClassDef):
            members[node.name] = {item.name if isinstance(item, ast.FunctionDef) else item.target.id
                                  for item in node.body if isinstance(item, (ast.FunctionDef, ast.AnnAssign))}
    return names, members


def test_stubs_declare_every_public_name_and_member():
    names, _ = declared(STUBS / "__init__.pyi")
    assert set(mirewick.__all__) - names == set()
    core_names, members = declared(STUBS / "_core.pyi")
    assert {n for n in dir(_core) if not n.startswith("__")} - core_names == set()
    for name, stubbed in members.items():
        kind = getattr(_core, name)
        if issubclass(kind, BaseException):
            continue
        assert {m for m in dir(kind) if not m.startswith("_")} - stubbed == set(), name
