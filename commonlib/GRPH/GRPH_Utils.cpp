#include "GRPH/GRPH_Utils.h"

#include "GRPH/GRPH_PathEnumerator.h"
#include "GRPH/iGRPH_Fail.h"

#include <cmath>
#include <limits>

namespace {

using Op = GRPH_PathOperator;

GRPH_Point Mid(const GRPH_Point& a, const GRPH_Point& b) { return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}; }

double Dot(const GRPH_Point& a, const GRPH_Point& b) { return a.x * b.x + a.y * b.y; }

bool IsOffOrigin(const GRPH_Point& p) { return !p.IsClose(GRPH_Point()); }

bool Near(double a, double b, double tol) {
    double d = a - b;
    return d <= tol && d >= -tol;
}

bool IsValid(std::int32_t code) { return code >= 0 && code < Op::kCount; }

// Index of the first point of every operator up to the given one.
int FirstPointIndex(const GRPH_Path& path, int operatorIndex) {
    const std::int32_t* ops = path.GetOperators();
    int index = 0;
    for (int i = 0; i < operatorIndex; ++i) index += GRPH_PointsPerOperator(ops[i]);
    return index;
}

// The point that stands for an operator: end point of a curve, the point of MoveTo
// and LineTo, the centre of a Rect; false for ClosePath.
bool RepresentativePoint(std::int32_t code, const GRPH_Point* p, GRPH_Point& out, const char* file, int line) {
    switch (code) {
        case Op::CurveTo:
            out = p[2];
            return true;
        case Op::CurveToV:
        case Op::CurveToY:
            out = p[1];
            return true;
        case Op::MoveTo:
        case Op::LineTo:
            out = p[0];
            return true;
        case Op::Rect:
            out = GRPH_Point(p[0].x + (p[1].x - p[0].x) / 2, p[0].y + (p[2].y - p[0].y) / 2);
            return true;
        case Op::ClosePath:
            return false;
        default:
            iGRPH_FailOperator("Unexpected path operator: ", code, file, line);
    }
}

// The path's own growth turns linear beyond 5,000 entries; the functions that
// append many pieces grow their result geometrically instead, so that flattening
// or clipping large paths does not copy the result over and over.
void MakeRoom(GRPH_Path& path, std::size_t k) {
    const iGRPH_PathCore& core = path.GetCore();
    const std::size_t points = core.points.Size() + k, operators = core.operators.Size() + k;
    if (core.points.Capacity() >= points && core.operators.Capacity() >= operators) return;
    std::size_t target = 2 * core.points.Capacity();
    if (target < points) target = points;
    if (target < operators) target = operators;
    path.Reserve(static_cast<int>(target));
}

void AddLine(GRPH_Path& path, const GRPH_LineSegment& line) {
    MakeRoom(path, 2);
    path.AddLine(line);
}

void FlattenCurve(const GRPH_CurveSegment& c, GRPH_Path& path, double tolerance, int depth) {
    if (depth >= GRPH_kMaxCurveSplitDepth || GRPH_IsCurveFlat(c, tolerance)) {
        AddLine(path, GRPH_LineSegment(c.p0, c.p3));
        return;
    }
    GRPH_CurveSegment a, b;
    c.Split(a, b);
    FlattenCurve(a, path, tolerance, depth + 1);
    FlattenCurve(b, path, tolerance, depth + 1);
}

void CurveCenter(const GRPH_CurveSegment& c, GRPH_Point& centre, double& weight, double tolerance, int depth) {
    double w;
    if (GRPH_IsCurveFlat(c, tolerance, &w) || depth >= GRPH_kMaxCurveSplitDepth) {
        weight = w;
        centre = Mid(c.p0, c.p3);
        return;
    }
    GRPH_CurveSegment a, b;
    c.Split(a, b);
    GRPH_Point c1, c2;
    double w1, w2;
    CurveCenter(a, c1, w1, tolerance, depth + 1);
    CurveCenter(b, c2, w2, tolerance, depth + 1);
    weight = w1 + w2;
    centre = GRPH_Point((w1 * c1.x + w2 * c2.x) / weight, (w1 * c1.y + w2 * c2.y) / weight);
}

