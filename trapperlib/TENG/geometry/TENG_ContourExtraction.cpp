#include "TENG/geometry/TENG_ContourExtraction.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "GLIB/GLIB_Log.h"
#include "TENG/geometry/TENG_ArcBuilding.h"
#include "TENG/geometry/TENG_CurveMeasures.h"
#include "TENG/geometry/TENG_CurveOps.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/geometry/TENG_SubPathPositions.h"
#include "TENG/geometry/TENG_Windings.h"

namespace {

int ApplyRule(int32_t code, int32_t v)
{
    switch (code) {
    case 1:
        return v != 0;
    case 2:
        return (v & 1) != 0;
    case 3:
        return v == 0;
    case 4:
        return (v & 1) == 0;
    default:
        return 0;
    }
}

// Both sides outside with two groups: a shared stretch of outlines of the
// groups stays a boundary when its pair bits say so.
bool KeepSharedStretch(const TENG_Arc& a, int32_t rule1, int32_t rule2)
{
    int32_t hl, ll, hr, lr;
    TENG_UnpackWinding(a.windLeft, hl, ll);
    TENG_UnpackWinding(a.windRight, hr, lr);
    const int32_t b0 = a.pairBits & 1, b1 = a.pairBits & ~1;
    const bool group2Both = ApplyRule(rule2, ll) && ApplyRule(rule2, lr);
    const bool group1Both = ApplyRule(rule1, hl) && ApplyRule(rule1, hr);
    return (b0 != 0 && (b1 != 0 || group2Both)) || (b1 != 0 && group1Both);
}

// The pieces of one stretch, in forward order.
struct StretchPiece {
    bool curve;
    TENG_LineRec line;
    TENG_CurveRec c;
};

// The pieces of one stretch in storage kept from call to call: a slot is
// zeroed once, when the storage first grows to it, and then reused as is.
struct StretchPieces {
    std::vector<StretchPiece> store;
    std::size_t count = 0;

    StretchPiece& Add()
    {
        if (count == store.size())
            store.resize(count < 16 ? 16 : 2 * count);
        return store[count++];
    }
    void push_back(const StretchPiece& p) { Add() = p; }
};

bool AtVeryStart(const TENG_PathPosition& p)
{
    return TENG_PieceOf(p.pos) <= 1 && p.t <= 1e-13;
}

bool AtVeryEnd(const TENG_PathPosition& p)
{
    return TENG_PieceOf(p.pos) >= TENG_PiecesOf(p.pos) && p.t >= 0.9999999999999;
}

void AddSegmentPart(const TENG_PathGeometry& g, const TENG_Segment& seg, int fromStart, const TENG_PathPosition& a,
                    int toEnd, const TENG_PathPosition& b, StretchPieces& out)
{
    if (seg.geom > 0) {
        // A line piece: its curve part is never read, so it is left as the
        // kept storage holds it.
        const TENG_LineRec& l = g.Line(seg.geom);
        StretchPiece& p = out.Add();
        p.curve = false;
        TENG_SubLine(l, fromStart ? 0.0 : a.t, toEnd ? 1.0 : b.t, p.line);
        return;
    }
    const TENG_CurveRec& c = g.Curve(-seg.geom);
    if (fromStart && toEnd) {
        out.push_back(StretchPiece{true, {}, c});
        return;
    }
    int mask = 0;
    TENG_LineRec first{}, last{};
    TENG_CurveRec mid{};
    TENG_CurvePart(c, fromStart, a.pos, a.t, toEnd, b.pos, b.t, mask, first, mid, last);
    if (mask & TENG_kPartFirstLine)
        out.push_back(StretchPiece{false, first, {}});
    if (mask & TENG_kPartCurve)
        out.push_back(StretchPiece{true, {}, mid});
    if (mask & TENG_kPartLastLine)
        out.push_back(StretchPiece{false, last, {}});
}

TENG_Point& LastEndPoint(TENG_PathGeometry& dst)
{
    TENG_Segment& s = dst.Segment(dst.segments.count - 1);
    if (s.geom > 0)
        return dst.Line(s.geom).p[1];
    return dst.Curve(-s.geom).p[3];
}

}  // namespace

int TENG_SideInside(int32_t w, int32_t rule1, int32_t rule2, bool twoGroups)
{
    if (!twoGroups)
        return ApplyRule(rule2, w);
    int32_t h, l;
    TENG_UnpackWinding(w, h, l);
    return ApplyRule(rule1, h) && ApplyRule(rule2, l);
}

