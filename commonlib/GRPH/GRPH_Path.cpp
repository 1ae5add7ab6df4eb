#include "GRPH/GRPH_Path.h"

#include "GRPH/GRPH_CurveSegment.h"
#include "GRPH/GRPH_LineSegment.h"
#include "GRPH/GRPH_Matrix.h"

#include <functional>
#include <optional>

GRPH_Path::GRPH_Path() = default;

GRPH_Path::GRPH_Path(const GRPH_Path& other) = default;

GRPH_Path::~GRPH_Path() = default;

iGRPH_PathCore& GRPH_Path::Writable() {
    return GetMutableCore();
}

int GRPH_Path::GetPointIndex(int operatorIndex, int k) const {
    const iGRPH_PathCore& core = Core();
    if (operatorIndex < 0 || operatorIndex >= core.OperatorCount()) return -1;
    const std::int32_t* ops = core.Operators();
    int count = GRPH_PointsPerOperator(ops[operatorIndex]);
    if (count == 0 || k >= count) return -1;
    if (k < 0) k = 0;
    int index = 0;
    if (operatorIndex == core.OperatorCount() - 1) {
        index = core.PointCount() - count;  // the last operator's points end the sequence
    } else {
        for (int i = 0; i < operatorIndex; ++i) index += GRPH_PointsPerOperator(ops[i]);
    }
    return index + k;
}

GRPH_Rect GRPH_Path::GetBounds() const {
    const iGRPH_PathCore& core = Core();
    int n = core.PointCount();
    if (n == 0) return GRPH_Rect();
    const GRPH_Point* pts = core.Points();
    GRPH_Rect r(pts[0]);
    for (int i = 1; i < n; ++i) r.AddPoint(pts[i]);
    // The fourth corner of each Rect.
    const std::int32_t* ops = core.Operators();
    int m = core.OperatorCount();
    int pi = 0;
    for (int i = 0; i < m; ++i) {
        if (ops[i] == GRPH_PathOperator::Rect && pi + 3 <= n) {
            const GRPH_Point* c = pts + pi;
            r.AddPoint(GRPH_Point(c[1].x + c[2].x - c[0].x, c[1].y + c[2].y - c[0].y));
        }
        pi += GRPH_PointsPerOperator(ops[i]);
    }
    return r;
}

bool GRPH_Path::IsEqual(const GRPH_Path& other) const {
    const iGRPH_PathCore& a = Core();
    const iGRPH_PathCore& b = other.Core();
    if (&a == &b) return true;
    if (a.fillRule != b.fillRule || a.OperatorCount() != b.OperatorCount() || a.PointCount() != b.PointCount())
        return false;
    for (int i = 0, n = a.OperatorCount(); i < n; ++i)
        if (a.Operators()[i] != b.Operators()[i]) return false;
    for (int i = 0, n = a.PointCount(); i < n; ++i)
        if (!a.Points()[i].IsClose(b.Points()[i])) return false;
    return true;
}

int GRPH_Path::FindPoint(const GRPH_Path& path, const GRPH_Point& point, int& position, double tolerance) {
    const iGRPH_PathCore& core = path.Core();
    const std::int32_t* ops = core.Operators();
    const GRPH_Point* pts = core.Points();
    int np = core.PointCount();
    int pi = 0;
    for (int i = 0, n = core.OperatorCount(); i < n; ++i) {
        int count = GRPH_PointsPerOperator(ops[i]);
        for (int k = 0; k < count && pi + k < np; ++k) {
            const GRPH_Point& p = pts[pi + k];
            double dx = p.x - point.x, dy = p.y - point.y;
            if (dx <= tolerance && dx >= -tolerance && dy <= tolerance && dy >= -tolerance) {
                position = count - 1 - k;
                return i;
            }
        }
        pi += count;
    }
    position = -1;
    return -1;
}

void GRPH_Path::SetFillRule(std::int32_t rule) { Writable().fillRule = rule; }

void GRPH_Path::AddOperator(std::int32_t code) {
    iGRPH_PathCore& core = Writable();
    core.MakeRoom(1, 0);
    core.PushOperator(code);
}

void GRPH_Path::AddPointOperator(std::int32_t code, const GRPH_Point& p) {
    GRPH_Point q = p;  // p may be a point of this path
    iGRPH_PathCore& core = Writable();
    core.MakeRoom(1, 1);
    core.PushOperator(code);
    core.PushPoint(q);
}

