#include "TENG/trapgen/TENG_OutlineWriter.h"

#include <algorithm>
#include <cmath>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_ContourExtraction.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/trapgen/TENG_WalkScratch.h"

namespace {

TENG_Point WriterLastEnd(const TENG_PathSet& g)
{
    const TENG_Segment& s = g.Segment(g.segments.count - 1);
    return s.geom > 0 ? g.Line(s.geom).p[1] : g.Curve(-s.geom).p[3];
}

double WriterGap(const TENG_Point& a, const TENG_Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Whether the gap from a to b is bridged by a line (longer than tolerance);
// gap gets its length then. Most pieces meet at a shared point: when both
// coordinates lie within half the tolerance the gap is well under it and no
// length is taken.
bool WriterBridges(const TENG_Point& a, const TENG_Point& b, double tolerance, double& gap)
{
    const double half = 0.5 * tolerance;
    if (std::fabs(a.x - b.x) <= half && std::fabs(a.y - b.y) <= half)
        return false;
    gap = WriterGap(a, b);
    return gap > tolerance;
}

} // namespace

TENG_OutlineWriter::TENG_OutlineWriter(TENG_EngineContext& context, TENG_PathSet& result)
    : m_Context(context), m_Result(result)
{
    m_Keep = result.subPathCount;
    m_Segments = result.segments.count;
    m_Lines = result.lines.count;
    m_Curves = result.curves.count;
    TENG_PathSet::BeginSubPath(result);
    m_Record = result.subPathCount - 1;
    m_First = result.segments.count;
}

void TENG_OutlineWriter::Append(int32_t spath, const TENG_PathPosition& from, const TENG_PathPosition& to,
                                const TENG_Point& start, int32_t direction)
{
    const double pointTolerance = m_Context.pardlim;
    const int32_t before = m_Result.segments.count;
    if (before > m_First) {
        const TENG_Point last = WriterLastEnd(m_Result);
        double gap = 0.0;
        if (WriterBridges(last, start, pointTolerance, gap)) {
            TENG_WalkScratch& walks = TENG_WalkScratch::Of(m_Context);
            walks.longestBridge = std::max(walks.longestBridge, gap);
            TENG_LineRec& l = TENG_AppendIndexedRecord(m_Result.segments, m_Result.lines, 0, 0);
            l = TENG_LineRec{{last, start}};
            ++m_Result.SubPath(m_Record).segCount;
        } else {
            TENG_MoveSegmentEnd(m_Result, m_Result.segments.count - 1, start);
        }
    } else {
        m_Start = start;
    }
    const int32_t at = m_Result.segments.count;
    if (direction > 0)
        TENG_AppendArcStretch(m_Context, spath, from, to, 1, m_Result, m_Result.SubPath(m_Record));
    else
        TENG_AppendArcStretch(m_Context, spath, to, from, -1, m_Result, m_Result.SubPath(m_Record));
    if (m_Result.segments.count > at)
        TENG_MoveSegmentStart(m_Result, at, start);
}

bool TENG_OutlineWriter::Close()
{
    TENG_SubPath& rec = m_Result.SubPath(m_Record);
    if (rec.segCount <= 0) {
        Drop();
        return false;
    }
    const TENG_Point last = WriterLastEnd(m_Result);
    double gap = 0.0;
    if (WriterBridges(last, m_Start, m_Context.pardlim, gap)) {
        TENG_WalkScratch& walks = TENG_WalkScratch::Of(m_Context);
        walks.longestBridge = std::max(walks.longestBridge, gap);
        TENG_LineRec& l = TENG_AppendIndexedRecord(m_Result.segments, m_Result.lines, 0, 0);
        l = TENG_LineRec{{last, m_Start}};
        ++m_Result.SubPath(m_Record).segCount;
    } else {
        TENG_MoveSegmentEnd(m_Result, m_Result.segments.count - 1, m_Start);
    }
    TENG_SubPath& done = m_Result.SubPath(m_Record);
    done.closure = 2;
    // Segment owners and indices, as an appended sub-path carries them.
    for (int32_t k = 0; k < done.segCount; ++k) {
        TENG_Segment& s = m_Result.Segment(done.firstSeg + k);
        s.owner = m_Record;
        s.index = k;
    }
    return true;
}

void TENG_OutlineWriter::Drop()
{
    m_Result.subPathCount = m_Keep;
    m_Result.subPaths.count = m_Keep;
    m_Result.segments.count = m_Segments;
    m_Result.lines.count = m_Lines;
    m_Result.curves.count = m_Curves;
}