void TENG_AppendArcStretch(const TENG_PathGeometry& src, int32_t subPath, const TENG_PathPosition& p1,
                           const TENG_PathPosition& p2, int direction, TENG_PathGeometry& dst, TENG_SubPath& record)
{
    const TENG_SubPath& sp = src.SubPath(subPath);
    const int32_t n = sp.segCount;
    if (n <= 0)
        return;
    // The pieces of one stretch; the storage is kept from call to call, as
    // stretches are copied for every outline and trap band.
    thread_local StretchPieces pieces;
    pieces.count = 0;
    const double f1 = TENG_SegmentFraction(p1), f2 = TENG_SegmentFraction(p2);
    const auto seg = [&](int32_t k) -> const TENG_Segment& { return src.Segment(sp.firstSeg + k); };
    if (p1.seg == p2.seg && f1 < f2) {
        AddSegmentPart(src, seg(p1.seg), AtVeryStart(p1), p1, AtVeryEnd(p2), p2, pieces);
    } else {
        if (!AtVeryEnd(p1))
            AddSegmentPart(src, seg(p1.seg), AtVeryStart(p1), p1, 1, p1, pieces);
        for (int32_t k = (p1.seg + 1) % n, guard = 0; k != p2.seg && guard < n; k = (k + 1) % n, ++guard)
            AddSegmentPart(src, seg(k), 1, p1, 1, p2, pieces);
        if (!AtVeryStart(p2))
            AddSegmentPart(src, seg(p2.seg), 1, p2, AtVeryEnd(p2), p2, pieces);
    }
    const int32_t count = static_cast<int32_t>(pieces.count);
    // Room for the whole stretch first, so that the records go in without a
    // check each and a failed growth leaves the tables as they were.
    int32_t curves = 0;
    for (int32_t i = 0; i < count; ++i)
        curves += pieces.store[static_cast<size_t>(i)].curve ? 1 : 0;
    if (dst.segments.count + count > dst.segments.allocated)
        dst.segments.Reserve(dst.segments.count + count);
    if (dst.lines.count + (count - curves) > dst.lines.allocated)
        dst.lines.Reserve(dst.lines.count + (count - curves));
    if (dst.curves.count + curves > dst.curves.allocated)
        dst.curves.Reserve(dst.curves.count + curves);
    for (int32_t i = 0; i < count; ++i) {
        const StretchPiece& p = pieces.store[static_cast<size_t>(direction > 0 ? i : count - 1 - i)];
        TENG_Segment& seg = dst.segments.Append<TENG_Segment>();
        seg.owner = 0;
        seg.index = 0;
        if (p.curve) {
            seg.geom = -dst.curves.count;
            TENG_CopyCurve(dst.curves.Append<TENG_CurveRec>(), p.c, direction > 0 ? 0 : 1);
        } else {
            seg.geom = dst.lines.count;
            TENG_CopySegment(dst.lines.Append<TENG_LineRec>(), p.line, direction > 0 ? 0 : 1);
        }
        ++record.segCount;
    }
}

