// Runs fuzzed one-bit masks through the trap engine's mask code: eight
// control bytes (width, height, decode and matrix choice, stream chunk size,
// node limit, two radii with ring flag), then the mask's packed rows. The
// mask is traced into a path set (sizes up to 65,535 and beyond, short data,
// illegal decode arrays, mirroring matrices), then spread or choked.
// Checked: a successful trace leaves closed sub-paths whose segments join
// end to start; the spread result has the promised size and offsets, and a
// ring of zero radii paints nothing. Every run must end normally or in a
// FATAL line of the log; anything else aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CPDF/CPDF_DecodeArray.h"
#include "../FuzzChunkedStream.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "REND/REND_OneBitBitmap.h"
#include "TENG/core/TENG_BailOutState.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/input/TENG_Bitmap.h"
#include "TENG/input/TENG_OneBitSpread.h"

namespace {

void MaskFuzzQuietLog(unsigned, const wchar_t*, const char*, int) {}

[[noreturn]] void MaskFuzzFail(const char* what)
{
    std::fprintf(stderr, "fuzz_TENG_Mask: %s\n", what);
    std::abort();
}

void CheckClosed(const TENG_PathSet& ps)
{
    for (int32_t i = 0; i < ps.subPathCount; ++i) {
        const TENG_SubPath& sp = ps.SubPath(i);
        if (sp.segCount < 4)
            MaskFuzzFail("traced outline with fewer than four sides");
        for (int32_t s = 0; s < sp.segCount; ++s) {
            const TENG_LineRec& a = ps.Line(ps.Segment(sp.firstSeg + s).geom);
            const TENG_LineRec& b = ps.Line(ps.Segment(sp.firstSeg + (s + 1) % sp.segCount).geom);
            if (a.p[1].x != b.p[0].x || a.p[1].y != b.p[0].y)
                MaskFuzzFail("traced outline does not join");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8)
        return 0;
    GLIB_SetLogHandler(MaskFuzzQuietLog);
    const uint8_t flags = data[2];
    int64_t width = 1 + data[0] + ((flags & 0x03) << 8);
    int64_t height = 1 + data[1] + ((flags & 0x0C) << 6);
    if ((flags & 0x30) == 0x30) {
        // Oversized sides must be refused without reading.
        width += 65534;
        height = (height << 24);
    }
    const uint32_t chunk = VX_FuzzChunkSize(data[3]);
    const int64_t nodeLimit = data[4] < 128 ? 0 : (data[4] - 127) * 16;
    const int32_t rx = static_cast<int8_t>(data[5]) % 13, ry = static_cast<int8_t>(data[6]) % 13;
    const int32_t ring = data[7] & 1;
    const int decodeKind = (data[7] >> 1) & 3;
    const std::string rows(reinterpret_cast<const char*>(data + 8), size - 8);

    static const double kMatrices[4][6] = {
        {100, 0, 0, 50, 0, 0}, {-100, 0, 0, 50, 300, 0}, {30, 40, -40, 30, 0, 0}, {0, 0, 0, 0, 1, 1}};
    const double* m = kMatrices[(data[7] >> 3) & 3];
    const double pairs[4] = {1, 0, 0, 1};
    CPDF_DecodeArray decode = decodeKind == 0   ? CPDF_DecodeArray(0)
                              : decodeKind == 1 ? CPDF_DecodeArray(pairs, 1)
                              : decodeKind == 2 ? CPDF_DecodeArray(pairs + 2, 1)
                                                : CPDF_DecodeArray(pairs, 2);
    try {
        TENG_PathSet ps(TENG_PathSetSteps{16, 64, 64, 16, 16, 16, 16, 16, 16, 16, 16, 16});
        TENG_BailOutState budget;
        budget.Init();
        ps.budget = &budget;
        const GLOB_StreamData stream = VX_FuzzChunkedData(rows, chunk);
        const bool traced = TENG_TraceImageMask(stream, width, height, decode, m, nodeLimit, ps);
        if (traced) {
            if (width > TENG_kMaxMaskSide || height > TENG_kMaxMaskSide)
                MaskFuzzFail("oversized mask traced");
            CheckClosed(ps);
            if (budget.loopCount != ps.subPathCount)
                MaskFuzzFail("budget sub-path count");
        } else if (ps.subPathCount != 0) {
            MaskFuzzFail("refused trace left sub-paths");
        }

        if (width <= 1024 && height <= 1024) {
            REND_OneBitBitmap src;
            src.SetSize(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, decodeKind == 1 ? 1 : 0, 0);
            const size_t n = src.GetDataSize();
            std::memset(src.GetData(), 0, n);
            std::memcpy(src.GetData(), rows.data(), rows.size() < n ? rows.size() : n);
            int32_t ox = -1, oy = -1;
            const REND_OneBitBitmap out = TENG_SpreadOneBitBitmap(src, rx, ry, ox, oy, ring);
            const bool choke = rx < 0 || ry < 0;
            if (choke ? (out.GetWidth() != src.GetWidth() || out.GetHeight() != src.GetHeight() || ox || oy)
                      : (static_cast<int64_t>(out.GetWidth()) != width + 8 * ((rx + 7) / 8) + rx ||
                         static_cast<int64_t>(out.GetHeight()) != height + 2 * ry || ox != 8 * ((rx + 7) / 8) ||
                         oy != ry))
                MaskFuzzFail("spread result size");
            if (ring && rx == 0 && ry == 0)
                for (uint32_t y = 0; y < out.GetHeight(); ++y)
                    for (uint32_t x = 0; x < out.GetWidth(); ++x)
                        if (out.GetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y)) ==
                            (out.GetPolarity() == 1))
                            MaskFuzzFail("empty ring paints");
        }
    } catch (const GLIB_FatalException&) {
    }
    GLIB_SetLogHandler(nullptr);
    return 0;
}
