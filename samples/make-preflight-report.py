#!/usr/bin/env python3
"""Writes samples/preflight-report.pdf, a preflight report of the sample page
(samples/trap-sample.pdf) that the preflight-report locator (Flawscout) reads.

The report is one page that lists two findings of the sample's page 1, each
line a link ("GoToR") to the sample, relative to the report's folder, whose
"FitR" destination is the finding's box and whose "ID" is the finding's
error code. The report itself (the XML that the locator reads) is stored
zlib-compressed under the catalog key "VaxoPreflightReport" (a stream
without a filter: the locator inflates it itself):
  1. Error 1464061, image resolution: the CMYK image, 16 x 9 samples over
     160 x 90 pt (7.2 ppi), box 380,60-540,150.
  2. Warning 1464091, spot colour: the band in "PANTONE 185 C", box
     56,200-556,250.

Usage: python3 samples/make-preflight-report.py [OUTPUT]   (default: next to this script)
"""
import os
import sys
import zlib

CHECKED = "trap-sample.pdf"

# (category, element, code, level, message, (left, bottom, right, top))
FINDINGS = [
    ("ImageInfo", "Detected_Low_Resolution_Image", 1464061, "Error",
     "Image resolution 7.2 ppi, below 150 ppi", (380, 60, 540, 150)),
    ("ColorInfo", "Detected_Spot_Color", 1464091, "Warning",
     "Spot colour used: PANTONE 185 C", (56, 200, 556, 250)),
]


def report_xml():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<vaxo_pfc_report>",
             '<global_doc_info full_path="%s" name_to_display="%s" pfc_profile_name="Sheetfed"/>' % (CHECKED, CHECKED),
             '<page_info pageId="Page 1">']
    for category, element, code, level, message, (left, bottom, right, top) in FINDINGS:
        lines += ["<%s>" % category,
                  '<%s PPTL_ErrorCode="%d" ReportLevel="%s" Fix="No">' % (element, code, level),
                  "<Report_Message_Text>", message, "</Report_Message_Text>",
                  "<Referred_Messages_BB_List>",
                  '<Bounding_Box_Struct destination-file-name="%s" page-index="0" top="%g" left="%g" bottom="%g" '
                  'right="%g"/>' % (CHECKED, top, left, bottom, right),
                  "</Referred_Messages_BB_List>",
                  "</%s>" % element, "</%s>" % category]
    lines += ["</page_info>", "</vaxo_pfc_report>", ""]
    return "\n".join(lines).encode()


def stream(dictionary, data):
    return b"<< " + dictionary + b" /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"


def text(s):
    return s.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                              "preflight-report.pdf")
    content = "BT /F1 18 Tf 72 720 Td (%s) Tj ET\n" % text("Preflight report of " + CHECKED + ", page 1")
    annots = []
    objects = {}
    y = 680
    for n, (_, _, code, level, message, (left, bottom, right, top)) in enumerate(FINDINGS):
        content += "BT /F1 12 Tf 72 %d Td (%s) Tj ET\n" % (y, text("%d. %s: %s" % (n + 1, level, message)))
        number = 5 + n
        objects[number] = ("<< /Type /Annot /Subtype /Link /Rect [68 %d 540 %d] /Border [0 0 1] "
                           "/A << /S /GoToR /ID %d /F << /Type /Filespec /F (%s) >> /D [0 /FitR %g %g %g %g] >> >>"
                           % (y - 4, y + 14, code, CHECKED, left, bottom, right, top)).encode()
        annots.append(number)
        y -= 24
    objects[1] = b"<< /Type /Catalog /Pages 2 0 R /VaxoPreflightReport 4 0 R >>"
    objects[2] = b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>"
    objects[3] = (b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents %d 0 R "
                  b"/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> "
                  b"/Annots [%s] >>" % (5 + len(FINDINGS), " ".join("%d 0 R" % a for a in annots).encode()))
    objects[4] = stream(b"", zlib.compress(report_xml(), 9))
    objects[5 + len(FINDINGS)] = stream(b"", content.encode())
    body = b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"
    offsets = {}
    for number in sorted(objects):
        offsets[number] = len(body)
        body += b"%d 0 obj\n" % number + objects[number] + b"\nendobj\n"
    xref = len(body)
    body += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for number in sorted(objects):
        body += b"%010d 00000 n \n" % offsets[number]
    body += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(out, "wb") as f:
        f.write(body)


if __name__ == "__main__":
    main()
