// Fuzzed blend steps through TENG_RenderBlend: step outlines of lines and
// curves (coarse or fine grid coordinates, or raw doubles up to 300 units),
// step colours, an optional clip outline and clip box, the resolution, an
// object box taken from the steps or from the input (steps may then reach
// outside the grid), and runs of empty steps that push the count past 255
// and up to the step limit. A rendered blend must be an image of its grid
// size whose samples are palette indexes, or for more than 255 steps the
// steps' own colours in the blend's space; a refused one leaves the output
// element empty. GLIB_FatalException (a broken invariant in the clipping's
// boolean operation) is an allowed end.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../FuzzGeometryInput.h"
#include "CPDE/CPDE_ImageXObjectElement.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/colour/CPDF_IndexedColorSpace.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "FILT/FILT_FilterBuffer.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/input/TENG_RenderBlend.h"

namespace {

[[noreturn]] void BlendFail(int line)
{
    std::fprintf(stderr, "fuzz_TENG_Blend: unexpected outcome at line %d\n", line);
    std::abort();
}

void QuietLog(unsigned, const wchar_t*, const char*, int) {}

constexpr int32_t kMaxSegments = 120;
constexpr int32_t kMaxCurves = 12;
constexpr TENG_PathSetSteps kBlendFuzzSteps{8, 64, 64, 16, 16, 16, 16, 16, 64, 16, 16, 16};

void SetTolerances(TENG_PathSet& ps)
{
    ps.pardlim = 0.03;
    ps.zeroTolerance = 1e-10;
    ps.sameDirOverlapFactor = 1.0;
    ps.oppositeDirOverlapFactor = 1.0;
}

std::string ReadAll(const GLOB_StreamData& data)
{
    std::string bytes;
    const GLOB_StreamReadState state = data.OpenRead(0);
    for (;;) {
        FILT_FilterBuffer& chunk = data.Read(state);
        if (chunk.IsExhausted() && chunk.IsEndOfData())
            break;
        bytes.append(reinterpret_cast<const char*>(chunk.GetReadPos()), chunk.DataAvailable());
        chunk.Consume(chunk.DataAvailable());
    }
    data.CloseRead(state);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3 || size > 4096)
        return 0;
    static const GLIB_LogHandler quiet = (GLIB_SetLogHandler(QuietLog), QuietLog);
    (void)quiet;
    FuzzGeometryInput in{data, size, 0.05, 300.0};
    const uint8_t header = in.Byte();
    const uint8_t extra = in.Byte();
    const double resolutions[4] = {72.0, 100.0, 300.0, 37.5};
    const double resolution = resolutions[header & 3];
    const bool gray = (header & 4) != 0;
    const bool withClip = (header & 8) != 0;
    const bool fuzzedBox = (header & 16) != 0;

    TENG_PathSet ps(kBlendFuzzSteps);
    SetTolerances(ps);
    TENG_Box clipBox;
    if (withClip) {
        const TENG_Point a = in.Point(), b = in.Point();
        TENG_AddBoxSubPath(TENG_Box{std::fmin(a.x, b.x), std::fmax(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.y, b.y)},
                           ps);
        const TENG_Point c = in.Point(), d = in.Point();
        clipBox = TENG_Box{std::fmin(c.x, d.x), std::fmax(c.x, d.x), std::fmin(c.y, d.y), std::fmax(c.y, d.y)};
    }
    TENG_Box objectBox;
    if (fuzzedBox) {
        const TENG_Point a = in.Point(), b = in.Point();
        objectBox = TENG_Box{std::fmin(a.x, b.x), std::fmax(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.y, b.y)};
    }

