#include "TENG/geometry/TENG_PathGeometry.h"

#include <cstring>

void TENG_InitPathTable(TENG_GVec& table, int32_t recordSize, int32_t step)
{
    if (step > 0) {
        table.Reinit(recordSize, step, 1, 0);
        return;
    }
    table.Reinit(recordSize, 0, 1, 0);
    table.step = 1;
    table.initialStep = 1;
}

void TENG_ResetPathTable(TENG_GVec& table, bool keepDummy)
{
    table.count = 0;
    if (table.storage && table.allocated != table.initialStep)
        table.ResetStorage();
    if (keepDummy) {
        std::memset(table.AppendRaw(), 0, static_cast<std::size_t>(table.recordSize));
    }
}

void TENG_PathGeometry::InitGeometry(int32_t subPathRecordSize, int32_t subPathStep, int32_t segmentStep,
                                     int32_t lineStep, int32_t curveStep, int32_t crossingStep,
                                     int32_t crossingEndStep)
{
    subPathCount = 0;
    const int32_t spSize =
        subPathRecordSize > static_cast<int32_t>(sizeof(TENG_SubPath)) ? subPathRecordSize : sizeof(TENG_SubPath);
    TENG_InitPathTable(subPaths, spSize, subPathStep);
    TENG_InitPathTable(segments, sizeof(TENG_Segment), segmentStep);
    TENG_InitPathTable(lines, sizeof(TENG_LineRec), lineStep);
    TENG_InitPathTable(curves, sizeof(TENG_CurveRec), curveStep);
    TENG_InitPathTable(crossings, sizeof(TENG_Crossing), crossingStep);
    TENG_InitPathTable(crossingEnds, sizeof(TENG_CrossingEnd), crossingEndStep);
    std::memset(lines.AppendRaw(), 0, sizeof(TENG_LineRec));
    std::memset(curves.AppendRaw(), 0, sizeof(TENG_CurveRec));
}

void TENG_PathGeometry::ResetGeometry()
{
    subPathCount = 0;
    TENG_ResetPathTable(subPaths, false);
    TENG_ResetPathTable(segments, false);
    TENG_ResetPathTable(lines, true);
    TENG_ResetPathTable(curves, true);
    TENG_ResetPathTable(crossings, false);
    TENG_ResetPathTable(crossingEnds, false);
}

void TENG_PathGeometry::ClearGeometry()
{
    subPathCount = 0;
    subPaths.count = 0;
    segments.count = 0;
    crossings.count = 0;
    crossingEnds.count = 0;
    lines.count = 0;
    curves.count = 0;
    std::memset(lines.AppendRaw(), 0, sizeof(TENG_LineRec));
    std::memset(curves.AppendRaw(), 0, sizeof(TENG_CurveRec));
}
