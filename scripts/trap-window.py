#!/usr/bin/env python3
"""Writes one page of a PDF cut down to a window, for drawing a few points of
it much finer than the whole page could be drawn:

    trap-window.py IN.pdf PAGE LEFT TOP RIGHT BOTTOM OUT.pdf

OUT.pdf is page PAGE of IN.pdf (from 1) alone, its media box the rectangle
LEFT..RIGHT, TOP..BOTTOM in points from the top left corner of the page's
media box, as a page drawn from its media box shows it (so a drawing of
OUT.pdf at R dpi is that window of the page drawn at R dpi). The page's
other boxes go. Exit status 3 for a rotated page (left to the caller), 1
when the page cannot be cut, 2 for a wrong command line.
"""
import os
import re
import subprocess
import sys
import tempfile

BOX = re.compile(rb"/(MediaBox|CropBox|BleedBox|TrimBox|ArtBox)\s*\[([^\]]*)\]")


def main():
    if len(sys.argv) != 8:
        sys.stderr.write(__doc__)
        return 2
    source, page, out = sys.argv[1], sys.argv[2], sys.argv[7]
    try:
        left, top, right, bottom = (float(v) for v in sys.argv[3:7])
    except ValueError:
        sys.stderr.write(__doc__)
        return 2
    with tempfile.TemporaryDirectory() as tmp:
        one, qdf = os.path.join(tmp, "one.pdf"), os.path.join(tmp, "one.qdf")
        # qpdf copies the page with what it inherits (its media box among it).
        if subprocess.run(["qpdf", source, "--pages", ".", page, "--", one],
                          stderr=subprocess.DEVNULL).returncode not in (0, 3):
            return 1
        if subprocess.run(["qpdf", "--qdf", "--object-streams=disable", one, qdf],
                          stderr=subprocess.DEVNULL).returncode not in (0, 3):
            return 1
        text = open(qdf, "rb").read()
        start = text.find(b"%% Page 1\n")
        end = text.find(b"endobj", start)
        if start < 0 or end < 0:
            return 1
        head = text[start:end]
        rotate = re.search(rb"/Rotate\s+(-?\d+)", head)
        if rotate and int(rotate.group(1)) % 360 != 0:
            return 3
        media = [m for m in BOX.finditer(head) if m.group(1) == b"MediaBox"]
        if len(media) != 1:
            return 1
        try:
            x0, y0, x1, y1 = (float(v) for v in media[0].group(2).split())
        except ValueError:
            return 1
        x0, x1 = min(x0, x1), max(x0, x1)
        y1 = max(y0, y1)
        window = "/MediaBox [ %.4f %.4f %.4f %.4f ]" % (x0 + left, y1 - bottom, x0 + right, y1 - top)

        def box(m):
            return window.encode() if m.group(1) == b"MediaBox" else b""
        cut = text[:start] + BOX.sub(box, head) + text[end:]
        open(qdf, "wb").write(cut)
        fixed = subprocess.run(["fix-qdf", qdf], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        if fixed.returncode != 0:
            return 1
        open(one, "wb").write(fixed.stdout)
        if subprocess.run(["qpdf", one, out], stderr=subprocess.DEVNULL).returncode not in (0, 3):
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
