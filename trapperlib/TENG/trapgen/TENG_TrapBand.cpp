#include "TENG/trapgen/TENG_TrapBand.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "TENG/TENG_TrapSettings.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_InsertObject.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/core/TENG_TrialJournals.h"
#include "TENG/geometry/TENG_BatchedUnion.h"
#include "TENG/geometry/TENG_ContourExtraction.h"
#include "TENG/geometry/TENG_CurveMeasures.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_SimpleOutline.h"
#include "TENG/geometry/TENG_StrokeStretch.h"
#include "TENG/geometry/TENG_StrokeSubPaths.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/geometry/TENG_SubPathMeasures.h"
#include "TENG/trapgen/iTENG_BandEnds.h"
#include "TENG/trapgen/TENG_BoundaryChains.h"
#include "TENG/trapgen/TENG_NodeFan.h"
#include "TENG/trapgen/TENG_PathOrientation.h"
#include "TENG/trapgen/TENG_RegionWalks.h"
#include "TENG/trapgen/TENG_ShapeScratch.h"
#include "TENG/trapgen/TENG_SideColors.h"
#include "TENG/trapgen/TENG_WalkScratch.h"
#include "TENG/trapgen/TENG_WideBasePath.h"

namespace {

// The second attempt of a band that failed its area check runs at this
// fraction of every tolerance.
constexpr double kBandRetryFactor = 0.333;
// Trap widths beyond this (points) or whose ratio lies beyond kMaxBandRatio
// give no band: no page needs them, and they would only cost time.
constexpr double kMaxBandWidth = 10000.0;
constexpr double kMinBandWidth = 1e-6;
constexpr double kMaxBandRatio = 1e4;
// A trace of the trial insertion whose outline had to bridge a gap longer
// than this many tolerances between two of its pieces skipped part of the
// band's outline; the band is clipped along region outlines instead.
constexpr double kMaxTraceBridge = 4.0;
// A region clip gives up on objects of more sub-paths.
constexpr int32_t kMaxClipSubPaths = 1000;
// The trial insertion runs at this fraction of the tolerance.
constexpr double kInsertionTolerance = 0.5;
// The longest single outline of a wide band proven simple before the
// per-segment outlines are built instead.
constexpr int32_t kMaxSimpleBandEdges = 256;

// Remembers doubles and writes them back when it goes out of scope, however
// the call ends.
class BandToleranceGuard
{
public:
    BandToleranceGuard() = default;
    BandToleranceGuard(const BandToleranceGuard&) = delete;
    BandToleranceGuard& operator=(const BandToleranceGuard&) = delete;
    ~BandToleranceGuard() { Restore(); }

    void Keep(double& value)
    {
        if (m_Count < kSlots)
            m_Slots[m_Count++] = {&value, value};
    }
    void Scale(double& value, double factor)
    {
        Keep(value);
        value *= factor;
    }
    void Restore()
    {
        while (m_Count > 0) {
            --m_Count;
            *m_Slots[m_Count].where = m_Slots[m_Count].value;
        }
    }

private:
    static constexpr int kSlots = 24;
    struct Slot {
        double* where;
        double value;
    };
    Slot m_Slots[kSlots] = {};
    int m_Count = 0;
};

// dst := src (sub-paths and tolerances kept apart: dst keeps its own).
void BandCopy(TENG_PathSet& dst, const TENG_PathSet& src)
{
    dst.Clear();
    TENG_PathSet::AppendSubPaths(dst, src, 0, -1);
}

bool BandArcOnSpath(const TENG_EngineContext& c, int32_t arcIndex, int32_t spath)
{
    return arcIndex >= 0 && arcIndex < c.arcTable.Count() && c.arcTable.At(arcIndex).spath == spath;
}

// The arc after a in its spath's ring (wrapping to the ring's first).
int32_t BandNextArc(const TENG_EngineContext& c, int32_t a)
{
    const TENG_ArcRecord& arc = c.arcTable.At(a);
    if (arc.next >= 0)
        return arc.next;
    return c.subPaths.At<TENG_SpathRecord>(arc.spath).firstArc;
}

// The base region of a generated identifier; other identifiers as they are.
int32_t BandBaseRegion(const TENG_EngineContext& c, int32_t region)
{
    if (!TENG_IsGeneratedId(region))
        return region;
    const int32_t k = TENG_GeneratedIndex(region);
    if (k < 0 || k >= c.generatedIds.count)
        return region;
    return c.generatedIds.At<TENG_GeneratedIdRecord>(k).baseId;
}

// Whether fromArc and every arc after it up to toArc (exclusive; once round
// for a closed boundary) is a short piece between coincident crossings.
bool BandBoundaryCovered(const TENG_EngineContext& c, int32_t fromArc, int32_t toArc)
{
    int32_t a = fromArc;
    const int32_t limit = c.arcTable.Count();
    for (int32_t steps = 0; steps <= limit; ++steps) {
        if (c.arcTable.At(a).incl <= 0)
            return false;
        a = BandNextArc(c, a);
        if (a == toArc || a < 0 || a >= limit)
            return true;
    }
    return true;
}

// Whether every segment of the sub-path is a line at least minLength long.
// Then the inner offsets of neighbouring segments cross within both, and a
// single outline of the stroke that is simple bounds the same area as the
// union of the segments' own outlines; a shorter segment's outline may
// reach past the single outline's joins.
bool BandLinesLongerThan(const TENG_PathSet& path, int32_t subPath, double minLength)
{
    const TENG_SubPath& sp = path.SubPath(subPath);
    const double min2 = minLength * minLength;
    for (int32_t k = 0; k < sp.segCount; ++k) {
        const int32_t geom = path.Segment(sp.firstSeg + k).geom;
        if (geom <= 0)
            return false;
        const TENG_LineRec& l = path.Line(geom);
        const double dx = l.p[1].x - l.p[0].x, dy = l.p[1].y - l.p[0].y;
        if (!(dx * dx + dy * dy >= min2))
            return false;
    }
    return true;
}

// A trial insertion of the band into the planar map, rolled back when the
// object goes out of scope, however the call ends: the crossing clusters,
// the spath journal, the table counts, the arcs, the region rows and the
// generated IDs, as they were.
class BandTrialInsertion
{
public:
    explicit BandTrialInsertion(TENG_EngineContext& c) : m_C(c)
    {
        m_RegionRows = c.regionColours.count;
        m_ColourRows = c.objectColours.count;
        m_Generated = c.generatedIds.count;
        m_Members = c.generatedMembers.count;
        m_Counted = c.countedArcs;
        m_FullyCounted = c.fullyCountedArcs;
        m_RingIndexes = c.ringIndexes.size();
        c.incrementalBase = c.subPathCount;
        c.arcTable.BeginJournal(100);
        c.clusters.BeginJournal(c.crossingPoints);
        TENG_ResetSpathJournal(c, 100);
        c.checkpoint.Save(c);
        m_Active = true;
    }
    BandTrialInsertion(const BandTrialInsertion&) = delete;
    BandTrialInsertion& operator=(const BandTrialInsertion&) = delete;
    ~BandTrialInsertion() { Rollback(); }