bool ClipCurve(const GRPH_CurveSegment& c, const GRPH_Rect& r, GRPH_Path& path, double tolerance, int depth) {
    int o0 = GRPH_ClipOutcode(c.p0, r), o1 = GRPH_ClipOutcode(c.p1, r);
    int o2 = GRPH_ClipOutcode(c.p2, r), o3 = GRPH_ClipOutcode(c.p3, r);
    if (o0 & o1 & o2 & o3) return false;
    if ((o0 | o1 | o2 | o3) == 0) {
        MakeRoom(path, 2);
        path.AddCurve(c);
        return true;
    }
    if (depth >= GRPH_kMaxCurveSplitDepth || GRPH_IsCurveFlat(c, tolerance))
        return GRPH_ClipLine(GRPH_LineSegment(c.p0, c.p3), r, path);
    GRPH_CurveSegment a, b;
    c.Split(a, b);
    bool first = ClipCurve(a, r, path, tolerance, depth + 1);
    bool second = ClipCurve(b, r, path, tolerance, depth + 1);
    return first || second;
}

}  // namespace

// ---- Flattening and measuring ----

bool GRPH_IsCurveFlat(const GRPH_CurveSegment& c, double tolerance, double* weight) {
    double chord = c.p3.Subtract(c.p0).Length();
    double polygon = c.p1.Subtract(c.p0).Length() + c.p2.Subtract(c.p1).Length() + c.p3.Subtract(c.p2).Length();
    double a = (polygon + chord) / 2 + GRPH_kTolerance;
    if (weight) *weight = a;
    double e = 30.0 * (polygon - chord) * (polygon - chord) / a;
    return !(e > tolerance);  // a NaN estimate counts as flat
}

void GRPH_FlattenCurve(const GRPH_CurveSegment& curve, GRPH_Path& path, double tolerance) {
    FlattenCurve(curve, path, tolerance, 0);
}

void GRPH_FlattenPath(const GRPH_Path& source, bool closeAtEnd, GRPH_Path& result, double tolerance) {
    GRPH_Path flat;
    flat.Reserve(source.GetPointCount());
    GRPH_PathEnumerator it(source, closeAtEnd);
    for (int kind; (kind = it.Next()) != GRPH_PathEnumerator::kDone;) {
        MakeRoom(flat, 2);
        if (it.IsNewSubpath()) flat.AddPointOperator(Op::MoveTo, it.GetPoint(0));
        if (kind == GRPH_PathEnumerator::kStraight)
            flat.AddPointOperator(Op::LineTo, it.GetPoint(1));
        else
            FlattenCurve(GRPH_CurveSegment(it.GetPoint(0), it.GetPoint(1), it.GetPoint(2), it.GetPoint(3)), flat,
                         tolerance, 0);
    }
    result = flat;
}

void GRPH_CurveCenter(const GRPH_CurveSegment& curve, GRPH_Point& centre, double& weight, double tolerance) {
    CurveCenter(curve, centre, weight, tolerance, 0);
}

void GRPH_LineLengthAndCenter(const GRPH_LineSegment& line, GRPH_Point& midpoint, double& length) {
    midpoint = Mid(line.start, line.end);
    length = line.GetDirection().Length();
}

void GRPH_PathLengthAndCenter(const GRPH_Path& path, bool closeAtEnd, GRPH_Point& centre, double& length,
                              double tolerance) {
    double total = 0, sx = 0, sy = 0;
    GRPH_PathEnumerator it(path, closeAtEnd);
    for (int kind; (kind = it.Next()) != GRPH_PathEnumerator::kDone;) {
        GRPH_Point c;
        double w;
        if (kind == GRPH_PathEnumerator::kStraight)
            GRPH_LineLengthAndCenter(GRPH_LineSegment(it.GetPoint(0), it.GetPoint(1)), c, w);
        else
            CurveCenter(GRPH_CurveSegment(it.GetPoint(0), it.GetPoint(1), it.GetPoint(2), it.GetPoint(3)), c, w,
                        tolerance, 0);
        total += w;
        sx += w * c.x;
        sy += w * c.y;
    }
    length = total;
    centre = total > 0 ? GRPH_Point(sx / total, sy / total) : GRPH_Point();
}

