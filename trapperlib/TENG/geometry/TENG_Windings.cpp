#include "TENG/geometry/TENG_Windings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GLIB/GLIB_Log.h"
#include "TENG/core/TENG_BailOutState.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_ProgressScope.h"
#include "TENG/core/TENG_StableSort.h"
#include "TENG/geometry/TENG_ArcBuilding.h"
#include "TENG/geometry/TENG_BandCrossings.h"
#include "TENG/geometry/TENG_CurveMeasures.h"
#include "TENG/geometry/TENG_CurveOps.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

namespace {

uint32_t g_rayRandomState = 1;

constexpr int kHitCapacity = 256;

double WalkLoopFraction(int32_t seg, double segFraction, int32_t segCount)
{
    return (seg + segFraction) / std::max(segCount, 1);
}

// A loop fraction measured from f0, the start of the loop's first arc: 0 to 1.
double FromLoopStart(double f, double f0)
{
    double r = f - f0;
    if (r < 0)
        r += 1.0;
    if (r >= 1.0)
        r -= 1.0;
    return r;
}

double HitSegmentFraction(const TENG_BandCrossing& h)
{
    const double n = h.pieces > 0 ? h.pieces : 1;
    const double k = h.piece > 0 ? h.piece : 1;
    return (k - 1 + h.t) / n;
}

int32_t RepresentativeRecord(TENG_PathSet& ps, int32_t r)
{
    const TENG_SidePair& rec = TENG_PairAt(ps, r);
    const int32_t first = r - (rec.groupIndex - 1);
    for (int32_t k = first; k < first + rec.groupSize && k < ps.sidePairs.count; ++k) {
        if (TENG_PairAt(ps, k).count == 0)
            return k;
    }
    return first;
}

// Whether a side-pair record runs along its stretch the same way as its
// group's representative (by their chords; a closed stretch by dir).
bool RunsLikeRepresentative(TENG_PathSet& ps, int32_t r)
{
    const int32_t rep = RepresentativeRecord(ps, r);
    if (r == rep)
        return true;
    const TENG_SidePair& a = TENG_PairAt(ps, r);
    const TENG_SidePair& b = TENG_PairAt(ps, rep);
    const double dot = (a.point2.x - a.point1.x) * (b.point2.x - b.point1.x) +
                       (a.point2.y - a.point1.y) * (b.point2.y - b.point1.y);
    if (dot != 0)
        return dot > 0;
    return a.dir >= 0;
}

int32_t GroupFirstRecord(TENG_PathSet& ps, int32_t r)
{
    return r - (TENG_PairAt(ps, r).groupIndex - 1);
}

// Progress and time budget every 101 steps; false when the budget ran out.
bool StepWalk(TENG_PathSet& ps, int32_t& counter)
{
    if (counter < 100) {
        ++counter;
        return true;
    }
    counter = 0;
    TENG_PollCancel();
    TENG_BailOutState* b = ps.budget;
    if (b != nullptr && b->enabled && (b->softDeadlineOn || b->hardDeadlineOn)) {
        if (b->PollDeadlines())
            return false;
    }
    return true;
}

// The hits of one sub-path: vertices lying inside the band are settled with
// the record of the neighbouring segment.
void SettleSubPathHits(TENG_BandCrossing* hits, int32_t count, int32_t segCount)
{
    if (count == 1 && (hits[0].endType == 1 || hits[0].endType == 2)) {
        hits[0].endType = -1;
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        TENG_BandCrossing& h = hits[i];
        if (h.endType != 2)
            continue;
        TENG_BandCrossing* right = nullptr;
        if (h.piece == h.pieces || h.pieces == 0) {
            const int32_t next = (h.segRef1 + 1) % segCount;
            for (int32_t j = 0; j < count; ++j) {
                TENG_BandCrossing& c = hits[j];
                if (c.segRef1 == next && c.endType == 1 && c.piece <= 1 && j != i) {
                    right = &c;
                    break;
                }
            }
        }
        int dropped = 0;
        TENG_SettleBandPair(&h, right, dropped);
    }
    for (int32_t i = 0; i < count; ++i) {
        if (hits[i].endType == 1) {
            int dropped = 0;
            TENG_SettleBandPair(nullptr, &hits[i], dropped);
        }
    }
}

}  // namespace

double TENG_AnalysisZero(const TENG_PathGeometry& g)
{
    const double global = TENG_EngineGlobals::Instance().epsilon;
    if (global > 0)
        return global;
    if (g.zeroTolerance > 0)
        return g.zeroTolerance;
    TENG_Box box;
    TENG_PathSet::GetBounds(g, 0, -1, box, 1);
    double extent = 1.0;
    if (box.xmin <= box.xmax) {
        extent = std::max({extent, std::fabs(box.xmin), std::fabs(box.xmax), std::fabs(box.ymin),
                           std::fabs(box.ymax), box.xmax - box.xmin, box.ymax - box.ymin});
    }
    return 1e-13 * extent;
}

void TENG_SeedRayRandom(uint32_t seed)
{
    g_rayRandomState = seed;
}

int32_t TENG_RayRandom()
{
    g_rayRandomState = g_rayRandomState * 1103515245u + 12345u;
    return static_cast<int32_t>((g_rayRandomState >> 16) & 0x7FFFu);
}

void TENG_UnpackWinding(int32_t w, int32_t& group1, int32_t& group2)
{
    const double q = static_cast<double>(w) / 65536.0;
    const int64_t h = static_cast<int64_t>(q < 0 ? std::ceil(q - 0.5) : std::floor(q + 0.5));
    group1 = static_cast<int32_t>(h);
    group2 = static_cast<int32_t>(static_cast<int64_t>(w) - 65536 * h);
}

