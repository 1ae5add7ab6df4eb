#include "testsupport/VX_TrapEffect.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <utility>

#include "testsupport/VX_Ppm.h"

namespace {

constexpr std::array<std::pair<int, int>, 4> kDirections = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

std::size_t Index(const VX_Plates& page, int x, int y)
{
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) + static_cast<std::size_t>(x);
}

// Ink of at least the smallest step a trap set lets trap (5 %) on some
// plate: a fainter tint that opens to paper shows no gap anyone sees.
constexpr int kVisibleStep = 13;  // of 255

bool Visible(const VX_Plates& page, int x, int y)
{
    if (x < 0 || y < 0 || x >= page.width || y >= page.height)
        return false;
    const std::size_t i = Index(page, x, y);
    for (std::size_t k = 0; k < 4; ++k)
        if (page.ink[k][i] >= kVisibleStep)
            return true;
    return false;
}

// Whether the pixels strictly between X and X - D hold, on the original, a
// colour other than those of X and X - D: the two colours do not meet there
// but lie on either side of a third one narrower than the shift (a hairline
// between them, the half of an outline that lies on paper).
bool Across(const VX_Plates& original, int x, int y, int ux, int uy, int w)
{
    const unsigned near = original.Inks(x, y), far = original.Inks(x - ux * w, y - uy * w);
    for (int k = 1; k < w; ++k) {
        const unsigned between = original.Inks(x - ux * k, y - uy * k);
        if (between != near && between != far)
            return true;
    }
    return false;
}

// Whether the colours of pixels X and X - D of ORIGINAL (D = W steps of
// (UX, UY)) never meet on FINE, the original drawn SCALE times finer, along
// the lines of fine pixels that run from the far side of X through X - D
// within the row (or column) of the two: a slit of paper or of a third
// colour, narrower than a pixel of ORIGINAL, lies between them everywhere,
// and the coarse drawing fills it.
bool ApartOnFine(const VX_Plates& original, const VX_Plates& fine, int scale, int x, int y, int ux, int uy, int w)
{
    const unsigned near = original.Inks(x, y), far = original.Inks(x - ux * w, y - uy * w);
    const int half = scale / 2;
    for (int across = 0; across < scale; ++across) {
        // The centre of X's fine block, moved across the shift to this line.
        const int fx = x * scale + (ux != 0 ? half : across), fy = y * scale + (uy != 0 ? half : across);
        unsigned last = fine.Inks(fx + ux * half, fy + uy * half);
        for (int k = 1 - half; k <= w * scale + half; ++k) {
            const unsigned next = fine.Inks(fx - ux * k, fy - uy * k);
            if ((last == near && next == far) || (last == far && next == near))
                return false;
            last = next;
        }
    }
    return true;
}

