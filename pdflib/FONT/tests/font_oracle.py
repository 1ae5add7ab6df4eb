#!/usr/bin/python3
"""fontTools as the oracle of the font-module tests.

  font_oracle.py tables
      the standard strings, encodings, Macintosh glyph order and glyph list
  font_oracle.py outline FONT a b c d e f NAME...
      per glyph: its advance vector and its outline under the matrix, as
      m/l/c/h records, quadratics turned into cubics
  font_oracle.py textbox FONT SIZE X Y NAME...
      the box of the glyphs set one after the other from (X, Y) at the
      size, each advanced by its width: x0 y0 x1 y1 of the outlines
  font_oracle.py make KIND OUT
      writes a tiny test font (post2, post3, nopost, offcurve, tinydot, cid, cffcid)
"""
import sys

from fontTools.misc.transform import Transform
from fontTools.pens.basePen import BasePen


class RecordPen(BasePen):
    def __init__(self, glyphSet, out):
        super().__init__(glyphSet)
        self.out = out

    def _moveTo(self, p):
        self.out.append("m %.9f %.9f" % p)

    def _lineTo(self, p):
        self.out.append("l %.9f %.9f" % p)

    def _curveToOne(self, p1, p2, p3):
        self.out.append("c %.9f %.9f %.9f %.9f %.9f %.9f" % (p1 + p2 + p3))

    def _closePath(self):
        self.out.append("h")

    def _endPath(self):
        self.out.append("h")


def tables():
    from fontTools.agl import AGL2UV
    from fontTools.cffLib import cffStandardStrings
    from fontTools.encodings.MacRoman import MacRoman
    from fontTools.encodings.StandardEncoding import StandardEncoding
    from fontTools.ttLib.standardGlyphOrder import standardGlyphOrder
    for i, n in enumerate(cffStandardStrings):
        print("std", i, n)
    for code, n in enumerate(StandardEncoding):
        print("enc 1", code, n)
    for code, n in enumerate(MacRoman):
        print("enc 2", code, n)
    for i, n in enumerate(standardGlyphOrder):
        print("mac", i, n)
    for n, uv in sorted(AGL2UV.items()):
        if uv <= 0xFFFF:
            print("agl", uv, n)


def open_font(path):
    if path.endswith((".t1", ".pfb", ".pfa")):
        from fontTools.t1Lib import T1Font
        font = T1Font(path)
        font.parse()
        matrix = font.font["FontMatrix"]
        return font.getGlyphSet(), matrix[0] and 1.0 / matrix[0]
    from fontTools.ttLib import TTFont
    font = TTFont(path)
    return font.getGlyphSet(), font["head"].unitsPerEm


def outline(path, matrix, names):
    from fontTools.pens.transformPen import TransformPen
    glyphs, upem = open_font(path)
    a, b, c, d, e, f = matrix
    t = Transform(a / upem, b / upem, c / upem, d / upem, e, f)
    for name in names:
        g = glyphs[name]
        out = []
        g.draw(TransformPen(RecordPen(glyphs, out), t))
        w = g.width / upem
        print("glyph", name, "%.9f %.9f" % (a * w, b * w))
        for line in out:
            print(line)


def textbox(path, size, x, y, names):
    from fontTools.pens.boundsPen import BoundsPen
    from fontTools.pens.transformPen import TransformPen
    glyphs, upem = open_font(path)
    box = None
    for name in names:
        g = glyphs[name]
        pen = BoundsPen(glyphs)
        g.draw(TransformPen(pen, Transform(size / upem, 0, 0, size / upem, x, y)))
        if pen.bounds is not None:
            b = pen.bounds
            box = b if box is None else (min(box[0], b[0]), min(box[1], b[1]), max(box[2], b[2]), max(box[3], b[3]))
        x += g.width * size / upem
    print("%.6f %.6f %.6f %.6f" % box)


