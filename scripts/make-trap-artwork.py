#!/usr/bin/env python3
"""Writes generated artwork for the trap-quality check and the trap tests:
small one-page PDFs, each the kind of page that shows one way trapping goes
right or wrong on real artwork. Only colours the trap engine takes
(DeviceCMYK, DeviceGray, a Separation ink).

    make-trap-artwork.py [--stroke-adjust false] FOLDER [NAME...]

writes FOLDER/NAME.pdf for each NAME (default: every one) and prints the
files written, one a line. With --stroke-adjust false each page states
stroke adjustment off before it paints (PDF's initial value said aloud), so
that a renderer draws its strokes the same whether or not a rewritten page
says so.

  richblack    rich black (C, M, Y under K) glyphs and a logo on paper and
               on a white box: nothing to trap, nothing may change
  edgestroke   a cyan stroke along the page edge under a wider magenta
               border that covers it: the cyan is seen nowhere on the page
  tips         abutting paths with acute tips: a fan and a star
  outline      thin 50 % grey outlines on a cyan tint beside grey discs
  darkstroke   shapes filled with light tints and stroked 1.5 to 3 pt wide in
               black or grey
  bars         cyan bars leaving an orange field for paper and running off
               the page
  mosaic       about 200 abutting four-sided paths of eight colours
  stripes      cyan stripes across orange, an iris on black
  textimage    black text on a tint, a spot band over a process fill and a
               DeviceCMYK image beside vector art
  plain        a tint and black text on paper: no colour boundary at all
  seethrough   a magenta disc, a thin magenta stroke and a yellow square
               stroked in magenta (one path filled and stroked) painted half
               see-through (/ca, /CA 0.5) over a cyan field and paper
  words        lines of black text on paper set word by word with kerns and
               gaps in one TJ each: nothing to trap, every glyph stays put
  grid         a red (magenta and yellow) area made of cells, each filled and
               stroked in its red, under a grid of thin 50 % grey lines on
               the cell edges, and the area's outline drawn in blue
  linetip      a pink disc of 360 short segments outlined in grey, and a grey
               line under it that ends on the outline at a grazing angle, as
               the sides of a drawn cylinder end on its top
  group        a transparency group (a form) painted half see-through over a
               cyan field and paper, its magenta disc opaque inside it: the
               group is drawn as a whole, so the disc shows at half strength
  rgbgroup     a page blended in RGB (its group's colour space DeviceRGB): a
               magenta disc in a form of its own RGB group over a cyan field,
               small black text and a thin black line in DeviceGray on paper:
               every colour reaches the plates through RGB, and the page is
               left as it was
  richtint     rich black glyphs and a bar on a yellow tint: the yellow
               spreads under the black, which keeps its own C, M and Y
  coil         a red zigzag stroke (0.8 pt wide, 300 points 0.4 pt apart,
               20 pt high) on a grey field, a black disc under each end: the
               trap against the grey follows the whole coil, not only the
               stretches beside the discs
  bitmapfont   lines of black text in a Type 3 font whose glyphs are bitmaps
               (image masks, every other one clipped to its box first), set
               as dvips sets them: one TJ a word run with kerns, a Helvetica
               piece inside the same text object, lines moved by Td: nothing
               to trap, every glyph stays put
  squares      two grids of squares in one colour, one turned over the
               other, each square a glyph of a Type 3 font that fills a path
               (as Ghostscript keeps PostScript's square dots): nothing to
               trap, every glyph stays put
  ringdots     blue dots of a scatter plot on a pale yellow field, each
               filled in one blue and outlined 0.4 pt wide in a lighter one,
               some overlapping: the yellow spreads into the outline, whose
               trap is wider than it and reaches into the fill beside it
  facets       four abutting faces of a surface in one yellow and a grey face
               drawn over their shared corner, as pst-shell draws a shell:
               each face a path that starts with a line of no length (moveto
               and lineto to one point), clipped to itself
  retrace      a yellow pentagon stroked 3 pt wide on a cyan field, drawn as
               a fractal package draws its figures: one path that runs round
               the same five edges twenty times
  hues         two thick curves from one point on a grey field, each drawn
               as pst-hsb draws a curve of continuous colour (one short
               stroke a step, its colour changing from step to step): one
               turns from red to green, the other from purple to red, and
               they meet three times; where they start, the green one has
               no cyan and the purple one has, so the trap painted with the
               green one's cyan keeps the purple one's
  cylinder     three blends drawn as pst-light3d draws a lit cylinder: the
               side's steps, whose last one is a four-sided path of no area
               (its corners on one line); a teal blend clipped to a line,
               drawn nowhere; the blue top over a corner of the teal
               blend's steps: no trap against the teal blend
"""
import math
import os
import random
import sys

