#include "TENG/trapgen/TENG_ShapingPieces.h"

#include <cmath>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_Box.h"
#include "TENG/geometry/TENG_ContourExtraction.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_SegmentIntersection.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/geometry/TENG_SubPathIntersection.h"
#include "TENG/geometry/TENG_SubPathMeasures.h"
#include "TENG/trapgen/TENG_MedialAxis.h"
#include "TENG/trapgen/TENG_MedialScratch.h"
#include "TENG/trapgen/TENG_ShapeScratch.h"

namespace {

// Load widths of the centre-line engine.
constexpr double kRingOnlyWidth = 0.1;
constexpr double kPieceWidth = 0.03;
// Crossings a piece may have cut out of it.
constexpr int32_t kMaxPieceCrossings = 10;

// Numbers owner and index of the segments of sub-path i.
void PieceIndexOne(TENG_PathGeometry& g, int32_t i)
{
    TENG_SubPath& sp = g.SubPath(i);
    for (int32_t s = 0; s < sp.segCount; ++s) {
        TENG_Segment& seg = g.Segment(sp.firstSeg + s);
        seg.owner = i;
        seg.index = s;
    }
}

// Appends a reversed copy of sub-path index of src to dst as a registered,
// closed sub-path.
void PieceReversedCopy(const TENG_PathGeometry& src, int32_t index, TENG_PathGeometry& dst)
{
    TENG_PathSet::CopySubPath(src, index, 1, dst);
    dst.subPathCount = dst.subPaths.count;
    TENG_SubPath& sp = dst.SubPath(dst.subPathCount - 1);
    sp.closure = 1;
    sp.mark = 0;
    PieceIndexOne(dst, dst.subPathCount - 1);
}

// Numbers the segments of every sub-path of g.
void PieceIndexAll(TENG_PathGeometry& g)
{
    for (int32_t i = 0; i < g.subPathCount; ++i)
        PieceIndexOne(g, i);
}

// A probe as long as the tolerance across p.
TENG_LineRec PieceProbe(const TENG_Point& p, double length, bool horizontal)
{
    TENG_LineRec line;
    TENG_MakeProbeSegment(p, length, horizontal, line);
    return line;
}

// Starts a new sub-path in target; returns its index.
int32_t PieceBegin(TENG_PathGeometry& target)
{
    TENG_SubPath* sp = TENG_PathSet::BeginSubPath(target);
    sp->closure = 1;
    sp->mark = 0;
    sp->flags2 = 0;
    return target.subPathCount - 1;
}

// Drops a begun sub-path that got fewer than two segments.
bool PieceFinish(TENG_PathGeometry& target, int32_t index)
{
    if (target.SubPath(index).segCount >= 2)
        return true;
    target.subPathCount = index;
    target.subPaths.count = index;
    return false;
}

int16_t PieceFlags(const TENG_PathGeometry& g, int32_t i) { return g.SubPath(i).flags2; }

} // namespace

void TENG_AppendSquare(TENG_PathGeometry& set, const TENG_Point& centre, double size, int32_t orientation)
{
    const double h = 0.5 * size;
    TENG_Point corners[4] = {{centre.x - h, centre.y - h},
                             {centre.x - h, centre.y + h},
                             {centre.x + h, centre.y + h},
                             {centre.x + h, centre.y - h}};
    if (orientation != 0)
        std::swap(corners[1], corners[3]);
    const int32_t owner = set.subPathCount;
    TENG_SubPath* sp = TENG_PathSet::BeginSubPath(set);
    sp->closure = 1;
    for (int32_t i = 0; i < 4; ++i) {
        TENG_LineRec& line = TENG_AppendIndexedRecord(set.segments, set.lines, owner, i);
        line.p[0] = corners[i];
        line.p[1] = corners[(i + 1) % 4];
    }
    set.SubPath(owner).segCount = 4;
}

