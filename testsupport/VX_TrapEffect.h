#pragma once
// What trapping did to a page, judged from its process plates before and
// after (Ghostscript's tiffsep separations, one pixel each, no
// anti-aliasing) by what traps are for: a press out of register.
//
// Each process plate is shifted by the trap width in each of the four
// directions. A gap pixel is one that the shift leaves white while the page
// inks it in register, and that the moved plate left for another plate's
// ink (a plate sliding over paper opens nothing a trap could close); both
// colours hold at least 5 % of some ink (a fainter tint beside paper is no
// gap anyone sees, nor one a trap set asks to close). The gaps of the page
// before and after trapping are counted the same way.
//
// A pixel "drawn one pixel over" changed between the two pages in a way a
// one-pixel move explains: for one step d to a neighbour, its inks after are
// those at x - d before, and its inks before are those at x + d after (a
// glyph or a stroke edge that the renderer rounded differently; a trap band,
// two pixels or more wide, is no such move). Gap, lost
// and far pixels within one pixel of one are counted apart, so rounding does
// not pass for a fault of the traps nor hide one.
//
// A gap "across" a third colour opens between two colours that do not meet
// on the original: the pixels between them, narrower than the shift, hold a
// third colour (a hairline laid over the boundary, the half of an outline
// that lies on paper). A trap lies in one region beside the boundary it
// belongs to, so no trap of the page's own boundaries reaches over such a
// strip: those gaps are counted in opened and remaining and also apart.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct VX_Plates
{
    int width = 0;
    int height = 0;
    std::vector<std::vector<unsigned char>> ink;  // C, M, Y, K: 0 none .. 255 full

    // The inked plates of a pixel as four bits (C 1, M 2, Y 4, K 8); 0
    // outside the page.
    unsigned Inks(int x, int y) const;
};

// Reads PREFIX(Cyan).tif .. PREFIX(Black).tif (tiffsep, -sCompression=none);
// false when one is missing or unreadable or their sizes differ.
bool VX_ReadTiffsepPlates(const std::string& prefix, VX_Plates& plates);

// Reads a CMYK PAM as "mutool draw -c cmyk" writes it (depth 4, or 5 with
// alpha, which is left out); false for any other.
bool VX_ReadCmykPam(const std::string& path, VX_Plates& plates);

struct VX_TrapEffect
{
    long opened = 0;      // gap pixels before trapping, sixteen shifts summed
    long remaining = 0;   // gap pixels after trapping
    long openedAcross = 0;     // of opened, those across a third colour of the original
    long remainingAcross = 0;  // of remaining, those across a third colour of the original
    long openedApart = 0;      // of opened and not across, those between colours the fine drawing shows apart
    long remainingApart = 0;   // the same of remaining
    long openedThin = 0;       // of opened, neither across nor apart, those where the moved plate inks the pixel
                               // only by a line the fine drawing shows thinner than half a pixel, or brings over
                               // the hole such a line knocks out of it
    long remainingThin = 0;    // the same of remaining
    long openedHairline = 0;     // of openedThin, those beside a hairline the engine leaves out (when a map of
                                 // them is given)
    long remainingHairline = 0;  // the same of remainingThin
    long moved = 0;       // pixels drawn one pixel over
    long gapMoved = 0;    // gap pixels (before or after) beside those, left out of opened and remaining
    long lost = 0;        // pixels where a plate holds less ink after, summed over the plates
    long lostMoved = 0;   // of those, beside pixels drawn one pixel over (left out of lost)
    long lostFaint = 0;   // of lost, by at most 2 of 255 (under 1 % tint: trap content rounded to
                          // 8-bit samples, a renderer's rounding), counted in lost as well
    long lostOneRenderer = 0;  // of lost, those the other renderer's drawings of the two pages (MuPDF's,
                               // when given) do not lose, counted in lost as well
    bool otherCompared = false;  // whether those drawings were given and of a size to compare
    long lostThin = 0;    // of lost and not lostOneRenderer, those lost on fewer than half of their fine
                          // pixels (when the trapped page drawn finer is given), counted in lost as well
    long far = 0;         // changed pixels farther than width + 1 from every colour edge of the original
                          // (a step in the inked plates or of 5 % in one plate's ink)
    long farMoved = 0;    // of those, beside pixels drawn one pixel over (left out of far)
    long farFine = 0;     // of those, near a colour edge of the original drawn finer (left out of far)
    long farFaint = 0;    // of far, changed by at most 2 of 255 on every plate (a renderer's rounding,
                          // such as a fill and stroke drawn as one see-through group), counted in far as well
    long farWeak = 0;     // of far and not farFaint, those whose every changed plate took a value the original
                          // has on that plate within width + 1: a colour edge weaker than 5 %, as between two
                          // steps of two blends, with the trap between them; counted in far as well
    long underBlack = 0;  // of changed, those where only ink was added under full black on both pages
                          // (black set to overprint), left out of far
    long changed = 0;     // pixels whose ink changed on any plate
    // The pixels of far that are neither farFaint nor farWeak, (x, y) from
    // the top left, in the order found.
    std::vector<std::pair<int, int>> farLeftAt;
    bool boundaries = false;  // two different non-empty ink sets meet somewhere on the original