// For each plate, the pixels of a page SCALE times coarser than FINE whose
// fine pixels hold that plate's ink only in parts narrower than a square of
// side (SCALE + 1) / 2 fits in: lines thinner than about half a pixel, which
// the coarse drawing widens to a whole one. Bit K of a pixel stands for
// plate K. A pixel along the edge of a wider area of the plate, however
// little of it the area covers, is not one of them: the square fits in the
// area beside it and reaches into the pixel.
std::vector<unsigned char> ThinOnFine(const VX_Plates& fine, int scale, int width, int height)
{
    std::vector<unsigned char> thin(static_cast<std::size_t>(width) * height, 0);
    const int side = (scale + 1) / 2;
    if (side < 2)
        return thin;
    const int fw = fine.width, fh = fine.height;
    const auto at = [fw](int u, int v) { return static_cast<std::size_t>(v) * fw + u; };
    std::vector<unsigned char> runs(static_cast<std::size_t>(fw) * fh), fits(runs.size()), covered(runs.size());
    for (std::size_t k = 0; k < 4; ++k) {
        const std::vector<unsigned char>& ink = fine.ink[k];
        // Where a run of SIDE inked pixels starts along the row, then where
        // SIDE such starts lie above one another: the top left corners of
        // the squares that fit in the ink.
        for (int v = 0; v < fh; ++v) {
            int run = 0;
            for (int u = fw - 1; u >= 0; --u) {
                run = ink[at(u, v)] ? run + 1 : 0;
                runs[at(u, v)] = run >= side;
            }
        }
        for (int u = 0; u < fw; ++u) {
            int run = 0;
            for (int v = fh - 1; v >= 0; --v) {
                run = runs[at(u, v)] ? run + 1 : 0;
                fits[at(u, v)] = run >= side;
            }
        }
        // The pixels those squares cover.
        for (int v = 0; v < fh; ++v) {
            int last = -side;
            for (int u = 0; u < fw; ++u) {
                if (fits[at(u, v)])
                    last = u;
                runs[at(u, v)] = u - last < side;
            }
        }
        for (int u = 0; u < fw; ++u) {
            int last = -side;
            for (int v = 0; v < fh; ++v) {
                if (runs[at(u, v)])
                    last = v;
                covered[at(u, v)] = v - last < side;
            }
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                bool inked = false, wide = false;
                for (int v = y * scale; v < (y + 1) * scale && v < fh && !wide; ++v)
                    for (int u = x * scale; u < (x + 1) * scale && u < fw; ++u) {
                        inked = inked || ink[at(u, v)] != 0;
                        if (covered[at(u, v)]) {
                            wide = true;
                            break;
                        }
                    }
                if (inked && !wide)
                    thin[static_cast<std::size_t>(y) * width + x] |= static_cast<unsigned char>(1u << k);
            }
    }
    return thin;
}

// How many of the sixteen shifts open each pixel of the page as a gap; in
// ACROSS, how many of those open across a third colour of ORIGINAL; in
// APART, how many of the others open between colours that FINE (when
// given) shows apart; in THIN, how many of the rest open where a line
// THINPLATES (when not empty, bits per plate as ThinOnFine gives them) marks
// as thinner than half a pixel is all there is: the moved plate inks the
// pixel only by such a line, or such a line is all the ink of the pixel the
// plate comes from, its knock-out the hole that the shift brings over; in
// HAIR, how many of those lie where HAIRNEAR (when not empty) is set, at the
// pixel or at the one the plate comes from.
std::vector<unsigned char> Gaps(const VX_Plates& page, int w, const VX_Plates& original,
                                std::vector<unsigned char>& across, const VX_Plates* fine, int scale,
                                std::vector<unsigned char>& apart, const std::vector<unsigned char>& thinPlates,
                                std::vector<unsigned char>& thin, const std::vector<unsigned char>& hairNear,
                                std::vector<unsigned char>& hair)
{
    std::vector<unsigned char> gaps(static_cast<std::size_t>(page.width) * page.height, 0);
    across.assign(gaps.size(), 0);
    apart.assign(gaps.size(), 0);
    thin.assign(gaps.size(), 0);
    hair.assign(gaps.size(), 0);
    for (int p = 0; p < 4; ++p) {
        const unsigned plate = 1u << p;
        for (const auto& [ux, uy] : kDirections) {
            const int dx = ux * w, dy = uy * w;
            for (int y = 0; y < page.height; ++y)
                for (int x = 0; x < page.width; ++x) {
                    const unsigned here = page.Inks(x, y);
                    if (here == 0 || (here & ~plate) != 0 || !Visible(page, x, y))
                        continue;
                    const unsigned from = page.Inks(x - dx, y - dy);
                    // Shifted, the pixel takes plate p from x - d: a gap
                    // when that holds none of it but other plates' ink,
                    // enough of it to be seen beside the gap.
                    if ((from & plate) == 0 && (from & ~plate) != 0 && Visible(page, x - dx, y - dy)) {
                        ++gaps[Index(page, x, y)];
                        if (Across(original, x, y, ux, uy, w))
                            ++across[Index(page, x, y)];
                        else if (fine && ApartOnFine(original, *fine, scale, x, y, ux, uy, w))
                            ++apart[Index(page, x, y)];
                        else if (!thinPlates.empty() && ((thinPlates[Index(page, x, y)] & plate) != 0 ||
                                                         (thinPlates[Index(page, x - dx, y - dy)] & from) == from)) {
                            ++thin[Index(page, x, y)];
                            if (!hairNear.empty() &&
                                (hairNear[Index(page, x, y)] || hairNear[Index(page, x - dx, y - dy)]))
                                ++hair[Index(page, x, y)];
                        }
                    }
                }
        }
    }
    return gaps;
}

