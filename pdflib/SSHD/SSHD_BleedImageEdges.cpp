#include "SSHD/SSHD_BleedImageEdges.h"

#include "SSHD/SSHD_NearestInRow.h"

#include "GLIB/GLIB_New.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The window's row copies, one block from the tracked allocator, released
// also when an exception leaves the call.
class RowBlock {
public:
    explicit RowBlock(std::size_t size) : m_Data(static_cast<std::uint8_t*>(GLIB_New(size, __LINE__, "SSHD_BleedImage"))) {
        if (m_Data) std::memset(m_Data, 0, size);
    }
    ~RowBlock() {
        if (m_Data) GLIB_Delete(m_Data, __LINE__, "SSHD_BleedImage");
    }
    RowBlock(const RowBlock&) = delete;
    RowBlock& operator=(const RowBlock&) = delete;
    std::uint8_t* Get() const { return m_Data; }

private:
    std::uint8_t* m_Data;
};

}  // namespace

void SSHD_BleedImageEdges(std::uint8_t* pixels, const std::uint8_t* mask, std::uint32_t n, std::uint32_t width,
                          std::int32_t height, std::int32_t window) {
    if (window != 16 && window != 32) window = 16;
    if (!pixels || !mask || width == 0 || height <= 0 || n == 0) return;
    const int half = window / 2;
    const std::size_t pad = static_cast<std::size_t>(window / 16);
    const std::size_t rowBytes = (static_cast<std::size_t>(width) + 7) / 8;
    const std::size_t bufBytes = rowBytes + 2 * pad;
    // Bits of the last byte that lie beyond the width are cleared in every copy.
    const std::uint8_t lastMask = static_cast<std::uint8_t>(0xFF << (rowBytes * 8 - width));
    const std::size_t rowPixels = static_cast<std::size_t>(width) * n;

    RowBlock block(bufBytes * static_cast<std::size_t>(window));
    if (!block.Get()) return;
    // ring[i] is the copy of mask row y + i - half while row y is processed;
    // rows outside the image are all zero, like the pad bytes at both ends.
    std::vector<std::uint8_t*> ring(static_cast<std::size_t>(window));
    for (int i = 0; i < window; ++i) ring[static_cast<std::size_t>(i)] = block.Get() + bufBytes * static_cast<std::size_t>(i);
    auto load = [&](std::uint8_t* buffer, std::int64_t row) {
        if (row < 0 || row >= height) {
            std::memset(buffer, 0, bufBytes);
            return;
        }
        std::memcpy(buffer + pad, mask + static_cast<std::size_t>(row) * rowBytes, rowBytes);
        buffer[pad + rowBytes - 1] &= lastMask;
    };
    for (int r = 0; r < half - 1 && r < height; ++r) load(ring[static_cast<std::size_t>(half + 1 + r)], r);

    const std::size_t probe = 2 * pad + 1;  // bytes tested around a mask byte
    for (std::int32_t y = 0; y < height; ++y) {
        // Move the window down one row: the top copy is recycled as the bottom one.
        std::uint8_t* recycled = ring[0];
        for (int i = 0; i + 1 < window; ++i) ring[static_cast<std::size_t>(i)] = ring[static_cast<std::size_t>(i + 1)];
        ring[static_cast<std::size_t>(window - 1)] = recycled;
        load(recycled, static_cast<std::int64_t>(y) + half - 1);

        const std::uint8_t* own = ring[static_cast<std::size_t>(half)] + pad;
        std::uint8_t* pixelRow = pixels + static_cast<std::size_t>(y) * rowPixels;
        for (std::size_t bx = 0; bx < rowBytes; ++bx) {
            const std::uint8_t painted = own[bx];
            if (painted == 0xFF) continue;
            // Byte bx of a row lies at bx + pad of its copy, so the probe
            // from column bx - pad to bx + pad starts at byte bx of the copy;
            // it holds every pixel any of the byte's eight pixels can reach.
            // Rows whose probe is empty cannot supply a pixel and are skipped.
            std::uint32_t active = 0;
            for (int i = 0; i < window; ++i) {
                const std::uint8_t* p = ring[static_cast<std::size_t>(i)] + bx;
                for (std::size_t k = 0; k < probe; ++k)
                    if (p[k]) {
                        active |= 1u << i;
                        break;
                    }
            }
            if (!active) continue;
            const int bits = bx + 1 < rowBytes ? 8 : static_cast<int>(width - 8 * (rowBytes - 1));
            for (int bit = 0; bit < bits; ++bit) {
                if (painted & (0x80 >> bit)) continue;
                const std::size_t x = bx * 8 + static_cast<std::size_t>(bit);
                int bestDistance = half + 1, bestRow = 0, bestOffset = 0;
                for (int i = 0; i < window; ++i) {
                    if (!(active & (1u << i))) continue;
                    // Rows further down cannot be strictly nearer any more.
                    if (i > half && i - half >= bestDistance) break;
                    const std::uint8_t* p = ring[static_cast<std::size_t>(i)] + bx;  // column byte bx - pad
                    int offset;
                    if (window == 16) {
                        // Pixels x - 8 .. x + 7 from the three bytes around x.
                        const std::uint32_t v = (static_cast<std::uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2];
                        const std::uint32_t w = (v << bit) >> 8;
                        offset = SSHD_NearestInRow16(static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w));
                    } else {
                        // Pixels x - 16 .. x + 15 from the five bytes around x.
                        const std::uint64_t v = (static_cast<std::uint64_t>(p[0]) << 32) |
                                                (static_cast<std::uint64_t>(p[1]) << 24) | (p[2] << 16) | (p[3] << 8) | p[4];
                        const std::uint64_t w = (v << bit) >> 8;
                        offset = SSHD_NearestInRow32(static_cast<std::uint8_t>(w >> 24), static_cast<std::uint8_t>(w >> 16),
                                                     static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w));
                    }
                    const int distance = std::abs(offset) + std::abs(i - half);
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        bestRow = i;
                        bestOffset = offset;
                    }
                }
                if (bestDistance > half) continue;
                const std::size_t sourceRow = static_cast<std::size_t>(y + bestRow - half);
                const std::size_t sourceColumn = static_cast<std::size_t>(static_cast<std::int64_t>(x) + bestOffset);
                std::memcpy(pixelRow + x * n, pixels + sourceRow * rowPixels + sourceColumn * n, n);
            }
        }
    }
}
