#include "REND/REND_TensorPatch.h"

#include "GRPH/GRPH_CurveSegment.h"
#include "GRPH/GRPH_Matrix.h"
#include "REND/REND_Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

namespace {

// (i, j) of the mesh data's boundary order.
constexpr int kMeshOrder[12][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3},
                                   {3, 3}, {3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0}};

GRPH_Point Combine(std::initializer_list<std::pair<double, GRPH_Point>> terms) {
    GRPH_Point r;
    for (const auto& t : terms) {
        r.x += t.first * t.second.x;
        r.y += t.first * t.second.y;
    }
    return GRPH_Point(r.x / 9.0, r.y / 9.0);
}

// The curve p_0j..p_3j (along u) or p_i0..p_i3 (along v).
GRPH_CurveSegment UCurve(const REND_TensorPatch& t, int j) {
    return {t.GetPoint(0, j), t.GetPoint(1, j), t.GetPoint(2, j), t.GetPoint(3, j)};
}
GRPH_CurveSegment VCurve(const REND_TensorPatch& t, int i) {
    return {t.GetPoint(i, 0), t.GetPoint(i, 1), t.GetPoint(i, 2), t.GetPoint(i, 3)};
}

void ResetFlags(REND_TensorPatch& t) {
    t.edgeU0Flat = t.edgeV1Flat = t.edgeU1Flat = t.edgeV0Flat = false;
    t.allVCurvesFlat = t.allUCurvesFlat = false;
}

}  // namespace

void REND_TensorPatch::SetFromCoons(const GRPH_Point* points) {
    for (int k = 0; k < 12; ++k) Point(kMeshOrder[k][0], kMeshOrder[k][1]) = points[k];
    const GRPH_Point p00 = GetPoint(0, 0), p01 = GetPoint(0, 1), p02 = GetPoint(0, 2), p03 = GetPoint(0, 3);
    const GRPH_Point p10 = GetPoint(1, 0), p13 = GetPoint(1, 3), p20 = GetPoint(2, 0), p23 = GetPoint(2, 3);
    const GRPH_Point p30 = GetPoint(3, 0), p31 = GetPoint(3, 1), p32 = GetPoint(3, 2), p33 = GetPoint(3, 3);
    Point(1, 1) = Combine({{-4, p00}, {6, p01}, {6, p10}, {-2, p03}, {-2, p30}, {3, p31}, {3, p13}, {-1, p33}});
    Point(1, 2) = Combine({{-4, p03}, {6, p02}, {6, p13}, {-2, p00}, {-2, p33}, {3, p32}, {3, p10}, {-1, p30}});
    Point(2, 2) = Combine({{-4, p33}, {6, p32}, {6, p23}, {-2, p30}, {-2, p03}, {3, p20}, {3, p02}, {-1, p00}});
    Point(2, 1) = Combine({{-4, p30}, {6, p31}, {6, p20}, {-2, p33}, {-2, p00}, {3, p01}, {3, p23}, {-1, p03}});
    ResetFlags(*this);
    u0 = v0 = 0.0;
    u1 = v1 = 1.0;
}

void REND_TensorPatch::SetFromTensor(const GRPH_Point* points) {
    for (int k = 0; k < 12; ++k) Point(kMeshOrder[k][0], kMeshOrder[k][1]) = points[k];
    Point(1, 1) = points[12];
    Point(1, 2) = points[13];
    Point(2, 2) = points[14];
    Point(2, 1) = points[15];
    ResetFlags(*this);
    u0 = v0 = 0.0;
    u1 = v1 = 1.0;
}

void REND_TensorPatch::Set(const GRPH_Point* grid, const GRPH_Rect& parameters) {
    for (int k = 0; k < 16; ++k) p[k] = grid[k];
    u0 = parameters.x0;
    v0 = parameters.y0;
    u1 = parameters.x1;
    v1 = parameters.y1;
    ResetFlags(*this);
}

void REND_TensorPatch::Transform(const GRPH_Matrix& m) {
    for (GRPH_Point& q : p) m.TransformPoint(q);
}

GRPH_Point REND_TensorPatch::Evaluate(double u, double v) const {
    GRPH_CurveSegment across(UCurve(*this, 0).PointAt(u), UCurve(*this, 1).PointAt(u), UCurve(*this, 2).PointAt(u),
                             UCurve(*this, 3).PointAt(u));
    return across.PointAt(v);
}

