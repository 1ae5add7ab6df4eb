#include "TENG/core/TENG_EngineContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "TENG/core/TENG_CrossingPoint.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/input/TENG_ImageInput.h"

namespace {

constexpr int32_t kCrossingPointByteLimit = 64 * 1000000;

void ContextTable(TENG_GVec& table, std::size_t recordSize, int32_t step)
{
    table.Reinit(static_cast<int32_t>(recordSize), step, 1, TENG_EngineContext::kTableByteLimit);
}

void AppendZeroedRecord(TENG_GVec& table)
{
    std::memset(table.AppendRaw(), 0, static_cast<std::size_t>(table.recordSize));
}

// The largest finite term: a huge, inverted or non-finite box keeps a finite
// epsilon.
double ContextEpsilon(double x0, double y0, double x1, double y1)
{
    double e = 0.0;
    const double terms[] = {std::fabs(x0), std::fabs(y0), std::fabs(x1), std::fabs(y1), x1 - x0, y1 - y0};
    for (double t : terms) {
        const double v = 1e-13 * t;
        if (std::isfinite(v) && v > e)
            e = v;
    }
    return e;
}

struct ContextIdRecord {
    int32_t baseId, firstMember, memberCount;
};
struct ContextSubstitution {
    int32_t arc, oldRight, oldLeft;
};

} // namespace

TENG_EngineContext::TENG_EngineContext()
{
    pardlim = 0.0;
    bailOut.Init();
    spathJournal.Init(static_cast<int32_t>(sizeof(TENG_SpathJournalRecord)), 100, 1, 0);
}

TENG_EngineContext::~TENG_EngineContext() = default;

void TENG_EngineContext::SetLimits(int32_t objectStep, int32_t spathStep, int32_t segmentStep, int32_t lineStep,
                                   int32_t curveStep, int32_t crossingStep, int32_t crossingKeyStep,
                                   int32_t arcPageShift, int32_t crossingRecordStep, int32_t candidateStep,
                                   int32_t imageCount)
{
    ContextTable(objects, sizeof(TENG_ObjectRecord), objectStep);
    AppendZeroedRecord(objects);
    ContextTable(subPaths, sizeof(TENG_SpathRecord), spathStep);
    ContextTable(segments, sizeof(TENG_Segment), segmentStep);
    ContextTable(lines, sizeof(TENG_LineRec), lineStep);
    AppendZeroedRecord(lines);
    ContextTable(curves, sizeof(TENG_CurveRec), curveStep);
    AppendZeroedRecord(curves);
    ContextTable(crossings, sizeof(TENG_Crossing), crossingStep);
    ContextTable(crossingEnds, sizeof(TENG_CrossingEnd), crossingKeyStep);
    subPathCount = 0;
    arcTable.Init(arcPageShift);
    ringIndexes.clear();
    // The map's crossing records grow with every insertion to tens of
    // megabytes on a large page: a step bounded at the usual megabyte makes
    // their growth copy the table over and over, so theirs doubles further.
    crossingPoints.Reinit(static_cast<int32_t>(sizeof(TENG_CrossingPoint)), crossingRecordStep, 1,
                          kCrossingPointByteLimit);
    ContextTable(candidateSegments, sizeof(int32_t), candidateStep);
    images.Init(imageCount);
    samplingSources.clear();
    processorTable.reset();
    ContextTable(imagePlacements, 2 * sizeof(int32_t), imageCount);
}

void TENG_EngineContext::InitForPage(int32_t separations, double tolerance, double sizeFactor1, double sizeFactor2,
                                     double x0, double y0, double x1, double y1, double cellWidth,
                                     double cellHeight)
{
    baseTolerance = tolerance;
    sameDirOverlapFactor = sizeFactor1;
    oppositeDirOverlapFactor = sizeFactor2;
    separationCount = separations > 0 ? separations : 0;
    subPathCount = 0;
    countedArcs = 0;
    fullyCountedArcs = 0;

    zeroTolerance = ContextEpsilon(x0, y0, x1, y1);
    TENG_EngineGlobals::Instance().epsilon = zeroTolerance;
    pageBox[0] = x0;
    pageBox[1] = y0;
    pageBox[2] = x1;
    pageBox[3] = y1;

    grid.Init(x0, y0, x1, y1, cellWidth, cellHeight);
    cellStamp.Init(grid.columns, grid.rows);
    candidates.Init();

    const std::size_t n = static_cast<std::size_t>(separationCount);
    ContextTable(regionColours, std::max<std::size_t>(1, n) * sizeof(int32_t), 2000);
    AppendZeroedRecord(regionColours);
    ContextTable(objectColours, std::max<std::size_t>(1, n) * sizeof(float), 2000);
    ContextTable(generatedIds, sizeof(ContextIdRecord), 100);
    ContextTable(generatedMembers, sizeof(int32_t), 100);

    for (std::vector<int32_t>& scratch : separationScratch)
        scratch.assign(n, 0);
    ContextTable(idSubstitutions, sizeof(ContextSubstitution), 200);
    trapIds.set_reserve(500, 20000);
    colourMap.Init(*this, 100);
    if (decisionScratch)
        decisionScratch->Reset();
    if (shapeScratch)
        shapeScratch->Reset();
    if (walkScratch)
        walkScratch->Reset();
    if (medialScratch)
        medialScratch->Reset();

    incrementalTargetCount = 0;
    std::fill(std::begin(incrementalTargets), std::end(incrementalTargets), 0);
    bailOut.Init();
}

void TENG_EngineContext::GetPageBox(double box[4]) const
{
    box[0] = pageBox[0] + 1.0;
    box[1] = pageBox[1] + 1.0;
    box[2] = pageBox[2] - 1.0;
    box[3] = pageBox[3] - 1.0;
}

void TENG_EngineContext::ResetVisitStamps()
{
    for (int32_t i = 0; i < subPaths.count; ++i)
        Spath(i).visitStamp = 0;
    for (int32_t i = 0; i < arcTable.Count(); ++i)
        arcTable.At(i).visitStamp = 0;
}

double TENG_GetEpsilon()
{
    return TENG_EngineGlobals::Instance().epsilon;
}

int32_t TENG_InternProperty(TENG_EngineContext& context, int32_t key, const std::vector<int32_t>& values)
{
    return context.properties.Intern(key, values);
}

void TENG_SetLastObjectProperty(TENG_EngineContext& context, int32_t value, int32_t key,
                                const std::vector<int32_t>& values)
{
    if (context.objects.count < 2)
        return;
    TENG_ObjectRecord& last = context.Object(context.objects.count - 1);
    if (last.description[TENG_kPropertyIndexWord] != TENG_kPropertyNotAssigned)
        return;
    const int32_t index = context.properties.Intern(key, values);
    last.description[TENG_kPropertyValueWord] = value;
    last.description[TENG_kPropertyIndexWord] = index;
}