double GRPH_DistanceToSegment(const GRPH_Point& p, const GRPH_Point& a, const GRPH_Point& b, double& angle) {
    const double kTiny = 1e-40;
    GRPH_Point u = b.Subtract(a), v = p.Subtract(a);
    double g = Dot(u, v), l = u.SquaredLength();
    bool degenerate = l <= kTiny;
    angle = -1;
    auto safeAcos = [](double x) { return std::acos(x < -1 ? -1 : (x > 1 ? 1 : x)); };
    if (g > 0 && g < l) return degenerate ? v.Length() : std::fabs(u.x * v.y - u.y * v.x) / std::sqrt(l);
    if (g >= l) {
        GRPH_Point w = p.Subtract(b);
        double r = w.SquaredLength();
        if (r > kTiny && !degenerate) angle = safeAcos(-Dot(u, w) / std::sqrt(l * r));
        return std::sqrt(r);
    }
    double vv = v.SquaredLength();
    if (vv > kTiny && !degenerate) angle = safeAcos(g / std::sqrt(l * vv));
    return std::sqrt(vv);
}

// ---- Clipping ----

int GRPH_ClipOutcode(const GRPH_Point& p, const GRPH_Rect& r) {
    int code = 0;
    if (p.x < r.x0) code |= GRPH_kClipLeft;
    if (p.x > r.x1) code |= GRPH_kClipRight;
    if (p.y < r.y0) code |= GRPH_kClipBelow;
    if (p.y > r.y1) code |= GRPH_kClipAbove;
    return code;
}

bool GRPH_ClipParameter(double p, double q, double& t0, double& t1) {
    if (p > 1e-6) {
        double r = q / p;
        if (r > t1) return false;
        if (r > t0) t0 = r;
    } else if (p < -1e-6) {
        double r = q / p;
        if (r < t0) return false;
        if (r < t1) t1 = r;
    } else if (q > 0) {
        return false;  // parallel to the boundary and outside it
    }
    return true;
}

bool GRPH_ClipLine(const GRPH_LineSegment& line, const GRPH_Rect& r, GRPH_Path& path) {
    const GRPH_Point a = line.start, b = line.end;
    int ca = GRPH_ClipOutcode(a, r), cb = GRPH_ClipOutcode(b, r);
    if (ca & cb) return false;
    if ((ca | cb) == 0) {
        AddLine(path, GRPH_LineSegment(a, b));
        return true;
    }
    double dx = b.x - a.x, dy = b.y - a.y, t0 = 0, t1 = 1;
    if (!GRPH_ClipParameter(dx, r.x0 - a.x, t0, t1) || !GRPH_ClipParameter(-dx, a.x - r.x1, t0, t1) ||
        !GRPH_ClipParameter(dy, r.y0 - a.y, t0, t1) || !GRPH_ClipParameter(-dy, a.y - r.y1, t0, t1))
        return false;
    GRPH_LineSegment piece(GRPH_Point(a.x + t0 * dx, a.y + t0 * dy), GRPH_Point(a.x + t1 * dx, a.y + t1 * dy));
    if (piece.IsShort(1e-6)) return false;
    AddLine(path, piece);
    return true;
}

bool GRPH_ClipCurve(const GRPH_CurveSegment& curve, const GRPH_Rect& r, GRPH_Path& path, double tolerance) {
    return ClipCurve(curve, r, path, tolerance, 0);
}

bool GRPH_ClipPath(const GRPH_Path& source, bool closeAtEnd, const GRPH_Rect& r, GRPH_Path& result,
                   double tolerance) {
    const int before = result.GetOperatorCount();
    GRPH_PathEnumerator it(source, closeAtEnd);
    for (int kind; (kind = it.Next()) != GRPH_PathEnumerator::kDone;) {
        if (kind == GRPH_PathEnumerator::kStraight)
            GRPH_ClipLine(GRPH_LineSegment(it.GetPoint(0), it.GetPoint(1)), r, result);
        else
            ClipCurve(GRPH_CurveSegment(it.GetPoint(0), it.GetPoint(1), it.GetPoint(2), it.GetPoint(3)), r, result,
                      tolerance, 0);
    }
    return result.GetOperatorCount() > before;
}

// ---- Editing and hit testing ----

void GRPH_SetPathPoint(GRPH_Path& path, int operatorIndex, int k, const GRPH_Point& point) {
    int index = path.GetPointIndex(operatorIndex, k);
    if (index >= 0) path.SetPoint(index, point);
}