// The pixels within R of a marked one (a square around each).
std::vector<unsigned char> Grow(const VX_Plates& page, const std::vector<unsigned char>& marks, int r)
{
    const int width = page.width, height = page.height;
    // Rows first, then columns: a square is the product of two runs.
    std::vector<unsigned char> rows(marks.size(), 0), out(marks.size(), 0);
    for (int y = 0; y < height; ++y) {
        int last = -1 - 2 * r;
        for (int x = 0; x < width; ++x)
            if (marks[Index(page, x, y)])
                last = x;
            else if (x - last <= r)
                rows[Index(page, x, y)] = 1;
        for (int x = width - 1, next = width + 2 * r; x >= 0; --x) {
            if (marks[Index(page, x, y)]) {
                next = x;
                rows[Index(page, x, y)] = 1;
            } else if (next - x <= r) {
                rows[Index(page, x, y)] = 1;
            }
        }
    }
    for (int x = 0; x < width; ++x) {
        int last = -1 - 2 * r;
        for (int y = 0; y < height; ++y)
            if (rows[Index(page, x, y)])
                last = y;
            else if (y - last <= r)
                out[Index(page, x, y)] = 1;
        for (int y = height - 1, next = height + 2 * r; y >= 0; --y) {
            if (rows[Index(page, x, y)]) {
                next = y;
                out[Index(page, x, y)] = 1;
            } else if (next - y <= r) {
                out[Index(page, x, y)] = 1;
            }
        }
    }
    return out;
}

// The pixels drawn one pixel over (see the header): for some one-pixel step
// d, the pixel holds after what lay at x - d before, and what it held before
// lies at x + d after: the content there moved by d.
std::vector<unsigned char> Moved(const VX_Plates& before, const VX_Plates& after)
{
    std::vector<unsigned char> moved(static_cast<std::size_t>(before.width) * before.height, 0);
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) {
            const unsigned b = before.Inks(x, y), a = after.Inks(x, y);
            if (a == b)
                continue;
            for (int dy = -1; dy <= 1 && !moved[Index(before, x, y)]; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx != 0 || dy != 0) && before.Inks(x - dx, y - dy) == a && after.Inks(x + dx, y + dy) == b) {
                        moved[Index(before, x, y)] = 1;
                        break;
                    }
        }
    return moved;
}

// A colour step between two pixels: their inked plates differ, or one
// plate's ink by at least the smallest step a trap set lets trap (5 %).
bool ColourStep(const VX_Plates& page, std::size_t i, std::size_t j)
{
    for (std::size_t k = 0; k < 4; ++k) {
        const int a = page.ink[k][i], b = page.ink[k][j];
        if ((a == 0) != (b == 0) || std::abs(a - b) >= kVisibleStep)
            return true;
    }
    return false;
}

// The pixels of the page at a colour step to a neighbour.
std::vector<unsigned char> Edges(const VX_Plates& page)
{
    std::vector<unsigned char> edges(static_cast<std::size_t>(page.width) * page.height, 0);
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            for (const auto& [u, v] : {std::pair{x + 1, y}, {x, y + 1}})
                if (u < page.width && v < page.height && ColourStep(page, Index(page, x, y), Index(page, u, v))) {
                    edges[Index(page, x, y)] = 1;
                    edges[Index(page, u, v)] = 1;
                }
        }
    return edges;
}

