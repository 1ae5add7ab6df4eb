#include "TENG/geometry/TENG_PathSet.h"

#include <cstdint>
#include <cstring>

#include "GLIB/GLIB_BadAllocException.h"

#include "TENG/geometry/TENG_CurveOps.h"

TENG_PathSet::TENG_PathSet(const TENG_PathSetSteps& steps)
{
    Init(steps);
}

void TENG_PathSet::Init(const TENG_PathSetSteps& steps)
{
    groupSplit = 0;
    budget = nullptr;
    InitGeometry(sizeof(TENG_SubPath), steps.subPaths, steps.segments, steps.lines, steps.curves, steps.crossings,
                 steps.crossingEnds);
    TENG_InitPathTable(arcs, sizeof(TENG_Arc), steps.arcs);
    TENG_InitPathTable(nodeArcs, sizeof(TENG_NodeArc), steps.nodeArcs);
    TENG_InitPathTable(nodes, sizeof(TENG_Node), steps.nodes);
    TENG_InitPathTable(rayHits, sizeof(TENG_BandCrossing), steps.rayHits);
    TENG_InitPathTable(sidePairs, sizeof(TENG_SidePair), steps.sidePairs);
    TENG_InitPathTable(pairLinks, sizeof(TENG_PairLink), steps.pairLinks);
}

void TENG_PathSet::ResetAnalysis()
{
    TENG_ResetPathTable(crossings, false);
    TENG_ResetPathTable(crossingEnds, false);
    TENG_ResetPathTable(arcs, false);
    TENG_ResetPathTable(nodeArcs, false);
    TENG_ResetPathTable(nodes, false);
    TENG_ResetPathTable(rayHits, false);
    TENG_ResetPathTable(sidePairs, false);
    TENG_ResetPathTable(pairLinks, false);
}

void TENG_PathSet::Reset()
{
    ResetGeometry();
    ResetAnalysis();
    groupSplit = 0;
    budget = nullptr;
}

void TENG_PathSet::Clear()
{
    ClearGeometry();
    arcs.count = 0;
    nodeArcs.count = 0;
    nodes.count = 0;
    rayHits.count = 0;
    sidePairs.count = 0;
    pairLinks.count = 0;
    groupSplit = 0;
    budget = nullptr;
}

int32_t TENG_PathSet::AppendSubPaths(TENG_PathGeometry& dst, const TENG_PathGeometry& src, int32_t first,
                                     int32_t count)
{
    if (first < 0 || first >= src.subPathCount || count == 0)
        return 0;
    int32_t n = src.subPathCount - first;
    if (count > 0 && count < n)
        n = count;
    // Reserve every table first, so that a failed growth leaves dst as it was.
    int64_t segs = 0, nLines = 0;
    for (int32_t i = first; i < first + n; ++i) {
        const TENG_SubPath& sp = src.SubPath(i);
        segs += sp.segCount;
        const TENG_Segment* from = &src.Segment(sp.firstSeg);
        for (int32_t s = 0; s < sp.segCount; ++s)
            nLines += from[s].geom > 0 ? 1 : 0;
    }
    const int64_t nCurves = segs - nLines;
    const auto reserve = [](TENG_GVec& table, int64_t base, int64_t more) {
        const int64_t wanted = base + more;
        if (wanted > INT32_MAX)
            throw GLIB_BadAllocException(static_cast<std::size_t>(wanted) * static_cast<std::size_t>(table.recordSize),
                                         "TENG_PathSet", __LINE__);
        if (wanted > table.allocated)
            table.Reserve(static_cast<int32_t>(wanted));
    };
    reserve(dst.subPaths, dst.subPathCount, n);
    reserve(dst.segments, dst.segments.count, segs);
    reserve(dst.lines, dst.lines.count, nLines);
    reserve(dst.curves, dst.curves.count, nCurves);

    // Segment, line and curve records are exactly their types (only sub-path
    // records may be longer), so they are walked as arrays; the counts are
    // kept in locals and stored once at the end.
    const std::size_t spSize = static_cast<std::size_t>(dst.subPaths.recordSize);
    const TENG_Segment* srcSegs = src.segments.Data<TENG_Segment>();
    const TENG_LineRec* srcLines = src.lines.Data<TENG_LineRec>();
    const TENG_CurveRec* srcCurves = src.curves.Data<TENG_CurveRec>();
    TENG_Segment* dstSegs = dst.segments.Data<TENG_Segment>();
    TENG_LineRec* dstLines = dst.lines.Data<TENG_LineRec>();
    TENG_CurveRec* dstCurves = dst.curves.Data<TENG_CurveRec>();
    int32_t segAt = dst.segments.count, lineAt = dst.lines.count, curveAt = dst.curves.count;
    for (int32_t i = first; i < first + n; ++i) {
        const TENG_SubPath& from = src.SubPath(i);
        const int32_t at = dst.subPathCount + (i - first);
        std::memset(&dst.SubPath(at), 0, spSize);
        TENG_SubPath& to = dst.SubPath(at);
        to.segCount = from.segCount;
        to.mark = from.mark;
        to.flags2 = from.flags2;
        to.firstSeg = segAt;
        const TENG_Segment* fromSeg = srcSegs + from.firstSeg;
        for (int32_t s = 0; s < from.segCount; ++s) {
            const int32_t geom = fromSeg[s].geom;
            TENG_Segment& seg = dstSegs[segAt++];
            seg.owner = 0;
            seg.index = 0;
            if (geom > 0) {
                dstLines[lineAt] = srcLines[geom];
                seg.geom = lineAt++;
            } else {
                dstCurves[curveAt] = srcCurves[-geom];
                seg.geom = -(curveAt++);
            }
        }
    }
    dst.segments.count = segAt;
    dst.lines.count = lineAt;
    dst.curves.count = curveAt;
    dst.subPathCount += n;
    dst.subPaths.count = dst.subPathCount;
    return n;
}