    // Steps: op % 4 == 0 starts a step, 1 a sub-path, 2 a line, 3 a curve.
    std::vector<TENG_BlendStepRange> ranges;
    std::vector<CPDF_Color> colours;
    TENG_Point pen{0, 0};
    int32_t segments = 0, curves = 0;
    const auto newColour = [&] {
        const int32_t n = gray ? 1 : 4;
        CPDF_Color c(n);
        for (int32_t k = 0; k < n; ++k)
            c.SetComponent(k, in.Byte() / 200.0 - 0.1);
        colours.push_back(c);
    };
    while (in.More() && segments < kMaxSegments) {
        const uint8_t op = in.Byte();
        if (op % 4 == 0 || ranges.empty()) {
            ranges.push_back(TENG_BlendStepRange{0, ps.subPathCount});
            newColour();
            if (op % 4 == 0)
                continue;
        }
        if (op % 4 == 1 || ranges.back().count == 0) {
            TENG_PathSet::BeginSubPath(ps);
            ps.SubPath(ps.subPathCount - 1).closure = 1;
            ++ranges.back().count;
            pen = in.Point();
            if (op % 4 == 1)
                continue;
        }
        const int32_t owner = ps.subPathCount - 1;
        if (op % 4 == 2 || curves >= kMaxCurves) {
            const TENG_Point q = in.Point();
            TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, ps.SubPath(owner).segCount);
            l = TENG_LineRec{{pen, q}};
            pen = q;
        } else {
            ++curves;
            const TENG_Point c1 = in.Point(), c2 = in.Point(), q = in.Point();
            TENG_CurveRec& c = TENG_AppendCurveRecord(ps.segments, ps.curves, owner, ps.SubPath(owner).segCount);
            c = TENG_CurveRec{{pen, c1, c2, q}};
            pen = q;
        }
        ps.SubPath(owner).segCount += 1;
        ++segments;
    }
    // Close every sub-path back to its start; drop an empty last one.
    for (int32_t s = withClip ? 1 : 0; s < ps.subPathCount; ++s) {
        TENG_SubPath& sp = ps.SubPath(s);
        if (sp.segCount == 0)
            continue;
        const int32_t g0 = ps.Segment(sp.firstSeg).geom;
        const int32_t g1 = ps.Segment(sp.firstSeg + sp.segCount - 1).geom;
        const TENG_Point start = g0 > 0 ? ps.Line(g0).p[0] : ps.Curve(-g0).p[0];
        const TENG_Point end = g1 > 0 ? ps.Line(g1).p[1] : ps.Curve(-g1).p[3];
        if (sp.firstSeg + sp.segCount != ps.segments.count)
            continue;
        TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, s, sp.segCount);
        l = TENG_LineRec{{end, start}};
        ps.SubPath(s).segCount += 1;
    }
    if (ranges.empty())
        return 0;
    // Empty steps after the drawn ones: up to the step limit and one past it.
    const int32_t empties = extra < 200 ? extra : (extra - 199) * 600;
    for (int32_t k = 0; k < empties; ++k) {
        ranges.push_back(TENG_BlendStepRange{0, ps.subPathCount});
        colours.push_back(colours.back());
    }
    if (!fuzzedBox)
        TENG_PathSet::GetBounds(ps, ps.groupSplit, -1, objectBox, 1);

    GLOB_Doc doc(new GLOB_Memory_Impl());
    doc.Create("%PDF-1.4", 0);
    TENG_BlendRenderInput input;
    input.objectBox = objectBox;
    input.resolution = resolution;
    input.bleed = (header >> 5) * 3.0;
    input.zeroTolerance = 1e-10;
    input.sameDirOverlapFactor = input.oppositeDirOverlapFactor = 1.0;
    const CPDF_ColorSpace space = gray ? CPDF_ColorSpace::MakeDeviceGray() : CPDF_ColorSpace::MakeDeviceCMYK();
    TENG_PathSet scratch(kBlendFuzzSteps);
    SetTolerances(scratch);
    CPDE_Element out;
    double coverage = -1;
    try {
        const int32_t steps = static_cast<int32_t>(ranges.size());
        if (TENG_RenderBlend(input, doc, steps, ps, ranges.data(), space, colours, scratch, clipBox, out, coverage)) {
            if (!(coverage >= 0.0 && coverage <= 1.0))
                BlendFail(__LINE__);
            const CPDE_ImageXObjectElement* image = out.AsImageXObjectElement();
            if (!image)
                BlendFail(__LINE__);
            const CPDF_Image im = image->GetImage();
            const std::string grid = ReadAll(im.GetStreamData());
            const std::size_t pixels = static_cast<std::size_t>(im.GetWidth()) * static_cast<std::size_t>(im.GetHeight());
            if (im.GetColorSpace().GetFamily() != CPDF_CST_Indexed) {
                // A long blend's own colours, one sample a component.
                if (steps < 256 || im.GetColorSpace().GetFamily() != space.GetFamily() ||
                    grid.size() != pixels * static_cast<std::size_t>(gray ? 1 : 4))
                    BlendFail(__LINE__);
                return 0;
            }
            if (grid.size() != pixels)
                BlendFail(__LINE__);
            const int32_t entries = im.GetColorSpace().GetIndexedColorSpace().GetNumEntries();
            if (entries != (steps < 256 ? steps + 1 : 256))
                BlendFail(__LINE__);
            for (char b : grid)
                if (static_cast<uint8_t>(b) >= entries)
                    BlendFail(__LINE__);
        } else if (out.GetBody()) {
            BlendFail(__LINE__);
        }
    } catch (const GLIB_FatalException&) {
        TENG_PlanarAnalysisState::Reset();
    }
    return 0;
}