void GRPH_Path::AddTwoPointOperator(std::int32_t code, const GRPH_Point& p1, const GRPH_Point& p2) {
    GRPH_Point q[2] = {p1, p2};
    iGRPH_PathCore& core = Writable();
    core.MakeRoom(1, 2);
    core.PushOperator(code);
    core.PushPoint(q[0]);
    core.PushPoint(q[1]);
}

void GRPH_Path::AddCurveOperator(std::int32_t code, const GRPH_Point& p1, const GRPH_Point& p2, const GRPH_Point& p3) {
    GRPH_Point q[3] = {p1, p2, p3};
    iGRPH_PathCore& core = Writable();
    core.MakeRoom(1, 3);
    core.PushOperator(code);
    core.PushPoint(q[0]);
    core.PushPoint(q[1]);
    core.PushPoint(q[2]);
}

void GRPH_Path::AddOperatorPoints(std::int32_t code, const GRPH_Point* points, int n) {
    if (n < 0) n = 0;
    // When the points belong to this path, a second handle keeps them alive in the
    // old body while this handle moves to a copy.
    std::optional<GRPH_Path> hold;
    const std::less<const GRPH_Point*> before;
    if (n > 0 && !before(points, GetPoints()) && before(points, GetPoints() + GetPointCount())) hold.emplace(*this);
    iGRPH_PathCore& core = Writable();
    core.MakeRoom(1, n);
    core.PushOperator(code);
    for (int i = 0; i < n; ++i) core.PushPoint(points[i]);
}

void GRPH_Path::MoveToIfNeeded(const GRPH_Point& p) {
    const iGRPH_PathCore& core = Core();
    int m = core.OperatorCount();
    if (m > 0 && core.PointCount() > 0) {
        std::int32_t last = core.Operators()[m - 1];
        if (last != GRPH_PathOperator::ClosePath && last != GRPH_PathOperator::Rect &&
            core.Points()[core.PointCount() - 1].IsClose(p))
            return;
    }
    AddPointOperator(GRPH_PathOperator::MoveTo, p);
}

void GRPH_Path::AddLine(const GRPH_LineSegment& line) {
    GRPH_LineSegment l = line;
    MoveToIfNeeded(l.start);
    AddPointOperator(GRPH_PathOperator::LineTo, l.end);
}

void GRPH_Path::AddCurve(const GRPH_CurveSegment& curve) {
    GRPH_CurveSegment c = curve;
    MoveToIfNeeded(c.p0);
    AddCurveOperator(GRPH_PathOperator::CurveTo, c.p1, c.p2, c.p3);
}

void GRPH_Path::AppendPath(const GRPH_Path& other) {
    GRPH_Path source(other);  // keeps the other's body alive and unchanged, even when it is this path
    const iGRPH_PathCore& src = source.Core();
    int nOps = src.OperatorCount(), nPts = src.PointCount();
    iGRPH_PathCore& core = Writable();
    core.MakeRoom(nOps, nPts);
    core.ReserveExact(core.OperatorCount() + nOps, core.PointCount() + nPts);
    for (int i = 0; i < nOps; ++i) core.PushOperator(src.Operators()[i]);
    for (int i = 0; i < nPts; ++i) core.PushPoint(src.Points()[i]);
}

void GRPH_Path::Clear() {
    iGRPH_PathCore& core = Writable();
    core.TruncateOperators(0);
    core.TruncatePoints(0);
    core.fillRule = kNoFill;
}

void GRPH_Path::Truncate(int n) {
    if (n < 0) n = 0;
    const iGRPH_PathCore& r = Core();
    int m = r.OperatorCount();
    if (n >= m) return;
    int keep;
    if (n == m - 1) {
        keep = r.PointCount() - GRPH_PointsPerOperator(r.Operators()[m - 1]);
    } else {
        keep = 0;
        for (int i = 0; i < n; ++i) keep += GRPH_PointsPerOperator(r.Operators()[i]);
    }
    if (keep < 0) keep = 0;
    iGRPH_PathCore& core = Writable();
    if (keep < core.PointCount()) core.TruncatePoints(keep);
    core.TruncateOperators(n);
}

void GRPH_Path::SetPoint(int index, const GRPH_Point& p) {
    if (index < 0 || index >= GetPointCount()) return;
    GRPH_Point q = p;
    Writable().MutablePoints()[index] = q;
}

void GRPH_Path::Reserve(int n) {
    if (GetPointCount() >= n) return;
    Writable().ReserveAtLeast(n);
}

void GRPH_Path::Transform(const GRPH_Matrix& m) {
    iGRPH_PathCore& core = Writable();
    GRPH_Point* pts = core.MutablePoints();
    for (int i = 0, n = core.PointCount(); i < n; ++i) m.TransformPoint(pts[i]);
}