    void Rollback()
    {
        if (!m_Active)
            return;
        m_Active = false;
        TENG_EngineContext& c = m_C;
        c.clusters.Rollback();
        TENG_RestoreSpaths(c);
        c.checkpoint.Restore(c);
        c.arcTable.Rollback();
        c.regionColours.count = m_RegionRows;
        c.objectColours.count = m_ColourRows;
        c.generatedIds.count = m_Generated;
        c.generatedMembers.count = m_Members;
        c.countedArcs = m_Counted;
        c.fullyCountedArcs = m_FullyCounted;
        TENG_DropRingIndexes(c, m_RingIndexes);
        c.incrementalBase = 0;
        c.incrementalTargetCount = 0;
    }

private:
    TENG_EngineContext& m_C;
    bool m_Active = false;
    int32_t m_RegionRows = 0, m_ColourRows = 0, m_Generated = 0, m_Members = 0;
    int32_t m_Counted = 0, m_FullyCounted = 0;
    std::size_t m_RingIndexes = 0;
};

// band (group A) with outline (group B): the intersection when the outline
// bounds its region from outside, band minus outline when it bounds a hole.
// The whole outline decides: a region shaped like a ring (a closed stroke)
// is traced as its hole and its outer edge, and the hole may come first.
// Into out; 0 when the orientation or the combination fails.
int BandCombineWithOutline(const TENG_PathSet& band, const TENG_PathSet& outline, TENG_PathSet& work,
                           TENG_PathSet& out)
{
    int32_t inside = 0;
    if (!TENG_PathOrientation(outline, -1, inside))
        return 0;
    work.Clear();
    TENG_PathSet::AppendSubPaths(work, band, 0, -1);
    work.groupSplit = work.subPathCount;
    TENG_PathSet::AppendSubPaths(work, outline, 0, -1);
    out.Clear();
    return simplify_path(work, out, 1, 1, TENG_kRuleNonZero, inside ? TENG_kRuleNonZero : TENG_kRuleOutsideNonZero,
                         1, nullptr);
}

// Counts the sub-paths of the object's spaths whose boxes meet box, and
// appends them to target when asked.
int32_t BandObjectSpaths(const TENG_EngineContext& c, int32_t object, const TENG_Box& box, TENG_PathSet* target)
{
    const TENG_ObjectRecord& o = c.objects.At<TENG_ObjectRecord>(object);
    int32_t n = 0;
    for (int32_t k = 0; k < o.spathCount; ++k) {
        const int32_t s = o.firstSpath + k;
        if (s < 0 || s >= c.subPathCount)
            break;
        TENG_Box b;
        TENG_SubPathBounds(c.SubPath(s), c, b, 1);
        if (!TENG_BoxesOverlap(b, box, 0.0))
            continue;
        ++n;
        if (target != nullptr) {
            TENG_PathSet::AppendSubPaths(*target, c, s, 1);
            TENG_SubPath& sp = target->SubPath(target->subPathCount - 1);
            sp.mark = 0;
            sp.flags2 = 0;
        }
    }
    return n;
}

// The band's outline as straight edges, in order, sub-path by sub-path:
// lines as they are, a gap between two of them bridged, curves flattened to
// within flatness, each sub-path closed back to its first point.
void BandOutlineEdges(const TENG_PathSet& band, double flatness, TENG_GVec& flat, std::vector<TENG_LineRec>& edges)
{
    edges.clear();
    const auto edge = [&edges](const TENG_Point& a, const TENG_Point& b) { edges.push_back(TENG_LineRec{{a, b}}); };
    for (int32_t i = 0; i < band.subPathCount; ++i) {
        const TENG_SubPath& sp = band.SubPath(i);
        if (sp.segCount <= 0)
            continue;
        TENG_Point first{}, last{};
        for (int32_t k = 0; k < sp.segCount; ++k) {
            const int32_t geom = band.Segment(sp.firstSeg + k).geom;
            if (geom > 0) {
                const TENG_LineRec& line = band.Line(geom);
                if (k == 0)
                    first = line.p[0];
                else if (line.p[0].x != last.x || line.p[0].y != last.y)
                    edge(last, line.p[0]);
                edge(line.p[0], line.p[1]);
                last = line.p[1];
                continue;
            }
            const TENG_CurveRec& curve = band.Curve(-geom);
            if (flat.recordSize == 0)
                flat.Init(sizeof(TENG_LineRec), 32, 1, 1000000);
            flat.count = 0;
            TENG_FlattenCurve(curve, flatness, flat);
            for (int32_t j = 0; j < flat.count; ++j) {
                const TENG_LineRec& line = flat.At<TENG_LineRec>(j);
                if (k == 0 && j == 0)
                    first = line.p[0];
                edge(line.p[0], line.p[1]);
                last = line.p[1];
            }
        }
        if (first.x != last.x || first.y != last.y)
            edge(last, first);
    }
}

bool BandHasCurves(const TENG_PathSet& band)
{
    for (int32_t i = 0; i < band.subPathCount; ++i) {
        const TENG_SubPath& sp = band.SubPath(i);
        for (int32_t k = 0; k < sp.segCount; ++k)
            if (band.Segment(sp.firstSeg + k).geom <= 0)
                return true;
    }
    return false;
}

// Where a point lies against an outline (non-zero winding over all its
// edges): 1 inside, 0 outside, -1 within margin of the outline.
int BandPointInsideEdges(const std::vector<TENG_LineRec>& edges, const TENG_Point& p, double margin)
{
    int32_t winding = 0;
    const double m2 = margin * margin;
    // An edge whose rows lie more than a non-negative margin away neither
    // crosses the point's row nor comes within the margin: it is passed over
    // on the row test alone (the same test as the box test below).
    const bool rowsFirst = margin >= 0.0;
    for (const TENG_LineRec& e : edges) {
        const TENG_Point& a = e.p[0];
        const TENG_Point& b = e.p[1];
        if (rowsFirst && (p.y < std::min(a.y, b.y) - margin || p.y > std::max(a.y, b.y) + margin))
            continue;
        const double dx = b.x - a.x, dy = b.y - a.y;
        if ((a.y <= p.y) != (b.y <= p.y)) {
            const double cx = a.x + (p.y - a.y) * dx / dy;
            if (cx > p.x)
                winding += b.y > a.y ? 1 : -1;
        }
        // The distance only for edges whose box comes within the margin.
        if (p.x < std::min(a.x, b.x) - margin || p.x > std::max(a.x, b.x) + margin ||
            p.y < std::min(a.y, b.y) - margin || p.y > std::max(a.y, b.y) + margin)
            continue;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
        if (ex * ex + ey * ey <= m2)
            return -1;
    }
    return winding != 0 ? 1 : 0;
}

// Where a point lies against the band: see BandPointInsideEdges; curves are
// flattened to a quarter of the margin.
int BandPointInside(const TENG_PathSet& band, const TENG_Point& p, double margin, TENG_GVec& flat,
                    std::vector<TENG_LineRec>& edges)
{
    BandOutlineEdges(band, 0.25 * margin, flat, edges);
    return BandPointInsideEdges(edges, p, margin);
}

// Whether every corner of the traced outlines lies inside the band or on its
// outline. The labels a trial insertion leaves can run past the band where
// it missed a crossing with an older arc; a trace along such an arc strays
// outside the band, and the band is clipped along region outlines instead
// (so is one that had to bridge a long gap, kMaxTraceBridge).
bool BandTraceInsideBand(const TENG_PathSet& traced, const TENG_PathSet& band, double margin, TENG_GVec& flat,
                         std::vector<TENG_LineRec>& edges)
{
    // One margin for every corner: the band's edges are found once.
    BandOutlineEdges(band, 0.25 * margin, flat, edges);
    for (int32_t i = 0; i < traced.subPathCount; ++i) {
        const TENG_SubPath& sp = traced.SubPath(i);
        for (int32_t k = 0; k < sp.segCount; ++k) {
            const int32_t geom = traced.Segment(sp.firstSeg + k).geom;
            const TENG_Point& p = geom > 0 ? traced.Line(geom).p[0] : traced.Curve(-geom).p[0];
            if (BandPointInsideEdges(edges, p, margin) == 0)
                return false;
        }
    }
    return true;
}

// Whether the traced outlines enclose more than the band does, which no
// part of the band can: a trace that found only the inner outline of a
// ring-shaped band (along the inner edge of a closed stroke) encloses the
// whole hole, every corner of it on the band's outline.
bool BandTraceLargerThanBand(const TENG_PathSet& traced, const TENG_PathSet& band, double margin)
{
    double tracedArea = 0.0, tracedLength = 0.0, bandArea = 0.0, bandLength = 0.0;
    TENG_SubPathsAreaLength(traced, 0, traced.subPathCount - 1, 1, tracedArea, tracedLength);
    TENG_SubPathsAreaLength(band, 0, band.subPathCount - 1, 1, bandArea, bandLength);
    return std::fabs(tracedArea) > std::fabs(bandArea) + margin * bandLength;
}

// A trial insertion gives the band's part over a followed region the hit ID
// by the side rules of the insertion. An older arc that the band covers on
// both sides and that had a followed region on both (an edge hidden inside
// the region, say of an object under it) gets the hit ID on its left only
// and keeps the followed region on its right; so does an arc the band only
// touches, lying along the band's outline with the band on its left. The
// first kind bounds nothing: left as it is, the trace of the band's outline
// counts it and fails on it. An older arc with the hit ID on its left and a
// followed region on its right is taken for the first kind, and gets the hit
// ID on both sides, unless a point just right of the middle of its chord
// lies clearly outside the band. Only journalled arcs are touched, so the
// rollback undoes it.
int64_t BandSettleHiddenEdges(TENG_EngineContext& c, const TENG_PathSet& band, int32_t firstNewArc,
                              const std::vector<int32_t>& changed, int32_t spathBase, TENG_GVec& flat,
                              std::vector<TENG_LineRec>& edges)
{
    int64_t settledCount = 0;
    // A band of lines has the same edges at every margin: found once, when
    // first needed.
    int straight = -1;
    const int32_t hit = c.incrementalHitId;
    const auto settle = [&](int32_t a) {
        const TENG_ArcRecord& rec = c.arcTable.At(a);
        if (rec.spath < 0 || rec.spath >= spathBase || rec.spec != 0 || rec.incl > 0 || rec.left != hit ||
            rec.right == hit || rec.right == 0 ||
            !TENG_AnyInSameGroup(c, rec.right, c.incrementalTargetCount, c.incrementalTargets))
            return;
        const int32_t next = TENG_Ring(c, rec.spath).NextArc(a, true);
        if (next < 0 || next == a)
            return;
        const TENG_Point p = rec.point, q = c.arcTable.At(next).point;
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double len = std::sqrt(dx * dx + dy * dy);
        if (!(len > 0.0) || !std::isfinite(len))
            return;
        const double d = std::min(4.0 * c.pardlim, 0.5 * len);
        const TENG_Point beside{0.5 * (p.x + q.x) + dy / len * d, 0.5 * (p.y + q.y) - dx / len * d};
        if (straight < 0) {
            straight = BandHasCurves(band) ? 0 : 1;
            if (straight)
                BandOutlineEdges(band, 0.0, flat, edges);
        }
        const int where = straight ? BandPointInsideEdges(edges, beside, 0.5 * d)
                                   : BandPointInside(band, beside, 0.5 * d, flat, edges);
        if (where == 0)
            return;
        c.arcTable.SaveArc(a);
        TENG_ArcRecord& settled = c.arcTable.At(a);
        settled.right = hit;
        settled.spec = static_cast<int16_t>(settled.spec | 1);
        ++settledCount;
    };
    for (int32_t a = std::max(firstNewArc, 0); a < c.arcTable.Count(); ++a)
        settle(a);
    for (int32_t a : changed)
        if (a < firstNewArc)
            settle(a);
    return settledCount;
}

} // namespace