SIZE = 200  # points


def circle(cx, cy, r):
    """A circle as four Bezier arcs, counter-clockwise."""
    k = 0.5523 * r
    return ("%g %g m %g %g %g %g %g %g c %g %g %g %g %g %g c %g %g %g %g %g %g c %g %g %g %g %g %g c h\n" % (
        cx + r, cy,
        cx + r, cy + k, cx + k, cy + r, cx, cy + r,
        cx - k, cy + r, cx - r, cy + k, cx - r, cy,
        cx - r, cy - k, cx - k, cy - r, cx, cy - r,
        cx + k, cy - r, cx + r, cy - k, cx + r, cy))


def richblack():
    c = "0.6 0.5 0.5 1 k\n"
    c += "BT /F1 40 Tf 14 140 Td (Rich) Tj ET\n"
    c += "20 40 60 60 re f\n" + circle(140, 70, 30) + "f\n"
    # A white box on a yellow field, rich black text inside it.
    c += "0 0 1 0 k 110 110 90 90 re f 0 0 0 0 k 120 120 70 40 re f\n"
    c += "0.6 0.5 0.5 1 k BT /F2 24 Tf 124 130 Td (Inc) Tj ET\n"
    return c


def richtint():
    c = "0 0 0.6 0 k 0 0 200 200 re f 0.6 0.5 0 1 k\n"
    c += "BT /F2 40 Tf 14 130 Td (Rich) Tj ET\n"
    c += "20 30 160 50 re f\n"
    return c


def edgestroke():
    # The cyan stroke is centred on the page edge: its inner half lies under
    # the border, its outer half outside the page.
    return ("1 0 0 0 K 1 w 0 0 200 200 re S\n"
            "0 1 0 0 K 8 w 4 4 192 192 re S\n"
            "0 0 1 0 k 40 40 120 120 re f\n")


def tips():
    c = "0 0 1 0 k 0 0 200 100 re f\n"
    # A fan of thin wedges, alternately cyan and magenta, abutting at
    # shared edges and meeting in one apex.
    for i in range(8):
        a0, a1 = math.radians(10 + i * 20), math.radians(30 + i * 20)
        ink = "1 0 0 0 k" if i % 2 == 0 else "0 1 0 0 k"
        c += "%s 100 10 m %.3f %.3f l %.3f %.3f l h f\n" % (
            ink, 100 + 85 * math.cos(a0), 10 + 85 * math.sin(a0), 100 + 85 * math.cos(a1), 10 + 85 * math.sin(a1))
    # A cyan star of acute spikes on a magenta field.
    c += "0 1 0 0 k 0 100 200 100 re f 1 0 0 0 k\n"
    points = []
    for i in range(10):
        a = math.radians(90 + i * 36)
        r = 45 if i % 2 == 0 else 10
        points.append((100 + r * math.cos(a), 150 + r * math.sin(a)))
    c += "%.3f %.3f m " % points[0] + " ".join("%.3f %.3f l" % p for p in points[1:]) + " h f\n"
    return c


def outline():
    c = "0.3 0 0 0 k 0 0 200 200 re f\n"
    c += "0 0 0 0.5 k\n" + circle(50, 150, 25) + "f\n" + circle(150, 150, 25) + "f\n"
    c += "0 0 0 0.5 K 1 w\n" + circle(50, 60, 25) + "S\n"
    c += "120 35 60 50 re S\n"
    c += "0.5 G 0.75 w 20 10 m 180 10 l S\n"
    return c