bool Changed(const VX_Plates& before, const VX_Plates& after, std::size_t i)
{
    for (std::size_t k = 0; k < 4; ++k)
        if (before.ink[k][i] != after.ink[k][i])
            return true;
    return false;
}

// Whether no plate changed by more than LIMIT of 255 at I.
bool ChangedAtMost(const VX_Plates& before, const VX_Plates& after, std::size_t i, int limit)
{
    for (std::size_t k = 0; k < 4; ++k)
        if (std::abs(before.ink[k][i] - after.ink[k][i]) > limit)
            return false;
    return true;
}

// Whether every plate that changed at (X, Y) took a value the original has
// on that plate within R pixels (a square): the pixel took its colour from
// a neighbour, across a colour edge too weak (under 5 % on every plate) to
// be counted as one, as a trap between two nearly equal colours does.
bool TakenFromNeighbours(const VX_Plates& before, const VX_Plates& after, int x, int y, int r)
{
    const std::size_t i = Index(before, x, y);
    for (std::size_t k = 0; k < 4; ++k) {
        const int now = after.ink[k][i];
        if (now == before.ink[k][i])
            continue;
        int low = 255, high = 0;
        for (int v = std::max(0, y - r); v <= std::min(before.height - 1, y + r); ++v)
            for (int u = std::max(0, x - r); u <= std::min(before.width - 1, x + r); ++u) {
                const int value = before.ink[k][Index(before, u, v)];
                low = std::min(low, value);
                high = std::max(high, value);
            }
        if (now < low || now > high)
            return false;
    }
    return true;
}

// Whether the change at I only adds ink under solid black: black is full on
// both pages and no plate lost ink. Black set to overprint leaves the
// colours below it where knock-out took them away; under full black no
// press shows them.
bool OnlyAddedUnderBlack(const VX_Plates& before, const VX_Plates& after, std::size_t i)
{
    if (before.ink[3][i] != 255 || after.ink[3][i] != 255)
        return false;
    for (std::size_t k = 0; k < 3; ++k)
        if (after.ink[k][i] < before.ink[k][i])
            return false;
    return true;
}

void Chunk(std::FILE* file, const char* kind, const std::vector<unsigned char>& body)
{
    const auto word = [&](unsigned long v) {
        const unsigned char bytes[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                        static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
        std::fwrite(bytes, 1, 4, file);
    };
    word(body.size());
    std::fwrite(kind, 1, 4, file);
    unsigned long crc = crc32(0, reinterpret_cast<const Bytef*>(kind), 4);
    if (!body.empty()) {
        std::fwrite(body.data(), 1, body.size(), file);
        crc = crc32(crc, body.data(), static_cast<uInt>(body.size()));
    }
    word(crc);
}

}  // namespace

unsigned VX_Plates::Inks(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    unsigned bits = 0;
    for (std::size_t k = 0; k < 4; ++k)
        if (ink[k][i] > 0)
            bits |= 1u << k;
    return bits;
}

bool VX_ReadTiffsepPlates(const std::string& prefix, VX_Plates& plates)
{
    plates = VX_Plates{};
    for (const char* name : {"Cyan", "Magenta", "Yellow", "Black"}) {
        int w = 0, h = 0;
        std::vector<unsigned char> grey;
        if (!VX_ReadGrayTiff(prefix + "(" + name + ").tif", w, h, grey))
            return false;
        if (!plates.ink.empty() && (w != plates.width || h != plates.height))
            return false;
        plates.width = w;
        plates.height = h;
        // tiffsep writes 255 for no ink.
        for (unsigned char& v : grey)
            v = static_cast<unsigned char>(255 - v);
        plates.ink.push_back(std::move(grey));
    }
    return true;
}