void TENG_FlattenSubPath(const TENG_PathGeometry& source, int32_t index, int32_t fromStart, int32_t offset,
                         double tolerance, TENG_PathGeometry& target)
{
    if (index < 0 || index >= source.subPathCount)
        return;
    const TENG_SubPath sp = source.SubPath(index);
    const int32_t n = sp.segCount;
    const int32_t owner = target.subPathCount;
    TENG_SubPath* out = TENG_PathSet::BeginSubPath(target);
    out->closure = sp.closure;
    out->segCount = 0;
    if (n <= 0)
        return;
    const int32_t start = fromStart ? 0 : ((offset % n) + n) % n;
    if (!(tolerance > 0) || !std::isfinite(tolerance))
        tolerance = source.pardlim > 0 ? source.pardlim : 0.03;
    TENG_GVec flat;
    int32_t count = 0;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t geom = source.Segment(sp.firstSeg + (start + k) % n).geom;
        if (geom > 0) {
            TENG_LineRec& line = TENG_AppendIndexedRecord(target.segments, target.lines, owner, count++);
            line = source.Line(geom);
            continue;
        }
        if (flat.recordSize == 0)
            flat.Init(sizeof(TENG_LineRec), 32, 1, 1000000);
        flat.count = 0;
        const TENG_CurveRec curve = source.Curve(-geom);
        TENG_FlattenCurve(curve, tolerance, flat);
        for (int32_t i = 0; i < flat.count; ++i) {
            TENG_LineRec& line = TENG_AppendIndexedRecord(target.segments, target.lines, owner, count++);
            line = flat.At<TENG_LineRec>(i);
        }
    }
    target.SubPath(owner).segCount = count;
}