def darkstroke():
    # Shapes filled with a light tint and stroked in black or grey, the
    # strokes wider than black's overprint limit: half of each stroke lies
    # on the tint, half on paper, and its trap lies in the stroke along the
    # inner edge of a ring.
    c = "0.1 0 0 0 k 0 0 0 1 K 1.5 w 20 20 70 70 re B\n" + circle(145, 55, 35) + "B\n"
    c += "0 0.15 0 0 k 0 0 0 0.5 K 2 w\n" + circle(55, 145, 35) + "B\n"
    c += "0 0 0.2 0 k 0 0 0 1 K 3 w 110 110 70 70 re B\n"
    return c


def bars():
    # Cyan bars that leave an orange field for paper, and bars that run off
    # the page: each boundary with the orange ends where paper takes over.
    c = "0 0.5 1 0 k 0 0 120 200 re f 1 0 0 0 k\n"
    for y in range(15, 120, 20):
        c += "80 %d 70 8 re f\n" % y
    for x in range(20, 120, 25):
        c += "%d 150 10 60 re f\n" % x
    return c


def mosaic():
    rng = random.Random(113)
    n, step = 15, SIZE / 15.0
    grid = [[(0 if i == 0 else SIZE if i == n else i * step + rng.uniform(-4, 4),
              0 if j == 0 else SIZE if j == n else j * step + rng.uniform(-4, 4))
             for j in range(n + 1)] for i in range(n + 1)]
    colours = ["1 0 0 0", "0 1 0 0", "0 0 1 0", "0 0 0 1", "0.5 0.5 0 0", "0 0.6 0.9 0", "0.7 0 0.4 0",
               "0.2 0.2 0.2 0.6"]
    c = ""
    for i in range(n):
        for j in range(n):
            quad = [grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1]]
            c += "%s k %.3f %.3f m %.3f %.3f l %.3f %.3f l %.3f %.3f l h f\n" % (
                (rng.choice(colours),) + quad[0] + quad[1] + quad[2] + quad[3])
    return c


def stripes():
    c = "0 0.5 1 0 k 0 100 200 100 re f 1 0 0 0 k\n"
    for x in range(10, 200, 30):
        c += "%d 110 12 80 re f\n" % x
    c += "0 0 0 1 k 0 0 200 100 re f 0.8 0.2 0 0 k\n" + circle(100, 50, 35) + "f\n"
    c += "0 0 0 1 k\n" + circle(100, 50, 12) + "f\n"
    return c


def textimage():
    c = "0.3 0 0 0 k 10 130 180 60 re f 0 0 0 1 k BT /F1 36 Tf 20 145 Td (Text) Tj ET\n"
    c += "0 0.6 0.6 0 k 10 70 180 50 re f /CS0 cs 1 scn 0 85 200 20 re f\n"
    c += "0 1 0 0 k 10 10 90 50 re f q 90 0 0 50 100 10 cm /Im1 Do Q\n"
    return c


def linetip():
    # The line ends exactly on a vertex of the fine polygon; its cap crosses
    # the outline within a hair of the outline's own stroke edges.
    n, cx, cy, r = 360, 100, 120, 50
    points = [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]
    disc = "%.4f %.4f m " % points[0] + " ".join("%.4f %.4f l" % p for p in points[1:]) + " h\n"
    c = "0.4 G 0.8 w 0 j %.4f %.4f m %.4f %.4f l S\n" % (cx - r + 5, cy - 80, cx - r, cy)
    return c + "0 0.243 0.106 0 k\n" + disc + "f\n1 j\n" + disc + "S\n"


