#!/usr/bin/env python3
"""Pictures of a trapped page a person can look at, from Ghostscript's tiffsep
plates of the page before and after trapping:

    trap-pictures.py FOLDER BEFORE AFTER

reads FOLDER/BEFORE(Cyan).tif ... FOLDER/AFTER(Black).tif (tiffsep, no
compression) and writes into FOLDER:
  - BEFORE-<Ink>.png and AFTER-<Ink>.png: each process plate in grey, ink dark;
  - trap-overlay.png: the trapped page's plates in light grey with every pixel
    that trapping changed on any plate in red.
Prints the files written, one a line. Standard library only (zlib, struct).
"""
import os
import struct
import sys
import zlib

INKS = ["Cyan", "Magenta", "Yellow", "Black"]


def read_tiff(path):
    """Width, height and ink values (0 none .. 255 full) of an 8-bit grey TIFF."""
    data = open(path, "rb").read()
    order = "<" if data[:2] == b"II" else ">"
    (ifd,) = struct.unpack(order + "I", data[4:8])
    (count,) = struct.unpack(order + "H", data[ifd:ifd + 2])
    tags = {}
    for i in range(count):
        entry = data[ifd + 2 + 12 * i: ifd + 14 + 12 * i]
        tag, kind, n = struct.unpack(order + "HHI", entry[:8])
        size = {3: 2, 4: 4}.get(kind, 1)
        fmt = {3: "H", 4: "I"}.get(kind, "B")
        raw = entry[8:12] if n * size <= 4 else data[struct.unpack(order + "I", entry[8:12])[0]:][:n * size]
        tags[tag] = list(struct.unpack(order + fmt * n, raw[:n * size]))
    width, height = tags[256][0], tags[257][0]
    if tags.get(259, [1])[0] != 1 or tags.get(258, [8])[0] != 8:
        sys.exit("%s: needs an uncompressed 8-bit plate (-sCompression=none)" % path)
    pixels = b"".join(data[o:o + n] for o, n in zip(tags[273], tags[279]))
    # tiffsep writes its plates as WhiteIsZero: the value is the ink.
    if tags.get(262, [0])[0] == 1:
        pixels = bytes(255 - v for v in pixels)
    return width, height, pixels


def write_png(path, width, height, rows, colour):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 2 if colour else 0, 0, 0, 0)
    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: trap-pictures.py FOLDER BEFORE AFTER")
    folder, before, after = sys.argv[1:]
    plates = {}
    for side in (before, after):
        for ink in INKS:
            width, height, ink_values = read_tiff(os.path.join(folder, "%s(%s).tif" % (side, ink)))
            plates[side, ink] = ink_values
            # Ink dark on white paper.
            grey = bytes(255 - v for v in ink_values)
            name = os.path.join(folder, "%s-%s.png" % (side, ink))
            write_png(name, width, height, [grey[y * width:(y + 1) * width] for y in range(height)], False)
            print(name)
    rows = []
    changed = 0
    for y in range(height):
        row = bytearray()
        for x in range(width):
            i = y * width + x
            if any(plates[before, ink][i] != plates[after, ink][i] for ink in INKS):
                row += b"\xe0\x10\x10"
                changed += 1
            else:
                ink = max(plates[after, k][i] for k in INKS)
                shade = 255 - ink // 3
                row += bytes([shade, shade, shade])
        rows.append(bytes(row))
    name = os.path.join(folder, "trap-overlay.png")
    write_png(name, width, height, rows, True)
    print(name)
    print("pixels changed by trapping: %d" % changed, file=sys.stderr)


if __name__ == "__main__":
    main()
