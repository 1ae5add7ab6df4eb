// Fuzzed paths stroked with fuzzed line parameters (width, cap, join, miter
// limit, dash pattern and phase, close flag, mode word), then every outline
// registered in a net over the page. The input is a header of line
// parameters, then a byte stream of commands: new sub-path (closed or not),
// line to, curve to, with coordinates on a coarse or fine grid or as raw
// doubles (huge values included; non-finite ones become 0, as the page
// reader refuses them). Widths and dash lengths may be raw doubles too: not
// numbers, negative, huge.
//
// Every call must end; every outline is a registered, non-empty sub-path
// whose segments name real lines and curves; the mode word ends 0 or 1
// (or as it came when nothing was stroked); box queries on the net give the
// same values before and after they make the net's compact copy.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "CPDF/gstate/CPDF_DashPattern.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "GLIB/GLIB_Log.h"
#include "TENG/core/TENG_NetGrid.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_StrokeSubPaths.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"

namespace {

[[noreturn]] void StrokeFail(int line)
{
    std::fprintf(stderr, "fuzz_TENG_Stroke: unexpected outcome at line %d\n", line);
    std::abort();
}

struct StrokeInput {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool More() const { return at < size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    double Raw()
    {
        double d = 0;
        if (size - at >= 8) {
            std::memcpy(&d, data + at, 8);
            at += 8;
        }
        return d;
    }
    double Coord()
    {
        const uint8_t kind = Byte();
        if (kind == 0xFF) {
            const double d = Raw();
            return std::isfinite(d) ? d : 0.0;
        }
        const int v = static_cast<int8_t>(Byte());
        return v * (kind & 0x80 ? 0.05 : 1.0);
    }
    // A length: on a grid, or raw (anything at all).
    double Length()
    {
        const uint8_t kind = Byte();
        if (kind == 0xFF)
            return Raw();
        return Byte() * (kind & 0x80 ? 0.05 : 0.5);
    }
};

// Outlines at huge coordinates may log a message per dash: the campaign
// does not write them out.
void StrokeNoLog(unsigned, const wchar_t*, const char*, int) {}

constexpr int32_t kMaxSegments = 40;
constexpr int32_t kMaxCurves = 10;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8 || size > 4096)
        return 0;
    static const bool quiet = (GLIB_SetLogHandler(&StrokeNoLog), true);
    (void)quiet;
    StrokeInput in{data, size};
    CPDF_GraphicsState gs;
    gs.SetLineWidth(in.Length());
    const uint8_t style = in.Byte();
    gs.SetLineCap(style % 3);
    gs.SetLineJoin((style / 3) % 3);
    gs.SetMiterLimit(in.Length());
    const int dashCount = in.Byte() % 7;
    std::vector<double> dashes;
    // Dash lengths from 0.5 up on the grid: a stroke may make length /
    // pardlim dashes, which at a finer grid would spend the campaign on one
    // input (raw lengths still reach every value).
    for (int i = 0; i < dashCount; ++i) {
        const double d = in.Length();
        dashes.push_back(d > 0 && d < 0.5 ? d * 20 : d);
    }
    const double phase = in.Length();
    gs.SetDashPattern(CPDF_DashPattern(phase, dashes));
    const uint8_t flags = in.Byte();