def grid():
    # As a plotting package draws a coloured area: every cell of a 5.67 pt
    # grid that lies inside the curve x = 40 + 30 sin(y / 30) is filled and
    # stroked (0.8 pt) in red; the grid's 0.25 pt grey lines lie on the cell
    # edges over it, and the curve in blue over both.
    step, n = 5.6693, 30
    x0 = y0 = 15.0
    def edge(y):
        return x0 + 80 + 40 * math.sin((y - y0) / 30.0)
    c = "0 0.996 1 0 k 0 0.996 1 0 K 0.797 w 1 j\n"
    for j in range(n):
        y = y0 + j * step
        limit = edge(y + step / 2)
        for i in range(n):
            x = x0 + i * step
            if x + step / 2 > limit:
                break
            c += "%.3f %.3f %.4f %.4f re f %.3f %.3f %.4f %.4f re S\n" % (x, y, step, step, x, y, step, step)
    c += "0 j 0.5 G 0.249 w\n"
    for i in range(n + 1):
        c += "%.3f %.3f m %.3f %.3f l S\n" % (x0 + i * step, y0, x0 + i * step, y0 + n * step)
        c += "%.3f %.3f m %.3f %.3f l S\n" % (x0, y0 + i * step, x0 + n * step, y0 + i * step)
    c += "0.875 0.769 0 0 K 0.797 w %.3f %.3f m" % (edge(y0), y0)
    for k in range(1, 61):
        y = y0 + k * n * step / 60
        c += " %.3f %.3f l" % (edge(y), y)
    return c + " S\n"


def coil():
    # As a drawing package draws a coil: steep teeth far closer together
    # than they are high, their ends on two discs. The discs cut the coil's
    # outline against the grey into a long run on either side.
    step, height, n, x0, y = 0.4, 20, 300, 20, 100
    x1 = x0 + step * (n + 1)
    c = "0.75 g 0 0 %d %d re f\n" % (SIZE, SIZE)
    c += "0 g\n" + circle(x0, y, 4) + "f\n" + circle(x1, y, 4) + "f\n"
    c += "0 1 1 0 K 0.8 w %g %g m\n" % (x0, y)
    for i in range(1, n + 1):
        c += "%.4f %.4f l\n" % (x0 + step * i, y + height * math.sin(i * math.pi / 4))
    return c + "%g %g l S\n" % (x1, y)


def plain():
    return "0.4 0 0 0 k 30 30 80 80 re f 0 0 0 1 k BT /F1 24 Tf 20 150 Td (Plain) Tj ET\n"


def words():
    # Lines set as TeX sets them: one TJ a line, kerns of a few thousandths
    # and word gaps of about a third of an em, in a size that puts glyphs
    # anywhere between pixels.
    random.seed(7)
    c = "0 0 0 1 k BT /F1 9.9626 Tf\n"
    for line in range(16):
        c += "1 0 0 1 %g %g Tm [" % (8 + line * 0.137, 186 - line * 11.9551)
        for word in range(6):
            for letter in range(random.randint(2, 6)):
                c += "(%s)%g" % (random.choice("abcdefghijklmnopqrstuvwxyz"), round(random.uniform(-1.4, 0.4), 6))
            c += "(%s)%g" % (random.choice("etaoin"), round(random.uniform(-420, -320), 3))
        c += "]TJ\n"
    return c + "ET\n"


BITMAP_GLYPHS = "abcde"
# A glyph of the same font that fills a square path, in hundredths of its
# units as Ghostscript writes PostScript's glyphs.
SQUARE_GLYPH = "f"
SQUARE_PROCEDURE = "10 0 0 0 10 10 d1\n0.01 0 0 0.01 0 0 cm\n100 100 800 800 re\nf\n"


def bitmap_glyph(code):
    """The procedure of one glyph: 10 x 12 samples of a bitmap."""
    random.seed(ord(code))
    rows = []
    for y in range(12):
        bits = 0
        for x in range(10):
            if 1 <= x <= 8 and 1 <= y <= 10 and (x in (1, 8) or y in (1, 10) or random.random() < 0.3):
                bits |= 1 << (15 - x)
        rows.append("%04x" % bits)
    width = 8 + BITMAP_GLYPHS.index(code) % 3
    # Every other glyph clips to its box first, as Ghostscript's copies do.
    clip = "0 0 10 12 re W n\n" if BITMAP_GLYPHS.index(code) % 2 else ""
    return ("%d 0 0 0 10 12 d1\n%sq 10 0 0 12 0 0 cm\nBI /IM true /W 10 /H 12 /BPC 1 /D [1 0] /F /AHx\n"
            "ID %s> EI Q\n" % (width, clip, "".join(rows)))