int32_t TENG_FindProbeCrossings(const TENG_PathGeometry& set, int32_t subPath, const TENG_LineRec& probe1,
                                const TENG_LineRec* probe2, double tolerance, TENG_PathPosition found[2],
                                int32_t foundMask[2])
{
    foundMask[0] = foundMask[1] = 0;
    if (subPath < 0 || subPath >= set.subPathCount)
        return 0;
    const TENG_SubPath& sp = set.SubPath(subPath);
    const TENG_IntersectTolerances tol{tolerance > 0 ? tolerance : 1e-6, set.zeroTolerance, 1.0, 1.0, 0.01};
    const TENG_LineRec* probes[2] = {&probe1, probe2};
    TENG_Crossing records[8];
    int32_t total = 0;
    for (int32_t k = 0; k < 2; ++k) {
        if (probes[k] == nullptr)
            continue;
        for (int32_t s = 0; s < sp.segCount && !foundMask[k]; ++s) {
            const int32_t geom = set.Segment(sp.firstSeg + s).geom;
            int32_t count = 0;
            const int ok = geom > 0 ? TENG_IntersectLines(set.Line(geom), *probes[k], count, records, 8, tol)
                                    : TENG_IntersectCurveLine(set.Curve(-geom), *probes[k], 1, count, records, 8, tol);
            if (!ok || count <= 0)
                continue;
            const TENG_Crossing& c = records[0];
            TENG_PiecePos pos = c.bpart[0];
            if (geom > 0 || TENG_PiecesOf(pos) == 0)
                pos = geom > 0 ? TENG_WholeCurve : (TENG_PiecesOf(pos) == 0 ? TENG_WholeCurve : pos);
            found[k] = TENG_PathPosition{s, pos, c.l[0]};
            foundMask[k] = 1;
            ++total;
        }
    }
    return total;
}

int32_t TENG_RemoveSelfCrossings(TENG_PathSet& set, int32_t reverse, int32_t maxCrossings, TENG_PathSet& work)
{
    struct FactorRestore {
        TENG_PathSet& set;
        double same, opposite;
        ~FactorRestore()
        {
            set.sameDirOverlapFactor = same;
            set.oppositeDirOverlapFactor = opposite;
        }
    } restore{set, set.sameDirOverlapFactor, set.oppositeDirOverlapFactor};
    set.sameDirOverlapFactor = 0.0001;
    set.oppositeDirOverlapFactor = 0.0001;
    PieceIndexAll(set);
    set.crossings.count = 0;
    if (!TENG_IntersectSubPaths(set, set.pardlim, set.zeroTolerance, 0.0001, 0.0001, 1, 1, nullptr))
        return 0;
    const int32_t records = set.crossings.count;
    if (records == 0)
        return -1;
    if (records > 2 * maxCrossings)
        return 0;
    // The crossing points, kept before the analysis reuses the table.
    TENG_Point points[64];
    int32_t pointCount = 0;
    for (int32_t i = 0; i < records && pointCount < 64; ++i) {
        const TENG_Crossing& c = set.Crossing(i);
        if (c.dir >= -1 && c.dir <= 1)
            points[pointCount++] = c.xy[0];
    }
    // Two sets take turns holding the current result: the work set and a
    // local set of the same tolerances.
    TENG_PathSet other(TENG_ShapeScratch::kSteps);
    TENG_AdoptHeader(work, set);
    TENG_AdoptHeader(other, set);
    work.Clear();
    set.groupSplit = 0;
    if (!simplify_path(set, work, 0, 1, TENG_kRuleNonZero, TENG_kRuleNonZero, 1, nullptr) || work.subPathCount == 0)
        return 0;
    TENG_PathSet* current = &work;
    TENG_PathSet* next = &other;
    int32_t squares = 0;
    for (int32_t i = 0; i < pointCount; ++i) {
        if (squares >= maxCrossings)
            return 0;
        // The square united with the current result (one group).
        current->groupSplit = 0;
        TENG_AppendSquare(*current, points[i], 2 * set.pardlim, 0);
        ++squares;
        next->Clear();
        PieceIndexAll(*current);
        if (!simplify_path(*current, *next, 0, 1, TENG_kRuleNonZero, TENG_kRuleNonZero, 1, nullptr) ||
            next->subPathCount == 0)
            return 0;
        std::swap(current, next);
    }
    if (squares == 0)
        return -1;
    if (current->subPathCount > 1) {
        current->groupSplit = 0;
        TENG_RemoveSmallSubPaths(*current, 7, set.pardlim, set.pardlim);
    }
    if (current->subPathCount != 1)
        return 0;
    set.Clear();
    if (reverse)
        PieceReversedCopy(*current, 0, set);
    else {
        TENG_PathSet::AppendSubPaths(set, *current, 0, 1);
        set.SubPath(0).closure = 1;
    }
    if (current == &work)
        return 1;
    // Leave the result in work as well, as its caller may read it there.
    work.Clear();
    TENG_PathSet::AppendSubPaths(work, *current, 0, 1);
    return 1;
}

