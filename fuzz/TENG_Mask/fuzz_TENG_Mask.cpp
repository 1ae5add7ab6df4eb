// Runs fuzzed one-bit masks through the trap engine's mask code: eight
// control bytes (width, height, decode and matrix choice, stream chunk size,
// node limit, two radii with ring flag), then the mask's packed rows. The
// mask is traced into a path set (sizes up to 65,535 and beyond, short data,
// illegal decode arrays, mirroring matrices), spread or choked, and decoded
// by a mask processor core as an image mask, a Flate-coded image mask or a
// colour-key image whose Mask array comes from the input.
// Checked: a successful trace leaves closed sub-paths whose segments join
// end to start; the spread result has the promised size and offsets, and a
// ring of zero radii paints nothing; the core's bitmap has the image's size
// and is unpainted wherever the data does not reach. Every run must end
// normally, in a coded exception of the engine (1227xxx), the content
// module (1128xxx), the object layer (1151xxx) or the filters (1130xxx), or
// in a FATAL line of the log; anything else aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CPDF/CPDF_DecodeArray.h"
#include "../FuzzChunkedStream.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "CPDE/CPDE_Element.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "TENG/input/iTENG_MaskProcessorCore.h"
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


bool MaskFuzzKnownCode(int code)
{
    const int family = code / 1000;
    return family == 1227 || family == 1128 || family == 1151 || family == 1130;
}

// The mask as the image of an element, decoded by a mask core.
void RunMaskCore(int64_t width, int64_t height, int kind, const std::string& rows)
{
    std::string dict = "<< /Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " +
                       std::to_string(height);
    std::string samples = rows;
    if (kind == 0)
        dict += " /ImageMask true";
    else if (kind == 1)
        dict += " /ImageMask true /Decode [1 0]";
    else if (kind == 2)
        dict += " /ImageMask true /Filter /FlateDecode";
    else {
        // Colour key: the first bytes up to a NUL are the Mask array's body.
        const size_t nul = rows.find('\0');
        const std::string key = rows.substr(0, nul == std::string::npos ? 0 : std::min<size_t>(nul, 64));
        dict += " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Mask [" + key + "]";
        samples = nul == std::string::npos ? rows : rows.substr(nul + 1);
    }
    dict += " >>";
    try {
        GLOB_Doc doc(new GLOB_Memory_Impl());
        doc.Create("%PDF-1.4", 0);
        const GLOB_Object image = doc.NewStream(GLOB_StreamData(samples), doc.ParseObject(dict.c_str(), 0));
        CPDF_GraphicsState state;
        state.SetCTM(GRPH_Matrix(100, 0, 0, 100, 0, 0));
        const CPDE_Element element =
            CPDE_Element::MakeImageXObject("Im0", image, state, CPDF_MarkList(), CPDF_ResourcesDict());
        const std::vector<std::string> names = {"Cyan", "Magenta", "Yellow", "Black"};
        const std::vector<CPDF_ColorSpace> spaces(4, CPDF_ColorSpace::MakeDeviceCMYK());
        std::vector<CPDF_Color> colors;
        for (int i = 0; i < 4; ++i) {
            double cmyk[4] = {0, 0, 0, 0};
            cmyk[i] = 1;
            colors.emplace_back(cmyk, 4);
        }
        iTENG_MaskProcessorCore core(names, spaces, colors, element, 100.0);
        const REND_OneBitBitmap bmp = core.GetMaskBitmap();
        if (bmp.GetWidth() != static_cast<uint32_t>(width) || bmp.GetHeight() != static_cast<uint32_t>(height))
            MaskFuzzFail("mask bitmap size");
        if (kind == 0 || kind == 1) {
            const uint8_t unpainted = bmp.GetPolarity() == 1 ? 0x00 : 0xFF;
            for (size_t i = samples.size(); i < bmp.GetDataSize(); ++i)
                if (bmp.GetData()[i] != unpainted)
                    MaskFuzzFail("mask bitmap painted beyond the data");
        }
        if (core.GetRasterSize() < bmp.GetDataSize())
            MaskFuzzFail("raster size below the mask bitmap");
        core.ReleaseRaster();
    } catch (const GLIB_FatalException&) {
    } catch (const GLIB_Exception& e) {
        if (!MaskFuzzKnownCode(e.GetCode()))
            MaskFuzzFail("exception with an unexpected code");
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
    if (width <= 1024 && height <= 1024)
        RunMaskCore(width, height, decodeKind, rows);
    GLIB_SetLogHandler(nullptr);
    return 0;
}
