#!/usr/bin/env python3
"""Writes the sample trap-set files for vxtrap --params (docs/vxtrap.md
describes the format and every key):

  trap-set-defaults.vxp   the set a page without one of its own is trapped
                          with, every key written out at its default
  trap-set-keep-away.vxp  the defaults with keep-away on: --run KeepAway
                          draws 1 pt keep-away traps centred on the
                          boundaries

Run from anywhere: python3 samples/make-trap-sets.py
"""
import os

# Every key a set is written with, in the order the trapper writes them, at
# its default.
DEFAULTS = [
    ("STL", "1"),
    ("TCS", "1"),
    ("TW", "0.25"),
    ("VAXO_CDL", "0.5"),
    ("VAXO_TRAPSHAPING", "/None"),
    ("VAXO_LINEJOIN", "/Bevel"),
    ("VAXO_LINESPLIT", "2"),
    ("VAXO_MLIMIT", "5"),
    ("VAXO_OCL", "0.95"),
    ("SL", "0.25"),
    ("VAXO_SLTHRESH", "0.05"),
    ("BCL", "0.95"),
    ("BDL", "1.6"),
    ("BW", "1"),
    ("VAXO_BFSOL", "12"),
    ("VAXO_OPBG", "false"),
    ("VAXO_BSWOL", "1"),
    ("VAXO_SFSRL", "6"),
    ("VAXO_SFTWR", "0.75"),
    ("IIT", "false"),
    ("IR", "100"),
    ("ITO", "true"),
    ("ITP", "/Normal"),
    ("VAXO_ITI", "false"),
    ("VAXO_BITMAP", "/IgnoreComplex"),
    ("VAXO_BITMAPTIMEOUT", "30"),
    ("VAXO_CLICHO", "false"),
    ("VAXO_MITCOR", "false"),
    ("VAXO_KEEPAWAY", "false"),
    ("VAXO_KEEPAWAYDIR", "/Center"),
    ("VAXO_BNDRYRETRAP", "true"),
    ("VAXO_OBJRETRAP", "true"),
    ("VAXO_TEXTGROUPING", "/W"),
    ("VAXO_TRAPTILINGPATTERN", "true"),
]


def trap_set(entries):
    """A trap-set file: PDF object syntax after its own first line, the set
    under /VAXO_Preferences of the catalog, one entry a line."""
    body = "<<\n" + "".join("  /%s %s\n" % (k, v) for k, v in entries) + ">>"
    objects = ["<< /Type /Catalog /VAXO_Preferences 2 0 R >>", body]
    out = "%VaxoTrapParams-1.0\n"
    offsets = []
    for number, text in enumerate(objects, start=1):
        offsets.append(len(out))
        out += "%d 0 obj\n%s\nendobj\n" % (number, text)
    xref = len(out)
    out += "xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += "".join("%010d 00000 n \n" % o for o in offsets)
    out += "trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    keep_away = [(k, {"TW": "1", "VAXO_KEEPAWAY": "true"}.get(k, v)) for k, v in DEFAULTS]
    for name, entries in (("trap-set-defaults.vxp", DEFAULTS), ("trap-set-keep-away.vxp", keep_away)):
        with open(os.path.join(here, name), "w", newline="\n") as f:
            f.write(trap_set(entries))


if __name__ == "__main__":
    main()
