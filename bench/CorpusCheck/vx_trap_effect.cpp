// The trap corpus check's measure of what the traps do on one page, from
// Ghostscript's tiffsep plates of the page before and after trapping:
//
//   vx_trap_effect BEFORE AFTER WIDTH [PICTURE.png]
//
// reads BEFORE(Cyan).tif ... AFTER(Black).tif (uncompressed, one pixel
// each, same size) and WIDTH, the trap width in pixels, and prints one line
// of the measures of testsupport/VX_TrapEffect.h:
//
//   opened N remaining R moved M gapmoved G lost L lostmoved LM far F
//   farmoved FM changed C boundaries 0|1 score S across NA RA
//
// (NA and RA: the gap pixels of N and R that open across a third colour)
//
// With PICTURE, also writes the original, the trapped page and their
// difference side by side. Exit status 1 when a plate cannot be read.

#include <cstdio>
#include <cstdlib>

#include "testsupport/VX_TrapEffect.h"

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: vx_trap_effect BEFORE AFTER WIDTH [PICTURE.png]\n");
        return 2;
    }
    VX_Plates before, after;
    if (!VX_ReadTiffsepPlates(argv[1], before) || !VX_ReadTiffsepPlates(argv[2], after) ||
        before.width != after.width || before.height != after.height) {
        std::fprintf(stderr, "vx_trap_effect: plates missing or of different sizes\n");
        return 1;
    }
    const int width = std::atoi(argv[3]);
    const VX_TrapEffect e = VX_MeasureTrapEffect(before, after, width);
    std::printf("opened %ld remaining %ld moved %ld gapmoved %ld lost %ld lostmoved %ld far %ld farmoved %ld "
                "changed %ld boundaries %d score %ld across %ld %ld\n",
                e.opened, e.remaining, e.moved, e.gapMoved, e.lost, e.lostMoved, e.far, e.farMoved, e.changed,
                e.boundaries ? 1 : 0, e.Score(), e.openedAcross, e.remainingAcross);
    if (argc == 5 && !VX_WriteTrapEffectPng(before, after, width, argv[4])) {
        std::fprintf(stderr, "vx_trap_effect: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