bool VX_ReadCmykPam(const std::string& path, VX_Plates& plates)
{
    plates = VX_Plates{};
    int w = 0, h = 0, depth = 0;
    std::vector<unsigned char> samples;
    if (!VX_ReadPam(path, w, h, depth, samples) || (depth != 4 && depth != 5))
        return false;
    plates.width = w;
    plates.height = h;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    plates.ink.assign(4, std::vector<unsigned char>(count));
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t k = 0; k < 4; ++k)
            plates.ink[k][i] = samples[i * static_cast<std::size_t>(depth) + k];
    return true;
}

namespace {

// Whether one of FINE's pixels within R of those that make up pixel (X, Y)
// of the page SCALE times coarser lies at a colour step to a neighbour.
bool NearFineEdge(const VX_Plates& fine, int scale, int x, int y, int r)
{
    const int x0 = std::max(0, x * scale - r), x1 = std::min(fine.width - 1, x * scale + scale - 1 + r);
    const int y0 = std::max(0, y * scale - r), y1 = std::min(fine.height - 1, y * scale + scale - 1 + r);
    for (int v = y0; v <= y1; ++v)
        for (int u = x0; u <= x1; ++u)
            for (const auto& [dx, dy] : kDirections) {
                const int nu = u + dx, nv = v + dy;
                if (nu >= 0 && nv >= 0 && nu < fine.width && nv < fine.height &&
                    ColourStep(fine, Index(fine, u, v), Index(fine, nu, nv)))
                    return true;
            }
    return false;
}

// Whether plate K loses ink on fewer than half of the SCALE x SCALE pixels
// of FINEAFTER against FINE that make the coarse pixel (X, Y).
bool LostThinOnFine(const VX_Plates& fine, const VX_Plates& fineAfter, int scale, std::size_t k, int x, int y)
{
    int lostFine = 0, all = 0;
    for (int v = y * scale; v < (y + 1) * scale && v < fine.height; ++v)
        for (int u = x * scale; u < (x + 1) * scale && u < fine.width; ++u) {
            ++all;
            const std::size_t j = Index(fine, u, v);
            if (fineAfter.ink[k][j] < fine.ink[k][j])
                ++lostFine;
        }
    return all > 0 && 2 * lostFine < all;
}

VX_TrapEffect Measure(const VX_Plates& before, const VX_Plates& after, int width, const VX_Plates* fine, int scale,
                      const VX_Plates* otherBefore, const VX_Plates* otherAfter, const VX_Plates* fineAfter,
                      const std::vector<unsigned char>* hairlines)
{
    if (!fine || !fineAfter || fineAfter->width != fine->width || fineAfter->height != fine->height)
        fineAfter = nullptr;
    // Renderers round the page size apart by up to a pixel; both draw the
    // page from its top left corner.
    const auto sameSize = [&](const VX_Plates* other) {
        return other && std::abs(other->width - before.width) <= 1 && std::abs(other->height - before.height) <= 1 &&
               other->ink.size() == 4;
    };
    const bool other = sameSize(otherBefore) && sameSize(otherAfter) && otherBefore->width == otherAfter->width &&
                       otherBefore->height == otherAfter->height;
    VX_TrapEffect effect;
    effect.otherCompared = other;
    const int w = std::max(1, width);
    const std::vector<unsigned char> moved = Moved(before, after);
    const std::vector<unsigned char> besideMoved = Grow(before, moved, 1);
    const std::vector<unsigned char> near = Grow(before, Edges(before), w + 1);
    std::vector<unsigned char> acrossBefore, acrossAfter, apartBefore, apartAfter, thinBefore, thinAfter, hairBefore,
        hairAfter;
    const std::vector<unsigned char> thinPlates =
        fine ? ThinOnFine(*fine, scale, before.width, before.height) : std::vector<unsigned char>();
    // A renderer may place a line a pixel apart from where another draws it.
    const std::vector<unsigned char> hairNear =
        hairlines && hairlines->size() == static_cast<std::size_t>(before.width) * before.height
            ? Grow(before, *hairlines, 1)
            : std::vector<unsigned char>();
    const std::vector<unsigned char> gapsBefore =
        Gaps(before, w, before, acrossBefore, fine, scale, apartBefore, thinPlates, thinBefore, hairNear, hairBefore);
    const std::vector<unsigned char> gapsAfter =
        Gaps(after, w, before, acrossAfter, fine, scale, apartAfter, thinPlates, thinAfter, hairNear, hairAfter);
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) {
            const std::size_t i = Index(before, x, y);
            const bool beside = besideMoved[i] != 0;
            effect.moved += moved[i];
            if (beside) {
                effect.gapMoved += std::max(gapsBefore[i], gapsAfter[i]);
            } else {
                effect.opened += gapsBefore[i];
                effect.remaining += gapsAfter[i];
                effect.openedAcross += acrossBefore[i];
                effect.remainingAcross += acrossAfter[i];
                effect.openedApart += apartBefore[i];
                effect.remainingApart += apartAfter[i];
                effect.openedThin += thinBefore[i];
                effect.remainingThin += thinAfter[i];
                effect.openedHairline += hairBefore[i];
                effect.remainingHairline += hairAfter[i];
            }
            for (std::size_t k = 0; k < 4; ++k)
                if (after.ink[k][i] < before.ink[k][i]) {
                    ++(beside ? effect.lostMoved : effect.lost);
                    if (!beside && before.ink[k][i] - after.ink[k][i] <= 2)
                        ++effect.lostFaint;
                    bool oneRenderer = false;
                    if (!beside && other && x < otherBefore->width && y < otherBefore->height) {
                        const std::size_t j = Index(*otherBefore, x, y);
                        oneRenderer = otherAfter->ink[k][j] >= otherBefore->ink[k][j];
                        if (oneRenderer)
                            ++effect.lostOneRenderer;
                    }
                    if (!beside && !oneRenderer && fineAfter && LostThinOnFine(*fine, *fineAfter, scale, k, x, y))
                        ++effect.lostThin;
                }
            if (Changed(before, after, i)) {
                ++effect.changed;
                if (OnlyAddedUnderBlack(before, after, i)) {
                    ++effect.underBlack;
                } else if (!near[i]) {
                    if (beside)
                        ++effect.farMoved;
                    else if (fine && NearFineEdge(*fine, scale, x, y, (w + 1) * scale))
                        ++effect.farFine;
                    else {
                        ++effect.far;
                        if (ChangedAtMost(before, after, i, 2))
                            ++effect.farFaint;
                        else if (TakenFromNeighbours(before, after, x, y, w + 1))
                            ++effect.farWeak;
                        else
                            effect.farLeftAt.emplace_back(x, y);
                    }
                }
            }
            const unsigned here = before.Inks(x, y);
            if (here != 0 && !effect.boundaries)
                for (const auto& [u, v] : {std::pair{x + 1, y}, {x, y + 1}}) {
                    const unsigned there = before.Inks(u, v);
                    if (there != 0 && there != here)
                        effect.boundaries = true;
                }
        }
    return effect;
}

}  // namespace

