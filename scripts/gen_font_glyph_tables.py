#!/usr/bin/python3
"""Writes pdflib/FONT/iFONT_GlyphTableData.cpp, the constant glyph-name tables
of the font module.

Sources:
  - the 391 standard strings of the Compact Font Format, Adobe's
    StandardEncoding, the Macintosh character set and the 258 names of the
    standard Macintosh glyph order: python3-fonttools;
  - MacExpertEncoding: Ghostscript's Resource/Init/gs_mex_e.ps;
  - WinAnsiEncoding: code page 1252 named through the Unicode pairs (checked against the
    Adobe Glyph List), with
    the PDF names at the codes where they differ;
  - the Unicode pairs of the glyph names outside U+0020..U+007E: the list below.

Run it from the repository root; the output is checked in.
"""
import glob
import re
import sys

from fontTools.agl import UV2AGL
from fontTools.cffLib import cffStandardStrings
from fontTools.encodings.MacRoman import MacRoman
from fontTools.encodings.StandardEncoding import StandardEncoding
from fontTools.ttLib.standardGlyphOrder import standardGlyphOrder

UNICODE_PAIRS = """
0027 quotesingle 0060 grave 00A0 nbspace 00A1 exclamdown 00A2 cent 00A3 sterling 00A4 currency 00A5 yen
00A6 brokenbar 00A7 section 00A8 dieresis 00A9 copyright 00AA ordfeminine 00AB guillemotleft 00AC logicalnot 00AD sfthyphen
00AE registered 00AF macron 00B0 degree 00B1 plusminus 00B2 twosuperior 00B3 threesuperior 00B4 acute 00B5 mu
00B6 paragraph 00B7 periodcentered 00B8 cedilla 00B9 onesuperior 00BA ordmasculine 00BB guillemotright 00BC onequarter 00BD onehalf
00BE threequarters 00BF questiondown 00C0 Agrave 00C1 Aacute 00C2 Acircumflex 00C3 Atilde 00C4 Adieresis 00C5 Aring
00C6 AE 00C7 Ccedilla 00C8 Egrave 00C9 Eacute 00CA Ecircumflex 00CB Edieresis 00CC Igrave 00CD Iacute
00CE Icircumflex 00CF Idieresis 00D0 Eth 00D1 Ntilde 00D2 Ograve 00D3 Oacute 00D4 Ocircumflex 00D5 Otilde
00D6 Odieresis 00D7 multiply 00D8 Oslash 00D9 Ugrave 00DA Uacute 00DB Ucircumflex 00DC Udieresis 00DD Yacute
00DE Thorn 00DF germandbls 00E0 agrave 00E1 aacute 00E2 acircumflex 00E3 atilde 00E4 adieresis 00E5 aring
00E6 ae 00E7 ccedilla 00E8 egrave 00E9 eacute 00EA ecircumflex 00EB edieresis 00EC igrave 00ED iacute
00EE icircumflex 00EF idieresis 00F0 eth 00F1 ntilde 00F2 ograve 00F3 oacute 00F4 ocircumflex 00F5 otilde
00F6 odieresis 00F7 divide 00F8 oslash 00F9 ugrave 00FA uacute 00FB ucircumflex 00FC udieresis 00FD yacute
00FE thorn 00FF ydieresis 0100 Amacron 0101 amacron 0102 Abreve 0103 abreve 0104 Aogonek 0105 aogonek
0106 Cacute 0107 cacute 0108 Ccircumflex 0109 ccircumflex 010A Cdot 010B cdot 010C Ccaron 010D ccaron
010E Dcaron 010F dcaron 0110 Dslash 0111 dmacron 0112 Emacron 0113 emacron 0114 Ebreve 0115 ebreve
0116 Edot 0117 edot 0118 Eogonek 0119 eogonek 011A Ecaron 011B ecaron 011C Gcircumflex 011D gcircumflex
011E Gbreve 011F gbreve 0120 Gdot 0121 gdot 0122 Gcedilla 0123 gcedilla 0124 Hcircumflex 0125 hcircumflex
0126 Hbar 0127 hbar 0128 Itilde 0129 itilde 012A Imacron 012B imacron 012C Ibreve 012D ibreve
012E Iogonek 012F iogonek 0130 Idot 0131 dotlessi 0132 IJ 0133 ij 0134 Jcircumflex 0135 jcircumflex
0136 Kcedilla 0137 kcedilla 0138 kgreenlandic 0139 Lacute 013A lacute 013B Lcedilla 013C lcedilla 013D Lcaron
013E lcaron 013F Ldot 0140 ldot 0141 Lslash 0142 lslash 0143 Nacute 0144 nacute 0145 Ncedilla
0146 ncedilla 0147 Ncaron 0148 ncaron 0149 napostrophe 014A Eng 014B eng 014C Omacron 014D omacron
014E Obreve 014F obreve 0150 Odblacute 0151 odblacute 0152 OE 0153 oe 0154 Racute 0155 racute
0156 Rcedilla 0157 rcedilla 0158 Rcaron 0159 rcaron 015A Sacute 015B sacute 015C Scircumflex 015D scircumflex
015E Scedilla 015F scedilla 0160 Scaron 0161 scaron 0162 Tcedilla 0163 tcedilla 0164 Tcaron 0165 tcaron
0166 Tbar 0167 tbar 0168 Utilde 0169 utilde 016A Umacron 016B umacron 016C Ubreve 016D ubreve
016E Uring 016F uring 0170 Udblacute 0171 udblacute 0172 Uogonek 0173 uogonek 0174 Wcircumflex 0175 wcircumflex
0176 Ycircumflex 0177 ycircumflex 0178 Ydieresis 0179 Zacute 017A zacute 017B Zdot 017C zdot 017D Zcaron
017E zcaron 017F longs 0192 florin 01FA Aringacute 01FB aringacute 01FC AEacute 01FD aeacute 01FE Oslashacute
01FF oslashacute 02C6 circumflex 02C7 caron 02C9 overscore 02D6 tilde 02D8 breve 02D9 dotaccent 02DA ring
02DB ogonek 02DC tilde 02DD hungarumlaut 0384 tonos 0385 dieresistonos 0386 Alphatonos 0387 anoteleia 0388 Epsilontonos
0389 Etatonos 038A Iotatonos 038C Omicrontonos 038E Upsilontonos 038F Omegatonos 0390 iotadieresistonos 0391 Alpha 0392 Beta
0393 Gamma 0394 Delta 0395 Epsilon 0396 Zeta 0397 Eta 0398 Theta 0399 Iota 039A Kappa
039B Lambda 039C Mu 039D Nu 039E Xi 039F Omicron 03A0 Pi 03A1 Rho 03A3 Sigma
03A4 Tau 03A5 Upsilon 03A6 Phi 03A7 Chi 03A8 Psi 03A9 Omega 03AA Iotadieresis 03AB Upsilondieresis
03AC alphatonos 03AD epsilontonos 03AE etatonos 03AF iotatonos 03B0 upsilon-dieresistonos 03B1 alpha 03B2 beta 03B3 gamma
03B4 delta 03B5 epsilon 03B6 zeta 03B7 eta 03B8 theta 03B9 iota 03BA kappa 03BB lambda
03BC mu1 03BD nu 03BE xi 03BF omicron 03C0 pi 03C1 rho 03C2 sigma1 03C3 sigma
03C4 tau 03C5 upsilon 03C6 phi 03C7 chi 03C8 psi 03C9 omega 03CA iotadieresis 03CB upsilondieresis
03CC omicrontonos 03CD upsilontonos 03CE omegatonos 0401 afii10023 0402 afii10051 0403 afii10052 0404 afii10053 0405 afii10054
0406 afii10055 0407 afii10056 0408 afii10057 0409 afii10058 040A afii10059 040B afii10060 040C afii10061 040E afii10062
040F afii10145 0410 afii10017 0411 afii10018 0412 afii10019 0413 afii10020 0414 afii10021 0415 afii10022 0416 afii10024
0417 afii10025 0418 afii10026 0419 afii10027 041A afii10028 041B afii10029 041C afii10030 041D afii10031 041E afii10032
041F afii10033 0420 afii10034 0421 afii10035 0422 afii10036 0423 afii10037 0424 afii10038 0425 afii10039 0426 afii10040
0427 afii10041 0428 afii10042 0429 afii10043 042A afii10044 042B afii10045 042C afii10046 042D afii10047 042E afii10048
042F afii10049 0430 afii10065 0431 afii10066 0432 afii10067 0433 afii10068 0434 afii10069 0435 afii10070 0436 afii10072
0437 afii10073 0438 afii10074 0439 afii10075 043A afii10076 043B afii10077 043C afii10078 043D afii10079 043E afii10080
043F afii10081 0440 afii10082 0441 afii10083 0442 afii10084 0443 afii10085 0444 afii10086 0445 afii10087 0446 afii10088
0447 afii10089 0448 afii10090 0449 afii10091 044A afii10092 044B afii10093 044C afii10094 044D afii10095 044E afii10096
044F afii10097 0451 afii10071 0452 afii10099 0453 afii10100 0454 afii10101 0455 afii10102 0456 afii10103 0457 afii10104
0458 afii10105 0459 afii10106 045A afii10107 045B afii10108 045C afii10109 045E afii10110 045F afii10193 0490 afii10050
0491 afii10098 1E80 Wgrave 1E81 wgrave 1E82 Wacute 1E83 wacute 1E84 Wdieresis 1E85 wdieresis 1EF2 Ygrave
1EF3 ygrave 2013 endash 2014 emdash 2015 afii00208 2017 underscoredbl 2018 quoteleft 2019 quoteright 201A quotesinglbase
201B quotereversed 201C quotedblleft 201D quotedblright 201E quotedblbase 2020 dagger 2021 daggerdbl 2022 bullet 2026 ellipsis
2030 perthousand 2032 minute 2033 second 2039 guilsinglleft 203A guilsinglright 203C exclamdbl 203E radicalex 2044 fraction
207F nsuperior 20A3 franc 20A4 afii08941 20A7 peseta 2105 afii61248 2113 afii61289 2116 afii61352 2122 trademark
2126 Ohm 212E estimated 215B oneeighth 215C threeeighths 215D fiveeighths 215E seveneighths 2190 arrowleft 2191 arrowup
2192 arrowright 2193 arrowdown 2194 arrowboth 2195 arrowupdn 21A8 arrowupdnbse 2202 partialdiff 2206 increment 220F product
2211 summation 2212 minus 2215 fraction 2219 middot 221A radical 221E infinity 221F orthogonal 2229 intersection
222B integral 2248 approxequal 2260 notequal 2261 equivalence 2264 lessequal 2265 greaterequal 2302 house 2310 revlogicalnot
2320 integraltp 2321 integralbt 2500 SF100000 2502 SF110000 250C SF010000 2510 SF030000 2514 SF020000 2518 SF040000
251C SF080000 2524 SF090000 252C SF060000 2534 SF070000 253C SF050000 2550 SF430000 2551 SF240000 2552 SF510000
2553 SF520000 2554 SF390000 2555 SF220000 2556 SF210000 2557 SF250000 2558 SF500000 2559 SF490000 255A SF380000
255B SF280000 255C SF270000 255D SF260000 255E SF360000 255F SF370000 2560 SF420000 2561 SF190000 2562 SF200000
2563 SF230000 2564 SF470000 2565 SF480000 2566 SF410000 2567 SF450000 2568 SF460000 2569 SF400000 256A SF540000
256B SF530000 256C SF440000 2580 upblock 2584 dnblock 2588 block 258C lfblock 2590 rtblock 2591 ltshade
2592 shade 2593 dkshade 25A0 filledbox 25A1 H22073 25AA H18543 25AB H18551 25AC filledrect 25B2 triagup
25BA triagrt 25BC triagdn 25C4 triaglf 25CA lozenge 25CB circle 25CF H18533 25D8 invbullet 25D9 invcircle
25E6 openbullet 263A smileface 263B invsmileface 263C sun 2640 female 2642 male 2660 spade 2663 club
2665 heart 2666 diamond 266A musicalnote 266B musicalnotedbl F000 applelogo F001 fi F002 fl FB01 fi
FB02 fl       
"""

