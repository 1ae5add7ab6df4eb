#!/usr/bin/env python3
"""Lists the source files that must stay out of unity batches.

A unity batch compiles several source files as one translation unit, so names
that each file keeps to itself (anonymous namespaces, static functions, test
helpers) meet. Types and variables that meet fail to compile, but functions of
one name and other parameters silently become overloads, and a call may then
pick the other file's function. Every file-scope name (a line that starts at
column 0 and declares a function, type, variable or using-name) is collected
per target (a module folder with its sub-folders, or a tests/ folder); each file that shares such a name with
an earlier file of its target, or with a header of its target that it does not
include (another file of the batch may include it), is listed, one path per
line, relative to the top folder, and is then compiled on its own.

usage: unity-skip.py <top folder> <output file>
"""
import os
import re
import sys

SKIP_DIRS = {".git", "build"}
MACRO = re.compile(r"^[A-Z_][A-Z0-9_]*\s*\(")
TYPE = re.compile(r"^(?:template\s*<.*>\s*)?(?:class|struct|union|enum(?:\s+class)?)\s+(\w+)\s*(;)?")
USING = re.compile(r"^using\s+(?:namespace\s+[\w:]+|(\w+)\s*=|[\w:]*::(\w+)\s*;)")
INCLUDE = re.compile(r'#\s*include\s*"(?:[^"]*/)?([^"/]+\.h)"')
MEMBER = re.compile(r"\w::~?\w+\s*\(")
NAME = re.compile(r"(?<![\w:])([A-Za-z_]\w*)\s*(?:\(|=|\[|\{|;)")


def strip(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    return re.sub(r"'(?:\\.|[^'\\\n])*'", "''", text)


def file_scope_names(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = strip(f.read()).split("\n")
    names = set()
    for line in lines:
        if not line or line[0] in " \t#{}()" or line.startswith(("namespace", "extern", "}")):
            continue
        if MACRO.match(line):
            continue
        m = TYPE.match(line)
        if m:
            if not m.group(2):
                names.add(m.group(1))
            continue
        m = USING.match(line)
        if m:
            if m.group(1) or m.group(2):
                names.add(m.group(1) or m.group(2))
            continue
        member = MEMBER.search(line)
        if member and member.start() < line.find("("):
            continue  # a member defined outside its class: named by its class
        m = NAME.search(line)
        if m and m.group(1) not in {"operator", "main", "LLVMFuzzerTestOneInput"}:
            names.add(m.group(1))
    return names


def target_of(folder, top):
    """The folder whose files form one target: a tests/ folder is its own, any
    other folder belongs to the nearest folder at or above it with a CMakeLists.txt."""
    if os.path.basename(folder) == "tests":
        return folder
    probe = folder
    while True:
        if os.path.exists(os.path.join(probe, "CMakeLists.txt")):
            return probe
        parent = os.path.dirname(probe)
        if probe == top or parent == probe:
            return folder
        probe = parent


def main():
    top, out = sys.argv[1], sys.argv[2]
    groups = {}
    for folder, dirs, files in os.walk(top):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith("build"))
        groups.setdefault(target_of(folder, top), []).extend(os.path.join(folder, f) for f in files)
    skipped = []
    for key in sorted(groups):
        paths = groups[key]
        headers = {os.path.basename(h): file_scope_names(h) for h in paths if h.endswith(".h")}
        seen = set()
        for path in sorted(p for p in paths if p.endswith((".cpp", ".c"))):
            own = file_scope_names(path)
            with open(path, encoding="utf-8", errors="replace") as f:
                included = set(INCLUDE.findall(f.read()))
            foreign = set()
            for header, names in headers.items():
                if header not in included:
                    foreign |= names
            if own & (seen | foreign):
                skipped.append(os.path.relpath(path, top))
            seen |= own
    text = "\n".join(skipped) + "\n"
    if not os.path.exists(out) or open(out).read() != text:
        with open(out, "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