int GRPH_FirstNonOriginOperator(const GRPH_Path& path, int firstIndex, GRPH_Point& point) {
    const int count = path.GetOperatorCount();
    if (firstIndex < 0) firstIndex = 0;
    if (firstIndex >= count) return -1;
    const std::int32_t* ops = path.GetOperators();
    const GRPH_Point* pts = path.GetPoints();
    const int pointCount = path.GetPointCount();
    // A ClosePath keeps the point of the operator before it, so the walk starts at 0.
    GRPH_Point rep;
    int pi = 0;
    for (int i = 0; i < count; ++i) {
        std::int32_t code = ops[i];
        if (!IsValid(code)) iGRPH_UNEXPECTED_OPERATOR(code);
        int n = GRPH_PointsPerOperator(code);
        if (pi + n > pointCount) break;
        RepresentativePoint(code, pts + pi, rep, __FILE__, __LINE__);
        pi += n;
        if (i >= firstIndex && IsOffOrigin(rep)) {
            point = rep;
            return i;
        }
    }
    return -1;
}

int GRPH_NearestEdge(const GRPH_Path& path, const GRPH_Point& p, double /*tolerance*/) {
    GRPH_Point start;
    const int s = GRPH_FirstNonOriginOperator(path, 0, start);
    if (s < 0) return -1;
    const int count = path.GetOperatorCount();
    const std::int32_t* ops = path.GetOperators();
    const GRPH_Point* pts = path.GetPoints();
    const int pointCount = path.GetPointCount();

    struct Edge {
        int index = -1;
        double angle = -1;
    };
    Edge best, runnerUp;
    double bestDistance = std::numeric_limits<double>::infinity();
    GRPH_Point q = start;
    int pi = FirstPointIndex(path, s + 1);
    for (int i = s + 1; i < count; ++i) {
        std::int32_t code = ops[i];
        int n = GRPH_PointsPerOperator(code);
        if (pi + n > pointCount) break;
        const GRPH_Point* x = pts + pi;
        pi += n;
        double d, angle = -1;
        switch (code) {
            case Op::ClosePath:
                continue;
            case Op::MoveTo:
            case Op::LineTo:
                d = GRPH_DistanceToSegment(p, q, x[0], angle);
                q = x[0];
                break;
            case Op::Rect: {
                GRPH_Point c;
                RepresentativePoint(code, x, c, __FILE__, __LINE__);
                d = p.Subtract(c).Length();
                q = c;
                break;
            }
            case Op::CurveTo:
            case Op::CurveToV:
            case Op::CurveToY:
                iGRPH_FailOperator("Unsupported path operators: ", code, __FILE__, __LINE__);
            default:
                iGRPH_UNEXPECTED_OPERATOR(code);
        }
        if (d <= bestDistance) {  // ties go to the later edge
            runnerUp = best;
            best = Edge{i, angle};
            bestDistance = d;
        }
    }
    if (best.index < 0) return s;

    // The closing edge, from the start to the last vertex reached.
    double closingAngle;
    double dc = GRPH_DistanceToSegment(p, start, q, closingAngle);
    Edge winner, other;
    if (dc > bestDistance) {
        winner = best;
        other = runnerUp;
    } else {
        winner = Edge{s, closingAngle};
        other = best;
    }
    // The nearest point is a vertex shared with the other edge, which runs closer
    // to the direction of the point.
    if (other.index >= 0 && winner.angle != -1 && (other.angle == -1 || winner.angle > other.angle)) winner = other;

    int result = winner.index == 0 ? count - 1 : winner.index - 1;
    while (result >= 0 && ops[result] == Op::ClosePath) --result;
    return result < 0 ? -1 : result;
}

GRPH_Path GRPH_SubPath(const GRPH_Path& path, int first, int last) {
    GRPH_Path out;
    const int count = path.GetOperatorCount();
    if (first < 0) first = 0;
    if (last >= count) last = count - 1;
    if (first > last) return out;
    const std::int32_t* ops = path.GetOperators();
    const GRPH_Point* pts = path.GetPoints();
    const int pointCount = path.GetPointCount();
    int pi = FirstPointIndex(path, first);
    for (int i = first; i <= last; ++i) {
        std::int32_t code = ops[i];
        if (!IsValid(code)) iGRPH_UNEXPECTED_OPERATOR(code);
        int n = GRPH_PointsPerOperator(code);
        if (pi + n > pointCount) break;
        const GRPH_Point* p = pts + pi;
        pi += n;
        if (code == Op::Rect)
            out.AddCurveOperator(code, p[0], GRPH_Point(p[1].x, p[0].y), GRPH_Point(p[0].x, p[2].y));
        else
            out.AddOperatorPoints(code, p, n);
    }
    return out;
}