int32_t TENG_MakeEndCutPiece(TENG_EngineContext&, const TENG_Point& first, const TENG_Point& second,
                             TENG_PathSet& band, int32_t boundary, TENG_MedialAxis& engine, TENG_PathSet& target,
                             TENG_PathSet& scratch, TENG_PathSet& work)
{
    TENG_AdoptHeader(work, band);
    TENG_AdoptHeader(scratch, band);
    work.Clear();
    PieceReversedCopy(band, boundary, work);
    const double tol = band.pardlim;
    for (int32_t attempt = 0; attempt < 2; ++attempt) {
        engine.Reset();
        if (engine.Load(work, 0, 0, kPieceWidth) != 1)
            return 0;
        TENG_Point cutA{}, cutB{};
        if (engine.SplitAt(second, first, tol, cutA, cutB) != 1)
            return 0;
        TENG_PathPosition found[2];
        int32_t mask[2] = {0, 0};
        const TENG_LineRec h1 = PieceProbe(cutA, tol, true), h2 = PieceProbe(cutB, tol, true);
        TENG_FindProbeCrossings(work, 0, h1, &h2, tol, found, mask);
        if (!mask[0] || !mask[1]) {
            TENG_PathPosition again[2];
            int32_t maskAgain[2] = {0, 0};
            const TENG_LineRec v1 = PieceProbe(cutA, tol, false), v2 = PieceProbe(cutB, tol, false);
            TENG_FindProbeCrossings(work, 0, v1, &v2, tol, again, maskAgain);
            for (int k = 0; k < 2; ++k)
                if (!mask[k] && maskAgain[k]) {
                    found[k] = again[k];
                    mask[k] = 1;
                }
            if (!mask[0] || !mask[1])
                return 0;
        }
        if (engine.Run(1, 0) == 1) {
            const int32_t at = PieceBegin(target);
            TENG_AppendArcStretch(work, 0, found[0], found[1], 1, target, target.SubPath(at));
            engine.OutputChain(engine.resultChain, 0, target);
            if (!PieceFinish(target, at))
                return 0;
            PieceIndexOne(target, at);
            return 1;
        }
        if (attempt == 1)
            break;
        work.Clear();
        PieceReversedCopy(band, boundary, work);
        if (TENG_RemoveSelfCrossings(work, 1, kMaxPieceCrossings, scratch) != 1)
            return 0;
    }
    return 0;
}

