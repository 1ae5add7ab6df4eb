#include "TENG/trapgen/TENG_SideColors.h"

#include <algorithm>
#include <cmath>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/geometry/TENG_SubPathPositions.h"
#include "TENG/trapgen/TENG_BoundaryRuns.h"
#include "TENG/trapgen/TENG_CollectBoundaryRuns.h"
#include "TENG/trapgen/TENG_DecisionObjects.h"
#include "TENG/trapgen/TENG_DecisionScratch.h"

namespace {

constexpr int32_t kMaxExtras = 10;

double GeometricTolerance(const TENG_EngineContext& c)
{
    if (c.baseTolerance > 0.0)
        return c.baseTolerance;
    return c.pardlim > 0.0 ? c.pardlim : 0.03;
}

// The sampler table: every distinct object needing sampling, first side
// first; each with its source and matrix from page space into the source.
void BuildSamplers(TENG_EngineContext& c, TENG_DecisionScratch& s, int32_t n)
{
    s.samplerCount = 0;
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t i = 0; i < n; ++i) {
            const int32_t o = s.sampleObjects[side][static_cast<std::size_t>(i)];
            if (o == 0)
                continue;
            TENG_SamplerEntry* found = nullptr;
            for (int32_t e = 0; e < s.samplerCount && !found; ++e)
                if (s.samplers[static_cast<std::size_t>(e)].object == o)
                    found = &s.samplers[static_cast<std::size_t>(e)];
            if (found) {
                found->sides |= side + 1;
                continue;
            }
            if (s.samplerCount >= static_cast<int32_t>(s.samplers.size()))
                continue;
            TENG_SamplerEntry& e = s.samplers[static_cast<std::size_t>(s.samplerCount++)];
            e.object = o;
            e.sides = side + 1;
            e.source = -1;
            e.matrix = GRPH_Matrix();
            const int32_t placement = TENG_IsObjectIndex(c, o) ? c.Object(o).imagePlacement : -1;
            if (placement < 0 || static_cast<std::size_t>(placement) >= c.samplingSources.size())
                continue;
            const TENG_SamplingSource& source = c.samplingSources[static_cast<std::size_t>(placement)];
            if (!source.core)
                continue;
            e.source = placement;
            e.matrix = source.core->GetInverseMatrix();
            e.matrix.Translate(-source.dx, -source.dy);
        }
    }
}

// Adds weight x the colour of every sampler at the point to the sides.
void SampleAt(TENG_EngineContext& c, TENG_DecisionScratch& s, int32_t n, const TENG_Point& point, double weight,
              float* colourA, float* colourB)
{
    for (int32_t e = 0; e < s.samplerCount; ++e) {
        const TENG_SamplerEntry& entry = s.samplers[static_cast<std::size_t>(e)];
        if (entry.source < 0)
            continue;
        GRPH_Point p(point.x, point.y);
        entry.matrix.TransformPoint(p);
        c.samplingSources[static_cast<std::size_t>(entry.source)].core->GetColorAt(p, s.sample);
        ++s.samplePoints;
        const int32_t valid = std::min(n, static_cast<int32_t>(s.sample.size()));
        for (int32_t i = 0; i < valid; ++i) {
            const CPDF_PaintedColorant& r = s.sample[static_cast<std::size_t>(i)];
            if ((r.painted & 1) == 0 || !std::isfinite(r.tint))
                continue;
            const float add = static_cast<float>(weight * r.tint);
            if ((entry.sides & 1) && s.sampleObjects[0][static_cast<std::size_t>(i)] == entry.object)
                colourA[i] += add;
            if ((entry.sides & 2) && s.sampleObjects[1][static_cast<std::size_t>(i)] == entry.object)
                colourB[i] += add;
        }
    }
}

// Samples every run; the total weight of the samples.
double SampleRuns(TENG_EngineContext& c, TENG_DecisionScratch& s, int32_t n, float* colourA, float* colourB)
{
    const double tolerance = GeometricTolerance(c);
    TENG_SampleSchedule schedule;
    for (int32_t r = 0; r < s.runs.count; ++r) {
        const TENG_BoundaryRun run = s.runs.At<TENG_BoundaryRun>(r);
        const TENG_SubPath& sp = c.Spath(run.subPath).path;
        TENG_PathPosition start = c.arcTable.At(run.firstPart).position;
        const TENG_PathPosition end = c.arcTable.At(run.endPart).position;
        if (run.firstPart == run.endPart) {  // the run closes the ring
            double d = 10.0 * tolerance;
            TENG_PathPosition moved;
            if (TENG_AdvancePosition(sp, start, d, c, tolerance, moved))
                start = moved;
        }
        const double length = TENG_DistanceAlong(sp, start, end, c, tolerance);
        const TENG_RunSamples samples = schedule.Next(length);
        TENG_PathPosition pos = start;
        for (int32_t q = 0; q < samples.count; ++q) {
            if (q > 0) {
                double d = samples.step;
                TENG_PathPosition next;
                if (!TENG_AdvancePosition(sp, pos, d, c, tolerance, next))
                    break;
                pos = next;
            }
            TENG_Point point;
            TENG_PointAtPosition(point, sp, pos, c);
            SampleAt(c, s, n, point, samples.weight, colourA, colourB);
        }
    }
    return schedule.TotalWeight();
}

