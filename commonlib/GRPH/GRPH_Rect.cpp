#include "GRPH/GRPH_Rect.h"

#include "GRPH/GRPH_Matrix.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace {

double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

bool HasArea(const GRPH_Rect& r) {
    return r.x0 < r.x1 - GRPH_Rect::kEmptyExtent && r.y0 < r.y1 - GRPH_Rect::kEmptyExtent;
}

}  // namespace

void GRPH_Rect::Normalize() {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
}

void GRPH_Rect::Transform(const GRPH_Matrix& m) {
    GRPH_Point p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (GRPH_Point& q : p) m.TransformPoint(q);
    *this = GRPH_Rect(p[0]);
    for (int i = 1; i < 4; ++i) AddPoint(p[i]);
}

void GRPH_Rect::TransformCorners(const GRPH_Matrix& m) {
    m.TransformPoint(x0, y0);
    m.TransformPoint(x1, y1);
}

bool GRPH_Rect::Intersect(const GRPH_Rect& other) {
    x0 = Clamp(x0, other.x0, other.x1);
    x1 = Clamp(x1, other.x0, other.x1);
    y0 = Clamp(y0, other.y0, other.y1);
    y1 = Clamp(y1, other.y0, other.y1);
    return HasArea(*this);
}

bool GRPH_Rect::SetIntersection(const GRPH_Rect& r, const GRPH_Rect& s) {
    *this = r;
    return Intersect(s);
}

void GRPH_Rect::Union(const GRPH_Rect& other) {
    if (x1 - kEmptyExtent > x0 && y1 - kEmptyExtent > y0) {
        AddPoint(GRPH_Point(other.x0, other.y0));
        AddPoint(GRPH_Point(other.x1, other.y1));
    } else {
        *this = other;
    }
}

bool GRPH_Rect::IsWithin(const GRPH_Rect& o, double tol) const {
    auto in = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
    return in(x0, o.x0 - tol, o.x1 + tol) && in(x1, o.x0 - tol, o.x1 + tol) && in(y0, o.y0 - tol, o.y1 + tol) &&
           in(y1, o.y0 - tol, o.y1 + tol);
}

bool GRPH_Rect::IsEqual(const GRPH_Rect& o) const {
    return GRPH_IsClose(x0, o.x0) && GRPH_IsClose(y0, o.y0) && GRPH_IsClose(x1, o.x1) && GRPH_IsClose(y1, o.y1);
}

std::ostream& GRPH_WriteRect(std::ostream& os, const GRPH_Rect& r) {
    GRPH_WritePoint(os, GRPH_Point(r.x0, r.y0)) << "-";
    return GRPH_WritePoint(os, GRPH_Point(r.x1, r.y1));
}

std::wostream& GRPH_WriteRect(std::wostream& os, const GRPH_Rect& r) {
    GRPH_WritePoint(os, GRPH_Point(r.x0, r.y0)) << L"-";
    return GRPH_WritePoint(os, GRPH_Point(r.x1, r.y1));
}