int32_t TENG_ClipTrapToRegionObjects(TENG_PathSet& band, TENG_EngineContext& context, int32_t regionA,
                                     int32_t regionB, TENG_PathSet& work1, TENG_PathSet& work2)
{
    TENG_ShapeScratch& store = TENG_ShapeScratch::Of(context);
    const double entry = band.pardlim;
    struct Restore {
        TENG_PathSet &a, &b, &c;
        double value;
        ~Restore() { a.pardlim = b.pardlim = c.pardlim = value; }
    } restore{band, work1, work2, entry};
    band.pardlim = entry * 0.1;
    work1.pardlim = work2.pardlim = entry * 0.1;
    work1.zeroTolerance = work2.zeroTolerance = band.zeroTolerance;
    work1.sameDirOverlapFactor = work2.sameDirOverlapFactor = band.sameDirOverlapFactor;
    work1.oppositeDirOverlapFactor = work2.oppositeDirOverlapFactor = band.oppositeDirOverlapFactor;

    const int32_t capacity = static_cast<int32_t>(store.objectsA.size());
    int32_t na = 0, nb = 0, types = 0;
    TENG_ObjectsOfRegion(context, regionA, na, store.objectsA.data(), types, nullptr, capacity, true);
    TENG_ObjectsOfRegion(context, regionB, nb, store.objectsB.data(), types, nullptr, capacity, true);
    na = std::min(na, capacity);
    nb = std::min(nb, capacity);
    int32_t top = 0, topSide = 0;
    if (!TENG_TopmostOneSidedObject(context, store.objectsA.data(), na, store.objectsB.data(), nb, top, topSide))
        return -1;

    TENG_Box bandBox;
    TENG_PathSet::GetBounds(band, 0, band.subPathCount - 1, bandBox, 1);
    // Keeps the band of the last good state in work2 while a step runs.
    const auto combine = [&](int32_t object, bool subtract) -> int32_t {
        if (BandObjectSpaths(context, object, bandBox, nullptr) > kMaxClipSubPaths)
            return -1;
        BandCopy(work2, band);
        work1.Clear();
        int32_t rule1 = TENG_kRuleNonZero, rule2 = TENG_kRuleNonZero;
        if (subtract) {
            TENG_PathSet::AppendSubPaths(work1, band, 0, -1);
            work1.groupSplit = work1.subPathCount;
            BandObjectSpaths(context, object, bandBox, &work1);
            rule2 = TENG_kRuleOutsideNonZero;
        } else {
            BandObjectSpaths(context, object, bandBox, &work1);
            work1.groupSplit = work1.subPathCount;
            TENG_PathSet::AppendSubPaths(work1, band, 0, -1);
        }
        band.Clear();
        if (work1.groupSplit == 0 && !subtract)
            return 1;  // the object misses the band: nothing of the band is left
        if (!simplify_path(work1, band, 1, 1, rule1, rule2, 1, nullptr)) {
            BandCopy(band, work2);
            return 0;
        }
        return 1;
    };

    for (int32_t i = 0; i < na; ++i) {
        const int32_t object = store.objectsA[static_cast<std::size_t>(i)];
        if (object <= 0 || object >= context.objects.count)
            continue;
        const int32_t r = combine(object, false);
        if (r != 1)
            return r;
        if (band.subPathCount == 0)
            return 1;
        TENG_PathSet::GetBounds(band, 0, band.subPathCount - 1, bandBox, 1);
    }
    if (topSide != 2)
        return 1;
    std::vector<int32_t>& a = store.sortedA;
    std::vector<int32_t>& b = store.sortedB;
    a.assign(store.objectsA.begin(), store.objectsA.begin() + na);
    b.assign(store.objectsB.begin(), store.objectsB.begin() + nb);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<int32_t>& onlyB = store.onlyB;
    std::vector<int32_t>& onlyA = store.onlyA;
    onlyB.clear();
    onlyA.clear();
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    if (onlyB.empty())
        return 1;
    const int32_t highestA = onlyA.empty() ? 0 : onlyA.back();
    for (int32_t object : onlyB) {
        if (object <= highestA || object <= 0 || object >= context.objects.count)
            continue;
        const int32_t r = combine(object, true);
        if (r != 1)
            return r;
        if (band.subPathCount == 0)
            return 1;
    }
    return 1;
}