void ApplySide(TENG_EngineContext& c, TENG_DecisionScratch& s, int32_t n, const int32_t* extras, int32_t count,
               int32_t region, bool byPaintingOrder, float* colour)
{
    if (count <= 0)
        return;
    count = std::min(count, kMaxExtras);
    for (int32_t e = 0; e < count; ++e)
        s.extraObjects[e] = TENG_ExtraObject{TENG_StoredColour(c, extras[e]), TENG_PaintingRank(c, extras[e])};
    for (int32_t i = 0; i < n; ++i)
        s.baseRanks[static_cast<std::size_t>(i)] = TENG_SeparationPaintingRank(c, i, region);
    TENG_ApplyExtraObjects(n, s.extraObjects, count, byPaintingOrder, s.baseRanks.data(), colour);
}

} // namespace

void TENG_ApplyGeneratedColors(TENG_EngineContext& context, int32_t a, int32_t b, float* colourA, float* colourB,
                               bool byPaintingOrder)
{
    if (!TENG_IsGeneratedId(a) && !TENG_IsGeneratedId(b))
        return;
    TENG_DecisionScratch& s = TENG_DecisionScratch::Of(context);
    const int32_t n = context.separationCount;
    int32_t na = 0, nb = 0;
    TENG_MembersOfGeneratedPair(context, a, b, s.sideExtras[0], na, s.sideExtras[1], nb);
    if (na <= 0 && nb <= 0)
        return;
    ApplySide(context, s, n, s.sideExtras[0], na, TENG_BaseRegionId(context, a), byPaintingOrder, colourA);
    ApplySide(context, s, n, s.sideExtras[1], nb, TENG_BaseRegionId(context, b), byPaintingOrder, colourB);
}

int32_t TENG_TopmostOneSidedObject(TENG_EngineContext& context, const int32_t* objectsA, int32_t countA,
                                   const int32_t* objectsB, int32_t countB, int32_t& object, int32_t& side)
{
    TENG_DecisionScratch& s = TENG_DecisionScratch::Of(context);
    const int32_t capacity = s.ListCapacity();
    countA = std::clamp(countA, 0, capacity);
    countB = std::clamp(countB, 0, capacity);
    for (int32_t i = 0; i < countA; ++i)
        s.topRanks[0][static_cast<std::size_t>(i)] = TENG_PaintingRank(context, objectsA[i]);
    for (int32_t i = 0; i < countB; ++i)
        s.topRanks[1][static_cast<std::size_t>(i)] = TENG_PaintingRank(context, objectsB[i]);
    return TENG_TopmostOneSidedObject(objectsA, s.topRanks[0].data(), countA, objectsB, s.topRanks[1].data(), countB,
                                      object, side);
}

int32_t TENG_SideColors(TENG_EngineContext& context, int32_t boundaryObject, int32_t a, int32_t b, float* colourA,
                        float* colourB, int32_t mode)
{
    TENG_DecisionScratch& s = TENG_DecisionScratch::Of(context);
    const int32_t n = context.separationCount;
    const int32_t ra = TENG_BaseRegionId(context, a);
    const int32_t rb = TENG_BaseRegionId(context, b);
    std::fill(s.sampleObjects[0].begin(), s.sampleObjects[0].end(), 0);
    std::fill(s.sampleObjects[1].begin(), s.sampleObjects[1].end(), 0);
    bool incompleteA = false, incompleteB = false;
    if (!TENG_ColourOfRegion(context, ra, colourA, s.sampleObjects[0].data(), incompleteA) ||
        !TENG_ColourOfRegion(context, rb, colourB, s.sampleObjects[1].data(), incompleteB))
        return 0;
    const bool applyExtras = mode != TENG_SCM_Plain && (TENG_IsGeneratedId(a) || TENG_IsGeneratedId(b));

    if (incompleteA || incompleteB) {
        if (!context.colourMap.Fetch(ra, rb, incompleteA ? colourA : nullptr, incompleteB ? colourB : nullptr)) {
            if (boundaryObject <= 0) {
                TENG_ListSideObjects(context, ra, false, s.sideLists[0]);
                TENG_ListSideObjects(context, rb, false, s.sideLists[1]);
                int32_t side = 0;
                if (!TENG_TopmostOneSidedObject(context, s.sideLists[0].objects.data(), s.sideLists[0].count,
                                                s.sideLists[1].objects.data(), s.sideLists[1].count,
                                                boundaryObject, side))
                    return 0;
            }
            for (int32_t side = 0; side < 2; ++side)
                for (int32_t i = 0; i < n; ++i)
                    s.needsSampling[side][static_cast<std::size_t>(i)] =
                        s.sampleObjects[side][static_cast<std::size_t>(i)] != 0 ? 1 : 0;
            BuildSamplers(context, s, n);
            s.runs.count = 0;
            TENG_CollectBoundaryRuns(context, boundaryObject, a, b, s.runs);
            if (s.runs.count == 0 && (a != ra || b != rb))
                TENG_CollectBoundaryRuns(context, boundaryObject, ra, rb, s.runs);
            if (s.runs.count == 0)
                return 0;
            ++s.sampledBoundaries;
            const double total = SampleRuns(context, s, n, colourA, colourB);
            s.runs.count = 0;
            const int32_t averagedA = TENG_AverageSampledTints(n, s.needsSampling[0].data(), total, colourA);
            const int32_t averagedB = TENG_AverageSampledTints(n, s.needsSampling[1].data(), total, colourB);
            if (!averagedA || !averagedB)
                return 0;  // every run had length 0: nothing was sampled
            context.colourMap.Store(ra, rb, incompleteA ? colourA : nullptr, incompleteB ? colourB : nullptr);
        }
    }
    if (applyExtras)
        TENG_ApplyGeneratedColors(context, a, b, colourA, colourB, mode == TENG_SCM_ExtrasByPaintingOrder);
    return 1;
}
