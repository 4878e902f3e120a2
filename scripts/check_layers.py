#!/usr/bin/env python3
"""Fails on an #include that goes up a layer or into another module's detail/ folder.

The folders of src/ form layers; a file may include headers of its own folder and of the layers
below it, and the internal helpers (detail/) of its own folder and of src/common/detail only.
Engines (src/engine/<name>) and the command line sit above the whole core. An installed header
(the umbrella and the core's outside detail/) names the others with the mirewick/ prefix, the
only form that resolves inside the installed tree and cannot find a user's header. Usage:
check_layers.py [SRC_DIR]; prints one line per offending include and exits 1 when there is one.
"""
import pathlib
import re
import sys

# Lowest first. Folders on one layer may not include each other.
LAYERS = [
    ["common"],
    ["cube"],
    ["sopla"],
    ["complement"],
    ["pla"],
    ["network"],
    ["analysis", "netlist"],
    ["io"],
    ["engine"],
    ["driver"],
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}

# Installed headers name each other by this prefix, which leads into the installed tree.
PREFIX = "mirewick/"

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def module(path):
    """The module a path inside src/ belongs to: its folder, or engine/<name> for an engine."""
    parts = path.split("/")
    if parts[0] == "engine" and len(parts) > 2:
        return "engine/" + parts[1]
    return parts[0]


def installed(source):
    """Whether `source` is a header that cmake --install copies (the core's, outside detail/)."""
    parts = source.split("/")
    if source == "mirewick.h":
        return True
    return source.endswith(".h") and parts[0] in RANK and parts[0] not in ("engine", "driver") \
        and "detail" not in parts


def offence(source, header):
    """Why `source` may not include `header`, or None."""
    if header.startswith(PREFIX):
        header = header[len(PREFIX):]
    elif installed(source) and header.split("/")[0] in RANK:
        return "an installed header names another without the %s prefix" % PREFIX
    src_module, dst_module = module(source), module(header)
    src_folder, dst_folder = source.split("/")[0], header.split("/")[0]
    if dst_folder not in RANK or src_folder not in RANK:
        return None
    parts = header.split("/")
    if "detail" in parts[:-1] and dst_module != src_module and dst_folder != "common":
        return "another module's detail/"
    if src_folder == dst_folder:
        return None
    if RANK[dst_folder] >= RANK[src_folder]:
        return "a layer above or beside (%s over %s)" % (dst_folder, src_folder)
    return None


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "src")
    failures = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        source = path.relative_to(src).as_posix()
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(1)
            why = offence(source, header)
            if why:
                failures.append("src/%s:%d: includes %s: %s" % (source, number, header, why))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