void TENG_SubPathBounds(const TENG_SubPath& subPath, const TENG_PathGeometry& g, TENG_Box& box, int32_t quick)
{
    box = TENG_Box{};
    for (int32_t s = 0; s < subPath.segCount; ++s) {
        const int32_t geom = g.Segment(subPath.firstSeg + s).geom;
        if (geom > 0) {
            const TENG_LineRec& line = g.Line(geom);
            TENG_BoxAddPoint(line.p[0].x, line.p[0].y, box);
            if (s == subPath.segCount - 1)
                TENG_BoxAddPoint(line.p[1].x, line.p[1].y, box);
        } else {
            TENG_Box curveBox;
            TENG_CurveBox(g.Curve(-geom), quick, curveBox);
            TENG_UnionBox(curveBox, box);
        }
    }
}

void TENG_PathSet::GetBounds(const TENG_PathGeometry& g, int32_t first, int32_t last, TENG_Box& box, int32_t quick)
{
    box = TENG_Box{};
    if (g.subPathCount <= 0)
        return;
    if (last < 0 || last >= g.subPathCount)
        last = g.subPathCount - 1;
    if (last < first || first < 0)
        first = last;
    TENG_SubPathBounds(g.SubPath(first), g, box, quick);
    for (int32_t i = first + 1; i <= last; ++i) {
        TENG_Box one;
        TENG_SubPathBounds(g.SubPath(i), g, one, quick);
        TENG_UnionBox(one, box);
    }
}

TENG_SubPath* TENG_PathSet::BeginSubPath(TENG_PathGeometry& g)
{
    if (g.subPathCount >= 1) {
        if (g.subPathCount > g.subPaths.count)
            return nullptr;
        TENG_SubPath& last = g.SubPath(g.subPathCount - 1);
        if (last.segCount == 0)
            return &last;
    }
    g.subPaths.Reserve(g.subPathCount + 1);
    const int32_t at = g.subPathCount;
    std::memset(&g.SubPath(at), 0, static_cast<std::size_t>(g.subPaths.recordSize));
    TENG_SubPath& sp = g.SubPath(at);
    sp.firstSeg = g.segments.count;
    g.subPathCount = at + 1;
    g.subPaths.count = g.subPathCount;
    return &sp;
}

void TENG_PathSet::CopySubPath(const TENG_PathGeometry& src, int32_t index, int32_t reverse, TENG_PathGeometry& dst)
{
    const TENG_SubPath from = src.SubPath(index);
    int32_t nLines = 0, nCurves = 0;
    for (int32_t s = 0; s < from.segCount; ++s)
        (src.Segment(from.firstSeg + s).geom > 0 ? nLines : nCurves) += 1;
    dst.subPaths.Reserve(dst.subPaths.count + 1);
    dst.segments.Reserve(dst.segments.count + from.segCount);
    dst.lines.Reserve(dst.lines.count + nLines);
    dst.curves.Reserve(dst.curves.count + nCurves);

    const int32_t at = dst.subPaths.count++;
    std::memset(&dst.SubPath(at), 0, static_cast<std::size_t>(dst.subPaths.recordSize));
    TENG_SubPath& to = dst.SubPath(at);
    to.segCount = from.segCount;
    to.firstSeg = dst.segments.count;
    to.flags2 = 0;
    for (int32_t k = 0; k < from.segCount; ++k) {
        const int32_t s = reverse ? from.segCount - 1 - k : k;
        const int32_t geom = src.Segment(from.firstSeg + s).geom;
        TENG_Segment& seg = dst.Segment(dst.segments.count++);
        seg.owner = 0;
        seg.index = 0;
        if (geom > 0) {
            TENG_LineRec& line = dst.Line(dst.lines.count);
            const TENG_LineRec source = src.Line(geom);
            line.p[0] = reverse ? source.p[1] : source.p[0];
            line.p[1] = reverse ? source.p[0] : source.p[1];
            seg.geom = dst.lines.count++;
        } else {
            TENG_CopyCurve(dst.Curve(dst.curves.count), src.Curve(-geom), reverse);
            seg.geom = -(dst.curves.count++);
        }
    }
}