int32_t TENG_AddWinding(int32_t w, int64_t delta, bool twoGroups, int32_t& overflow)
{
    const int64_t sum = static_cast<int64_t>(w) + delta;
    if (sum > INT32_MAX || sum < INT32_MIN) {
        overflow = 1;
        return w;
    }
    if (twoGroups && delta != 0) {
        int32_t h0, l0, hd, ld, h1, l1;
        TENG_UnpackWinding(w, h0, l0);
        TENG_UnpackWinding(static_cast<int32_t>(delta), hd, ld);
        TENG_UnpackWinding(static_cast<int32_t>(sum), h1, l1);
        if (h1 != h0 + hd || l1 != l0 + ld || delta > INT32_MAX || delta < INT32_MIN)
            overflow = 1;
    }
    return static_cast<int32_t>(sum);
}

void TENG_StretchBox(const TENG_PathGeometry& g, int32_t subPath, const TENG_PathPosition& a, const TENG_Point& pa,
                     const TENG_PathPosition& b, const TENG_Point& pb, int32_t quick, TENG_Box& box)
{
    box = TENG_EmptyBox;
    TENG_BoxAddPoint(pa.x, pa.y, box);
    TENG_BoxAddPoint(pb.x, pb.y, box);
    const TENG_SubPath& sp = g.SubPath(subPath);
    if (sp.segCount <= 0)
        return;
    const double fa = TENG_SegmentFraction(a), fb = TENG_SegmentFraction(b);
    const auto addPart = [&](int32_t seg, double t0, double t1) {
        const TENG_Segment& s = g.Segment(sp.firstSeg + seg);
        if (s.geom > 0) {
            const TENG_LineRec& l = g.Line(s.geom);
            TENG_Point p;
            TENG_LinePointAt(p, l, t0);
            TENG_BoxAddPoint(p.x, p.y, box);
            TENG_LinePointAt(p, l, t1);
            TENG_BoxAddPoint(p.x, p.y, box);
        } else {
            TENG_CurveRec part;
            TENG_SubCurve(g.Curve(-s.geom), t0, t1, part);
            TENG_Box cb;
            TENG_CurveBox(part, quick, cb);
            TENG_UnionBox(cb, box);
        }
    };
    if (a.seg == b.seg && fa <= fb) {
        addPart(a.seg, fa, fb);
        return;
    }
    addPart(a.seg, fa, 1.0);
    int32_t guard = 0;
    for (int32_t s = (a.seg + 1) % sp.segCount; s != b.seg && guard <= sp.segCount; s = (s + 1) % sp.segCount) {
        addPart(s, 0.0, 1.0);
        ++guard;
    }
    addPart(b.seg, 0.0, fb);
}

void TENG_ArcBox(const TENG_PathSet& ps, const TENG_Arc& arc, int32_t quick, TENG_Box& box)
{
    TENG_StretchBox(ps, arc.subPath, {arc.seg1, arc.pos1, arc.t1}, arc.point1, {arc.seg2, arc.pos2, arc.t2},
                    arc.point2, quick, box);
}

void TENG_FindComponents(TENG_WindingWalk& walk)
{
    TENG_PathSet& ps = *walk.ps;
    const int32_t n = ps.subPathCount;
    std::vector<int32_t>& parent = walk.sets;
    parent.assign(static_cast<size_t>(n), -1);
    bool joined = false;
    for (int32_t k = 0; k < ps.nodes.count; ++k) {
        const TENG_Node& nd = TENG_NodeAt(ps, k);
        if (nd.arcCount <= 0)
            continue;
        const int32_t first = TENG_ArcAt(ps, TENG_NodeArcAt(ps, nd.firstNodeArc).arc).subPath;
        for (int32_t e = 1; e < nd.arcCount; ++e) {
            const int32_t s = TENG_ArcAt(ps, TENG_NodeArcAt(ps, nd.firstNodeArc + e).arc).subPath;
            if (s != first) {
                TENG_JoinSets(parent.data(), first, s);
                joined = true;
            }
        }
    }
    for (int32_t r = 0; r < ps.sidePairs.count; ++r) {
        const TENG_SidePair& p = TENG_PairAt(ps, r);
        if (p.groupSize == 0 || p.groupIndex == 1)
            continue;
        const int32_t head = TENG_PairAt(ps, GroupFirstRecord(ps, r)).subPath;
        if (head != p.subPath) {
            TENG_JoinSets(parent.data(), head, p.subPath);
            joined = true;
        }
    }
    walk.components.clear();
    walk.members.clear();
    const auto single = [&walk, &ps](int32_t s) {
        TENG_Component c{};
        c.memberCount = 1;
        c.firstMember = static_cast<int32_t>(walk.members.size());
        walk.members.push_back(s);
        ps.SubPath(s).component = static_cast<int32_t>(walk.components.size());
        walk.components.push_back(c);
    };
    if (!joined) {
        for (int32_t s = 0; s < n; ++s)
            single(s);
        return;
    }
    std::vector<int32_t>& size = walk.setSizes;
    size.assign(static_cast<size_t>(n), 0);
    for (int32_t s = 0; s < n; ++s) {
        if (parent[static_cast<size_t>(s)] >= 0)
            ++size[static_cast<size_t>(TENG_FindRoot(parent.data(), s))];
    }
    // Joined components, by decreasing smallest member (the root).
    std::vector<int32_t>& roots = walk.roots;
    roots.clear();
    for (int32_t s = n - 1; s >= 0; --s) {
        if (size[static_cast<size_t>(s)] > 1)
            roots.push_back(s);
    }
    std::vector<int32_t>& compOfRoot = walk.componentOfRoot;
    compOfRoot.assign(static_cast<size_t>(n), -1);
    for (const int32_t r : roots) {
        compOfRoot[static_cast<size_t>(r)] = static_cast<int32_t>(walk.components.size());
        TENG_Component c{};
        walk.components.push_back(c);
    }
    // Members grouped: count, then place.
    std::vector<int32_t>& next = walk.nextMember;
    next.assign(walk.components.size(), 0);
    int32_t at = 0;
    for (size_t c = 0; c < roots.size(); ++c) {
        walk.components[c].firstMember = at;
        walk.components[c].memberCount = size[static_cast<size_t>(roots[c])];
        next[c] = at;
        at += walk.components[c].memberCount;
    }
    walk.members.assign(static_cast<size_t>(at), -1);
    for (int32_t s = 0; s < n; ++s) {
        if (parent[static_cast<size_t>(s)] < 0)
            continue;
        const int32_t r = TENG_FindRoot(parent.data(), s);
        const int32_t c = compOfRoot[static_cast<size_t>(r)];
        if (c < 0)
            continue;
        walk.members[static_cast<size_t>(next[static_cast<size_t>(c)]++)] = s;
        ps.SubPath(s).component = c;
    }
    for (int32_t s = 0; s < n; ++s) {
        if (parent[static_cast<size_t>(s)] < 0 || size[static_cast<size_t>(TENG_FindRoot(parent.data(), s))] <= 1)
            single(s);
    }
}