int32_t TENG_BuildTrapBand(TENG_EngineContext& context, int32_t arc, const TENG_ArcRecord& fromPart,
                           const TENG_ArcRecord& toPart, int32_t side, int32_t neighbourArc,
                           const TENG_ArcRecord* neighbourPart, int32_t neighbourSide, TENG_TrapShapeRecord& record,
                           double width, double height, const TENG_TrapSettings& settings, TENG_PathSet& result,
                           double& areaOut, TENG_PathSet& scratch, int32_t retry)
{
    areaOut = 0.0;
    const int32_t fromIndex = fromPart.index, toIndex = toPart.index;
    if (arc < 0 || arc >= context.subPathCount || !BandArcOnSpath(context, fromIndex, arc) ||
        !BandArcOnSpath(context, toIndex, arc))
        return 0;
    // Two arcs that begin at the very same place bound no stretch.
    if (fromIndex != toIndex) {
        const TENG_PathPosition& p = fromPart.position;
        const TENG_PathPosition& q = toPart.position;
        if (p.seg == q.seg && p.pos == q.pos && p.t == q.t)
            return 0;
    }
    if (!(width >= kMinBandWidth) || !(height >= kMinBandWidth) || !(width <= kMaxBandWidth) ||
        !(height <= kMaxBandWidth))
        return 0;
    const double ratio = width / height;
    if (!(ratio <= kMaxBandRatio) || !(ratio >= 1.0 / kMaxBandRatio))
        return 0;
    const bool hasNeighbour = neighbourArc >= 0 && neighbourPart != nullptr;
    if (hasNeighbour &&
        (neighbourArc >= context.subPathCount || !BandArcOnSpath(context, neighbourPart->index, neighbourArc)))
        return 0;
    const int32_t neighbourIndex = hasNeighbour ? neighbourPart->index : -1;

    TENG_ShapeScratch& store = TENG_ShapeScratch::Of(context);
    ++store.bands;
    TENG_PathSet& work = store.bandWork;
    TENG_PathSet& piece = store.bandPiece;
    TENG_PathSet& extra = store.bandExtra;
    for (TENG_PathSet* s : {&scratch, &work, &piece, &extra})
        TENG_AdoptHeader(*s, result);

    // 1. Tolerances of the second attempt; the record as it came.
    BandToleranceGuard tolerances;
    if (retry) {
        for (double* t : {&context.pardlim, &context.baseTolerance, &result.pardlim, &scratch.pardlim, &work.pardlim,
                          &piece.pardlim, &extra.pardlim})
            tolerances.Scale(*t, kBandRetryFactor);
    }
    const TENG_TrapShapeRecord recordOnEntry = record;

    // 2.-4.
    TENG_NextWalkStamp(context);
    const bool anisotropic = std::fabs(ratio - 1.0) > 1e-10;
    const bool recordMode = record.recordMode != 0;
    double factor = 1.5;
    bool hasEnds = false;
    if (recordMode) {
        factor = 1.5 * record.chainFactor;
        hasEnds = record.startRegion != 0 || record.endRegion != 0;
        record.closed = 0;
    }
    if (!(factor >= 0) || !std::isfinite(factor))
        factor = 1.5;

    // 5. Joins.
    int32_t join = TENG_kJoinMiter;
    double cosLimit = -0.999999;
    if (settings.lineJoinStyle == 1) {
        join = TENG_kJoinRound;
    } else if (settings.lineJoinStyle == 2) {
        join = TENG_kJoinBevel;
    } else if (settings.miterLimit >= 1.0 && std::isfinite(settings.miterLimit)) {
        cosLimit = TENG_MiterCosLimit(settings.miterLimit);
    }

    // 6. Widths.
    const double wmax = std::max(width, height);
    const double tol = context.pardlim;
    const double fullSide = height;
    const double thinSide = std::min(height, 5.0 * tol);

    // The clip region R and the source region Q.
    const TENG_ArcRecord& from0 = context.arcTable.At(fromIndex);
    int32_t R = 0, Q = 0;
    if (!hasNeighbour) {
        R = side == 0 ? from0.left : from0.right;
        Q = side == 0 ? from0.right : from0.left;
    } else {
        const TENG_ArcRecord& n0 = context.arcTable.At(neighbourIndex);
        R = neighbourSide != 0 ? n0.right : n0.left;
        Q = side != 0 ? from0.right : from0.left;
    }

    // 7. Closed boundaries and whether the ends are cut.
    const bool closedBoundary = fromIndex == toIndex;
    bool cutEnds = true;
    if (closedBoundary) {
        if (recordMode)
            record.closed = 1;
        TENG_FanEntry* fan = nullptr;
        int32_t fanCount = 0;
        const int32_t node = from0.xp;
        if (node < 0 || !TENG_CollectNodeFan(context, node, fan, fanCount, false, false, false) || fanCount <= 2)
            cutEnds = false;
    }
    if (settings.keepAwayMode && !settings.clippedChoke3Color && !settings.miterCorners3Color)
        cutEnds = false;

    // 8. The base path, into scratch.
    scratch.Clear();
    int32_t strokeClosed = closedBoundary ? 1 : 0;
    bool chainBuilt = false;
    bool direct = false;
    // The second widened pass of a shape takes the first one's base path
    // (TENG_WideBasePath.h): the same chain, flattened and measured.
    const TENG_WideBasePath::Key baseKey{arc, fromIndex, toIndex, Q, record.startRegion, record.endRegion,
                                         wmax * factor, context.pardlim, scratch.pardlim, ratio};
    TENG_WideBasePath::Measures baseMeasures;
    const bool baseShared = recordMode && store.wideBase.Take(baseKey, piece, baseMeasures);
    if (baseShared) {
        BandCopy(scratch, piece);
        strokeClosed = baseMeasures.strokeClosed;
    } else if (closedBoundary) {
        TENG_PathSet::AppendSubPaths(scratch, context, arc, 1);
    } else {
        int32_t chainClosed = 0;
        const uint16_t stamp = TENG_NextWalkStamp(context);
        if (TENG_BuildBoundaryChain(Q, context, scratch, arc, fromIndex, toIndex, wmax * factor, chainClosed, stamp) &&
            scratch.subPathCount > 0) {
            chainBuilt = true;
            strokeClosed = chainClosed ? 1 : 0;
        } else {
            scratch.Clear();
            TENG_SubPath* sp = TENG_PathSet::BeginSubPath(scratch);
            sp->closure = 0;
            const TENG_ArcRecord& f = context.arcTable.At(fromIndex);
            const TENG_ArcRecord& t = context.arcTable.At(toIndex);
            TENG_AppendArcStretch(context, arc, f.position, t.position, 1, scratch, scratch.SubPath(0));
            direct = !anisotropic;
        }
    }
    if (scratch.subPathCount == 0 || scratch.SubPath(0).segCount <= 0)
        return 0;
    // A chain that closed round the source region is that region's whole
    // outline. When the region is thinner than the trial insertion's
    // tolerance (a sliver of an object showing between two others that
    // nearly meet), the band round it lies on both of its sides, and the
    // insertion cannot keep them apart: the trace of the band's part over R
    // takes the part beyond the sliver, over a third region, as well. Such
    // a band is clipped along region outlines instead.
    bool thinSource = false;
    if (strokeClosed && !closedBoundary) {
        double area = 0.0, length = 0.0;
        TENG_SubPathAreaLength(scratch, 0, 0, 1, area, length);
        thinSource = length > 0.0 && 2.0 * std::fabs(area) < kInsertionTolerance * context.pardlim * length;
    }
    for (int32_t i = 0; i < scratch.subPathCount; ++i) {
        scratch.SubPath(i).mark = 0;
        scratch.SubPath(i).flags2 = 0;
    }

    // 10. Measures of the widened run.
    if (baseShared) {
        record.boxWidth = baseMeasures.boxWidth;
        record.boxHeight = baseMeasures.boxHeight;
        record.baseClosed = baseMeasures.baseClosed;
        if (baseMeasures.thicknessSet)
            record.thickness = baseMeasures.thickness;
        record.startPoint[0] = baseMeasures.startPoint[0];
        record.startPoint[1] = baseMeasures.startPoint[1];
        record.endPoint[0] = baseMeasures.endPoint[0];
        record.endPoint[1] = baseMeasures.endPoint[1];
    } else if (recordMode) {
        TENG_WideBasePath::Measures measured;
        TENG_Box box;
        TENG_PathSet::GetBounds(scratch, 0, 0, box, 0);
        record.boxWidth = box.xmax - box.xmin;
        record.boxHeight = box.ymax - box.ymin;
        record.baseClosed = chainBuilt ? strokeClosed : (closedBoundary ? 1 : 0);
        if (record.baseClosed && scratch.SubPath(0).segCount < 7) {
            double area = 0.0, length = 0.0;
            TENG_SubPathAreaLength(scratch, 0, 0, 1, area, length);
            if (length > 1e-20) {
                record.thickness = area / (2.0 * length);
                measured.thickness = record.thickness;
                measured.thicknessSet = true;
            }
        }
        TENG_Point startPoint = context.arcTable.At(fromIndex).point;
        TENG_Point endPoint = context.arcTable.At(toIndex).point;
        if (hasEnds) {
            int32_t closed = 0;
            const uint16_t stamp = TENG_NextWalkStamp(context);
            TENG_FindChainEnds(Q, context, arc, fromIndex, toIndex, wmax * factor, record.startRegion,
                               record.endRegion, closed, startPoint, endPoint, stamp);
        }
        record.startPoint[0] = startPoint.x;
        record.startPoint[1] = startPoint.y;
        record.endPoint[0] = endPoint.x;
        record.endPoint[1] = endPoint.y;
        // 11. Flattened base path.
        if (!direct) {
            piece.Clear();
            TENG_FlattenSubPath(scratch, 0, 1, 0, anisotropic ? 0.03 / ratio : 0.03, piece);
            piece.SubPath(0).closure = scratch.SubPath(0).closure;
            BandCopy(scratch, piece);
            measured.boxWidth = record.boxWidth;
            measured.boxHeight = record.boxHeight;
            measured.baseClosed = record.baseClosed;
            measured.strokeClosed = strokeClosed;
            std::copy(record.startPoint, record.startPoint + 2, measured.startPoint);
            std::copy(record.endPoint, record.endPoint + 2, measured.endPoint);
            store.wideBase.Keep(baseKey, piece, measured);
        }
    }

    // 9. Anisotropic bands are stroked in a space squeezed by the ratio.
    const auto squeezeTolerances = [&](BandToleranceGuard& guard) {
        if (anisotropic && ratio > 1.0) {
            for (double* t : {&context.pardlim, &result.pardlim, &scratch.pardlim, &work.pardlim, &piece.pardlim,
                              &extra.pardlim})
                guard.Scale(*t, 1.0 / ratio);
        }
    };
    BandToleranceGuard anisotropy;
    if (anisotropic) {
        const double squeeze[6] = {1.0 / ratio, 0.0, 0.0, 1.0, 0.0, 0.0};
        TENG_TransformSubPaths(scratch, 0, -1, squeeze);
        squeezeTolerances(anisotropy);
    }

    // 12. Stroke. Bands wider than a point are first stroked as one
    // outline, kept only when it is one simple outline with every inner
    // corner trimmed (then it bounds the same area as the united segments);
    // else, and where a line is too short for it, segment by segment and
    // united.
    const bool wideBand = height > 1.0;
    const bool outlineFirst = wideBand && BandLinesLongerThan(scratch, 0, 2.0 * fullSide);
    int32_t modeWord = wideBand && !outlineFirst ? TENG_kStrokePerSegment : TENG_kStrokeTrial;
    const auto stroke = [&]() {
        result.Clear();
        const TENG_SubPath& base = scratch.SubPath(0);
        TENG_StrokeRequest rq;
        rq.source = &scratch;
        rq.subPath = 0;
        rq.target = &result;
        rq.wholeLoop = strokeClosed;
        rq.startSeg = 0;
        rq.startT = 0.0;
        rq.endSeg = base.segCount - 1;
        rq.endT = 1.0;
        rq.rightDistance = side == 0 ? thinSide : fullSide;
        rq.leftDistance = side == 0 ? fullSide : thinSide;
        rq.cap = TENG_kCapButt;
        rq.join = join;
        rq.miterCosLimit = cosLimit;
        rq.strokeTolerance = 0.5 * scratch.pardlim;
        rq.measuringTolerance = scratch.pardlim;
        rq.modeWord = &modeWord;
        if (outlineFirst)
            rq.trialUnresolvedLimit = 0;
        TENG_StrokeStretch(rq);
        if (anisotropic) {
            const double stretch[6] = {ratio, 0.0, 0.0, 1.0, 0.0, 0.0};
            TENG_TransformSubPaths(result, 0, -1, stretch);
        }
    };
    stroke();
    anisotropy.Restore();
    bool outlineKept = false;
    if (outlineFirst && modeWord != TENG_kStrokePerSegment) {
        work.Clear();
        outlineKept = TENG_CopySimpleOutline(result, TENG_kSimpleOutlineMargin * result.pardlim, work,
                                             kMaxSimpleBandEdges);
        if (outlineKept) {
            ++store.simpleOutlines;
            BandCopy(result, work);
        } else {
            // The base path is still squeezed; so are the tolerances again.
            modeWord = TENG_kStrokePerSegment;
            BandToleranceGuard again;
            squeezeTolerances(again);
            stroke();
        }
    }
    if (result.subPathCount == 0)
        return 0;

    // 13. Clean-up to one region.
    if (!outlineKept) {
        BandToleranceGuard factors;
        for (TENG_PathSet* s : {&result, &work}) {
            factors.Keep(s->sameDirOverlapFactor);
            factors.Keep(s->oppositeDirOverlapFactor);
            s->sameDirOverlapFactor = 1.0;
            s->oppositeDirOverlapFactor = 1.0;
        }
        result.groupSplit = 0;
        if (modeWord == TENG_kStrokePerSegment) {
            ++store.pairwiseCleanups;
            if (!simplify_incr2(result, work, piece, extra, 2, 0, 0, nullptr))
                return 0;
        } else {
            ++store.unionCleanups;
            work.Clear();
            // A stroke that cannot overlap itself is its own union.
            if (!TENG_CopySimpleOutline(result, TENG_kSimpleOutlineMargin * result.pardlim, work) &&
                !simplify_path(result, work, 0, 1, TENG_kRuleNonZero, TENG_kRuleNonZero, 1, nullptr))
                return 0;
            BandCopy(result, work);
        }
    }
    result.groupSplit = 0;
    TENG_CompactSubPaths(result);
    if (result.subPathCount == 0)
        return 0;

    // 14.-16. Clipping.
    if (side >= 0) {
        int32_t followed[3] = {R, 0, 0};
        int32_t followedCount = 1;
        for (int32_t extraRegion : {record.startRegion, record.endRegion})
            if (extraRegion != 0 && std::find(followed, followed + followedCount, extraRegion) ==
                                        followed + followedCount)
                followed[followedCount++] = extraRegion;

        int32_t clipArc = neighbourArc, clipPart = neighbourIndex;
        bool traced = false;
        if (!hasNeighbour) {
            // 15. The trial insertion.
            piece.Clear();
            const auto started = std::chrono::steady_clock::now();
            ++store.trialInsertions;
            {
                BandTrialInsertion trial(context);
                context.incrementalTargetCount = followedCount;
                for (int32_t i = 0; i < 3; ++i)
                    context.incrementalTargets[i] = i < followedCount ? followed[i] : 0;
                const int32_t firstNewArc = context.arcTable.Count();
                {
                    BandToleranceGuard insertion;
                    insertion.Scale(context.pardlim, kInsertionTolerance);
                    BandCopy(work, result);
                    TENG_InsertObjectPaths(work, context, -1, -1, 1, 1, context.trialObjectId, nullptr,
                                           context.objects.count, nullptr, nullptr);
                }
                if (BandBoundaryCovered(context, fromIndex, toIndex)) {
                    trial.Rollback();
                    store.trialNanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                  std::chrono::steady_clock::now() - started)
                                                  .count();
                    return 0;
                }
                std::vector<int32_t>& changed = store.createdArcs;
                context.arcTable.JournalIndices(changed);
                store.settledEdges += BandSettleHiddenEdges(context, result, firstNewArc, changed,
                                                            context.incrementalBase, store.flatLines,
                                                            store.bandEdges);
                int32_t pair[2] = {R, Q};
                if (recordMode) {
                    pair[0] = BandBaseRegion(context, R);
                    pair[1] = BandBaseRegion(context, Q);
                }
                const uint16_t stamp = TENG_NextWalkStamp(context);
                TENG_WalkScratch& walks = TENG_WalkScratch::Of(context);
                walks.longestBridge = 0.0;
                traced = !store.forceRegionClip && !thinSource &&
                         TENG_TraceInsertedBand(context.incrementalHitId, context, piece, arc, fromIndex, stamp,
                                                firstNewArc, changed.data(), static_cast<int32_t>(changed.size()),
                                                recordMode ? 2 : 0, pair) != 0 &&
                         piece.subPathCount > 0;
                if (traced && (walks.longestBridge > kMaxTraceBridge * context.pardlim ||
                               !BandTraceInsideBand(piece, result, 2.0 * context.pardlim, store.flatLines,
                                                    store.bandEdges) ||
                               BandTraceLargerThanBand(piece, result, 2.0 * context.pardlim))) {
                    traced = false;
                    ++store.straysOutside;
                }
            }
            store.trialNanoseconds +=
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started)
                    .count();
            if (traced) {
                BandCopy(result, piece);
            } else {
                clipArc = arc;
                clipPart = fromIndex;
            }
        }
        if (!traced) {
            // 16. Clipping by the outlines of the followed regions. The kept
            // pieces gather in scratch (the base path is no longer needed).
            ++store.regionClips;
            scratch.Clear();
            // The third regions at the ends are followed in record mode only.
            const int32_t regions = recordMode ? followedCount : 1;
            for (int32_t k = 0; k < regions; ++k) {
                const int32_t region = followed[k];
                const uint16_t stamp = TENG_NextWalkStamp(context);
                bool ok = TENG_TraceRegionNearBand(region, context, piece, clipArc, clipPart, stamp, result) != 0 &&
                          piece.subPathCount > 0;
                ok = ok && BandCombineWithOutline(result, piece, work, extra) != 0;
                if (ok && !recordMode) {
                    const int32_t clipped = TENG_ClipTrapToRegionObjects(extra, context, region, Q, work, piece);
                    ok = clipped != 0;
                }
                ok = ok && extra.subPathCount > 0;
                if (!ok) {
                    if (k == 0)
                        return 0;
                    continue;
                }
                if (k == 0) {
                    BandCopy(scratch, extra);
                } else {
                    work.Clear();
                    TENG_PathSet::AppendSubPaths(work, scratch, 0, -1);
                    TENG_PathSet::AppendSubPaths(work, extra, 0, -1);
                    piece.Clear();
                    if (simplify_path(work, piece, 0, 1, TENG_kRuleNonZero, TENG_kRuleNonZero, 1, nullptr))
                        BandCopy(scratch, piece);
                }
            }
            BandCopy(result, scratch);
        }
    }

    // 17. Ends.
    if (recordMode) {
        if (TENG_MarkBandEnds(context, result, arc, fromIndex, toIndex, record.closed != 0) < 1)
            return 0;
        if (result.subPathCount == 0) {
            record.onlyItsPair = 1;
            return 0;
        }
    } else {
        if (result.subPathCount > 0)
            TENG_MarkBandEnds(context, result, arc, fromIndex, toIndex, closedBoundary);
        record.startRegion = 0;
        record.endRegion = 0;
        if (!hasNeighbour && cutEnds && !closedBoundary && result.subPathCount > 0) {
            TENG_CutBandEnd(context, arc, fromIndex, toIndex, side, +1, wmax, settings, result, work,
                            record.startRegion);
            TENG_CutBandEnd(context, arc, fromIndex, toIndex, side, -1, wmax, settings, result, work,
                            record.endRegion);
        }
    }
    if (result.subPathCount == 0)
        return 0;

    // 18. Tolerances back.
    tolerances.Restore();

    // 19. Area check.
    double area = 0.0, perimeter = 0.0;
    TENG_SubPathsAreaLength(result, 0, result.subPathCount - 1, 1, area, perimeter);
    areaOut = area;
    if (std::isfinite(area) && std::fabs(area) <= 2.0 * perimeter * wmax)
        return 1;
    if (retry)
        return 0;
    record = recordOnEntry;
    return TENG_BuildTrapBand(context, arc, context.arcTable.At(fromIndex), context.arcTable.At(toIndex), side,
                              neighbourArc, hasNeighbour ? &context.arcTable.At(neighbourIndex) : nullptr,
                              neighbourSide, record, width, height, settings, result, areaOut, scratch, 1);
}
