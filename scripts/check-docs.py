#!/usr/bin/env python3
"""Checks the documentation against the tree and the programs.

  check-docs.py links ROOT
      Every relative link of ROOT/README.md and ROOT/docs/*.md names a file or
      folder that exists, and a link with a #fragment names a heading of the
      file it points into (GitHub's heading anchors).
  check-docs.py options ROOT DOC PROGRAM
      Every option that `PROGRAM --help` prints appears in ROOT/DOC. Exits 77
      (skipped) while DOC is not written yet.

Links and options inside fenced code blocks and code spans are not links;
options are looked for in the whole text, code included.
"""
import os
import re
import subprocess
import sys

SKIPPED = 77


def strip_code(text):
    """The text with fenced blocks and code spans blanked, lines kept."""
    out = []
    fence = None
    for line in text.split("\n"):
        m = re.match(r"^\s{0,3}(`{3,}|~{3,})", line)
        if fence:
            if m and m.group(1)[0] == fence[0] and len(m.group(1)) >= len(fence):
                fence = None
            out.append("")
            continue
        if m:
            fence = m.group(1)
            out.append("")
            continue
        out.append(re.sub(r"(`+)(?:(?!\1).)+?\1", "", line))
    return "\n".join(out)


def heading_anchors(text):
    """GitHub's anchors of the ATX headings of a Markdown text."""
    anchors = set()
    seen = {}
    fence = None
    for line in text.split("\n"):
        m = re.match(r"^\s{0,3}(`{3,}|~{3,})", line)
        if fence:
            if m and m.group(1)[0] == fence[0] and len(m.group(1)) >= len(fence):
                fence = None
            continue
        if m:
            fence = m.group(1)
            continue
        h = re.match(r"^\s{0,3}#{1,6}\s+(.*?)\s*#*\s*$", line)
        if not h:
            continue
        title = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", h.group(1))
        slug = re.sub(r"[^\w\- ]", "", title.lower()).replace(" ", "-")
        n = seen.get(slug, 0)
        seen[slug] = n + 1
        anchors.add(slug if n == 0 else "%s-%d" % (slug, n))
    return anchors


def doc_files(root):
    files = [os.path.join(root, "README.md")]
    docs = os.path.join(root, "docs")
    if os.path.isdir(docs):
        files += sorted(os.path.join(docs, f) for f in os.listdir(docs) if f.endswith(".md"))
    return [f for f in files if os.path.isfile(f)]


def link_targets(text):
    """(line number, target) of every inline, reference and autolink-free link."""
    body = strip_code(text)
    for number, line in enumerate(body.split("\n"), 1):
        for m in re.finditer(r"!?\[[^\]]*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)", line):
            yield number, m.group(1)
        m = re.match(r"^\s{0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s.*)?$", line)
        if m:
            yield number, m.group(1)


def check_links(root):
    faults = []
    count = 0
    for path in doc_files(root):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        rel = os.path.relpath(path, root)
        for number, target in link_targets(text):
            if re.match(r"^[a-zA-Z][a-zA-Z0-9+.-]*:", target):
                continue  # http:, https:, mailto: ...
            count += 1
            where, _, fragment = target.partition("#")
            dest = os.path.normpath(os.path.join(os.path.dirname(path), where)) if where else path
            if not os.path.exists(dest):
                faults.append("%s:%d: link to %s: no such file" % (rel, number, target))
                continue
            if not os.path.realpath(dest).startswith(os.path.realpath(root) + os.sep):
                faults.append("%s:%d: link to %s leaves the tree" % (rel, number, target))
                continue
            if fragment and dest.endswith(".md"):
                with open(dest, encoding="utf-8") as f:
                    if fragment not in heading_anchors(f.read()):
                        faults.append("%s:%d: link to %s: no heading with that anchor" % (rel, number, target))
    for fault in faults:
        print(fault)
    print("%d relative links checked in %d files, %d broken" % (count, len(doc_files(root)), len(faults)))
    return 1 if faults else 0


def check_options(root, doc, program):
    path = os.path.join(root, doc)
    if not os.path.isfile(path):
        print("%s is not written yet: options not checked" % doc)
        return SKIPPED
    run = subprocess.run([program, "--help"], capture_output=True, text=True)
    if run.returncode != 0:
        print("%s --help exited with %d" % (program, run.returncode))
        return 1
    options = sorted(set(re.findall(r"(?<![\w-])--[a-z][a-z0-9-]*", run.stdout)))
    if not options:
        print("%s --help names no option" % program)
        return 1
    with open(path, encoding="utf-8") as f:
        text = f.read()
    missing = [o for o in options if not re.search(r"(?<![\w-])" + re.escape(o) + r"(?![\w-])", text)]
    for o in missing:
        print("%s: %s, which %s --help prints, is not documented" % (doc, o, os.path.basename(program)))
    print("%d options of %s --help, %d missing from %s" % (len(options), os.path.basename(program), len(missing), doc))
    return 1 if missing else 0


def main(argv):
    if len(argv) == 3 and argv[1] == "links":
        return check_links(os.path.abspath(argv[2]))
    if len(argv) == 5 and argv[1] == "options":
        return check_options(os.path.abspath(argv[2]), argv[3], argv[4])
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