int32_t TENG_MakeRingClipPiece(TENG_PathSet& band, int32_t boundary, int32_t plain, TENG_MedialAxis& engine,
                               TENG_PathSet& target, TENG_PathSet& scratch, TENG_PathSet& work1, TENG_PathSet& work2)
{
    TENG_AdoptHeader(work1, band);
    TENG_AdoptHeader(work2, band);
    TENG_AdoptHeader(scratch, band);
    work1.Clear();
    PieceReversedCopy(band, plain, work1);
    PieceReversedCopy(band, boundary, work1);
    for (int32_t attempt = 0; attempt < 2; ++attempt) {
        engine.Reset();
        if (engine.Load(work1, 0, 1, kPieceWidth) == 1 && engine.Run(2, 0) == 1) {
            const int32_t at = PieceBegin(target);
            engine.OutputChain(engine.resultChain, 1, target);
            if (!PieceFinish(target, at))
                return 0;
            PieceIndexOne(target, at);
            return 1;
        }
        if (attempt == 1)
            break;
        // Clean both outlines apart: the plain piece reversed, the boundary
        // piece as it is.
        work2.Clear();
        PieceReversedCopy(band, plain, work2);
        const int32_t a = TENG_RemoveSelfCrossings(work2, 1, kMaxPieceCrossings, scratch);
        work1.Clear();
        TENG_PathSet::AppendSubPaths(work1, work2, 0, 1);
        work2.Clear();
        PieceReversedCopy(band, boundary, work2);
        const int32_t b = TENG_RemoveSelfCrossings(work2, 0, kMaxPieceCrossings, scratch);
        if (a == 0 || b == 0 || (a < 0 && b < 0))
            return 0;
        TENG_PathSet::AppendSubPaths(work1, work2, 0, 1);
        for (int32_t i = 0; i < work1.subPathCount; ++i)
            work1.SubPath(i).closure = 1;
    }
    return 0;
}

int32_t TENG_MakeHoleCutPiece(TENG_PathSet& band, int32_t hole, TENG_MedialAxis& engine, TENG_PathSet& target,
                              TENG_PathSet& scratch)
{
    TENG_AdoptHeader(scratch, band);
    scratch.Clear();
    PieceReversedCopy(band, hole, scratch);
    if (engine.Load(scratch, 0, 0, kPieceWidth) != 1 || engine.Run(3, 0) != 1)
        return 0;
    const int32_t at = PieceBegin(target);
    engine.OutputChain(engine.resultChain, 1, target);
    if (!PieceFinish(target, at))
        return 0;
    PieceIndexOne(target, at);
    return 1;
}

int32_t TENG_MakeBoxedHolePiece(TENG_PathSet& band, int32_t outer, int32_t hole, const TENG_Box& box,
                                TENG_MedialAxis& engine, TENG_PathSet* target, TENG_PathSet& scratch)
{
    TENG_AdoptHeader(scratch, band);
    scratch.Clear();
    const int32_t owner = scratch.subPathCount;
    TENG_SubPath* sp = TENG_PathSet::BeginSubPath(scratch);
    sp->closure = 1;
    const TENG_Point corners[4] = {{box.xmin, box.ymin}, {box.xmax, box.ymin}, {box.xmax, box.ymax}, {box.xmin, box.ymax}};
    for (int32_t i = 0; i < 4; ++i) {
        TENG_LineRec& line = TENG_AppendIndexedRecord(scratch.segments, scratch.lines, owner, i);
        line.p[0] = corners[i];
        line.p[1] = corners[(i + 1) % 4];
    }
    scratch.SubPath(owner).segCount = 4;
    PieceReversedCopy(band, hole, scratch);
    engine.Reset();
    if (engine.Load(scratch, 0, 1, kPieceWidth) != 1 || engine.Run(2, 0) != 1)
        return 0;
    if (target == nullptr)
        return 1;
    if (outer < 0)
        return 0;
    scratch.Clear();
    PieceReversedCopy(band, outer, scratch);
    if (engine.Load(scratch, 0, 0, kPieceWidth) != 1 || engine.Run(3, 0) != 1)
        return 0;
    const int32_t at = PieceBegin(*target);
    engine.OutputChain(engine.resultChain, 0, *target);
    if (!PieceFinish(*target, at))
        return 0;
    PieceIndexOne(*target, at);
    return 1;
}