void TENG_ComponentBox(TENG_WindingWalk& walk)
{
    TENG_PathSet& ps = *walk.ps;
    for (TENG_Component& c : walk.components) {
        TENG_Box box;
        for (int32_t m = 0; m < c.memberCount; ++m) {
            const int32_t s = walk.members[static_cast<size_t>(c.firstMember + m)];
            TENG_Box sb;
            TENG_SubPathBounds(ps.SubPath(s), ps, sb, 1);
            TENG_UnionBox(sb, box);
        }
        c.box[0] = box.ymin, c.box[1] = box.ymax, c.box[2] = box.xmin, c.box[3] = box.xmax;
        c.groupMask = 0;
        c.outsideWinding = 0;
        c.outsideKnown = 0;
    }
    walk.grid.built = false;
}

namespace {

// Each arc's end along its loop for TENG_CastRay's search, measured from the
// start of the loop's first arc: the sum of the runs of the arcs up to it,
// each run taken forward round the loop (an arc across the loop's start
// wraps; one a rounding backwards runs 0). So the ends rise from 0 to 1 in
// the arcs' order, whatever positions the loop's start and its end carry: a
// first arc that leaves the start by less than a rounding, or arcs that end
// at the start from the loop's far side. Where the runs do not add up to once
// round (an arc of the whole loop among others) the ends are read from the
// loop fractions: an end at the start is 1 but for the empty arcs that lead
// the list.
void MeasureArcEnds(TENG_WindingWalk& walk)
{
    TENG_PathSet& ps = *walk.ps;
    std::vector<double>& out = walk.arcEnds;
    out.assign(static_cast<size_t>(std::max(ps.arcs.count, 0)), 0.0);
    for (int32_t s = 0; s < ps.subPathCount; ++s) {
        const TENG_SubPath& sp = ps.SubPath(s);
        if (sp.pairCount <= 0)
            continue;
        const int32_t first = sp.firstPairLink;
        const auto startOf = [&](int32_t k) {
            const TENG_Arc& a = TENG_ArcAt(ps, first + k);
            return WalkLoopFraction(a.seg1, TENG_SegmentFraction({a.seg1, a.pos1, a.t1}), sp.segCount);
        };
        const auto endOf = [&](int32_t k) {
            const TENG_Arc& a = TENG_ArcAt(ps, first + k);
            return WalkLoopFraction(a.seg2, TENG_SegmentFraction({a.seg2, a.pos2, a.t2}), sp.segCount);
        };
        double at = 0.0;
        for (int32_t k = 0; k < sp.pairCount; ++k) {
            double run = endOf(k) - startOf(k);
            if (run < -1e-9)
                run += 1.0;
            else if (run < 0.0)
                run = 0.0;
            at += run;
            out[static_cast<size_t>(first + k)] = at;
        }
        if (sp.pairCount == 1 || std::fabs(at - 1.0) <= 1e-6)
            continue;
        const double f0 = startOf(0);
        const auto rel = [f0](double f) { return FromLoopStart(f, f0); };
        // Only the empty arcs that lead the list end at the start itself.
        bool leading = true;
        for (int32_t k = 0; k < sp.pairCount; ++k) {
            const double fe = rel(endOf(k));
            const bool atStart = fe < 1e-9 || fe > 1.0 - 1e-9;
            const double run = endOf(k) - startOf(k);
            leading = leading && atStart && run >= 0.0 && run * sp.segCount < 1e-9;
            out[static_cast<size_t>(first + k)] = !leading && atStart ? 1.0 : fe;
        }
    }
}

// Cells of the component grid: each about the size of the median box, at
// most four per component; a box that would cover more than kWideCells
// cells, or that is not finite, goes to the list every ray asks.
constexpr int32_t kWideCells = 64;

int32_t GridCell(double v, double origin, double perUnit, int32_t count)
{
    const double c = std::floor((v - origin) * perUnit);
    if (!(c >= 0.0))
        return 0;
    return c >= count - 1 ? count - 1 : static_cast<int32_t>(c);
}

bool FiniteBox(const TENG_Component& c)
{
    return std::isfinite(c.box[0]) && std::isfinite(c.box[1]) && std::isfinite(c.box[2]) && std::isfinite(c.box[3]) &&
           c.box[0] <= c.box[1] && c.box[2] <= c.box[3];
}

void BuildComponentGrid(TENG_WindingWalk& walk)
{
    TENG_ComponentGrid& g = walk.grid;
    const int32_t n = static_cast<int32_t>(walk.components.size());
    g.built = true;
    g.wide.clear();
    g.cellItems.clear();
    g.seen.assign(static_cast<size_t>(n), 0);
    g.ray = 0;
    double xmin = HUGE_VAL, xmax = -HUGE_VAL, ymin = HUGE_VAL, ymax = -HUGE_VAL;
    std::vector<double>& widths = g.widths;
    std::vector<double>& heights = g.heights;
    widths.clear();
    heights.clear();
    for (const TENG_Component& c : walk.components) {
        if (!FiniteBox(c))
            continue;
        ymin = std::min(ymin, c.box[0]), ymax = std::max(ymax, c.box[1]);
        xmin = std::min(xmin, c.box[2]), xmax = std::max(xmax, c.box[3]);
        widths.push_back(c.box[3] - c.box[2]);
        heights.push_back(c.box[1] - c.box[0]);
    }
    g.nx = g.ny = 1;
    g.x0 = widths.empty() ? 0.0 : xmin;
    g.y0 = widths.empty() ? 0.0 : ymin;
    g.toCellX = g.toCellY = 0.0;
    if (!widths.empty()) {
        const size_t mid = widths.size() / 2;
        std::nth_element(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(mid), widths.end());
        std::nth_element(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(mid), heights.end());
        const double spanX = xmax - xmin, spanY = ymax - ymin;
        // Cells of the median box's size, no more than four per component
        // and 2048 along a side.
        double cellX = std::max({widths[mid], spanX / 2048.0, 1e-300});
        double cellY = std::max({heights[mid], spanY / 2048.0, 1e-300});
        double cx = std::min(std::floor(spanX / cellX) + 1.0, 2048.0);
        double cy = std::min(std::floor(spanY / cellY) + 1.0, 2048.0);
        const double limit = 4.0 * n + 16.0;
        if (cx * cy > limit) {
            const double shrink = std::sqrt(cx * cy / limit);
            cx = std::max(1.0, std::floor(cx / shrink));
            cy = std::max(1.0, std::floor(cy / shrink));
        }
        g.nx = static_cast<int32_t>(cx);
        g.ny = static_cast<int32_t>(cy);
        g.toCellX = spanX > 0.0 ? g.nx / spanX : 0.0;
        g.toCellY = spanY > 0.0 ? g.ny / spanY : 0.0;
    }
    const size_t cells = static_cast<size_t>(g.nx) * static_cast<size_t>(g.ny);
    g.cellStart.assign(cells + 1, 0);
    const auto span = [&g](const TENG_Component& c, int32_t& ix0, int32_t& ix1, int32_t& iy0, int32_t& iy1) {
        ix0 = GridCell(c.box[2], g.x0, g.toCellX, g.nx), ix1 = GridCell(c.box[3], g.x0, g.toCellX, g.nx);
        iy0 = GridCell(c.box[0], g.y0, g.toCellY, g.ny), iy1 = GridCell(c.box[1], g.y0, g.toCellY, g.ny);
    };
    const auto gridded = [&](const TENG_Component& c) {
        if (!FiniteBox(c))
            return false;
        int32_t ix0, ix1, iy0, iy1;
        span(c, ix0, ix1, iy0, iy1);
        return static_cast<int64_t>(ix1 - ix0 + 1) * (iy1 - iy0 + 1) <= kWideCells;
    };
    for (int32_t ci = 0; ci < n; ++ci) {
        const TENG_Component& c = walk.components[static_cast<size_t>(ci)];
        if (!gridded(c)) {
            g.wide.push_back(ci);
            continue;
        }
        int32_t ix0, ix1, iy0, iy1;
        span(c, ix0, ix1, iy0, iy1);
        for (int32_t iy = iy0; iy <= iy1; ++iy)
            for (int32_t ix = ix0; ix <= ix1; ++ix)
                ++g.cellStart[static_cast<size_t>(iy) * g.nx + ix + 1];
    }
    for (size_t k = 0; k < cells; ++k)
        g.cellStart[k + 1] += g.cellStart[k];
    g.cellItems.assign(static_cast<size_t>(g.cellStart[cells]), -1);
    std::vector<int32_t>& fill = g.fill;
    fill.assign(g.cellStart.begin(), g.cellStart.end() - 1);
    for (int32_t ci = 0; ci < n; ++ci) {
        const TENG_Component& c = walk.components[static_cast<size_t>(ci)];
        if (!gridded(c))
            continue;
        int32_t ix0, ix1, iy0, iy1;
        span(c, ix0, ix1, iy0, iy1);
        for (int32_t iy = iy0; iy <= iy1; ++iy)
            for (int32_t ix = ix0; ix <= ix1; ++ix)
                g.cellItems[static_cast<size_t>(fill[static_cast<size_t>(iy) * g.nx + ix]++)] = ci;
    }
}

// The components a ray over several components asks, ascending: the
// target, and every other one whose box meets the target's (edges touching
// count) and that the ray's line crosses.
const std::vector<int32_t>& RayComponents(TENG_WindingWalk& walk, int horizontal, double position, int32_t target)
{
    TENG_ComponentGrid& g = walk.grid;
    if (!g.built || g.seen.size() != walk.components.size())
        BuildComponentGrid(walk);
    const TENG_Component& t = walk.components[static_cast<size_t>(target)];
    std::vector<int32_t>& out = g.candidates;
    out.clear();
    TENG_RayWork& work = TENG_RayWorkCounters();
    ++work.rays;
    const auto asks = [&](int32_t ci) {
        if (ci == target)
            return true;
        ++work.boxTests;
        const TENG_Component& c = walk.components[static_cast<size_t>(ci)];
        const bool crossed = horizontal ? (position >= c.box[0] && position <= c.box[1])
                                        : (position >= c.box[2] && position <= c.box[3]);
        return !(!crossed || c.box[3] < t.box[2] || t.box[3] < c.box[2] || c.box[1] < t.box[0] ||
                 t.box[1] < c.box[0]);
    };
    if (++g.ray == 0) {
        std::fill(g.seen.begin(), g.seen.end(), 0);
        g.ray = 1;
    }
    const auto take = [&](int32_t ci) {
        if (g.seen[static_cast<size_t>(ci)] == g.ray)
            return;
        g.seen[static_cast<size_t>(ci)] = g.ray;
        if (asks(ci))
            out.push_back(ci);
    };
    take(target);
    if (!FiniteBox(t) || !std::isfinite(position)) {
        // No cells to look in: every box is asked.
        for (int32_t ci = 0; ci < static_cast<int32_t>(walk.components.size()); ++ci)
            take(ci);
    } else {
        for (const int32_t ci : g.wide)
            take(ci);
        // The cells along the ray's line over the target's extent.
        int32_t ix0, ix1, iy0, iy1;
        if (horizontal) {
            iy0 = iy1 = GridCell(position, g.y0, g.toCellY, g.ny);
            ix0 = GridCell(t.box[2], g.x0, g.toCellX, g.nx), ix1 = GridCell(t.box[3], g.x0, g.toCellX, g.nx);
        } else {
            ix0 = ix1 = GridCell(position, g.x0, g.toCellX, g.nx);
            iy0 = GridCell(t.box[0], g.y0, g.toCellY, g.ny), iy1 = GridCell(t.box[1], g.y0, g.toCellY, g.ny);
        }
        for (int32_t iy = iy0; iy <= iy1; ++iy)
            for (int32_t ix = ix0; ix <= ix1; ++ix) {
                const size_t cell = static_cast<size_t>(iy) * g.nx + ix;
                for (int32_t k = g.cellStart[cell]; k < g.cellStart[cell + 1]; ++k)
                    take(g.cellItems[static_cast<size_t>(k)]);
            }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TENG_RayWork& TENG_RayWorkCounters()
{
    thread_local TENG_RayWork work;
    return work;
}

int TENG_CastRay(TENG_WindingWalk& walk, int horizontal, double position, int32_t target, int singleComponent,
                 double minHalfWidth)
{
    TENG_PathSet& ps = *walk.ps;
    ps.rayHits.count = 0;
    const double h = walk.zero;
    TENG_BandCrossing buffer[kHitCapacity];
    const auto testComponent = [&](int32_t ci) -> bool {
        const TENG_Component& c = walk.components[static_cast<size_t>(ci)];
        for (int32_t m = 0; m < c.memberCount; ++m) {
            const int32_t s = walk.members[static_cast<size_t>(c.firstMember + m)];
            const TENG_SubPath& sp = ps.SubPath(s);
            const int32_t start = ps.rayHits.count;
            for (int32_t k = 0; k < sp.segCount; ++k) {
                const TENG_Segment& seg = ps.Segment(sp.firstSeg + k);
                int got = 0;
                if (seg.geom > 0) {
                    const TENG_LineRec& line = ps.Line(seg.geom);
                    if (horizontal ? TENG_LineMissesBand(position, line, h) : TENG_LineMissesBandV(position, line, h))
                        continue;
                    got = horizontal ? TENG_LineBandCrossing(position, line, buffer[0], h)
                                     : TENG_LineBandCrossingV(position, line, buffer[0], h);
                } else {
                    const TENG_CurveRec& curve = ps.Curve(-seg.geom);
                    if (horizontal ? TENG_CurveMissesBand(position, curve, h)
                                   : TENG_CurveMissesBandV(position, curve, h))
                        continue;
                    got = horizontal ? TENG_CurveBandCrossings(position, curve, buffer, kHitCapacity, walk.pardlim, h)
                                     : TENG_CurveBandCrossingsV(position, curve, buffer, kHitCapacity, walk.pardlim, h);
                    if (got < 0)
                        return false;
                }
                for (int q = 0; q < got; ++q) {
                    TENG_BandCrossing r = buffer[q];
                    if (r.dir == 0)
                        return false;
                    r.segRef0 = s;
                    r.segRef1 = k;
                    r.aux0 = 0;
                    r.aux1 = -1;
                    ps.rayHits.Append<TENG_BandCrossing>(r);
                }
            }
            TENG_BandCrossing* hits = ps.rayHits.Data<TENG_BandCrossing>() + start;
            const int32_t n = ps.rayHits.count - start;
            if (n > 0) {
                SettleSubPathHits(hits, n, sp.segCount);
                int32_t w = 0;
                for (int32_t q = 0; q < n; ++q) {
                    if (hits[q].endType != -1)
                        hits[w++] = hits[q];
                }
                ps.rayHits.count = start + w;
            }
        }
        return true;
    };
    if (singleComponent) {
        if (!testComponent(target))
            return 0;
    } else {
        for (const int32_t ci : RayComponents(walk, horizontal, position, target)) {
            if (!testComponent(ci))
                return 0;
        }
    }
    // The arc of every hit.
    TENG_BandCrossing* hits = ps.rayHits.Data<TENG_BandCrossing>();
    int32_t n = ps.rayHits.count;
    for (int32_t i = 0; i < n; ++i) {
        TENG_BandCrossing& hit = hits[i];
        const TENG_SubPath& sp = ps.SubPath(hit.segRef0);
        if (sp.pairCount <= 0)
            return 0;
        const int32_t first = sp.firstPairLink;
        const TENG_Arc& a0 = TENG_ArcAt(ps, first);
        const double f0 = WalkLoopFraction(a0.seg1, TENG_SegmentFraction({a0.seg1, a0.pos1, a0.t1}), sp.segCount);
        const auto rel = [f0](double f) { return FromLoopStart(f, f0); };
        const double fh = rel(WalkLoopFraction(hit.segRef1, HitSegmentFraction(hit), sp.segCount));
        const double* ends = walk.arcEnds.data() + first;
        int32_t lo = 0, hi = sp.pairCount - 1;
        while (lo < hi) {
            const int32_t mid = (lo + hi) / 2;
            if (ends[mid] >= fh)
                hi = mid;
            else
                lo = mid + 1;
        }
        int32_t arc = first + lo;
        while (TENG_ArcAt(ps, arc).skip == 1 && arc + 1 < first + sp.pairCount)
            ++arc;
        hit.aux1 = arc;
    }
    for (int32_t i = 0; i < n; ++i) {
        if (hits[i].halfWidth < minHalfWidth)
            hits[i].halfWidth = minHalfWidth;
    }
    std::sort(hits, hits + n, [](const TENG_BandCrossing& a, const TENG_BandCrossing& b) {
        if (a.x != b.x)
            return a.x < b.x;
        if (a.segRef0 != b.segRef0)
            return a.segRef0 < b.segRef0;
        if (a.segRef1 != b.segRef1)
            return a.segRef1 < b.segRef1;
        return a.piece < b.piece;
    });
    // Hits on the arcs of shared stretches: one side counts for its group.
    int32_t tag = -1;
    std::vector<char>& dropped = walk.dropped;
    dropped.assign(static_cast<size_t>(n), 0);
    std::vector<int32_t>& chain = walk.chain;
    chain.clear();
    for (int32_t i = 0; i < n; ++i) {
        const TENG_Arc& ai = TENG_ArcAt(ps, hits[i].aux1);
        if (ai.pair < 0 || hits[i].aux0 != 0)
            continue;
        const int32_t rec = ai.pair;
        const int32_t rep = RepresentativeRecord(ps, rec);
        const int32_t group = GroupFirstRecord(ps, rec);
        const int32_t size = TENG_PairAt(ps, rec).groupSize;
        const auto effective = [&](int32_t k) {
            const int32_t r = TENG_ArcAt(ps, hits[k].aux1).pair;
            const bool flip = !RunsLikeRepresentative(ps, r);
            return flip ? -hits[k].dir : hits[k].dir;
        };
        const int32_t eff = effective(i);
        --tag;
        hits[i].aux0 = tag;
        chain.assign(1, i);
        dropped[static_cast<size_t>(i)] = rec != rep;
        int32_t sides = 1;
        for (int32_t j = i + 1; j < n && sides < size; ++j) {
            const int32_t rj = TENG_ArcAt(ps, hits[j].aux1).pair;
            if (rj < 0 || hits[j].aux0 != 0 || GroupFirstRecord(ps, rj) != group || effective(j) != eff)
                continue;
            hits[j].aux0 = tag;
            chain.push_back(j);
            dropped[static_cast<size_t>(j)] = rj != rep;
            ++sides;
        }
        if (sides < size) {
            if (ps.repairMode)
                return 0;
            for (const int32_t k : chain) {
                dropped[static_cast<size_t>(k)] = 0;
                hits[k].aux0 = 1;
            }
        }
    }
    {
        int32_t w = 0;
        for (int32_t i = 0; i < n; ++i) {
            if (!dropped[static_cast<size_t>(i)])
                hits[w++] = hits[i];
        }
        n = ps.rayHits.count = w;
    }
    int64_t sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        const TENG_Arc& a = TENG_ArcAt(ps, hits[i].aux1);
        if (hits[i].aux0 == 1)
            sum += static_cast<int64_t>(hits[i].dir) * (a.subPath < ps.groupSplit ? 65536 : 1);
        else
            sum += static_cast<int64_t>(hits[i].dir) * a.dir;
        if (i + 1 < n && hits[i + 1].x - hits[i].x < hits[i].halfWidth + hits[i + 1].halfWidth)
            hits[i].endType = hits[i + 1].endType = 2;
    }
    const auto compOf = [&ps, hits](int32_t i) { return ps.SubPath(hits[i].segRef0).component; };
    if (n < 2) {
        return n == 1 && compOf(0) == target && TENG_ArcAt(ps, hits[0].aux1).dir == 0 ? 1 : 0;
    }
    if (sum != 0)
        return 0;
    int32_t firstOnTarget = -1;
    for (int32_t i = 0; i < n && firstOnTarget < 0; ++i) {
        if (compOf(i) == target)
            firstOnTarget = i;
    }
    if (firstOnTarget < 0)
        return 0;
    if (!singleComponent && hits[firstOnTarget].endType == 2 && firstOnTarget > 0) {
        const int32_t f = firstOnTarget;
        if (hits[f - 1].endType == 2 || f + 1 >= n || compOf(f + 1) != target)
            return 0;
    }
    return 1;
}

namespace {

int64_t HitContribution(TENG_PathSet& ps, const TENG_BandCrossing& hit)
{
    const TENG_Arc& a = TENG_ArcAt(ps, hit.aux1);
    if (hit.aux0 == 1)
        return static_cast<int64_t>(hit.dir) * (a.subPath < ps.groupSplit ? 65536 : 1);
    return static_cast<int64_t>(hit.dir) * a.dir;
}

void AssignFromHit(TENG_WindingWalk& walk, const TENG_BandCrossing& hit, int32_t before, int32_t after)
{
    TENG_Arc& a = TENG_ArcAt(*walk.ps, hit.aux1);
    if (hit.dir > 0) {
        a.windLeft = before;
        a.windRight = after;
    } else {
        a.windRight = before;
        a.windLeft = after;
    }
    a.state = 1;
    TENG_PropagateWindings(walk, hit.aux1);
}

}  // namespace

int TENG_ComponentOutsideWinding(TENG_WindingWalk& walk, int32_t component)
{
    TENG_PathSet& ps = *walk.ps;
    const bool two = ps.groupSplit > 0;
    TENG_Component& target = walk.components[static_cast<size_t>(component)];
    const double height = target.box[1] - target.box[0], width = target.box[3] - target.box[2];
    const int horizontal = height > width ? 1 : 0;
    for (int pass = 1; pass <= 2; ++pass) {
        if (pass == 2)
            TENG_SeedRayRandom(static_cast<uint32_t>(component));
        bool accepted = false;
        for (int j = 0; j < 20 && !accepted; ++j) {
            const double f = pass == 1 ? (j + 1) / 21.0 : TENG_RayRandom() / 32767.0;
            const double pos = horizontal ? target.box[0] + f * height : target.box[2] + f * width;
            accepted = TENG_CastRay(walk, horizontal, pos, component, 0, pass == 1 ? 1e-4 * walk.pardlim : 0.0) != 0;
        }
        if (!accepted)
            continue;
        const TENG_BandCrossing* hits = ps.rayHits.Data<TENG_BandCrossing>();
        const int32_t n = ps.rayHits.count;
        int32_t running = 0;
        int32_t prevComp = -1;
        for (int32_t i = 0; i < n; ++i) {
            const int32_t comp = ps.SubPath(hits[i].segRef0).component;
            if (comp != prevComp) {
                TENG_Component& c = walk.components[static_cast<size_t>(comp)];
                if (!c.outsideKnown) {
                    bool clean = true;
                    if (hits[i].endType == 2) {
                        clean = i == 0 || hits[i - 1].endType != 2;
                        for (int32_t k = i + 1; clean && k < n && hits[k].endType == 2; ++k)
                            clean = ps.SubPath(hits[k].segRef0).component == comp;
                    }
                    if (clean) {
                        c.outsideWinding = running;
                        c.outsideKnown = 1;
                    }
                }
                prevComp = comp;
            }
            const int32_t before = running;
            running = TENG_AddWinding(running, HitContribution(ps, hits[i]), two, walk.overflow);
            const TENG_Arc& a = TENG_ArcAt(ps, hits[i].aux1);
            if (pass == 1 && hits[i].endType != 2 && hits[i].aux0 != 1 && a.state == 0 && a.skip == 0)
                AssignFromHit(walk, hits[i], before, running);
        }
        if (target.outsideKnown)
            return 1;
    }
    return 0;
}

int TENG_ArcWindingByRays(TENG_WindingWalk& walk, int32_t arcIndex)
{
    TENG_PathSet& ps = *walk.ps;
    const bool two = ps.groupSplit > 0;
    TENG_Arc& arc = TENG_ArcAt(ps, arcIndex);
    if (arc.state == 1)
        return 1;
    const int32_t comp = ps.SubPath(arc.subPath).component;
    const TENG_Component& c = walk.components[static_cast<size_t>(comp)];
    if (!c.outsideKnown)
        return 0;
    TENG_Box aim;
    TENG_BoxAddPoint(arc.point1.x, arc.point1.y, aim);
    TENG_BoxAddPoint(arc.point2.x, arc.point2.y, aim);
    if (aim.xmax - aim.xmin < 5 * walk.pardlim && aim.ymax - aim.ymin < 5 * walk.pardlim)
        TENG_ArcBox(ps, arc, 0, aim);
    const double height = aim.ymax - aim.ymin, width = aim.xmax - aim.xmin;
    const int horizontal = height > width ? 1 : 0;
    for (int pass = 1; pass <= 2; ++pass) {
        if (pass == 2)
            TENG_SeedRayRandom(static_cast<uint32_t>(arcIndex));
        for (int j = 0; j < 5; ++j) {
            const double f = pass == 1 ? (j + 1) / 6.0 : TENG_RayRandom() / 32767.0;
            const double pos = horizontal ? aim.ymin + f * height : aim.xmin + f * width;
            if (!TENG_CastRay(walk, horizontal, pos, comp, 1, pass == 1 ? 1e-4 * walk.pardlim : 0.0))
                continue;
            const TENG_BandCrossing* hits = ps.rayHits.Data<TENG_BandCrossing>();
            const int32_t n = ps.rayHits.count;
            int32_t running = c.outsideWinding;
            for (int32_t i = 0; i < n; ++i) {
                const int32_t before = running;
                running = TENG_AddWinding(running, HitContribution(ps, hits[i]), two, walk.overflow);
                const TENG_Arc& a = TENG_ArcAt(ps, hits[i].aux1);
                if (hits[i].endType == 2 || hits[i].aux0 == 1 || a.state != 0 || a.skip != 0)
                    continue;
                if (pass == 2 && hits[i].aux1 != arcIndex)
                    continue;
                AssignFromHit(walk, hits[i], before, running);
            }
            if (TENG_ArcAt(ps, arcIndex).state == 1)
                return 1;
        }
    }
    TENG_Arc& a = TENG_ArcAt(ps, arcIndex);
    if (a.node1 == a.node2) {
        a.skip = 1;
        a.state = 1;
        return 1;
    }
    return 0;
}

int32_t TENG_PropagateWindings(TENG_WindingWalk& walk, int32_t arcIndex)
{
    TENG_PathSet& ps = *walk.ps;
    const bool two = ps.groupSplit > 0;
    int32_t assigned = 0;
    std::vector<int32_t>& queue = walk.queue;
    queue.clear();
    const TENG_Arc& start = TENG_ArcAt(ps, arcIndex);
    for (const int32_t nd : {start.node2, start.node1}) {
        if (nd >= 0 && TENG_NodeAt(ps, nd).state == 0)
            queue.push_back(nd);
    }
    while (!queue.empty()) {
        const int32_t ni = queue.back();
        queue.pop_back();
        TENG_Node& node = TENG_NodeAt(ps, ni);
        if (node.state != 0)
            continue;
        const int32_t count = node.arcCount;
        int32_t from = -1;
        for (int32_t e = 0; e < count && from < 0; ++e) {
            const TENG_NodeArc& na = TENG_NodeArcAt(ps, node.firstNodeArc + e);
            if (TENG_ArcAt(ps, na.arc).state == 1)
                from = e;
        }
        if (from < 0)
            continue;
        const TENG_NodeArc& known = TENG_NodeArcAt(ps, node.firstNodeArc + from);
        const TENG_Arc& ka = TENG_ArcAt(ps, known.arc);
        int32_t value = known.end == 1 ? ka.windRight : ka.windLeft;
        for (int32_t m = 1; m < count; ++m) {
            const TENG_NodeArc& na = TENG_NodeArcAt(ps, node.firstNodeArc + (from + m) % count);
            const int32_t before = value;
            value = TENG_AddWinding(value, static_cast<int64_t>(na.end) * na.dir, two, walk.overflow);
            TENG_Arc& a = TENG_ArcAt(ps, na.arc);
            if (a.state != 0 || a.skip != 0)
                continue;
            if (na.end == 1) {
                a.windLeft = before;
                a.windRight = value;
            } else {
                a.windRight = before;
                a.windLeft = value;
            }
            a.state = 1;
            ++assigned;
        }
        node.state = 2;
        for (int32_t e = 0; e < count; ++e) {
            const TENG_Arc& a = TENG_ArcAt(ps, TENG_NodeArcAt(ps, node.firstNodeArc + e).arc);
            if (a.node1 == a.node2)
                continue;
            const int32_t other = a.node1 == ni ? a.node2 : a.node1;
            if (other >= 0 && TENG_NodeAt(ps, other).state == 0)
                queue.push_back(other);
        }
    }
    return assigned;
}

void TENG_ComponentGroupMask(TENG_WindingWalk& walk)
{
    for (TENG_Component& c : walk.components) {
        c.groupMask = 0;
        for (int32_t m = 0; m < c.memberCount; ++m)
            c.groupMask |= walk.members[static_cast<size_t>(c.firstMember + m)] < walk.ps->groupSplit ? 1 : 2;
    }
}

void TENG_OrderComponentsByGroup(TENG_WindingWalk& walk, int32_t& onlyGroup1, int32_t& onlyGroup2)
{
    TENG_StableSort(walk.components.begin(), walk.components.end(),
                    [](const TENG_Component& a, const TENG_Component& b) {
                        const auto rank = [](int32_t mask) { return mask == 1 ? 0 : mask == 2 ? 1 : 2; };
                        return rank(a.groupMask) < rank(b.groupMask);
                    });
    onlyGroup1 = onlyGroup2 = 0;
    for (int32_t ci = 0; ci < static_cast<int32_t>(walk.components.size()); ++ci) {
        const TENG_Component& c = walk.components[static_cast<size_t>(ci)];
        onlyGroup1 += c.groupMask == 1 ? 1 : 0;
        onlyGroup2 += c.groupMask == 2 ? 1 : 0;
        for (int32_t m = 0; m < c.memberCount; ++m)
            walk.ps->SubPath(walk.members[static_cast<size_t>(c.firstMember + m)]).component = ci;
    }
    walk.grid.built = false;
}

int TENG_ComputeWindings(TENG_PathSet& ps, double pardlim, int32_t alreadyPlanar)
{
    // One walk per thread, used again call after call (its lists keep their
    // storage); every field a step reads is set here or by the step itself.
    thread_local TENG_WindingWalk reused;
    TENG_WindingWalk& walk = reused;
    walk.ps = &ps;
    walk.pardlim = pardlim;
    walk.zero = TENG_AnalysisZero(ps);
    walk.overflow = 0;
    TENG_FindComponents(walk);
    TENG_ComponentBox(walk);
    MeasureArcEnds(walk);
    if (alreadyPlanar) {
        // Components of one group first: their rays settle the mixed ones.
        int32_t onlyGroup1 = 0, onlyGroup2 = 0;
        TENG_ComponentGroupMask(walk);
        TENG_OrderComponentsByGroup(walk, onlyGroup1, onlyGroup2);
    }
    int32_t counter = 0;
    for (int32_t c = 0; c < static_cast<int32_t>(walk.components.size()); ++c) {
        if (walk.components[static_cast<size_t>(c)].outsideKnown)
            continue;
        TENG_ComponentOutsideWinding(walk, c);
        if (!StepWalk(ps, counter))
            return 0;
    }
    for (int32_t a = 0; a < ps.arcs.count; ++a) {
        const TENG_Arc& arc = TENG_ArcAt(ps, a);
        if (arc.skip != 0 || arc.state != 0)
            continue;
        if (!TENG_ArcWindingByRays(walk, a))
            return 0;
        if (!StepWalk(ps, counter))
            return 0;
    }
    if (walk.overflow) {
        GLIB_LogMessage(GLIB_LOG_ERROR, "WINDING COUNT OVERFLOW", "TENG_PathAna", __LINE__);
        return 0;
    }
    return 1;
}