void GRPH_InsertOperator(GRPH_Path& path, int after, std::int32_t code, const GRPH_Point& p1, const GRPH_Point& p2,
                         const GRPH_Point& p3) {
    // Checked first, so that a bad code leaves the path whole.
    if (!IsValid(code)) iGRPH_UNEXPECTED_OPERATOR(code);
    const GRPH_Point a = p1, b = p2, c = p3;  // the points may belong to the path
    const int last = path.GetOperatorCount() - 1;
    GRPH_Path tail;
    bool hasTail = false;
    if (!path.IsEmpty() && after < last) {
        tail = GRPH_SubPath(path, after + 1, last);
        path.Truncate(after + 1);
        hasTail = true;
    }
    switch (code) {
        case Op::ClosePath:
            path.AddOperator(code);
            break;
        case Op::CurveTo:
            path.AddCurveOperator(code, a, b, c);
            break;
        case Op::CurveToV:
        case Op::CurveToY:
            path.AddTwoPointOperator(code, a, b);
            break;
        case Op::LineTo:
        case Op::MoveTo:
            path.AddPointOperator(code, a);
            break;
        case Op::Rect:
            path.AddCurveOperator(code, a, GRPH_Point(b.x, a.y), GRPH_Point(a.x, c.y));
            break;
    }
    if (hasTail) path.AppendPath(tail);
}

int GRPH_RemoveOperator(GRPH_Path& path, int index) {
    const int count = path.GetOperatorCount();
    if (count == 0) return -1;
    if (index < 0 || count == 1) {
        path.Truncate(0);
        return -1;
    }
    const int last = count - 1;
    if (index >= last) {
        path.Truncate(last);
        return last - 1;
    }
    if (index > 0) {
        GRPH_Path tail = GRPH_SubPath(path, index + 1, last);
        path.Truncate(index);
        path.AppendPath(tail);
        return index - 1;
    }
    // Removing the start of a closed outline: it starts again at its last vertex.
    GRPH_Path tail = GRPH_SubPath(path, 1, last);
    const std::int32_t* ops = tail.GetOperators();
    bool skippedClose = false;
    int j = tail.GetOperatorCount() - 1;
    for (; j >= 0 && ops[j] == Op::ClosePath; --j) skippedClose = true;
    if (j < 0) {
        path.Truncate(0);
        return -1;
    }
    GRPH_Point start;
    RepresentativePoint(ops[j], tail.GetPoints() + FirstPointIndex(tail, j), start, __FILE__, __LINE__);
    tail.Truncate(j);
    if (skippedClose) tail.AddOperator(Op::ClosePath);
    path.Truncate(0);
    path.AddPointOperator(Op::MoveTo, start);
    path.AppendPath(tail);
    return 0;
}

void GRPH_AddSquare(GRPH_Path& path, const GRPH_Point& centre, double size) {
    double h = size / 2;
    path.AddCurveOperator(Op::Rect, GRPH_Point(centre.x - h, centre.y - h), GRPH_Point(centre.x + h, centre.y - h),
                          GRPH_Point(centre.x - h, centre.y + h));
}

GRPH_Path GRPH_ControlPointsPath(const GRPH_Path& path, int index, double size) {
    GRPH_Path out;
    const int count = path.GetOperatorCount();
    const std::int32_t* ops = path.GetOperators();
    const GRPH_Point* pts = path.GetPoints();
    const int pointCount = path.GetPointCount();
    int pi = 0;
    for (int i = 0; i < count; ++i) {
        std::int32_t code = ops[i];
        int n = GRPH_PointsPerOperator(code);
        if (index >= 0 && i != index) {
            pi += n;
            continue;
        }
        if (!IsValid(code)) iGRPH_UNEXPECTED_OPERATOR(code);
        if (pi + n > pointCount) break;
        const GRPH_Point* p = pts + pi;
        pi += n;
        switch (code) {
            case Op::CurveTo:
                out.AddPointOperator(Op::LineTo, p[0]);
                out.AddPointOperator(Op::MoveTo, p[1]);
                out.AddPointOperator(Op::LineTo, p[2]);
                GRPH_AddSquare(out, p[0], size);
                GRPH_AddSquare(out, p[1], size);
                GRPH_AddSquare(out, p[2], size);
                break;
            case Op::CurveToV:
                out.AddPointOperator(Op::MoveTo, p[0]);
                out.AddPointOperator(Op::LineTo, p[1]);
                GRPH_AddSquare(out, p[0], size);
                GRPH_AddSquare(out, p[1], size);
                break;
            case Op::CurveToY:
                out.AddPointOperator(Op::LineTo, p[0]);
                GRPH_AddSquare(out, p[0], size);
                GRPH_AddSquare(out, p[1], size);
                break;
            case Op::Rect:
                GRPH_AddSquare(out, p[0], size);
                GRPH_AddSquare(out, p[1], size);
                GRPH_AddSquare(out, p[2], size);
                GRPH_AddSquare(out, GRPH_Point(p[1].x, p[2].y), size);
                break;
            case Op::MoveTo:
            case Op::LineTo:
                GRPH_AddSquare(out, p[0], size);
                break;
            case Op::ClosePath:
                break;
        }
    }
    return out;
}