int xptonewsub(TENG_ContourWalk& walk, int32_t s, int32_t openStretch, int rightInside, int32_t closedOnly)
{
    TENG_PathSet& src = *walk.src;
    TENG_PathSet& dst = *walk.dst;
    if (walk.leaving[static_cast<size_t>(s)] < 0) {
        GLIB_LogMessage(GLIB_LOG_ERROR, "xptonewsub: CAN'T CONTINUE FROM FIRST POINT", "TENG_PathAna", __LINE__);
        return 0;
    }
    const int32_t keepSubPaths = dst.subPaths.count, keepSegments = dst.segments.count, keepLines = dst.lines.count,
                  keepCurves = dst.curves.count;
    const int32_t recordIndex = dst.subPaths.count;
    {
        unsigned char* raw = static_cast<unsigned char*>(dst.subPaths.AppendRaw());
        std::fill(raw, raw + dst.subPaths.recordSize, static_cast<unsigned char>(0));
        TENG_SubPath& rec = dst.SubPath(recordIndex);
        rec.firstSeg = dst.segments.count;
        rec.closure = 1;
    }
    const double join2 = 2 * walk.zero * walk.zero;
    const auto far = [join2](const TENG_Point& a, const TENG_Point& b) {
        const double dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy > join2;
    };
    TENG_Point firstPoint{};
    bool haveFirst = false;
    int32_t a = s;
    int32_t guard = 0;
    while (guard++ <= src.arcs.count + 1) {
        const int32_t ai = walk.leaving[static_cast<size_t>(a)];
        TENG_Arc& arc = TENG_ArcAt(src, ai);
        bool forward = arc.node1 == a;
        int32_t g = forward ? arc.node2 : arc.node1;
        if (arc.node1 == arc.node2) {
            forward = rightInside != 0;
            g = a;
        }
        const TENG_Point start = forward ? arc.point1 : arc.point2;
        if (!haveFirst) {
            firstPoint = start;
            haveFirst = true;
        } else if (dst.segments.count > dst.SubPath(recordIndex).firstSeg) {
            const TENG_Point prevEnd = LastEndPoint(dst);
            if (far(prevEnd, start)) {
                TENG_LineRec& l = TENG_AppendIndexedRecord(dst.segments, dst.lines, 0, 0);
                l = TENG_LineRec{{prevEnd, start}};
                ++dst.SubPath(recordIndex).segCount;
            } else {
                TENG_MoveSegmentEnd(dst, dst.segments.count - 1, start);
            }
        }
        const int32_t before = dst.segments.count;
        TENG_AppendArcStretch(src, arc.subPath, {arc.seg1, arc.pos1, arc.t1}, {arc.seg2, arc.pos2, arc.t2},
                              forward ? 1 : -1, dst, dst.SubPath(recordIndex));
        if (dst.segments.count > before) {
            // The stretch starts exactly where the walk stands.
            TENG_MoveSegmentStart(dst, before, start);
        }
        arc.state = 2;
        walk.visited[static_cast<size_t>(a)] = 0;
        if (g == s)
            break;
        if (g < 0 || walk.leaving[static_cast<size_t>(g)] < 0)
            break;
        a = g;
    }
    TENG_SubPath& rec = dst.SubPath(recordIndex);
    int result = 1;
    if (rec.segCount == 1) {
        const TENG_Segment& only = dst.Segment(rec.firstSeg);
        bool remove = only.geom > 0;
        if (!remove) {
            const TENG_CurveRec& c = dst.Curve(-only.geom);
            const double v = TENG_CurveLengthTo(c, walk.pardlim, nullptr, 0.0, 0);
            remove = v - std::hypot(c.p[3].x - c.p[0].x, c.p[3].y - c.p[0].y) <= walk.pardlim;
        }
        if (remove)
            result = 0;
    } else if (rec.segCount == 0) {
        result = 0;
    }
    if (result && rec.segCount > 0) {
        if (far(LastEndPoint(dst), firstPoint)) {
            const TENG_Point last = LastEndPoint(dst);
            TENG_LineRec& l = TENG_AppendIndexedRecord(dst.segments, dst.lines, 0, 0);
            l = TENG_LineRec{{last, firstPoint}};
            ++dst.SubPath(recordIndex).segCount;
        } else {
            TENG_MoveSegmentEnd(dst, dst.segments.count - 1, firstPoint);
        }
    }
    if (!result || (openStretch && closedOnly)) {
        dst.subPaths.count = keepSubPaths;
        dst.segments.count = keepSegments;
        dst.lines.count = keepLines;
        dst.curves.count = keepCurves;
        return 0;
    }
    dst.SubPath(recordIndex).mark = static_cast<int16_t>(openStretch ? 1 : 0);
    return 1;
}

