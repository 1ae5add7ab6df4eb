#include "TENG/input/TENG_PathReading.h"

#include <cmath>
#include <string>

#include "CPDF/content/CPDF_Path.h"
#include "CPDF/content/CPDF_PathEnumerator.h"
#include "GLIB/GLIB_Log.h"
#include "TENG/geometry/TENG_CurveOps.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"

namespace {

constexpr const char* kReadSource = "TENG_Input";

double ReadDist2(const TENG_Point& a, const TENG_Point& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}

// The sub-path that reading appends to.
TENG_SubPath& CurrentSubPath(TENG_PathGeometry& g) { return g.SubPath(g.subPathCount - 1); }

void AppendReadLine(TENG_PathGeometry& g, const TENG_Point& a, const TENG_Point& b, TENG_PathReadState& st)
{
    TENG_SubPath& sp = CurrentSubPath(g);
    TENG_LineRec& line = TENG_AppendIndexedRecord(g.segments, g.lines, g.subPathCount - 1, sp.segCount);
    line.p[0] = a;
    line.p[1] = b;
    CurrentSubPath(g).segCount += 1;
    st.segCount += 1;
}

void AppendReadCurve(TENG_PathGeometry& g, const TENG_CurveRec& c, double m2, double tolerance,
                     TENG_PathReadState& st)
{
    TENG_CurveRec piece = c;
    for (int guard = 0;; ++guard) {
        TENG_CurveRec remainder{};
        int remainderTame = 0;
        int tame = 1;
        if (tolerance >= 0.0 && guard < 64)
            tame = TENG_SplitTameCurve(piece, tolerance, m2 / 4.0, remainder, remainderTame);
        TENG_CurveRec& rec =
            TENG_AppendCurveRecord(g.segments, g.curves, g.subPathCount - 1, CurrentSubPath(g).segCount);
        rec = piece;
        CurrentSubPath(g).segCount += 1;
        st.segCount += 1;
        if (tame)
            return;
        piece = remainder;
        if (remainderTame) {
            TENG_CurveRec& last =
                TENG_AppendCurveRecord(g.segments, g.curves, g.subPathCount - 1, CurrentSubPath(g).segCount);
            last = piece;
            CurrentSubPath(g).segCount += 1;
            st.segCount += 1;
            return;
        }
    }
}

// A segment waiting to be appended: a line p[0]-p[1] or a curve p[0..3].
struct PendingSegment {
    bool curve;
    TENG_Point p[4];
};

// Takes the last segment of the current sub-path off the tables; it comes
// back as a pending segment whose end is `end`.
PendingSegment PopLastSegment(TENG_PathGeometry& g, const TENG_Point& end, TENG_PathReadState& st)
{
    PendingSegment out{};
    const TENG_Segment seg = g.Segment(g.segments.count - 1);
    if (seg.geom > 0) {
        const TENG_LineRec line = g.Line(seg.geom);
        out.curve = false;
        out.p[0] = line.p[0];
        out.p[1] = end;
        g.lines.count -= 1;
    } else {
        const TENG_CurveRec c = g.Curve(-seg.geom);
        out.curve = true;
        out.p[0] = c.p[0];
        out.p[1] = c.p[1];
        out.p[2] = c.p[2];
        out.p[3] = end;
        g.curves.count -= 1;
    }
    g.segments.count -= 1;
    CurrentSubPath(g).segCount -= 1;
    st.segCount -= 1;
    return out;
}

// Appends the pending segment; one that is too short lengthens the segment
// before it, repeatedly, until a segment is long enough or none is left.
void PushSegment(TENG_PathGeometry& g, PendingSegment s, double m2, double tolerance, TENG_PathReadState& st)
{
    for (;;) {
        if (s.curve) {
            if (!(ReadDist2(s.p[0], s.p[3]) < m2 && ReadDist2(s.p[0], s.p[1]) < m2 && ReadDist2(s.p[0], s.p[2]) < m2)) {
                TENG_CurveRec c;
                for (int k = 0; k < 4; ++k)
                    c.p[k] = s.p[k];
                AppendReadCurve(g, c, m2, tolerance, st);
                return;
            }
            s.curve = false;
            s.p[1] = s.p[3];
        }
        if (ReadDist2(s.p[0], s.p[1]) > m2) {
            AppendReadLine(g, s.p[0], s.p[1], st);
            return;
        }
        if (st.segCount <= 0)
            return;
        s = PopLastSegment(g, s.p[1], st);
    }
}

void RemoveLastSubPath(TENG_PathGeometry& g)
{
    if (g.subPathCount <= 0)
        return;
    g.subPathCount -= 1;
    g.subPaths.count = g.subPathCount;
}

void BeginReadSubPath(TENG_PathGeometry& g, TENG_PathReadState& st)
{
    TENG_SubPath* sp = TENG_PathSet::BeginSubPath(g);
    sp->closure = 0;
    st.segCount = 0;
    st.dotPending = false;
}

void MakeDot(TENG_PathGeometry& g, double tolerance, TENG_PathReadState& st)
{
    const TENG_Point a = st.dot[0], b = st.dot[1];
    st.dotPending = false;
    TENG_AddLine(g, a, b, 0.0, tolerance, st);
    TENG_CloseSubPath(g, b, a, 0.0, tolerance, 0, st);
}

void FinishSubPath(TENG_PathGeometry& g, double m2, double tolerance, TENG_PathReadState& st)
{
    if (st.segCount > 0)
        TENG_CloseSubPath(g, st.current, st.first, m2, tolerance, 0, st);
    else if (st.dotPending)
        MakeDot(g, tolerance, st);
    st.segCount = 0;
    st.dotPending = false;
}

bool FinitePoint(const GRPH_Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

void TENG_StartDot(const TENG_Point& first, const TENG_Point& next, TENG_Point& dotFirst, TENG_Point& dotSecond,
                   double dotLength, bool& pending)
{
    dotFirst = first;
    if (ReadDist2(first, next) > dotLength * dotLength)
        dotSecond = next;
    else
        dotSecond = TENG_Point{first.x + dotLength, first.y};
    pending = true;
}

void TENG_AddLine(TENG_PathGeometry& target, const TENG_Point& from, const TENG_Point& to, double m2,
                  double tolerance, TENG_PathReadState& state)
{
    PendingSegment s{};
    s.curve = false;
    s.p[0] = from;
    s.p[1] = to;
    PushSegment(target, s, m2, tolerance, state);
}

void TENG_AddCurve(TENG_PathGeometry& target, const TENG_Point& p0, const TENG_Point& p1, const TENG_Point& p2,
                   const TENG_Point& p3, double m2, double tolerance, TENG_PathReadState& state)
{
    PendingSegment s{};
    s.curve = true;
    s.p[0] = p0;
    s.p[1] = p1;
    s.p[2] = p2;
    s.p[3] = p3;
    PushSegment(target, s, m2, tolerance, state);
}

void TENG_CloseSubPath(TENG_PathGeometry& target, const TENG_Point& last, const TENG_Point& first, double m2,
                       double tolerance, int32_t closepath, TENG_PathReadState& state)
{
    if (state.segCount <= 0) {
        GLIB_LogMessage(GLIB_LOG_ERROR, "TRYING TO CLOSE AN SPATH CONTAINING NO SEGMENTS", kReadSource, __LINE__);
        RemoveLastSubPath(target);
        return;
    }
    if (ReadDist2(last, first) > m2) {
        AppendReadLine(target, last, first, state);
        CurrentSubPath(target).closure = closepath ? 2 : 1;
        return;
    }
    PushSegment(target, PopLastSegment(target, first, state), m2, tolerance, state);
    if (state.segCount > 0)
        CurrentSubPath(target).closure = closepath ? 2 : 0;
    else
        RemoveLastSubPath(target);
}

int TENG_ReadPathOperators(const CPDF_Path& path, TENG_PathSet& target, double scale, double tolerance,
                           int32_t closeFlag)
{
    const int32_t startSubPaths = target.subPathCount, startSegments = target.segments.count,
                  startLines = target.lines.count, startCurves = target.curves.count;
    const double s = scale > 0.0 && std::isfinite(scale) ? scale : 1.0;
    const double m = 0.1 * target.pardlim / s;
    const double m2 = m * m;
    const double dotLength = target.zeroTolerance > 0.0 ? target.zeroTolerance : 1e-12;
    TENG_PathReadState st;
    bool everCurrent = false;

    const auto fail = [&](const char* cause) {
        if (cause)
            GLIB_LogMessage(GLIB_LOG_ERROR, cause, kReadSource, __LINE__);
        target.subPathCount = startSubPaths;
        target.subPaths.count = startSubPaths;
        target.segments.count = startSegments;
        target.lines.count = startLines;
        target.curves.count = startCurves;
        return 0;
    };
    const auto toPoint = [](const GRPH_Point& p) { return TENG_Point{p.x, p.y}; };
    // After a closepath (or at the start) the next drawing begins a sub-path.
    bool needSubPath = true;
    const auto ensureSubPath = [&]() {
        if (needSubPath) {
            BeginReadSubPath(target, st);
            needSubPath = false;
        }
    };

    CPDF_PathEnumerator walk(path);
    while (walk.HasMore()) {
        const int32_t op = walk.Next();
        GRPH_Point a, b, c;
        walk.GetOperator(a, b, c);
        switch (op) {
        case 5: {  // move
            if (!FinitePoint(a))
                return fail("NON-FINITE COORDINATE IN PATH");
            if (closeFlag && !needSubPath)
                FinishSubPath(target, m2, tolerance, st);
            BeginReadSubPath(target, st);
            needSubPath = false;
            st.current = st.first = toPoint(a);
            st.hasCurrent = everCurrent = true;
            break;
        }
        case 4:
        case 1:
        case 2:
        case 3: {
            if (!st.hasCurrent)
                return fail("MISSING CURRENT POINT DEFINITION");
            TENG_Point p1, p2, end;
            if (op == 4) {
                if (!FinitePoint(a))
                    return fail("NON-FINITE COORDINATE IN PATH");
                end = toPoint(a);
            } else {
                if (!FinitePoint(a) || !FinitePoint(b) || (op == 1 && !FinitePoint(c)))
                    return fail("NON-FINITE COORDINATE IN PATH");
                if (op == 1) {
                    p1 = toPoint(a);
                    p2 = toPoint(b);
                    end = toPoint(c);
                } else if (op == 2) {
                    p1 = st.current;
                    p2 = toPoint(a);
                    end = toPoint(b);
                } else {
                    p1 = toPoint(a);
                    p2 = end = toPoint(b);
                }
            }
            ensureSubPath();
            if (op == 4)
                TENG_AddLine(target, st.current, end, m2, tolerance, st);
            else
                TENG_AddCurve(target, st.current, p1, p2, end, m2, tolerance, st);
            if (st.segCount == 0 && !st.dotPending)
                TENG_StartDot(st.current, end, st.dot[0], st.dot[1], dotLength, st.dotPending);
            st.current = end;
            if (st.segCount == 0)
                st.first = end;
            break;
        }
        case 0: {  // closepath
            if (!st.hasCurrent || needSubPath)
                break;
            if (st.segCount > 0)
                TENG_CloseSubPath(target, st.current, st.first, m2, tolerance, 1, st);
            else if (st.dotPending)
                MakeDot(target, tolerance, st);
            st.segCount = 0;
            st.dotPending = false;
            needSubPath = true;
            st.current = st.first;
            break;
        }
        case 6: {  // rectangle
            if (!FinitePoint(a) || !FinitePoint(b))
                return fail("NON-FINITE COORDINATE IN PATH");
            if (closeFlag && !needSubPath)
                FinishSubPath(target, m2, tolerance, st);
            BeginReadSubPath(target, st);
            needSubPath = false;
            const TENG_Point o = toPoint(a);
            const TENG_Point corners[4] = {o, {o.x + b.x, o.y}, {o.x + b.x, o.y + b.y}, {o.x, o.y + b.y}};
            st.first = o;
            for (int k = 0; k < 3; ++k) {
                TENG_AddLine(target, corners[k], corners[k + 1], m2, tolerance, st);
                if (k == 0 && st.segCount == 0 && !st.dotPending)
                    TENG_StartDot(corners[0], corners[1], st.dot[0], st.dot[1], dotLength, st.dotPending);
            }
            if (st.segCount > 0)
                TENG_CloseSubPath(target, corners[3], corners[0], m2, tolerance, 1, st);
            else if (st.dotPending)
                MakeDot(target, tolerance, st);
            st.segCount = 0;
            st.dotPending = false;
            needSubPath = true;
            st.current = st.first = o;
            st.hasCurrent = everCurrent = true;
            break;
        }
        default: {
            const std::string text = "UNKNOWN GRPH_PathOperator " + std::to_string(op);
            GLIB_LogMessage(GLIB_LOG_ERROR, text.c_str(), kReadSource, __LINE__);
            return fail("MISSING CURRENT POINT DEFINITION");
        }
        }
    }
    if (!everCurrent)
        return fail(nullptr);
    if (closeFlag && !needSubPath)
        FinishSubPath(target, m2, tolerance, st);
    const int32_t before = target.subPathCount;
    if (target.subPathCount > startSubPaths && CurrentSubPath(target).segCount == 0)
        RemoveLastSubPath(target);
    return target.subPathCount != before ? 2 : 1;
}

int TENG_ReadPath(CPDF_Path& path, const GRPH_Matrix& matrix, double scale, double tolerance, TENG_PathSet& target,
                  int32_t& fillRule)
{
    const int32_t rule = path.GetFillRule();
    fillRule = (rule == 1 || rule == 2) ? rule : 0;
    if (!matrix.IsIdentity())
        path.Transform(matrix);
    return TENG_ReadPathOperators(path, target, scale, tolerance, 1);
}
