#include "TENG/geometry/TENG_SubPathIntersection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "TENG/core/TENG_KeptList.h"
#include "TENG/geometry/TENG_Box.h"
#include "TENG/geometry/TENG_SegmentIntersection.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

inline double Cross(const TENG_Point& a, const TENG_Point& b) { return a.x * b.y - a.y * b.x; }
inline double Len(const TENG_Point& a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// The smallest angular interval [a0, a1] holding every vector; false when a
// vector is too short or the vectors need more than a half-turn.
bool ConeOf(const TENG_Point* v, int n, double e, double& a0, double& a1)
{
    double angles[3];
    for (int i = 0; i < n; ++i) {
        if (v[i].x * v[i].x + v[i].y * v[i].y < e * e)
            return false;
        if (std::fabs(v[i].x) < 1e-20 && std::fabs(v[i].y) < 1e-20)
            return false;
        angles[i] = std::atan2(v[i].y, v[i].x);
    }
    std::sort(angles, angles + n);
    // The interval is the complement of the largest gap between neighbours.
    int gapAfter = n - 1;
    double gap = angles[0] + kTwoPi - angles[n - 1];
    for (int i = 0; i + 1 < n; ++i) {
        if (angles[i + 1] - angles[i] > gap) {
            gap = angles[i + 1] - angles[i];
            gapAfter = i;
        }
    }
    if (kTwoPi - gap > M_PI)
        return false;
    a0 = angles[(gapAfter + 1) % n];
    a1 = angles[gapAfter];
    if (a1 < a0)
        a0 -= kTwoPi;
    return true;
}

// Vectors leaving a segment's end (atEnd) or start towards its other points.
int LeavingVectors(const TENG_PathGeometry& g, int32_t geom, bool atEnd, TENG_Point* out)
{
    if (geom > 0) {
        const TENG_LineRec& l = g.Line(geom);
        const TENG_Point from = atEnd ? l.p[1] : l.p[0], to = atEnd ? l.p[0] : l.p[1];
        out[0] = {to.x - from.x, to.y - from.y};
        return 1;
    }
    const TENG_CurveRec& c = g.Curve(-geom);
    const TENG_Point from = atEnd ? c.p[3] : c.p[0];
    for (int i = 0; i < 3; ++i) {
        const TENG_Point& q = atEnd ? c.p[2 - i] : c.p[1 + i];
        out[i] = {q.x - from.x, q.y - from.y};
    }
    return 3;
}

bool InInterval(double a, double lo, double hi) { return a >= lo && a <= hi; }

// True when the two segments are proven to meet only at their shared vertex.
bool MeetOnlyAtVertex(const TENG_PathGeometry& g, int32_t geomX, int32_t geomY, bool consecutive, double e)
{
    if (geomX > 0 && geomY > 0) {
        // Two lines (the usual pair): their leaving vectors read in place.
        const TENG_LineRec& x = g.Line(geomX);
        const TENG_LineRec& y = g.Line(geomY);
        const TENG_Point& xFrom = consecutive ? x.p[1] : x.p[0];
        const TENG_Point& xTo = consecutive ? x.p[0] : x.p[1];
        const TENG_Point& yFrom = consecutive ? y.p[0] : y.p[1];
        const TENG_Point& yTo = consecutive ? y.p[1] : y.p[0];
        const TENG_Point vx{xTo.x - xFrom.x, xTo.y - xFrom.y}, vy{yTo.x - yFrom.x, yTo.y - yFrom.y};
        const double la = Len(vx);
        return la >= e && std::fabs(Cross(vx, vy)) >= e * la;
    }
    TENG_Point vx[3], vy[3];
    const int nx = LeavingVectors(g, geomX, consecutive, vx);
    const int ny = LeavingVectors(g, geomY, !consecutive, vy);
    if (nx == 1 && ny == 1) {
        const double la = Len(vx[0]);
        return la >= e && std::fabs(Cross(vx[0], vy[0])) >= e * la;
    }
    if (nx == 1 || ny == 1) {
        const TENG_Point& line = nx == 1 ? vx[0] : vy[0];
        const TENG_Point* curve = nx == 1 ? vy : vx;
        double a0 = 0, a1 = 0;
        if (Len(line) < e || !ConeOf(curve, 3, e, a0, a1))
            return false;
        const double a = std::atan2(line.y, line.x);
        return !InInterval(a, a0 - e, a1 + e) && !InInterval(a - kTwoPi, a0 - e, a1 + e);
    }
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (!ConeOf(vx, 3, e, x0, x1) || !ConeOf(vy, 3, e, y0, y1))
        return false;
    x0 -= e;
    x1 += e;
    const bool xWider = x1 - x0 >= y1 - y0;
    const double w0 = xWider ? x0 : y0, w1 = xWider ? x1 : y1;
    const double n0 = xWider ? y0 : x0, n1 = xWider ? y1 : x1;
    for (double shift : {0.0, -kTwoPi, kTwoPi}) {
        if (InInterval(n0 + shift, w0, w1) || InInterval(n1 + shift, w0, w1))
            return false;
    }
    return true;
}

void RemoveRecords(TENG_Crossing* recs, int32_t& n, int32_t at, int32_t howMany)
{
    std::memmove(recs + at, recs + at + howMany, sizeof(TENG_Crossing) * static_cast<std::size_t>(n - at - howMany));
    n -= howMany;
}

}  // namespace