int TENG_TraceContours(TENG_ContourWalk& walk, int32_t startNode, int32_t startArc, int rightInside, int leftInside,
                       int32_t& contours, int32_t closedOnly)
{
    TENG_PathSet& src = *walk.src;
    const bool two = src.groupSplit > 0;
    contours = 0;
    const bool open = !rightInside && !leftInside;
    if (open && closedOnly) {
        // An open stretch never becomes a closed contour.
        TENG_ArcAt(src, startArc).state = 2;
        return 1;
    }
    walk.back[static_cast<size_t>(startNode)] = -1;
    int32_t cur = startNode;
    int32_t arcIndex = startArc;
    int32_t guard = 0;
    while (guard++ <= 4 * src.arcs.count + 8) {
        walk.leaving[static_cast<size_t>(cur)] = arcIndex;
        walk.visited[static_cast<size_t>(cur)] = 1;
        const TENG_Arc& arc = TENG_ArcAt(src, arcIndex);
        bool forward = arc.node1 == cur;
        int32_t m = forward ? arc.node2 : arc.node1;
        if (arc.node1 == arc.node2) {
            forward = TENG_SideInside(arc.windRight, walk.rule1, walk.rule2, two) != 0;
            m = cur;
        }
        if (!walk.visited[static_cast<size_t>(m)]) {
            walk.back[static_cast<size_t>(m)] = cur;
        } else {
            const int r = TENG_SideInside(arc.windRight, walk.rule1, walk.rule2, two);
            if (xptonewsub(walk, m, 0, r, closedOnly))
                ++contours;
            if (walk.back[static_cast<size_t>(m)] == -1)
                return 1;
        }
        // The arc by which the walk arrived at m.
        const TENG_Node& node = TENG_NodeAt(src, m);
        const int arrivingEnd = forward ? 1 : -1;
        int32_t at = -1;
        for (int32_t e = 0; e < node.arcCount; ++e) {
            const TENG_NodeArc& na = TENG_NodeArcAt(src, node.firstNodeArc + e);
            if (na.arc == arcIndex && (at < 0 || na.end == arrivingEnd))
                at = e;
        }
        if (at < 0)
            return 0;
        int32_t taken = -1;
        for (int32_t k = 1; k < node.arcCount && taken < 0; ++k) {
            const TENG_NodeArc& na = TENG_NodeArcAt(src, node.firstNodeArc + (at + k) % node.arcCount);
            TENG_Arc& b = TENG_ArcAt(src, na.arc);
            if (na.arc == startArc || b.state == 2 || b.skip != 0)
                continue;
            const int rb = TENG_SideInside(b.windRight, walk.rule1, walk.rule2, two);
            const int lb = TENG_SideInside(b.windLeft, walk.rule1, walk.rule2, two);
            if (rb && lb) {
                b.state = 2;
            } else if (rb) {
                if (na.end != 1)
                    taken = na.arc;
            } else if (lb) {
                if (na.end != -1)
                    taken = na.arc;
            }
        }
        if (taken < 0)
            return 0;
        arcIndex = taken;
        cur = m;
    }
    return 0;
}

int TENG_ExtractContours(TENG_PathSet& src, int32_t rule1, int32_t rule2, TENG_PathSet& dst, int32_t closedOnly)
{
    // One walk per thread, used again call after call so that its lists keep
    // their storage; every field is set here.
    thread_local TENG_ContourWalk reused;
    TENG_ContourWalk& walk = reused;
    walk.src = &src;
    walk.dst = &dst;
    walk.rule1 = rule1;
    walk.rule2 = rule2;
    walk.pardlim = src.pardlim;
    walk.zero = TENG_AnalysisZero(src);
    const size_t n = static_cast<size_t>(src.nodes.count);
    walk.visited.assign(n, 0);
    walk.back.assign(n, -1);
    walk.leaving.assign(n, -1);
    const bool two = src.groupSplit > 0;
    int32_t count = 0;
    for (int32_t ai = 0; ai < src.arcs.count; ++ai) {
        TENG_Arc& a = TENG_ArcAt(src, ai);
        if (a.state == 2 || a.skip != 0)
            continue;
        const int r = TENG_SideInside(a.windRight, rule1, rule2, two);
        const int l = TENG_SideInside(a.windLeft, rule1, rule2, two);
        if (r && l) {
            a.state = 2;
            continue;
        }
        if (!r && !l && two && !KeepSharedStretch(a, rule1, rule2)) {
            a.state = 2;
            continue;
        }
        const int32_t start = r ? a.node1 : a.node2;
        if (start < 0) {
            if (!r && !l) {
                a.state = 2;
                continue;
            }
            const int32_t at = dst.subPaths.count;
            TENG_PathSet::CopySubPath(src, a.subPath, l ? 1 : 0, dst);
            dst.SubPath(at).mark = 0;
            ++count;
            a.state = 2;
            continue;
        }
        int32_t made = 0;
        if (!TENG_TraceContours(walk, start, ai, r, l, made, closedOnly)) {
            TENG_IndexSegments(dst, count + made);
            dst.subPathCount += count + made;
            return 0;
        }
        count += made;
    }
    TENG_IndexSegments(dst, count);
    dst.subPathCount += count;
    return 1;
}