EXTRA_ADDED = ["Euro", "apple", "cr", "null"]

# Standard Macintosh order entries that go by another name here.
MAC_RENAMES = {
    ".null": "null",
    "nonmarkingreturn": "cr",
    "nonbreakingspace": "nbspace",
    "Idotaccent": "Idot",
    "dcroat": "dmacron",
}

# Macintosh characters outside the PDF MacRomanEncoding.
MAC_ROMAN_DROPPED = {173, 176, 178, 179, 182, 183, 184, 185, 186, 189, 195,
                     197, 198, 215, 240}


def byte_key(name):
    return name.encode("latin-1")


def read_ps_encoding(path):
    text = open(path, encoding="latin-1").read()
    text = re.sub(r"%[^\n]*", "", text)
    body = text[text.index("/MacExpertEncoding") + len("/MacExpertEncoding"):]
    names = re.findall(r"/([^\s/\[\]{}()<>]+)", body)
    return names[:256]


def main():
    std = list(cffStandardStrings)
    assert len(std) == 391
    std_id = {n: i for i, n in enumerate(std)}

    pairs = []
    for i, code in enumerate(range(0x20, 0x7F)):
        pairs.append((code, std[i + 1]))
    pairs[0x27 - 0x20] = (0x27, "quotesingle")
    pairs[0x60 - 0x20] = (0x60, "grave")
    tokens = UNICODE_PAIRS.split()
    for k in range(0, len(tokens), 2):
        value = int(tokens[k], 16)
        if value in (0x27, 0x60):
            continue
        pairs.append((value, tokens[k + 1]))
    assert len(pairs) == 654, len(pairs)
    assert len({p[0] for p in pairs}) == 654

    extra = sorted({n for _, n in pairs if n not in std_id} | set(EXTRA_ADDED), key=byte_key)
    assert len(extra) == 421, len(extra)
    extra_id = {n: 65000 + i for i, n in enumerate(extra)}

    def gid(name):
        if name in std_id:
            return std_id[name]
        return extra_id[name]

    # Encodings, by the numbers of FONT_GetStandardEncoding.
    standard = [std_id[n] if n != ".notdef" else 0 for n in StandardEncoding]
    assert sum(1 for v in standard if v) == 149

    mac_roman = [0] * 256
    for code in range(32, 256):
        name = MacRoman[code]
        if code == 127 or code in MAC_ROMAN_DROPPED or name == ".notdef":
            continue
        if code == 202:
            name = "space"
        mac_roman[code] = gid(name)
    assert sum(1 for v in mac_roman if v) == 208

    pair_names = dict(pairs)
    win = [0] * 256
    for code in range(32, 256):
        if code == 127:
            continue
        try:
            ch = bytes([code]).decode("cp1252")
        except UnicodeDecodeError:
            continue
        name = pair_names.get(ord(ch))
        if name is not None:
            win[code] = gid(name)
            assert UV2AGL.get(ord(ch), name) == name, (code, name)
    for code, name in ((0x27, "quotesingle"), (0x60, "grave"), (0x2D, "hyphen"),
                       (0xAD, "hyphen"), (0xA0, "space"), (128, "Euro"),
                       (0, "space"), (1, "dotlessi"), (2, "caron"), (9, "space")):
        win[code] = gid(name)
    for code in (127, 129, 141, 143, 144, 157):
        win[code] = gid("bullet")
    assert sum(1 for v in win if v) == 228

    gs = sorted(glob.glob("/usr/share/ghostscript/*/Resource/Init/gs_mex_e.ps"))
    expert_names = read_ps_encoding(gs[-1])
    mac_expert = [gid(n) if n != ".notdef" else 0 for n in expert_names]
    assert sum(1 for v in mac_expert if v) == 165

    mac_order = [gid(MAC_RENAMES.get(n, n)) for n in standardGlyphOrder]
    assert len(mac_order) == 258

    by_value = sorted((v, gid(n)) for v, n in pairs)
    by_id = sorted(((gid(n), v) for v, n in pairs))

    out = []
    w = out.append
    w("// Generated by scripts/gen_font_glyph_tables.py; do not edit.")
    w('#include "FONT/iFONT_GlyphTableData.h"')
    w("")
    w("const char* const iFONT_kStandardStrings[iFONT_kStandardStringCount] = {")
    for i in range(0, 391, 6):
        w("    " + " ".join('"%s",' % n for n in std[i:i + 6]))
    w("};")
    w("")
    order = sorted(range(391), key=lambda i: byte_key(std[i]))
    w("const std::uint16_t iFONT_kSortedStandardIds[iFONT_kStandardStringCount] = {")
    for i in range(0, 391, 12):
        w("    " + " ".join("%d," % v for v in order[i:i + 12]))
    w("};")
    w("")
    w("const char* const iFONT_kExtraNames[iFONT_kExtraNameCount] = {")
    for i in range(0, 421, 6):
        w("    " + " ".join('"%s",' % n for n in extra[i:i + 6]))
    w("};")
    w("")
    w("const std::uint16_t iFONT_kEncodings[4][256] = {")
    for label, table in (("Standard", standard), ("MacRoman", mac_roman),
                         ("WinAnsi", win), ("MacExpert", mac_expert)):
        w("    {   // %s" % label)
        for i in range(0, 256, 12):
            w("        " + " ".join("%d," % v for v in table[i:i + 12]))
        w("    },")
    w("};")
    w("")
    w("const std::uint16_t iFONT_kMacGlyphIds[iFONT_kMacGlyphCount] = {")
    for i in range(0, 258, 12):
        w("    " + " ".join("%d," % v for v in mac_order[i:i + 12]))
    w("};")
    w("")
    w("const iFONT_UnicodePair iFONT_kPairsByUnicode[iFONT_kUnicodePairCount] = {")
    for i in range(0, 654, 6):
        w("    " + " ".join("{0x%04X, %d}," % p for p in by_value[i:i + 6]))
    w("};")
    w("")
    w("const iFONT_UnicodePair iFONT_kPairsByGlyphId[iFONT_kUnicodePairCount] = {")
    for i in range(0, 654, 6):
        w("    " + " ".join("{0x%04X, %d}," % (v, g) for g, v in by_id[i:i + 6]))
    w("};")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
