#include "TENG/geometry/TENG_OutlineOpenStretch.h"

#include <cmath>

#include "TENG/geometry/TENG_CurveOps.h"
#include "TENG/geometry/TENG_OffsetSide.h"

void TENG_RunSegmentEnds(const TENG_StrokeRun& run, const TENG_Segment& seg, double eps, TENG_Point& start,
                         TENG_Point& ts, TENG_Point& end, TENG_Point& te)
{
    if (seg.geom <= 0 && TENG_CurveEndTangents(run.curves[-seg.geom], eps, start, ts, end, te))
        return;
    if (seg.geom > 0) {
        start = run.lines[seg.geom].p[0];
        end = run.lines[seg.geom].p[1];
    } else {
        start = run.curves[-seg.geom].p[0];
        end = run.curves[-seg.geom].p[3];
    }
    const double dx = end.x - start.x, dy = end.y - start.y, len = std::sqrt(dx * dx + dy * dy);
    ts = te = len > 0 && std::isfinite(len) ? TENG_Point{dx / len, dy / len} : TENG_Point{1.0, 0.0};
}

void TENG_OutlineOpenStretch(int direction, const TENG_StrokeRun* runs, int32_t runCount, TENG_PathGeometry& target,
                             double leftDistance, double rightDistance, int32_t join, double miterCosLimit, double h,
                             double measuringTolerance, int32_t cap, int32_t* segmentsOut, int32_t* unresolvedOut)
{
    const int32_t f = target.segments.count;
    int32_t i1 = 0, i2 = 0, unresolved = 0, more = 0;
    TENG_OffsetSide(+1, 0, runs, runCount, target, leftDistance, join, miterCosLimit, h, measuringTolerance, nullptr,
                    &i1, &i2, &unresolved);
    const TENG_StrokeRun* run = nullptr;
    TENG_Point s{0, 0}, ts{1, 0}, e{0, 0}, te{1, 0}, dummyP, dummyT;
    if (const TENG_Segment* seg = TENG_RunSegment(runs, runCount, i2, &run))
        TENG_RunSegmentEnds(*run, *seg, 1e-30, dummyP, dummyT, e, te);
    if (const TENG_Segment* seg = TENG_RunSegment(runs, runCount, i1, &run))
        TENG_RunSegmentEnds(*run, *seg, 1e-30, s, ts, dummyP, dummyT);
    const double dl = leftDistance, dr = rightDistance, w = dl + dr;
    TENG_AppendCap(TENG_Point{e.x - dl * te.y, e.y + dl * te.x}, TENG_Point{e.x + dr * te.y, e.y - dr * te.x}, te, w,
                   cap, h, target, nullptr);
    TENG_OffsetSide(-1, 0, runs, runCount, target, rightDistance, join, miterCosLimit, h, measuringTolerance, nullptr,
                    nullptr, nullptr, &more);
    unresolved += more;
    TENG_AppendCap(TENG_Point{s.x + dr * ts.y, s.y - dr * ts.x}, TENG_Point{s.x - dl * ts.y, s.y + dl * ts.x},
                   TENG_Point{-ts.x, -ts.y}, w, cap, h, target, nullptr);
    const int32_t appended = target.segments.count - f;
    if (direction == -1 && appended > 0)
        TENG_ReverseSegments(target, f, appended);
    if (segmentsOut != nullptr)
        *segmentsOut = appended;
    if (unresolvedOut != nullptr)
        *unresolvedOut = unresolved;
}
