// The trap corpus check's measure of what the traps do on one page, from
// Ghostscript's tiffsep plates of the page before and after trapping:
//
//   vx_trap_effect [--fine FINE SCALE [--fine-after FINEAFTER]] [--mupdf BEFORE.pam AFTER.pam]
//                  [--far-list FILE] [--hairlines HAIRLINES.png] BEFORE AFTER WIDTH [PICTURE.png]
//
// reads BEFORE(Cyan).tif ... AFTER(Black).tif (uncompressed, one pixel
// each, same size) and WIDTH, the trap width in pixels, and prints one line
// of the measures of testsupport/VX_TrapEffect.h:
//
//   opened N remaining R moved M gapmoved G lost L lostmoved LM far F
//   farmoved FM changed C boundaries 0|1 score S across NA RA lostfaint LF
//   underblack UB farfaint FA farweak FW
//
// (NA and RA: the gap pixels of N and R that open across a third colour;
// LF: the plate pixels of L that lost at most 2 of 255; UB: the changed
// pixels where only ink was added under full black, left out of F; FA: the
// pixels of F that changed by at most 2 of 255 on every plate; FW: the
// others of F whose every changed plate took a value the original has
// within WIDTH + 1 pixels, beside a colour edge weaker than 5 %)
//
// With --fine, FINE(Cyan).tif ... are the original's plates drawn SCALE
// times finer: far pixels near a colour edge of those are left out of F
// and the line ends in "farfine FF apart NP RP": FF their count, NP and RP
// the gap pixels of N and R, not across, whose two colours FINE shows apart
// (a slit narrower than a pixel between them), then "thin NT RT": the gap
// pixels of N and R, neither across nor apart, where the moved plate's ink
// lies on FINE only in lines thinner than half a pixel.
//
// With --fine-after, FINEAFTER(Cyan).tif ... are the trapped page's plates
// drawn as FINE is, and the line ends in "lostthin LT": the plate pixels of
// L, not counted in LG, that lose ink on fewer than half of their fine
// pixels (a strip narrower than half a pixel, one pixel wide at both
// resolutions: a renderer's pixel rule, not ink the traps take away).
//
// With --mupdf, BEFORE.pam and AFTER.pam are MuPDF's CMYK drawings of the
// two pages (mutool draw -c cmyk -A 0) at the size of the plates (give or
// take a pixel), and the
// line ends in "lostgsonly LG": the plate pixels of L that MuPDF's drawings
// do not lose (-1 when their size differs).
//
// BEFORE and AFTER ending in ".pam" are read as MuPDF's CMYK drawings
// (mutool draw -c cmyk -A 0) instead of plates.
//
// With --hairlines, HAIRLINES.png is the original's strokes too thin for the
// engine to trap, drawn dark on white at the size of the plates (give or
// take a pixel; scripts/hairlines.js draws them), and the line ends in
// "hairline NH RH": the gap pixels of NT and RT beside such a stroke. A
// picture of another size is left out (no "hairline" at the end).
//
// With --far-list FILE, writes the pixels of F that are neither of FA nor
// of FW to FILE, one "X Y" line each (from the top left), so that they can
// be judged again on a drawing finer still.
//
// With PICTURE, also writes the original, the trapped page and their
// difference side by side. Exit status 1 when a plate cannot be read.
//
//   vx_trap_effect --edge PREFIX
//
// reads PREFIX(Cyan).tif ... and prints "edge 1" when two neighbouring
// pixels of it differ by a colour edge, "edge 0" when none do.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "testsupport/VX_Png.h"
#include "testsupport/VX_TrapEffect.h"

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--edge") == 0) {
        VX_Plates window;
        if (!VX_ReadTiffsepPlates(argv[2], window)) {
            std::fprintf(stderr, "vx_trap_effect: plates missing or of different sizes\n");
            return 1;
        }
        std::printf("edge %d\n", VX_HasColourEdge(window) ? 1 : 0);
        return 0;
    }
    const char* fine = nullptr;
    const char* fineAfter = nullptr;
    const char* farList = nullptr;
    const char* hairlines = nullptr;
    const char* mupdf[2] = {nullptr, nullptr};
    int scale = 0;
    for (;;) {
        if (argc >= 4 && std::strcmp(argv[1], "--fine") == 0) {
            fine = argv[2];
            scale = std::atoi(argv[3]);
        } else if (argc >= 3 && std::strcmp(argv[1], "--fine-after") == 0) {
            fineAfter = argv[2];
            argc -= 2;
            argv += 2;
            continue;
        } else if (argc >= 3 && std::strcmp(argv[1], "--hairlines") == 0) {
            hairlines = argv[2];
            argc -= 2;
            argv += 2;
            continue;
        } else if (argc >= 3 && std::strcmp(argv[1], "--far-list") == 0) {
            farList = argv[2];
            argc -= 2;
            argv += 2;
            continue;
        } else if (argc >= 4 && std::strcmp(argv[1], "--mupdf") == 0) {
            mupdf[0] = argv[2];
            mupdf[1] = argv[3];
        } else {
            break;
        }
        argc -= 3;
        argv += 3;
    }
    if ((argc != 4 && argc != 5) || (fine && scale < 1) || (fineAfter && !fine)) {
        std::fprintf(stderr, "usage: vx_trap_effect [--fine FINE SCALE [--fine-after FINEAFTER]] "
                             "[--mupdf BEFORE.pam AFTER.pam] [--far-list FILE] [--hairlines HAIRLINES.png] "
                             "BEFORE AFTER WIDTH [PICTURE.png]\n"
                             "       vx_trap_effect --edge PREFIX\n");
        return 2;
    }
    const auto read = [](const std::string& name, VX_Plates& plates) {
        const bool pam = name.size() > 4 && name.compare(name.size() - 4, 4, ".pam") == 0;
        return pam ? VX_ReadCmykPam(name, plates) : VX_ReadTiffsepPlates(name, plates);
    };
    VX_Plates before, after, finer, finerAfter, otherBefore, otherAfter;
    if (!read(argv[1], before) || !read(argv[2], after) ||
        before.width != after.width || before.height != after.height ||
        (fine && !VX_ReadTiffsepPlates(fine, finer)) ||
        (fineAfter && (!VX_ReadTiffsepPlates(fineAfter, finerAfter) || finerAfter.width != finer.width ||
                       finerAfter.height != finer.height))) {
        std::fprintf(stderr, "vx_trap_effect: plates missing or of different sizes\n");
        return 1;
    }
    if (mupdf[0] && (!VX_ReadCmykPam(mupdf[0], otherBefore) || !VX_ReadCmykPam(mupdf[1], otherAfter))) {
        std::fprintf(stderr, "vx_trap_effect: MuPDF drawings missing or not CMYK\n");
        return 1;
    }
    std::vector<unsigned char> hairMap;
    if (hairlines) {
        VX_Picture picture;
        if (!VX_ReadPng(hairlines, picture) || std::abs(picture.width - before.width) > 1 ||
            std::abs(picture.height - before.height) > 1) {
            // Another page box than the plates' (a crop box): not compared.
            std::fprintf(stderr, "vx_trap_effect: %s unreadable or not of the plates' size, left out\n", hairlines);
            hairlines = nullptr;
        } else {
            // Both drawings start at the page's top left corner.
            hairMap.assign(static_cast<std::size_t>(before.width) * before.height, 0);
            for (int y = 0; y < before.height && y < picture.height; ++y)
                for (int x = 0; x < before.width && x < picture.width; ++x)
                    hairMap[static_cast<std::size_t>(y) * before.width + x] = (picture.At(x, y) & 0xFF) < 128;
        }
    }
    const int width = std::atoi(argv[3]);
    const VX_TrapEffect e = VX_MeasureTrapEffect(before, after, width, fine ? &finer : nullptr, scale,
                                                 mupdf[0] ? &otherBefore : nullptr, mupdf[0] ? &otherAfter : nullptr,
                                                 fineAfter ? &finerAfter : nullptr, hairlines ? &hairMap : nullptr);
    std::printf("opened %ld remaining %ld moved %ld gapmoved %ld lost %ld lostmoved %ld far %ld farmoved %ld "
                "changed %ld boundaries %d score %ld across %ld %ld lostfaint %ld underblack %ld farfaint %ld "
                "farweak %ld",
                e.opened, e.remaining, e.moved, e.gapMoved, e.lost, e.lostMoved, e.far, e.farMoved, e.changed,
                e.boundaries ? 1 : 0, e.Score(), e.openedAcross, e.remainingAcross, e.lostFaint, e.underBlack, e.farFaint,
                e.farWeak);
    if (fine)
        std::printf(" farfine %ld apart %ld %ld thin %ld %ld", e.farFine, e.openedApart, e.remainingApart,
                    e.openedThin, e.remainingThin);
    if (mupdf[0])
        std::printf(" lostgsonly %ld", e.otherCompared ? e.lostOneRenderer : -1L);
    if (fineAfter)
        std::printf(" lostthin %ld", e.lostThin);
    if (hairlines)
        std::printf(" hairline %ld %ld", e.openedHairline, e.remainingHairline);
    std::printf("\n");
    if (farList) {
        FILE* f = std::fopen(farList, "w");
        if (!f) {
            std::fprintf(stderr, "vx_trap_effect: cannot write %s\n", farList);
            return 1;
        }
        for (const auto& [x, y] : e.farLeftAt)
            std::fprintf(f, "%d %d\n", x, y);
        std::fclose(f);
    }
    if (argc == 5 && !VX_WriteTrapEffectPng(before, after, width, argv[4])) {
        std::fprintf(stderr, "vx_trap_effect: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