def bitmapfont():
    random.seed(11)
    c = "0 g BT /F3 9.9626 Tf 1 0 0 1 8.3 186 Tm\n"
    for line in range(14):
        if line:
            c += "%g -11.9551 Td\n" % (0.137 if line % 2 else -0.137)
        c += "/F3 9.9626 Tf ["
        for word in range(4):
            for letter in range(random.randint(2, 5)):
                c += "(%s)%g" % (random.choice(BITMAP_GLYPHS), round(random.uniform(-1.4, 0.4), 6))
            c += "(%s)%g" % (random.choice(BITMAP_GLYPHS), round(random.uniform(-420, -320), 3))
        c += "]TJ\n"
        if line % 3 == 1:
            c += "/F1 9.9626 Tf [(x)-0.5]TJ /F3 9.9626 Tf [(ab)-333.8(c)]TJ\n"
    return c + "ET\n"


def squares():
    c = "0 0.81 1 0.6 k BT /F3 9 Tf\n"
    for grid, (cos, sin) in enumerate(((1, 0), (0.996195, -0.0871557))):
        for row in range(22):
            x, y = 12 + 0.7 * grid, 12 + row * 8.1
            c += "%g %g %g %g %g %g Tm\n" % (cos, sin, -sin, cos, x - sin * y * grid, y + sin * x * grid)
            c += "(f)Tj" * 23 + "\n"
    return c + "ET\n"


def ringdots():
    rng = random.Random(108)
    c = "0 0 0.25 0 k 0 0 200 200 re f\n"
    for _ in range(60):
        x, y = rng.uniform(10, 190), rng.uniform(10, 190)
        c += "0.922 0.863 0 0 k 0.875 0.769 0 0 K 0.4 w\n" + circle(x, y, 2.0) + "B\n"
    return c


def seethrough():
    c = "1 0 0 0 k 0 0 200 110 re f\n"
    c += "q /GS1 gs 0 1 0 0 k\n" + circle(100, 110, 40) + "f\n"
    c += "0 1 0 0 K 1.5 w 15 20 m 185 70 l S\n"
    c += "0 0 1 0 k 4 w 140 20 40 40 re B\n"
    # See-through black, which black overprint leaves alone.
    c += "0 0 0 1 K 0.5 w 15 95 m 185 95 l S 30 60 m 170 60 l S Q\n"
    c += "0 0 1 0 k 20 150 40 40 re f\n"
    return c


def facets():
    # The faces' corners in tenths of a point, from a page of pst-shell-doc.
    yellow = [[(3137.82, 6794.86), (3148.57, 6648.5), (2495.87, 6588.89), (2489.92, 6674.55)],
              [(3098.13, 6913.13), (3137.82, 6794.86), (2489.92, 6674.55), (2470.46, 6742.18)],
              [(2489.92, 6674.55), (2495.87, 6588.89), (2133.36, 6531.16), (2130.72, 6581.39)],
              [(2470.46, 6742.18), (2489.92, 6674.55), (2130.72, 6581.39), (2122.56, 6620.34)]]
    grey = [(2243, 6563.26), (2317.13, 6709.14), (2626.81, 6900.16), (2470.08, 6650.91)]

    def face(corners, colour):
        path = "%g %g m %g %g l " % (corners[0] * 2) + " ".join("%g %g l" % p for p in corners[1:])
        return "q %s h W n %s %s f Q\n" % (path, colour, path)
    c = "q 1 0 0 1 -140 -560 cm 0.1 0 0 0.1 0 0 cm\n"
    c += "".join(face(f, "0 0 0.49 0 k") for f in yellow)
    return c + face(grey, "0.482 0.416 0 0 k") + "Q\n"