def make(kind, out):
    from fontTools.fontBuilder import FontBuilder
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    from fontTools.pens.t2CharStringPen import T2CharStringPen

    def square(pen, x0, y0, size):
        pen.moveTo((x0, y0))
        pen.lineTo((x0, y0 + size))
        pen.lineTo((x0 + size, y0 + size))
        pen.lineTo((x0 + size, y0))
        pen.closePath()

    order = [".notdef", "A", "Omega", "zzfoo"]
    if kind in ("cid", "cffcid"):
        fb = FontBuilder(1000, isTTF=False)
        fb.setupGlyphOrder(order)
        fb.setupCharacterMap({0x41: "A"})
        strings = {}
        for n in order:
            pen = T2CharStringPen(500, None)
            square(pen, 100, 0, 300 + 50 * len(strings))
            strings[n] = pen.getCharString()
        fb.setupCFF("TestCID", {"FullName": "TestCID"}, strings, {})
        fb.setupHorizontalMetrics({n: (500, 0) for n in order})
        fb.setupHorizontalHeader(ascent=800, descent=-200)
        fb.setupNameTable({"familyName": "TestCID", "styleName": "Regular"})
        fb.setupOS2()
        fb.setupPost()
        cff = fb.font["CFF "].cff
        top = cff.topDictIndex[0]
        from fontTools.cffLib import FDArrayIndex, FontDict, FDSelect
        fd = FontDict()
        fd.setCFF2(False)
        fd.Private = top.Private
        fd.Private.parent = fd
        top.FDArray = FDArrayIndex()
        top.FDArray.append(fd)
        top.FDSelect = FDSelect()
        top.FDSelect.format = 3
        top.FDSelect.gidArray = [0] * len(order)
        top.ROS = ("Adobe", "Identity", 0)
        top.CIDCount = 100
        top.rawDict.pop("Private", None)
        if "Private" in top.__dict__:
            del top.__dict__["Private"]
        # CIDs 0, 10, 20, 30 for the four glyphs.
        cids = ["cid%05d" % (10 * i) for i in range(len(order))]
        cids[0] = ".notdef"
        top.charset = cids
        cs = top.CharStrings
        cs.charStrings = {cid: cs.charStrings[n] for cid, n in zip(cids, order)}
        fb.font.setGlyphOrder(cids)
        fb.font["hmtx"].metrics = {cid: (500, 0) for cid in cids}
        for sub in fb.font["cmap"].tables:
            sub.cmap = {0x41: cids[1]}
        if kind == "cffcid":
            # The bare program, as a PDF embeds a CIDFontType0C font.
            with open(out, "wb") as f:
                f.write(fb.font["CFF "].compile(fb.font))
            return
        fb.save(out)
        return

    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({0x41: "A", 0x3A9: "Omega"})
    glyphs = {}
    for i, n in enumerate(order):
        pen = TTGlyphPen(None)
        if kind == "offcurve" and n == "A":
            # One contour of off-curve points only: a circle-like shape.
            pen.qCurveTo((100, 100), (100, 700), (700, 700), (700, 100), None)
            pen.closePath()
        elif kind == "tinydot" and n == "A":
            square(pen, 100, 100, 500)
            square(pen, 800, 800, 1)     # within 4 pixels at 3333 pixels per em
        else:
            square(pen, 100, 0, 200 + 100 * i)
        glyphs[n] = pen.glyph()
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics({n: (600 + 10 * i, 0) for i, n in enumerate(order)})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Test", "styleName": "Regular"})
    fb.setupOS2()
    if kind == "post3":
        fb.setupPost(keepGlyphNames=False)
    else:
        fb.setupPost()
    if kind == "nopost":
        del fb.font["post"]
    fb.save(out)


def cmap_ranges(path, folder):
    """The cidrange and cidchar entries of a CMap file, usecmap parents first."""
    import re
    text = open(path, encoding="latin-1").read()
    ranges = []
    used = re.search(r"/(\S+)\s+usecmap", text)
    if used:
        ranges += cmap_ranges(folder + "/" + used.group(1), folder)
    for block in re.findall(r"begincidrange(.*?)endcidrange", text, re.S):
        for lo, hi, cid in re.findall(r"<([0-9a-fA-F]+)>\s*<([0-9a-fA-F]+)>\s*(\d+)", block):
            ranges.append((lo.lower(), hi.lower(), int(cid)))
    for block in re.findall(r"begincidchar(.*?)endcidchar", text, re.S):
        for code, cid in re.findall(r"<([0-9a-fA-F]+)>\s*(\d+)", block):
            ranges.append((code.lower(), code.lower(), int(cid)))
    return ranges


def cmap(path, folder):
    """Sampled codes of the map and their CIDs: the last entry that contains a code wins."""
    ranges = cmap_ranges(path, folder)
    key = lambda h: (len(h), h)
    samples = set()
    for lo, hi, _ in ranges:
        a, b = int(lo, 16), int(hi, 16)
        for v in (a, b, (a + b) // 2):
            samples.add("%0*x" % (len(lo), v))
    for code in sorted(samples, key=key):
        cid = 0
        for lo, hi, c in ranges:
            if key(lo) <= key(code) <= key(hi):
                cid = c + int(code, 16) - int(lo, 16)
        print(code, cid)


def main():
    cmd = sys.argv[1]
    if cmd == "tables":
        tables()
    elif cmd == "outline":
        outline(sys.argv[2], [float(v) for v in sys.argv[3:9]], sys.argv[9:])
    elif cmd == "cmap":
        cmap(sys.argv[2], sys.argv[3])
    elif cmd == "textbox":
        textbox(sys.argv[2], float(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5]), sys.argv[6:])
    elif cmd == "make":
        make(sys.argv[2], sys.argv[3])


if __name__ == "__main__":
    main()