int TENG_IntersectSegmentPair(const TENG_SegmentPairArgs& args)
{
    *args.newCount = 0;
    if (args.spath1 == args.spath2 && args.seg1 == args.seg2)
        return 1;
    const TENG_PathGeometry& g = *args.geometry;
    const bool swap = args.spath2 < args.spath1 || (args.spath2 == args.spath1 && args.seg2 < args.seg1);
    const int32_t sp1 = swap ? args.spath2 : args.spath1, s1 = swap ? args.seg2 : args.seg1;
    const int32_t sp2 = swap ? args.spath1 : args.spath2, s2 = swap ? args.seg1 : args.seg2;
    const int32_t geomX = g.Segment(g.SubPath(sp1).firstSeg + s1).geom;
    const int32_t geomY = g.Segment(g.SubPath(sp2).firstSeg + s2).geom;

    bool consecutive = false, wrapping = false;
    if (sp1 == sp2) {
        const int32_t d = s2 - s1;
        consecutive = d == 1;
        wrapping = g.SubPath(sp1).segCount == d + 1;
    }
    const double e = args.oppositeFactor * args.pardlim;
    if (consecutive != wrapping && MeetOnlyAtVertex(g, geomX, geomY, consecutive, e))
        return 1;

    const TENG_IntersectTolerances tol{args.pardlim, args.zeroTolerance, args.sameFactor, args.oppositeFactor,
                                       args.minOverlapFactor};
    int32_t n = 0;
    int ok = 0;
    if (geomX <= 0 && geomY <= 0)
        ok = TENG_IntersectCurves(g.Curve(-geomX), g.Curve(-geomY), n, args.free, args.freeCount, tol);
    else if (geomX <= 0)
        ok = TENG_IntersectCurveLine(g.Curve(-geomX), g.Line(geomY), 1, n, args.free, args.freeCount, tol);
    else if (geomY <= 0)
        ok = TENG_IntersectCurveLine(g.Curve(-geomY), g.Line(geomX), 2, n, args.free, args.freeCount, tol);
    else
        ok = TENG_IntersectLines(g.Line(geomX), g.Line(geomY), n, args.free, args.freeCount, tol);
    if (!ok)
        return 0;

    TENG_Crossing* recs = args.free;
    if (consecutive) {
        for (int32_t i = n - 1; i >= 0; --i) {
            const TENG_Crossing& c = recs[i];
            if (c.dir == 2 && TENG_PieceOf(c.bpart[1]) == 1 && c.l[1] < 1e-9) {
                RemoveRecords(recs, n, i, i + 1 < n ? 2 : 1);
                continue;
            }
            if (c.dir == 1 || c.dir == -1) {
                if (TENG_PieceOf(c.bpart[0]) == TENG_PiecesOf(c.bpart[0]) && TENG_PieceOf(c.bpart[1]) == 1)
                    RemoveRecords(recs, n, i, 1);
                break;
            }
        }
    }
    if (wrapping) {
        if (n > 0 && (recs[0].dir == 1 || recs[0].dir == -1) && TENG_PieceOf(recs[0].bpart[0]) == 1 &&
            TENG_PieceOf(recs[0].bpart[1]) == TENG_PiecesOf(recs[0].bpart[1]))
            RemoveRecords(recs, n, 0, 1);
        for (int32_t i = 0; i < n; ++i) {
            if (recs[i].dir != 2)
                continue;
            if (TENG_PieceOf(recs[i].bpart[0]) == 1 && recs[i].l[0] < 1e-9)
                RemoveRecords(recs, n, i, i + 1 < n ? 2 : 1);
            break;
        }
    }
    const int32_t base = *args.used;
    for (int32_t i = 0; i < n; ++i) {
        TENG_Crossing& c = recs[i];
        c.spath[0] = sp1;
        c.seg[0] = s1;
        c.spath[1] = sp2;
        c.seg[1] = s2;
        c.cldl = -1;
        c.partner = -1;
    }
    for (int32_t i = 0; i + 1 < n; ++i) {
        if (recs[i].dir == 2 || recs[i].dir == -2) {
            recs[i].partner = base + i + 1;
            recs[i + 1].partner = base + i;
            ++i;
        }
    }
    *args.used += n;
    *args.newCount = n;
    return 1;
}