def hairlines():
    # Faces side by side, each crossed by black lines far thinner than a
    # pixel, as pst-shell draws its shells: the faces are trapped against
    # one another, the lines are not.
    c = "0.01 w 1 j\n"
    for row in range(6):
        for col in range(6):
            x, y = 25 + 25 * col, 25 + 25 * row
            c += "%s k %g %g 25 25 re f\n" % ("0 0 1 0" if (row + col) % 2 else "0.7 0.4 0 0", x, y)
            c += "0 0 0 0.9 K %g %g 15 15 re S %g %g m %g %g l S\n" % (x + 5, y + 5, x, y, x + 25, y + 25)
    return c


def retrace():
    c = "1 0 0 0 k 0 0 200 200 re f\n0 0 1 0 K 3 w\n"
    corners = [(100 + 60 * math.cos(math.pi / 2 + i * 2 * math.pi / 5),
                100 + 60 * math.sin(math.pi / 2 + i * 2 * math.pi / 5)) for i in range(5)]
    for k in range(20 * 5):
        x, y = corners[k % 5]
        c += "%.4f %.4f %s\n" % (x, y, "l" if k else "m")
    return c + "S\n"


def hues():
    # Each curve's colour every 25 steps, from a page of pst-hsb-doc: one
    # turns from red through yellow to green, the other from purple to red.
    keys = [[(0, 0.992, 1), (0, 0.871, 1), (0, 0.584, 1), (0, 0.231, 1), (0.078, 0, 0.984), (0.31, 0, 1),
             (0.482, 0, 1), (0.596, 0, 1), (0.624, 0, 1), (0.608, 0, 1), (0.58, 0, 0.749), (0.549, 0, 0.404),
             (0.514, 0, 0.125)],
            [(0.435, 0.82, 0), (0.349, 0.824, 0), (0.259, 0.82, 0), (0.196, 0.843, 0), (0.118, 0.867, 0),
             (0.027, 0.906, 0), (0, 0.961, 0), (0, 0.976, 0.165), (0, 0.992, 0.4), (0, 0.996, 0.627), (0, 1, 0.831),
             (0, 1, 0.98), (0, 0.996, 1)]]
    steps = 298

    def colour(curve, k):
        i, f = min(k // 25, 11), min(k / 25.0 - min(k // 25, 11), 1.0)
        return tuple(p + (q - p) * f for p, q in zip(keys[curve][i], keys[curve][i + 1]))
    c = "0.75 g 0 0 200 200 re f\nq 0.065 0 0 0.065 -90 -90 cm 28.3436 w 1 j\n"
    for curve, amplitude in ((0, 1133.9), (1, 566.9)):
        points = [(1526.41 + 9.48 * k, 2554.06 + amplitude * math.sin(2 * math.pi * k / steps))
                  for k in range(steps + 1)]
        for k in range(steps):
            (x0, y0), (x1, y1) = points[k], points[k + 1]
            c += "%.3f %.3f %.3f 0 K %.2f %.2f m %.2f %.2f l %.2f %.2f l S\n" % (
                colour(curve, k) + (x0, y0, x1, y1, x0, y0))
    return c + "Q\n"


def cylinder():
    # Coordinates in tenths of a point, from a page of pst-light3d-doc.
    c = "0 0 0.3 0 k 0 0 200 200 re f\nq 1 0 0 1 -190 -440 cm 0.1 0 0 0.1 0 0 cm\n"
    # The side: steps along the arc of an ellipse, each drawn out by the
    # cylinder's axis; the last one runs along the axis and has no area.
    axis = (56.7, 56.7)
    arc = [(2466.72 - 299.7 * (1 - math.cos(t)), 5127.36 - 184.8 * math.sin(t))
           for t in (k * 0.04 for k in range(12))]
    for k in range(len(arc) - 1, 0, -1):
        (x0, y0), (x1, y1) = arc[k], arc[k - 1]
        c += "%.3f %.3f 0 0 k %.2f %.2f m %.2f %.2f l %.2f %.2f l %.2f %.2f l f\n" % (
            0.86 + 0.003 * k, 0.77 + 0.002 * k, x0, y0, x1, y1, x1 + axis[0], y1 + axis[1], x0 + axis[0], y0 + axis[1])
    x, y = arc[0]
    c += "0.894 0.796 0 0 k %.2f %.2f m %.2f %.2f l %.2f %.2f l %.2f %.2f l f\n" % (
        x, y, x + 9.96, y + 9.96, x + 66.66, y + 66.66, x + axis[0], y + axis[1])
    # The teal blend, clipped to the diagonal of its steps.
    c += "q 2739.06 5542.52 m 2369.61 5269.81 l W n\n"
    for k in range(40):
        c += "%.3f 0 %.3f 0 k 2369.61 %.2f 369.445 9.8 re f\n" % (0.514 + 0.009 * k, 0.125 - 0.003 * k, 5150 + 9.8 * k)
    c += "Q\n"
    # The top: a blue blend clipped to an ellipse.
    c += "q 3216.38 5127.36 m 3216.38 5229.42 3082.18 5312.16 2916.64 5312.16 c " \
         "2751.11 5312.16 2616.91 5229.42 2616.91 5127.36 c 2616.91 5025.3 2751.11 4942.55 2916.64 4942.55 c " \
         "3082.18 4942.55 3216.38 5025.3 3216.38 5127.36 c h W n\n"
    for k in range(30):
        c += "%.3f %.3f 0 0 k 2616.91 %.2f 599.469 12.3 re f\n" % (0.514 + 0.012 * k, 0.12 + 0.02 * k, 4942.55 + 12.3 * k)
    return c + "Q Q\n"


def group():
    c = "1 0 0 0 k 0 0 200 110 re f\n"
    c += "q /GS1 gs /Fm1 Do Q\n"
    c += "0 0 1 0 k 20 150 40 40 re f\n"
    return c


def rgbgroup():
    c = "1 0 0 0 k 0 0 200 110 re f\n"
    c += "/Fm2 Do\n"
    c += "0 g BT /F1 7 Tf 20 160 Td (Blended in RGB) Tj ET\n"
    c += "0 G 0.5 w 10 140 m 190 140 l S\n"
    return c


ARTWORK = {"richblack": richblack, "edgestroke": edgestroke, "tips": tips, "outline": outline,
           "darkstroke": darkstroke, "bars": bars, "mosaic": mosaic,
           "stripes": stripes, "textimage": textimage, "plain": plain, "words": words, "linetip": linetip,
           "grid": grid, "seethrough": seethrough, "group": group,
           "rgbgroup": rgbgroup, "richtint": richtint, "coil": coil, "bitmapfont": bitmapfont,
           "squares": squares, "ringdots": ringdots, "retrace": retrace, "hairlines": hairlines,
           "facets": facets, "hues": hues, "cylinder": cylinder}


def image():
    data = bytearray()
    for y in range(8):
        for x in range(16):
            data += bytes([x * 16, y * 32, 128, 0])
    return bytes(data)


def pdf(content, stroke_adjust):
    if stroke_adjust is not None:
        content = "/GS0 gs\n" + content
    content = content.encode("ascii")
    pixels = image()
    # Only the page that paints see-through names the state: Ghostscript
    # draws a page whose resources hold one through its transparency device,
    # which places glyphs differently.
    see_through = b"/GS1 << /Type /ExtGState /ca 0.5 /CA 0.5 >> " if b"/GS1 gs" in content else b""
    # The form of the group page, named only where it is painted.
    group_form = b"/Fm1 6 0 R " if b"/Fm1 Do" in content else b""
    form = ("/GS9 gs 0 1 0 0 k\n" + circle(100, 110, 40) + "f\n").encode("ascii")
    # The RGB-blended page's group, and its form's own.
    rgb_form = b"/Fm2 %d 0 R " % (7 if group_form else 6) if b"/Fm2 Do" in content else b""
    page_group = b"/Group << /S /Transparency /CS /DeviceRGB /I true >> " if rgb_form else b""
    disc = ("0 1 0 0 k\n" + circle(100, 90, 30) + "f\n").encode("ascii")
    # The bitmap font, its procedures after it.
    type3_at = 6 + bool(group_form) + bool(rgb_form)
    type3 = b"/F3 %d 0 R " % type3_at if b"/F3 " in content else b""
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R %s/MediaBox [0 0 %d %d] /Contents 4 0 R /Resources << /Font << "
        b"/F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> "
        b"/F2 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >> %s>> "
        b"/ColorSpace << /CS0 [/Separation /Spot /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
        b"/C1 [0 0.9 0.7 0] /N 1 >>] >> /XObject << /Im1 5 0 R %s%s>> "
        b"/ExtGState << /GS0 << /Type /ExtGState /SA %s >> "
        b"%s>> >> >>" % (page_group, SIZE, SIZE, type3, group_form, rgb_form, (stroke_adjust or "false").encode(),
                         see_through),
        b"<< /Length %d >>\nstream\n%s\nendstream" % (len(content), content),
        b"<< /Type /XObject /Subtype /Image /Width 16 /Height 8 /ColorSpace /DeviceCMYK /BitsPerComponent 8 "
        b"/Length %d >>\nstream\n%s\nendstream" % (len(pixels), pixels),
    ]
    if group_form:
        objects.append(b"<< /Type /XObject /Subtype /Form /BBox [0 0 %d %d] /Group << /S /Transparency >> "
                       b"/Resources << /ExtGState << /GS9 << /Type /ExtGState /ca 1 /CA 1 >> >> >> "
                       b"/Length %d >>\nstream\n%s\nendstream" % (SIZE, SIZE, len(form), form))
    if rgb_form:
        objects.append(b"<< /Type /XObject /Subtype /Form /BBox [0 0 %d %d] "
                       b"/Group << /S /Transparency /CS /DeviceRGB /I true >> "
                       b"/Length %d >>\nstream\n%s\nendstream" % (SIZE, SIZE, len(disc), disc))
    if type3:
        glyphs = BITMAP_GLYPHS + SQUARE_GLYPH
        procs = b" ".join(b"/%s %d 0 R" % (g.encode(), type3_at + 1 + i) for i, g in enumerate(glyphs))
        widths = b" ".join(b"%d" % (8 + i % 3) for i in range(len(glyphs)))
        objects.append(b"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 10 12] /FontMatrix [0.0833 0 0 0.0833 0 0] "
                       b"/CharProcs << %s >> /Encoding << /Type /Encoding /Differences [97 %s] >> "
                       b"/FirstChar 97 /LastChar %d /Widths [%s] /Resources << >> >>" % (
                           procs, b" ".join(b"/" + g.encode() for g in glyphs),
                           96 + len(glyphs), widths))
        for g in glyphs:
            proc = (bitmap_glyph(g) if g in BITMAP_GLYPHS else SQUARE_PROCEDURE).encode("ascii")
            objects.append(b"<< /Length %d >>\nstream\n%s\nendstream" % (len(proc), proc))
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for i, body in enumerate(objects):
        offsets.append(len(out))
        out += b"%d 0 obj\n%s\nendobj\n" % (i + 1, body)
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for o in offsets:
        out += b"%010d 00000 n \n" % o
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return bytes(out)


def main():
    args = sys.argv[1:]
    stroke_adjust = None
    if len(args) >= 2 and args[0] == "--stroke-adjust":
        if args[1] not in ("true", "false"):
            sys.exit("make-trap-artwork.py: --stroke-adjust takes true or false")
        stroke_adjust, args = args[1], args[2:]
    if not args:
        sys.exit("usage: make-trap-artwork.py [--stroke-adjust false] FOLDER [NAME...]")
    folder, names = args[0], args[1:] or list(ARTWORK)
    os.makedirs(folder, exist_ok=True)
    for name in names:
        if name not in ARTWORK:
            sys.exit("make-trap-artwork.py: no artwork %s (there are %s)" % (name, ", ".join(ARTWORK)))
        path = os.path.join(folder, name + ".pdf")
        with open(path, "wb") as f:
            f.write(pdf(ARTWORK[name](), stroke_adjust))
        print(path)


if __name__ == "__main__":
    main()