    // Closed share of the gaps, 1 when there were none.
    double Closed() const { return opened > 0 ? 1.0 - static_cast<double>(remaining) / opened : 1.0; }
    // The same for the gaps between colours that meet (across and apart ones
    // left out).
    double ClosedWhereColoursMeet() const
    {
        const long o = opened - openedAcross - openedApart - openedThin,
                   r = remaining - remainingAcross - remainingApart - remainingThin;
        return o > 0 ? 1.0 - static_cast<double>(r) / o : 1.0;
    }
    // The page's faults in one number, to find the worst pages.
    long Score() const { return remaining + lost + far; }
};

// The measures for a trap width of WIDTH pixels; sizes must agree.
VX_TrapEffect VX_MeasureTrapEffect(const VX_Plates& before, const VX_Plates& after, int width);

// The same, with the far pixels judged again on FINE, the original drawn
// SCALE times finer (SCALE x SCALE of its pixels to one of BEFORE's): a far
// pixel within width + 1 pixels of a colour edge of FINE, the distance
// measured in FINE's pixels (SCALE times as many), counts in farFine instead
// of far. Traps follow the artwork's outlines, not its pixels: a slit or a
// gap between lines narrower than a pixel is filled by the renderer at the
// coarse resolution, so the traps along its edges lie inside one colour
// there, though they lie along a boundary a finer device shows. The same
// slits part colours the coarse drawing shows side by side: a gap pixel
// that is not across, whose two colours never meet on FINE between the two
// pixels (paper or a third colour lies between them at the finer drawing
// on every line of fine pixels through them), counts in openedApart or
// remainingApart, beside across: no boundary, so no trap, lies there.
// A gap pixel neither across nor apart where the moved plate's ink on FINE
// lies only in lines narrower than a square of side (SCALE + 1) / 2 fine
// pixels fits in (at 720 dpi for 144, thinner than 0.3 pt) counts in
// openedThin or remainingThin, and so does one where all the inks of the
// pixel the moved plate comes from lie in such lines (the line knocks a
// hole as thin out of the plate, and the shift brings the hole over): the
// coarse drawing widens such a line and its hole to a whole pixel, but a
// trap of the line lies within it, and a stroke thinner than the engine's
// precision is not trapped at all, so what the shift opens there is mostly
// the renderer's widening.
VX_TrapEffect VX_MeasureTrapEffect(const VX_Plates& before, const VX_Plates& after, int width, const VX_Plates& fine,
                                   int scale);

// The same, each of FINE and of OTHERBEFORE with OTHERAFTER only when not
// null: OTHERBEFORE and OTHERAFTER are the two pages drawn by another
// renderer at the size of BEFORE, give or take the pixel by which
// renderers round a page's size (MuPDF's CMYK drawings), and a lost plate
// pixel whose plate holds no less ink on OTHERAFTER than on OTHERBEFORE
// counts in lostOneRenderer as well: one renderer's rounding (Ghostscript
// draws a thin stroke set to overprint a pixel thinner on a page with
// transparency), not ink the traps take away. Drawings of another size
// are left out.
// HAIRLINES, when not null, marks the pixels of BEFORE's size that strokes
// too thin for the engine to trap cover (it leaves out a stroke narrower
// than its precision, 0.03 pt): a gap pixel of openedThin or remainingThin
// within a pixel of one, or whose pixel the moved plate comes from is,
// counts in openedHairline or remainingHairline as well.
// FINEAFTER, when not null, is the trapped page drawn as FINE is: a lost
// plate pixel not counted in lostOneRenderer whose SCALE x SCALE fine
// pixels lose ink on that plate on fewer than half of them counts in
// lostThin as well. Such a loss is a strip narrower than half a pixel
// along an edge, the width of one pixel at both resolutions: the renderer
// covers the pixels along a filled path's edge by another rule than along
// a glyph's, so a trap fill that ends on a glyph's edge reaches a pixel
// further than the glyph below it.
VX_TrapEffect VX_MeasureTrapEffect(const VX_Plates& before, const VX_Plates& after, int width, const VX_Plates* fine,
                                   int scale, const VX_Plates* otherBefore, const VX_Plates* otherAfter,
                                   const VX_Plates* fineAfter = nullptr,
                                   const std::vector<unsigned char>* hairlines = nullptr);

// Whether two neighbouring pixels of PLATES differ by a colour edge (a step
// in the inked plates or of 5 % in one plate's ink) anywhere on them.
bool VX_HasColourEdge(const VX_Plates& plates);

// A picture a person can look at: the original, the trapped page and their
// difference side by side (difference: the original faded; ink added green,
// ink lost red, gaps the trapped page still opens orange, changes far from
// every colour edge magenta but ink added under full black, pixels drawn one
// pixel over blue). False with nothing written when the file cannot be
// written.
bool VX_WriteTrapEffectPng(const VX_Plates& before, const VX_Plates& after, int width, const std::string& path);