    TENG_PathSet source(TENG_PathSetSteps{8, 32, 32, 16, 4, 4, 4, 4, 4, 4, 4, 4});
    TENG_PathSet target(TENG_PathSetSteps{8, 64, 64, 64, 4, 4, 4, 4, 4, 4, 4, 4});
    source.pardlim = target.pardlim = 0.03;
    source.zeroTolerance = target.zeroTolerance = 1e-11;
    TENG_Point pen{0, 0};
    int32_t segments = 0, curves = 0, owner = -1, n = 0;
    const auto finish = [&]() {
        if (owner >= 0)
            source.SubPath(owner).segCount = n;
    };
    while (in.More() && segments < kMaxSegments) {
        const uint8_t op = in.Byte();
        if (owner < 0 || op % 4 == 0) {
            finish();
            TENG_PathSet::BeginSubPath(source);
            owner = source.subPathCount - 1;
            n = 0;
            source.SubPath(owner).closure = op % 3;
            pen = {in.Coord(), in.Coord()};
            continue;
        }
        if (op % 4 == 3 && curves < kMaxCurves) {
            TENG_CurveRec& c = TENG_AppendCurveRecord(source.segments, source.curves, owner, n++);
            c.p[0] = pen;
            for (int k = 1; k < 4; ++k)
                c.p[k] = {in.Coord(), in.Coord()};
            pen = c.p[3];
            ++curves;
        } else {
            TENG_LineRec& l = TENG_AppendIndexedRecord(source.segments, source.lines, owner, n++);
            l.p[0] = pen;
            l.p[1] = {in.Coord(), in.Coord()};
            pen = l.p[1];
        }
        ++segments;
    }
    finish();
    if (source.subPathCount == 0)
        return 0;
    // A sub-path left without segments is dropped, as the path reader does.
    int32_t kept = 0;
    for (int32_t i = 0; i < source.subPathCount; ++i)
        if (source.SubPath(i).segCount > 0)
            source.SubPath(kept++) = source.SubPath(i);
    source.subPathCount = source.subPaths.count = kept;
    if (kept == 0)
        return 0;

    const int32_t modeIn = flags % 3;
    int32_t mode = modeIn;
    TENG_StrokeSubPaths(source, 0, -1, target, gs, 1.0, 1.0, flags & 4, (flags & 8) ? nullptr : &mode);
    // A trial ends 0 or 1 once a stretch ran; with none it is as it came.
    if (!(flags & 8) && mode != 0 && mode != 1 && !(mode == modeIn && target.subPathCount == 0))
        StrokeFail(__LINE__);
    if (target.subPathCount != target.subPaths.count)
        StrokeFail(__LINE__);
    for (int32_t i = 0; i < target.subPathCount; ++i) {
        const TENG_SubPath& sp = target.SubPath(i);
        if (sp.segCount <= 0 || sp.firstSeg < 0 || sp.firstSeg + sp.segCount > target.segments.count)
            StrokeFail(__LINE__);
        for (int32_t k = 0; k < sp.segCount; ++k) {
            const int32_t g = target.Segment(sp.firstSeg + k).geom;
            if (g >= target.lines.count || -g >= target.curves.count || g == 0)
                StrokeFail(__LINE__);
        }
    }
    // The outlines into a net over the page.
    if (flags & 16) {
        TENG_NetGrid grid;
        grid.Init(-10, -10, 300, 300, 2.0, 2.0);
        TENG_GVec scratch;
        scratch.Init(sizeof(TENG_CellId), 64, 1, 0);
        for (int32_t s = 0; s < target.segments.count && s < 2000; ++s)
            grid.AddSegment(target, s, 0.03, scratch);
        int32_t count = 0;
        for (int32_t v = grid.FirstSegment(grid.CellAt(pen.x, pen.y), count); v >= 0; v = grid.NextSegment())
            if (v >= target.segments.count)
                StrokeFail(__LINE__);
        // Box queries: the first ones read the lists, later ones the compact
        // copy the queries make; both give the same values in the same order.
        const double bx = pen.x, by = pen.y;
        TENG_GVec first, again;
        first.Init(sizeof(int32_t), 64, 1, 0);
        again.Init(sizeof(int32_t), 64, 1, 0);
        grid.BoxSegments(bx - 20, bx + 20, by - 20, by + 20, first);
        for (int i = 0; i < 3; ++i) {
            again.count = 0;
            grid.BoxSegments(-1e300, 1e300, -1e300, 1e300, again);
        }
        again.count = 0;
        grid.BoxSegments(bx - 20, bx + 20, by - 20, by + 20, again);
        if (first.count != again.count ||
            std::memcmp(first.Data<int32_t>(), again.Data<int32_t>(), sizeof(int32_t) * first.count) != 0)
            StrokeFail(__LINE__);
        for (int32_t i = 0; i < first.count; ++i)
            if (first.At<int32_t>(i) < 0 || first.At<int32_t>(i) >= target.segments.count)
                StrokeFail(__LINE__);
    }
    return 0;
}