bool REND_TensorPatch::IsFlat(double tolerance) {
    if (!edgeU0Flat) edgeU0Flat = VCurve(*this, 0).IsFlat(tolerance);
    if (!edgeV1Flat) edgeV1Flat = UCurve(*this, 3).IsFlat(tolerance);
    if (!edgeU1Flat) edgeU1Flat = VCurve(*this, 3).IsFlat(tolerance);
    if (!edgeV0Flat) edgeV0Flat = UCurve(*this, 0).IsFlat(tolerance);
    if (!allVCurvesFlat)
        allVCurvesFlat = edgeU0Flat && edgeU1Flat && VCurve(*this, 1).IsFlat(tolerance) &&
                         VCurve(*this, 2).IsFlat(tolerance);
    if (!allUCurvesFlat)
        allUCurvesFlat = edgeV1Flat && edgeV0Flat && UCurve(*this, 1).IsFlat(tolerance) &&
                         UCurve(*this, 2).IsFlat(tolerance);
    if (!allUCurvesFlat || !allVCurvesFlat) return false;
    return REND_IsQuadConvex(GetPoint(0, 0), GetPoint(0, 3), GetPoint(3, 3), GetPoint(3, 0), tolerance);
}

bool REND_TensorPatch::IsFoldFree() const {
    GRPH_Point du[12], dv[12];
    int k = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j, ++k) {
            du[k] = GetPoint(i + 1, j).Subtract(GetPoint(i, j));
            dv[k] = GetPoint(j, i + 1).Subtract(GetPoint(j, i));
        }
    double lo1 = 0, hi1 = 0, lo2 = 0, hi2 = 0;
    bool degenerate = false;
    if (!REND_DirectionCone(du, 12, lo1, hi1, degenerate)) return false;
    if (degenerate) return true;
    if (!REND_DirectionCone(dv, 12, lo2, hi2, degenerate)) return false;
    if (degenerate) return true;
    const double pi = 3.14159265359;
    if (lo2 > hi1) return hi2 < lo1 + pi || (lo2 > hi1 + pi && hi2 < lo1 + 2 * pi);
    return lo1 > hi2 && (hi1 < lo2 + pi || (lo1 > hi2 + pi && hi1 < lo2 + 2 * pi));
}

int REND_TensorPatch::Split(REND_TensorPatch& second, int direction, bool snap) {
    if (edgeU0Flat && edgeU1Flat && (!edgeV1Flat || !edgeV0Flat))
        direction = 1;
    else if (edgeV1Flat && edgeV0Flat)
        direction = 0;

    second.edgeU0Flat = edgeU0Flat;
    second.edgeV1Flat = edgeV1Flat;
    second.edgeU1Flat = edgeU1Flat;
    second.edgeV0Flat = edgeV0Flat;
    second.allVCurvesFlat = allVCurvesFlat;
    second.allUCurvesFlat = allUCurvesFlat;
    second.u0 = u0;
    second.v0 = v0;
    second.u1 = u1;
    second.v1 = v1;

    if (direction == 1) {
        for (int j = 0; j < 4; ++j) {
            GRPH_CurveSegment a, b;
            UCurve(*this, j).Split(a, b);
            Point(0, j) = a.p0, Point(1, j) = a.p1, Point(2, j) = a.p2, Point(3, j) = a.p3;
            second.Point(0, j) = b.p0, second.Point(1, j) = b.p1, second.Point(2, j) = b.p2, second.Point(3, j) = b.p3;
        }
        if (snap && edgeV1Flat) {
            GRPH_Point q = GetPoint(3, 3);
            REND_ProjectOntoLine(GetPoint(0, 3), second.GetPoint(3, 3), q);
            Point(3, 3) = second.Point(0, 3) = q;
        }
        if (snap && edgeV0Flat) {
            GRPH_Point q = GetPoint(3, 0);
            REND_ProjectOntoLine(GetPoint(0, 0), second.GetPoint(3, 0), q);
            Point(3, 0) = second.Point(0, 0) = q;
        }
        if (!allVCurvesFlat) {
            edgeU1Flat = false;
            second.edgeU0Flat = false;
        }
        double m = (u0 + u1) / 2;
        u1 = m;
        second.u0 = m;
    } else {
        for (int i = 0; i < 4; ++i) {
            GRPH_CurveSegment a, b;
            VCurve(*this, i).Split(a, b);
            Point(i, 0) = a.p0, Point(i, 1) = a.p1, Point(i, 2) = a.p2, Point(i, 3) = a.p3;
            second.Point(i, 0) = b.p0, second.Point(i, 1) = b.p1, second.Point(i, 2) = b.p2, second.Point(i, 3) = b.p3;
        }
        if (snap && edgeU0Flat) {
            GRPH_Point q = GetPoint(0, 3);
            REND_ProjectOntoLine(GetPoint(0, 0), second.GetPoint(0, 3), q);
            Point(0, 3) = second.Point(0, 0) = q;
        }
        if (snap && edgeU1Flat) {
            GRPH_Point q = GetPoint(3, 3);
            REND_ProjectOntoLine(GetPoint(3, 0), second.GetPoint(3, 3), q);
            Point(3, 3) = second.Point(3, 0) = q;
        }
        if (!allUCurvesFlat) {
            edgeV1Flat = false;
            second.edgeV0Flat = false;
        }
        double m = (v0 + v1) / 2;
        v1 = m;
        second.v0 = m;
    }
    return direction;
}