// ---------------------------------------------------------------------------
// Box trees.

namespace {

struct TENG_BoxNode {
    int32_t isLeaf;
    int32_t firstChild;
    int32_t childCount;
    int32_t subPath;
    int32_t seg;
    TENG_Box box;
};

struct IntersectScratch {
    TENG_GVec nodes;
    std::vector<int32_t> roots;
    IntersectScratch() { nodes.Init(sizeof(TENG_BoxNode), 200, 1, 0); }
};

IntersectScratch& Scratch()
{
    static IntersectScratch scratch;
    return scratch;
}

TENG_BoxNode& Node(int32_t i) { return Scratch().nodes.At<TENG_BoxNode>(i); }

bool BoxesTouch(const TENG_Box& x, const TENG_Box& y)
{
    return x.xmin <= y.xmax && x.ymin <= y.ymax && y.xmin <= x.xmax && y.ymin <= x.ymax;
}

// Parents above the consecutive nodes [first, first + n): one over all when
// flat, else in pairs; returns the first parent and sets n to their number.
int32_t AddParents(int32_t first, int32_t& n, bool flat)
{
    TENG_GVec& nodes = Scratch().nodes;
    const int32_t start = nodes.count;
    const int32_t group = flat ? n : 2;
    for (int32_t i = 0; i < n; i += group) {
        TENG_BoxNode parent{};
        parent.isLeaf = 0;
        parent.firstChild = first + i;
        parent.childCount = std::min(group, n - i);
        parent.subPath = -1;
        parent.seg = -1;
        parent.box = TENG_Box{};
        for (int32_t c = 0; c < parent.childCount; ++c)
            TENG_UnionBox(nodes.At<TENG_BoxNode>(first + i + c).box, parent.box);
        nodes.Append<TENG_BoxNode>(parent);
    }
    n = nodes.count - start;
    return start;
}

// Pairs level by level above [first, first + n) until one node remains.
int32_t PairUp(int32_t first, int32_t n)
{
    while (n > 1)
        first = AddParents(first, n, false);
    return first;
}

// The tree over sub-paths first .. last; -1 when they hold no segment.
int32_t TENG_BuildBoxTree(const TENG_PathGeometry& g, int32_t first, int32_t last, double widen)
{
    TENG_GVec& nodes = Scratch().nodes;
    thread_local std::vector<int32_t> roots;  // storage kept from call to call
    roots.clear();
    for (int32_t sp = first; sp <= last; ++sp) {
        const TENG_SubPath& sub = g.SubPath(sp);
        if (sub.segCount <= 0)
            continue;
        const int32_t leaves = nodes.count;
        for (int32_t s = 0; s < sub.segCount; ++s) {
            TENG_BoxNode leaf{};
            leaf.isLeaf = 1;
            leaf.firstChild = -1;
            leaf.childCount = 0;
            leaf.subPath = sp;
            leaf.seg = s;
            const int32_t geom = g.Segment(sub.firstSeg + s).geom;
            TENG_Box box;
            if (geom > 0) {
                const TENG_LineRec& l = g.Line(geom);
                TENG_BoxAddPoint(l.p[0].x, l.p[0].y, box);
                TENG_BoxAddPoint(l.p[1].x, l.p[1].y, box);
            } else {
                for (const TENG_Point& p : g.Curve(-geom).p)
                    TENG_BoxAddPoint(p.x, p.y, box);
            }
            leaf.box = TENG_Box{box.xmin - widen / 2, box.xmax + widen / 2, box.ymin - widen / 2, box.ymax + widen / 2};
            nodes.Append<TENG_BoxNode>(leaf);
        }
        int32_t n = sub.segCount;
        int32_t level = AddParents(leaves, n, sub.segCount <= 24);
        roots.push_back(PairUp(level, n));
    }
    if (roots.empty())
        return -1;
    if (roots.size() == 1)
        return roots[0];
    const int32_t copies = nodes.count;
    for (int32_t r : roots) {
        const TENG_BoxNode copy = Node(r);
        nodes.Append<TENG_BoxNode>(copy);
    }
    return PairUp(copies, static_cast<int32_t>(roots.size()));
}

struct BoxGroup {
    int32_t first, last;
    bool isRange;
    int32_t root;
};

// Empties the node table and builds the trees: without ranges one per
// sub-path (roots[i], -1 for a sub-path without segments); with them one per
// group (each gap before a range, the range, then the rest), returned in order.
std::vector<BoxGroup> TENG_BuildBoxForest(const TENG_PathGeometry& g, double widen,
                                          const std::vector<std::pair<int32_t, int32_t>>* ranges,
                                          std::vector<int32_t>& roots)
{
    Scratch().nodes.count = 0;
    const int32_t n = g.subPathCount;
    std::vector<BoxGroup> groups;
    if (!ranges) {
        if (static_cast<int32_t>(roots.size()) < n + 1)
            roots.resize(static_cast<std::size_t>(n) + 1);
        for (int32_t i = 0; i < n; ++i)
            roots[i] = TENG_BuildBoxTree(g, i, i, widen);
        return groups;
    }
    int32_t next = 0;
    for (const auto& r : *ranges) {
        if (r.first > next)
            groups.push_back({next, r.first - 1, false, -1});
        groups.push_back({r.first, r.second, true, -1});
        next = r.second + 1;
    }
    if (next < n)
        groups.push_back({next, n - 1, false, -1});
    for (BoxGroup& gr : groups)
        gr.root = TENG_BuildBoxTree(g, gr.first, gr.last, widen);
    return groups;
}

struct PairRun {
    TENG_PathSet* ps;
    double pardlim, zero, same, opposite;
    bool failed = false;
    // The finished node table: nothing is appended while the trees are walked.
    const TENG_BoxNode* nodes = nullptr;
};

bool IntersectPair(PairRun& run, int32_t sp1, int32_t s1, int32_t sp2, int32_t s2)
{
    TENG_GVec& table = run.ps->crossings;
    if (table.allocated - table.count < 500)
        table.Grow();
    for (;;) {
        int32_t added = 0;
        TENG_SegmentPairArgs args{sp1,
                                  s1,
                                  sp2,
                                  s2,
                                  run.ps,
                                  &table.count,
                                  &table.At<TENG_Crossing>(table.count),
                                  table.allocated - table.count,
                                  run.pardlim,
                                  run.zero,
                                  &added,
                                  run.same,
                                  run.opposite,
                                  0.01};
        if (TENG_IntersectSegmentPair(args))
            break;
        if (table.allocated >= TENG_kMaxCrossings) {
            run.failed = true;
            return false;
        }
        table.Grow();
    }
    if (table.count > TENG_kMaxCrossings || TENG_CurvePieceVisits() > TENG_kMaxCurvePieceVisits) {
        run.failed = true;
        return false;
    }
    return true;
}

bool TENG_IntersectBoxTrees(PairRun& run, int32_t a, int32_t b)
{
    const TENG_BoxNode* nodes = run.nodes;
    const TENG_BoxNode& na = nodes[a];
    const TENG_BoxNode& nb = nodes[b];
    if (na.isLeaf && nb.isLeaf)
        return IntersectPair(run, na.subPath, na.seg, nb.subPath, nb.seg);
    const int32_t aFirst = na.isLeaf ? a : na.firstChild, aCount = na.isLeaf ? 1 : na.childCount;
    const int32_t bFirst = nb.isLeaf ? b : nb.firstChild, bCount = nb.isLeaf ? 1 : nb.childCount;
    for (int32_t i = aFirst; i < aFirst + aCount; ++i) {
        const TENG_Box& boxI = nodes[i].box;
        for (int32_t j = bFirst; j < bFirst + bCount; ++j) {
            if (BoxesTouch(boxI, nodes[j].box) && !TENG_IntersectBoxTrees(run, i, j))
                return false;
        }
    }
    return true;
}

bool TENG_IntersectBoxTreeSelf(PairRun& run, int32_t a)
{
    const TENG_BoxNode* nodes = run.nodes;
    const TENG_BoxNode& na = nodes[a];
    if (na.isLeaf)
        return true;
    const int32_t end = na.firstChild + na.childCount;
    for (int32_t c = na.firstChild; c < end; ++c) {
        if (nodes[c].childCount > 0 && !TENG_IntersectBoxTreeSelf(run, c))
            return false;
        for (int32_t d = c + 1; d < end; ++d) {
            if (BoxesTouch(nodes[c].box, nodes[d].box) && !TENG_IntersectBoxTrees(run, c, d))
                return false;
        }
    }
    return true;
}

bool IntersectWithoutTrees(PairRun& run, int32_t i, int32_t j)
{
    const TENG_PathGeometry& g = *run.ps;
    const int32_t ni = g.SubPath(i).segCount, nj = g.SubPath(j).segCount;
    for (int32_t a = 0; a < ni; ++a) {
        for (int32_t b = (i == j ? a + 1 : 0); b < nj; ++b) {
            if (!IntersectPair(run, i, a, j, b))
                return false;
        }
    }
    return true;
}

}  // namespace