bool VX_HasColourEdge(const VX_Plates& plates)
{
    return plates.width > 0 && plates.height > 0 &&
           NearFineEdge(plates, 1, 0, 0, std::max(plates.width, plates.height));
}

VX_TrapEffect VX_MeasureTrapEffect(const VX_Plates& before, const VX_Plates& after, int width)
{
    return Measure(before, after, width, nullptr, 1, nullptr, nullptr, nullptr, nullptr);
}

VX_TrapEffect VX_MeasureTrapEffect(const VX_Plates& before, const VX_Plates& after, int width, const VX_Plates& fine,
                                   int scale)
{
    return Measure(before, after, width, &fine, std::max(1, scale), nullptr, nullptr, nullptr, nullptr);
}

VX_TrapEffect VX_MeasureTrapEffect(const VX_Plates& before, const VX_Plates& after, int width, const VX_Plates* fine,
                                   int scale, const VX_Plates* otherBefore, const VX_Plates* otherAfter,
                                   const VX_Plates* fineAfter, const std::vector<unsigned char>* hairlines)
{
    return Measure(before, after, width, fine, std::max(1, scale), otherBefore, otherAfter, fineAfter, hairlines);
}

bool VX_WriteTrapEffectPng(const VX_Plates& before, const VX_Plates& after, int width, const std::string& path)
{
    const int w = std::max(1, width), gutter = 8;
    const int pw = before.width, ph = before.height, total = 3 * pw + 2 * gutter;
    const std::vector<unsigned char> moved = Moved(before, after);
    const std::vector<unsigned char> near = Grow(before, Edges(before), w + 1);
    std::vector<unsigned char> across, apart, thin, hair;
    const std::vector<unsigned char> gapsAfter = Gaps(after, w, before, across, nullptr, 1, apart, {}, thin, {}, hair);
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<std::size_t>(total * 3 + 1) * ph);
    const auto colour = [](const VX_Plates& page, std::size_t i, unsigned char* rgb) {
        const int k = page.ink[3][i];
        for (int c = 0; c < 3; ++c)
            rgb[c] = static_cast<unsigned char>(255 - std::min(255, page.ink[static_cast<std::size_t>(c)][i] + k));
    };
    for (int y = 0; y < ph; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < total; ++x) {
            unsigned char rgb[3] = {160, 160, 160};
            const int panel = x / (pw + gutter), px = x % (pw + gutter);
            if (px < pw) {
                const std::size_t i = Index(before, px, y);
                if (panel == 0) {
                    colour(before, i, rgb);
                } else if (panel == 1) {
                    colour(after, i, rgb);
                } else {
                    colour(before, i, rgb);
                    const int grey = 200 + (rgb[0] + rgb[1] + rgb[2]) / 3 * 55 / 255;
                    rgb[0] = rgb[1] = rgb[2] = static_cast<unsigned char>(grey);
                    bool gained = false, lost = false;
                    for (std::size_t k = 0; k < 4; ++k) {
                        gained = gained || after.ink[k][i] > before.ink[k][i];
                        lost = lost || after.ink[k][i] < before.ink[k][i];
                    }
                    const auto paint = [&](unsigned char r, unsigned char g, unsigned char b) {
                        rgb[0] = r;
                        rgb[1] = g;
                        rgb[2] = b;
                    };
                    if (gained)
                        paint(0, 170, 0);
                    if (lost)
                        paint(220, 0, 0);
                    if (gapsAfter[i])
                        paint(255, 140, 0);
                    if (Changed(before, after, i) && !near[i] && !OnlyAddedUnderBlack(before, after, i))
                        paint(220, 0, 220);
                    if (moved[i])
                        paint(0, 90, 255);
                }
            }
            raw.insert(raw.end(), rgb, rgb + 3);
        }
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return false;
    packed.resize(size);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::fwrite(kSignature, 1, 8, file);
    std::vector<unsigned char> header = {static_cast<unsigned char>(total >> 24), static_cast<unsigned char>(total >> 16),
                                         static_cast<unsigned char>(total >> 8), static_cast<unsigned char>(total),
                                         static_cast<unsigned char>(ph >> 24), static_cast<unsigned char>(ph >> 16),
                                         static_cast<unsigned char>(ph >> 8), static_cast<unsigned char>(ph),
                                         8, 2, 0, 0, 0};
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", packed);
    Chunk(file, "IEND", {});
    return std::fclose(file) == 0;
}