int32_t TENG_MakeShapingPieces(TENG_EngineContext& context, const TENG_Point& first, const TENG_Point& second,
                               TENG_PathSet& band, TENG_PathSet& keeper, int32_t& clipCount, int32_t& cutCount,
                               TENG_PathSet& scratch, TENG_PathSet& work1, TENG_PathSet& work2)
{
    clipCount = 0;
    cutCount = 0;
    if (band.subPathCount == 0)
        return 1;
    TENG_MedialScratch& store = TENG_MedialScratch::Of(context);
    TENG_MedialAxis& engine = store.mainAxis;
    TENG_MedialAxis& saved = store.checkpointAxis;

    int32_t boundary = -1, plain = -1;
    for (int32_t i = 0; i < band.subPathCount; ++i) {
        const int16_t f = PieceFlags(band, i);
        if ((f & (TENG_kPieceTouchesOpen | TENG_kPieceTouchesClosed)) != 0)
            boundary = i;
        if (f < TENG_kPieceHole)
            plain = i;
    }
    if (boundary < 0)
        return 0;
    const bool open = (PieceFlags(band, boundary) & TENG_kPieceTouchesOpen) != 0;
    const bool ring = !open && plain >= 0 && plain != boundary;

    if (open) {
        if (!TENG_MakeEndCutPiece(context, first, second, band, boundary, engine, keeper, scratch, work1))
            return 0;
        cutCount = 1;
    } else if (ring) {
        if (!TENG_MakeRingClipPiece(band, boundary, plain, engine, keeper, scratch, work1, work2))
            return 0;
        clipCount = 1;
    } else {
        if (band.subPathCount == 1)
            return 1;
        TENG_AdoptHeader(scratch, band);
        bool built = false;
        for (int32_t attempt = 0; attempt < 2 && !built; ++attempt) {
            if (attempt == 0) {
                scratch.Clear();
                PieceReversedCopy(band, boundary, scratch);
            }
            engine.Reset();
            built = engine.Load(scratch, 0, 0, kRingOnlyWidth) == 1 && engine.Run(0, 0) == 1;
            if (!built && attempt == 0) {
                scratch.Clear();
                PieceReversedCopy(band, boundary, scratch);
                if (TENG_RemoveSelfCrossings(scratch, 1, kMaxPieceCrossings, work1) != 1)
                    return 0;
            }
        }
        if (!built)
            return 0;
    }

    const int32_t remaining = band.subPathCount - 1 - (plain >= 0 && plain != boundary ? 1 : 0);
    if (remaining <= 0)
        return 1;

    if (ring) {
        TENG_Box boundaryBox, plainBox;
        TENG_SubPathBounds(band.SubPath(boundary), band, boundaryBox, 1);
        TENG_SubPathBounds(band.SubPath(plain), band, plainBox, 1);
        int32_t boxedHoles = 0;
        for (int32_t i = 0; i < band.subPathCount; ++i) {
            if (PieceFlags(band, i) != TENG_kPieceHole)
                continue;
            TENG_Box holeBox;
            TENG_SubPathBounds(band.SubPath(i), band, holeBox, 1);
            if (!TENG_BoxInside(boundaryBox, holeBox, 0.0))
                continue;
            band.SubPath(i).flags2 = TENG_kPieceHole | TENG_kPieceDone;
            if (boxedHoles++ == 0)
                engine.CopyTo(saved);
            if (TENG_MakeBoxedHolePiece(band, boundary, i, plainBox, engine, &keeper, scratch))
                ++clipCount;
        }
        if (boxedHoles == remaining)
            return 1;
        if (boxedHoles > 0)
            saved.CopyTo(engine);
        if (TENG_MakeBoxedHolePiece(band, -1, boundary, plainBox, saved, nullptr, scratch)) {
            if (boxedHoles == 0)
                saved.CopyTo(engine);
        } else {
            engine.CopyTo(saved);
        }
    } else if (remaining > 1 || open) {
        engine.CopyTo(saved);
    }

    bool anyHole = false;
    for (int32_t i = 0; i < band.subPathCount; ++i) {
        if (PieceFlags(band, i) != TENG_kPieceHole)
            continue;
        if (anyHole)
            saved.CopyTo(engine);
        anyHole = true;
        if (TENG_MakeHoleCutPiece(band, i, engine, keeper, scratch))
            ++cutCount;
    }
    return 1;
}
