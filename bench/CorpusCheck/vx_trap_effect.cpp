// The trap corpus check's measure of what the traps do on one page, from
// Ghostscript's tiffsep plates of the page before and after trapping:
//
//   vx_trap_effect BEFORE AFTER WIDTH
//
// reads BEFORE(Cyan).tif ... AFTER(Black).tif (uncompressed, one pixel
// each, same size) and WIDTH, the trap width in pixels. For each process
// plate shifted by WIDTH in each of the four directions (a press out of
// register), the white pixels that open between two colours (not along an
// edge on paper) are counted before trapping, and those of them that stay
// closed after. Prints one line:
//
//   opened N closed M lost L stray S
//
// N and M summed over the sixteen shifts; L the pixels where a plate holds
// less ink after than before; S the changed pixels farther than WIDTH from a
// colour boundary of the original (where the set of inked plates changes).
// Exit status 1 when a plate cannot be read.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "testsupport/VX_Ppm.h"

namespace {

struct Page {
    int width = 0, height = 0;
    std::vector<std::vector<unsigned char>> ink;  // C, M, Y, K: 0 none, 255 full
};

bool Read(const std::string& prefix, Page& page)
{
    for (const char* name : {"Cyan", "Magenta", "Yellow", "Black"}) {
        int w = 0, h = 0;
        std::vector<unsigned char> grey;
        if (!VX_ReadGrayTiff(prefix + "(" + name + ").tif", w, h, grey))
            return false;
        if (!page.ink.empty() && (w != page.width || h != page.height))
            return false;
        page.width = w;
        page.height = h;
        for (unsigned char& v : grey)
            v = static_cast<unsigned char>(255 - v);
        page.ink.push_back(std::move(grey));
    }
    return true;
}

// The inked plates of a pixel as four bits, with plate p read at (x-dx, y-dy).
unsigned Inks(const Page& page, int x, int y, int p, int dx, int dy)
{
    unsigned bits = 0;
    for (int k = 0; k < 4; ++k) {
        int sx = x, sy = y;
        if (k == p) {
            sx -= dx;
            sy -= dy;
        }
        if (sx >= 0 && sy >= 0 && sx < page.width && sy < page.height &&
            page.ink[static_cast<std::size_t>(k)][static_cast<std::size_t>(sy) * page.width + sx] > 0)
            bits |= 1u << k;
    }
    return bits;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: vx_trap_effect BEFORE AFTER WIDTH\n");
        return 2;
    }
    Page before, after;
    if (!Read(argv[1], before) || !Read(argv[2], after) || before.width != after.width ||
        before.height != after.height) {
        std::fprintf(stderr, "vx_trap_effect: plates missing or of different sizes\n");
        return 1;
    }
    const int w = std::max(1, std::atoi(argv[3]));
    const int width = before.width, height = before.height;
    long opened = 0, closed = 0, lost = 0, stray = 0;
    for (int p = 0; p < 4; ++p)
        for (const auto& [dx, dy] : {std::pair{w, 0}, {-w, 0}, {0, w}, {0, -w}})
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    // A gap between colours: the plate moved off the pixel,
                    // nothing else inks it, and the pixel it came from
                    // holds another plate's ink (not paper).
                    if (Inks(before, x, y, -1, 0, 0) == 0 || Inks(before, x, y, p, dx, dy) != 0)
                        continue;
                    const int fx = x - dx, fy = y - dy;
                    if (fx < 0 || fy < 0 || fx >= width || fy >= height ||
                        (Inks(before, fx, fy, -1, 0, 0) & ~(1u << p)) == 0)
                        continue;
                    ++opened;
                    closed += Inks(after, x, y, p, dx, dy) != 0;
                }
    // Colour boundaries of the original, grown by the trap width.
    std::vector<unsigned char> near(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned here = Inks(before, x, y, -1, 0, 0);
            const bool edge = (x + 1 < width && Inks(before, x + 1, y, -1, 0, 0) != here) ||
                              (y + 1 < height && Inks(before, x, y + 1, -1, 0, 0) != here);
            if (!edge)
                continue;
            for (int v = std::max(0, y - w - 1); v <= std::min(height - 1, y + w + 1); ++v)
                for (int u = std::max(0, x - w - 1); u <= std::min(width - 1, x + w + 1); ++u)
                    near[static_cast<std::size_t>(v) * width + u] = 1;
        }
    for (std::size_t i = 0; i < near.size(); ++i) {
        bool changed = false;
        for (int k = 0; k < 4; ++k) {
            const unsigned char b = before.ink[static_cast<std::size_t>(k)][i], a = after.ink[static_cast<std::size_t>(k)][i];
            lost += a < b;
            changed = changed || a != b;
        }
        stray += changed && !near[i];
    }
    std::printf("opened %ld closed %ld lost %ld stray %ld\n", opened, closed, lost, stray);
    return 0;
}
