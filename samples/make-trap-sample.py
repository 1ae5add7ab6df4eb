#!/usr/bin/env python3
"""Writes samples/trap-sample.pdf, the bundled sample page that vxtrap and the
README's first command trap.

One US Letter page (MediaBox and CropBox [0 0 612 792], TrimBox [36 36 576
756]) in colours the trap engine takes (DeviceCMYK, DeviceGray and a
Separation ink, no RGB or ICC-based colour):
  - cyan, magenta, yellow and black fills that abut and overlap,
  - black text on a cyan tint,
  - a spot-colour band across a process fill,
  - a DeviceCMYK image beside vector art.
The content and resources come first and the catalog last, so that a file
cut to its first third holds no document (a test of damaged files cuts it).

Usage: python3 samples/make-trap-sample.py [OUTPUT]   (default: next to this script)
"""
import os
import sys

CONTENT = b"""q
0 0 1 0 k 72 380 240 260 re f
0 1 0 0 k 250 330 220 200 re f
1 0 0 0 k 312 540 200 100 re f
0 0 0 1 k 470 330 70 120 re f
0.2 0 0.9 0 k 330 420 m 440 520 l 520 430 l h f
0.3 0 0 0 k 72 690 468 50 re f
0 0 0 1 k BT /F1 30 Tf 90 703 Td (Trap sample) Tj ET
0 0.6 0.6 0 k 72 170 468 110 re f
/CS0 cs 1 scn 56 200 500 50 re f
0.6 0 0 0.2 k 220 60 160 90 re f
q 160 0 0 90 380 60 cm /Im1 Do Q
0.5 g 72 60 120 90 re f
Q
"""


def image_data():
    # 16 x 9 samples of C, M, Y and K: cyan across, magenta down, a little black.
    rows = []
    for y in range(9):
        row = b""
        for x in range(16):
            row += bytes([x * 17, y * 31, 40, 20])
        rows.append(row.hex().encode())
    return b"\n".join(rows) + b">"


def stream(dictionary, data):
    return b"<< " + dictionary + b" /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                              "trap-sample.pdf")
    objects = {
        1: stream(b"", CONTENT),
        2: stream(b"/Type /XObject /Subtype /Image /Width 16 /Height 9 /ColorSpace /DeviceCMYK "
                  b"/BitsPerComponent 8 /Filter /ASCIIHexDecode", image_data()),
        3: b"<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.91 0.76 0] /N 1 >>",
        4: b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        5: b"<< /Type /Page /Parent 6 0 R /MediaBox [0 0 612 792] /CropBox [0 0 612 792] "
           b"/TrimBox [36 36 576 756] /Contents 1 0 R /Resources << /Font << /F1 4 0 R >> "
           b"/ColorSpace << /CS0 [/Separation /PANTONE#20185#20C /DeviceCMYK 3 0 R] >> "
           b"/XObject << /Im1 2 0 R >> >> >>",
        6: b"<< /Type /Pages /Kids [5 0 R] /Count 1 >>",
        7: b"<< /Type /Catalog /Pages 6 0 R >>",
    }
    body = b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"
    offsets = {}
    for number in sorted(objects):
        offsets[number] = len(body)
        body += b"%d 0 obj\n" % number + objects[number] + b"\nendobj\n"
    xref = len(body)
    body += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for number in sorted(objects):
        body += b"%010d 00000 n \n" % offsets[number]
    body += b"trailer\n<< /Size %d /Root 7 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(out, "wb") as f:
        f.write(body)


if __name__ == "__main__":
    main()