int TENG_IntersectSubPaths(TENG_PathSet& ps, double pardlim, double zeroTolerance, double sameFactor,
                           double oppositeFactor, int32_t selfGroup1, int32_t selfGroup2, const int32_t* ranges)
{
    const int32_t n = ps.subPathCount;
    TENG_KeptList<std::pair<int32_t, int32_t>, struct IntersectRangesTag> keptRanges;
    std::vector<std::pair<int32_t, int32_t>>& rangeList = keptRanges.Get();
    if (ranges) {
        for (const int32_t* r = ranges; r[0] >= 0; r += 2)
            rangeList.emplace_back(r[0], r[1]);
    } else {
        if (!selfGroup1 && ps.groupSplit > 0)
            rangeList.emplace_back(0, ps.groupSplit - 1);
        if (!selfGroup2 && ps.groupSplit < n)
            rangeList.emplace_back(ps.groupSplit, n - 1);
    }
    TENG_ResetPathTable(ps.crossings, false);

    PairRun run{&ps, pardlim, zeroTolerance, sameFactor, oppositeFactor};
    TENG_ResetCurvePieceVisits();
    const double widen = pardlim * std::max(sameFactor, oppositeFactor);

    // Per sub-path below a pair measure of 400, per group from there on.
    bool perGroup = false;
    if (static_cast<int64_t>(n) * n >= 400) {
        int64_t h = 0, s = 0;
        for (const auto& r : rangeList) {
            const int64_t size = r.second - r.first + 1;
            s += size * h;
            h += size;
        }
        perGroup = (n - h) * static_cast<int64_t>(n) + s >= 400;
    }
    const bool trees = n >= 2 || (n == 1 && ps.SubPath(0).segCount >= 8);
    IntersectScratch& scratch = Scratch();
    scratch.nodes.count = 0;

    bool ok = true;
    if (!perGroup) {
        std::vector<int32_t>& roots = scratch.roots;
        if (trees)
            TENG_BuildBoxForest(ps, widen, nullptr, roots);
        run.nodes = scratch.nodes.count > 0 ? &scratch.nodes.At<TENG_BoxNode>(0) : nullptr;
        size_t current = 0;
        for (int32_t i = 0; i < n && ok; ++i) {
            while (current < rangeList.size() && rangeList[current].second < i)
                ++current;
            const bool inRange =
                current < rangeList.size() && rangeList[current].first <= i && i <= rangeList[current].second;
            if (!inRange) {
                if (trees)
                    ok = roots[i] < 0 || TENG_IntersectBoxTreeSelf(run, roots[i]);
                else
                    ok = IntersectWithoutTrees(run, i, i);
            }
            for (int32_t j = inRange ? rangeList[current].second + 1 : i + 1; j < n && ok; ++j) {
                if (trees)
                    ok = roots[i] < 0 || roots[j] < 0 || TENG_IntersectBoxTrees(run, roots[i], roots[j]);
                else
                    ok = IntersectWithoutTrees(run, i, j);
            }
        }
    } else {
        std::vector<BoxGroup> groups = TENG_BuildBoxForest(ps, widen, &rangeList, scratch.roots);
        run.nodes = scratch.nodes.count > 0 ? &scratch.nodes.At<TENG_BoxNode>(0) : nullptr;
        for (size_t k = 0; k < groups.size() && ok; ++k) {
            if (groups[k].root < 0)
                continue;
            if (!groups[k].isRange)
                ok = TENG_IntersectBoxTreeSelf(run, groups[k].root);
            for (size_t l = k + 1; l < groups.size() && ok; ++l) {
                if (groups[l].root >= 0)
                    ok = TENG_IntersectBoxTrees(run, groups[k].root, groups[l].root);
            }
        }
    }
    scratch.nodes.count = 0;
    if (scratch.nodes.allocated != scratch.nodes.initialStep)
        scratch.nodes.ResetStorage();
    if (!ok || run.failed) {
        TENG_ResetPathTable(ps.crossings, false);
        return 0;
    }
    return 1;
}

void TENG_ReleaseIntersectionScratch()
{
    IntersectScratch& scratch = Scratch();
    scratch.nodes.count = 0;
    scratch.nodes.ResetStorage();
    std::vector<int32_t>().swap(scratch.roots);
}