GRPH_Path GRPH_BoundsHandlesPath(const GRPH_Path& path) {
    GRPH_Path out;
    if (path.IsEmpty()) return out;
    GRPH_Rect b = path.GetBounds();
    double mx = (b.x0 + b.x1) / 2, my = (b.y0 + b.y1) / 2;
    out.AddPointOperator(Op::MoveTo, GRPH_Point(mx, my));
    out.AddPointOperator(Op::MoveTo, GRPH_Point(b.x0, b.y0));
    const GRPH_Point ring[] = {{mx, b.y0}, {b.x1, b.y0}, {b.x1, my}, {b.x1, b.y1},
                               {mx, b.y1}, {b.x0, b.y1}, {b.x0, my}};
    for (const GRPH_Point& q : ring) out.AddPointOperator(Op::LineTo, q);
    return out;
}

int GRPH_HitBoundsHandle(const GRPH_Path& path, const GRPH_Point& p, double tolerance) {
    if (path.IsEmpty()) return -1;
    GRPH_Rect b = path.GetBounds();
    double mx = (b.x0 + b.x1) / 2, my = (b.y0 + b.y1) / 2;
    const struct {
        int handle;
        double x, y;
    } handles[] = {{0, b.x0, b.y0}, {2, b.x1, b.y1}, {1, b.x1, b.y0}, {3, b.x0, b.y1}, {4, mx, b.y1},
                   {5, mx, b.y0},   {6, b.x0, my},   {7, b.x1, my},   {8, mx, my}};
    for (const auto& h : handles)
        if (Near(p.x, h.x, tolerance) && Near(p.y, h.y, tolerance)) return h.handle;
    return -1;
}

bool GRPH_IsRectangle(const GRPH_Path& path, double tol) {
    const int count = path.GetOperatorCount();
    const std::int32_t* ops = path.GetOperators();
    auto onlyClosePathFrom = [&](int from) {
        for (int i = from; i < count; ++i)
            if (ops[i] != Op::ClosePath) return false;
        return true;
    };
    if (count >= 1 && ops[0] == Op::Rect) return onlyClosePathFrom(1);
    if (count < 5 || path.GetPointCount() < 4) return false;
    if (ops[0] != Op::MoveTo || ops[1] != Op::LineTo || ops[2] != Op::LineTo || ops[3] != Op::LineTo) return false;
    const GRPH_Point* p = path.GetPoints();
    auto same = [tol](const GRPH_Point& a, const GRPH_Point& b) { return Near(a.x, b.x, tol) && Near(a.y, b.y, tol); };
    if (ops[4] == Op::LineTo) {
        if (path.GetPointCount() < 5 || !same(p[4], p[0])) return false;
    } else if (ops[4] != Op::ClosePath) {
        return false;
    }
    if (!onlyClosePathFrom(5)) return false;
    GRPH_Point q[4] = {p[0], p[1], p[2], p[3]};
    if (!Near(p[0].y, p[1].y, tol)) {
        // The outline starts with a vertical edge.
        q[0] = p[1];
        q[1] = p[2];
        q[2] = p[3];
        q[3] = p[0];
    }
    return Near(q[0].y, q[1].y, tol) && Near(q[1].x, q[2].x, tol) && Near(q[2].y, q[3].y, tol) &&
           Near(q[3].x, q[0].x, tol) && Near(q[1].x - q[0].x, q[2].x - q[3].x, tol) &&
           Near(q[1].y - q[2].y, q[0].y - q[3].y, tol);
}
