#!/usr/bin/env python3
"""Sorts the source files of each target into unity batches whose files cannot meet.

A unity batch compiles several source files as one translation unit, so names
that each file keeps to itself (anonymous namespaces, static functions, test
helpers) meet. Types and variables that meet fail to compile, but functions of
one name and other parameters silently become overloads, and a call may then
pick the other file's function. Every file-scope name (a line that starts at
column 0 and declares a function, type, variable or using-name) is collected
per file, and per target (a module folder with its sub-folders, or a tests/
folder) the files are put, in path order, into the first batch of at most the
given size in which none of them shares such a name with another member, or
with a header that another member includes (directly or through other headers)
and it does not. A file that meets every batch starts a batch of its own.

The output is a CMake script setting VX_UNITY_GROUP_<path> (the path relative to
the top folder, as a C identifier) to the file's batch name for every file.

usage: unity-skip.py <top folder> <output file> [library batch size] [test batch size]
"""
import os
import re
import sys

SKIP_DIRS = {".git", "build"}
MACRO = re.compile(r"^i?[A-Z_][A-Z0-9_]*\s*\(")
TYPE = re.compile(r"^(?:template\s*<.*>\s*)?(?:class|struct|union|enum(?:\s+class)?)\s+(\w+)\s*(;)?")
USING = re.compile(r"^using\s+(?:namespace\s+[\w:]+|(\w+)\s*=\s*([^;]*);|[\w:]*::(\w+)\s*;)")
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
            if m.group(1):
                # An alias may be declared again for the same type: kept with
                # its type, so that only a different one clashes.
                names.add(m.group(1) + "=" + re.sub(r"\s+", "", m.group(2)))
            elif m.group(3):
                names.add(m.group(3))
            continue
        member = MEMBER.search(line)
        if member and member.start() < line.find("("):
            continue  # a member defined outside its class: named by its class
        m = NAME.search(line)
        if m and m.group(1) not in {"operator", "main", "LLVMFuzzerTestOneInput", "static_assert"}:
            names.add(m.group(1))
    return names


def clash(a, b):
    """Whether two sets of file-scope names cannot share a translation unit: a
    name in both, unless both declare it as an alias of the same type."""
    if not a or not b:
        return False
    common = a & b
    if any("=" not in n for n in common):
        return True
    base_a = {n.split("=", 1)[0] for n in a if n not in common}
    base_b = {n.split("=", 1)[0] for n in b if n not in common}
    return bool(base_a & {n.split("=", 1)[0] for n in b}) or bool(base_b & {n.split("=", 1)[0] for n in a})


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


def include_closure(path, includes, headers, memo):
    """Paths of the headers a file includes, directly or through other headers
    of the tree (found by file name)."""
    if path in memo:
        return memo[path]
    memo[path] = frozenset()  # include cycles end here
    found = set()
    for name in includes.get(path, ()):
        header = headers.get(name)
        if header and header not in found:
            found.add(header)
            found |= include_closure(header, includes, headers, memo)
    memo[path] = frozenset(found)
    return memo[path]


def main():
    top, out = sys.argv[1], sys.argv[2]
    lib_batch = int(sys.argv[3]) if len(sys.argv) > 3 else 16
    test_batch = int(sys.argv[4]) if len(sys.argv) > 4 else lib_batch
    groups = {}
    for folder, dirs, files in os.walk(top):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith("build"))
        groups.setdefault(target_of(folder, top), []).extend(os.path.join(folder, f) for f in files)
    all_paths = [p for paths in groups.values() for p in paths if p.endswith((".h", ".cpp", ".c"))]
    headers = {}
    for path in sorted(all_paths):
        if path.endswith(".h"):
            headers.setdefault(os.path.basename(path), path)
    includes = {}
    for path in all_paths:
        with open(path, encoding="utf-8", errors="replace") as f:
            includes[path] = set(INCLUDE.findall(f.read()))
    header_names = {h: file_scope_names(h) for h in headers.values()}
    memo = {}
    lines = []
    for key in sorted(groups):
        size = test_batch if os.path.basename(key) == "tests" else lib_batch
        batches = []  # [(members, names, headers reached)]
        for path in sorted(p for p in groups[key] if p.endswith((".cpp", ".c"))):
            own = file_scope_names(path)
            reach = include_closure(path, includes, headers, memo)
            reach_names = set()
            for h in reach:
                reach_names |= header_names[h]
            chosen = None
            for index, batch in enumerate(batches):
                members, names, reached = batch
                if len(members) >= size or clash(own, names):
                    continue
                if any(clash(own, header_names[h]) for h in reached - reach):
                    continue
                if any(clash(m_own, reach_names) and any(clash(m_own, header_names[h]) for h in reach - m_reach)
                       for _, m_own, m_reach in members):
                    continue
                chosen = index
                break
            if chosen is None:
                batches.append(([], set(), set()))
                chosen = len(batches) - 1
            members, names, reached = batches[chosen]
            members.append((path, own, reach))
            names |= own
            reached |= reach
            rel = os.path.relpath(path, top)
            ident = re.sub(r"[^A-Za-z0-9_]", "_", rel)
            lines.append(f"set(VX_UNITY_GROUP_{ident} b{chosen})")
    text = "\n".join(lines) + "\n"
    if not os.path.exists(out) or open(out).read() != text:
        with open(out, "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