GRPH_Rect REND_TensorPatch::GetBounds() const {
    GRPH_Rect r(p[0]);
    for (int k = 1; k < 16; ++k) r.AddPoint(p[k]);
    return r;
}

void REND_TensorPatch::Dump(std::ostream& os) const {
    os << "Patch: \n";
    for (int j = 3; j >= 0; --j) {
        os << "[ ";
        for (int i = 0; i < 4; ++i) {
            if (i) os << " ";
            GRPH_WritePoint(os, GetPoint(i, j));
        }
        os << " ]\n";
    }
}

namespace {

bool PaintsBefore(const REND_TensorPatch& a, const REND_TensorPatch& b) {
    return a.v0 < b.v0 || (a.v0 == b.v0 && a.u0 < b.u0);
}

// The piece's control-point box lies wholly beside the area. Comparisons
// with NaN are false: such a piece is kept.
bool Beside(const REND_TensorPatch& patch, const GRPH_Rect& area) {
    double x0 = patch.p[0].x, x1 = x0, y0 = patch.p[0].y, y1 = y0;
    for (const GRPH_Point& q : patch.p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return x1 < area.x0 || x0 > area.x1 || y1 < area.y0 || y0 > area.y1;
}

// cuts: how many more cuts may be made; each cut takes one. area: pieces
// beside it are left out (none when null).
void Subdivide(REND_TensorPatch& patch, REND_PatchList& list, double tolerance, int direction, int depth,
               bool forFill, std::size_t& cuts, const GRPH_Rect* area) {
    if (area && Beside(patch, *area)) return;
    const bool done =
        cuts == 0 || (forFill ? patch.IsFlat(tolerance) : (patch.IsFoldFree() || patch.IsFlat(tolerance)));
    if (done || depth >= REND_kMaxSubdivisionDepth) {
        list.push_back(patch);
        return;
    }
    --cuts;
    REND_TensorPatch second;
    patch.Split(second, direction, forFill);
    Subdivide(patch, list, tolerance, 1 - direction, depth + 1, forFill, cuts, area);
    Subdivide(second, list, tolerance, 1 - direction, depth + 1, forFill, cuts, area);
}

// A patch with an infinite or NaN control point never becomes flat, and
// neither does any piece of it: it is taken whole, like a piece at the
// depth limit.
bool IsFinite(const REND_TensorPatch& patch) {
    for (const GRPH_Point& q : patch.p)
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
    return true;
}

void Start(const REND_TensorPatch& patch, REND_PatchList& list, double tolerance, bool forFill, std::size_t& cuts,
           const GRPH_Rect* area = nullptr) {
    REND_TensorPatch work = patch;
    if (IsFinite(work))
        Subdivide(work, list, tolerance, 1, 0, forFill, cuts, area);
    else
        list.push_back(work);
    list.sort(PaintsBefore);
}

}  // namespace

void REND_SubdivideForFill(const REND_TensorPatch& patch, REND_PatchList& list, double tolerance) {
    std::size_t cuts = SIZE_MAX;
    Start(patch, list, tolerance, true, cuts);
}

void REND_SubdivideForFill(const REND_TensorPatch& patch, REND_PatchList& list, double tolerance, std::size_t& cuts,
                           const GRPH_Rect& area) {
    Start(patch, list, tolerance, true, cuts, &area);
}

void REND_SubdivideForOutline(const REND_TensorPatch& patch, REND_PatchList& list, double tolerance) {
    std::size_t cuts = SIZE_MAX;
    Start(patch, list, tolerance, false, cuts);
}

void REND_SubdivideForOutline(const REND_TensorPatch& patch, REND_PatchList& list, double tolerance,
                              std::size_t& cuts) {
    Start(patch, list, tolerance, false, cuts);
}
