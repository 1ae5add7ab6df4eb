#include "TENG/geometry/TENG_Box.h"

void TENG_UnionBoxF(const TENG_BoxF& src, TENG_BoxF& dst) { TENG_UnionBoxOf(src, dst); }

void TENG_FloatBoxToBox(const TENG_BoxF& box, double tol, TENG_Box& out)
{
    out.xmin = static_cast<double>(box.xmin) - tol;
    out.xmax = static_cast<double>(box.xmax) + tol;
    out.ymin = static_cast<double>(box.ymin) - tol;
    out.ymax = static_cast<double>(box.ymax) + tol;
}

int TENG_FloatBoxesTouch(const TENG_BoxF& a, const TENG_BoxF& b)
{
    if (a.xmin > b.xmax || b.xmin > a.xmax || a.ymin > b.ymax || b.ymin > a.ymax)
        return 0;
    return 1;
}

int TENG_BoxesOverlapF(const TENG_BoxF& a, const TENG_BoxF& b, float tol)
{
    const double t = tol;
    if (static_cast<double>(b.xmax) + t < a.xmin)
        return 0;
    if (static_cast<double>(a.xmax) + t < b.xmin)
        return 0;
    if (static_cast<double>(b.ymax) + t < a.ymin)
        return 0;
    if (static_cast<double>(a.ymax) + t < b.ymin)
        return 0;
    return 1;
}

int TENG_BoxesOverlap(const TENG_Box& a, const TENG_Box& b, double tol)
{
    const long double t = tol;
    if (b.xmax + t < a.xmin)
        return 0;
    if (a.xmax + t < b.xmin)
        return 0;
    if (b.ymax + t < a.ymin)
        return 0;
    if (a.ymax + t < b.ymin)
        return 0;
    return 1;
}

int TENG_BoxInside(const TENG_Box& a, const TENG_Box& b, double tol)
{
    const long double t = tol;
    if (a.xmin < b.xmin + t)
        return 0;
    if (a.xmax > b.xmax - t)
        return 0;
    if (a.ymin < b.ymin + t)
        return 0;
    if (a.ymax > b.ymax - t)
        return 0;
    return 1;
}

int TENG_BoxInsideF(const TENG_BoxF& a, const TENG_BoxF& b, float tol)
{
    const double t = tol;
    if (a.xmin < static_cast<double>(b.xmin) + t)
        return 0;
    if (a.xmax > static_cast<double>(b.xmax) - t)
        return 0;
    if (a.ymin < static_cast<double>(b.ymin) + t)
        return 0;
    if (a.ymax > static_cast<double>(b.ymax) - t)
        return 0;
    return 1;
}

int TENG_PointInBox(const TENG_Point& p, const TENG_Box& box)
{
    return p.x >= box.xmin && p.x <= box.xmax && p.y >= box.ymin && p.y <= box.ymax ? 1 : 0;
}

int TENG_PointInBoxF(const TENG_Point& p, const TENG_BoxF& box)
{
    return p.x >= box.xmin && p.x <= box.xmax && p.y >= box.ymin && p.y <= box.ymax ? 1 : 0;
}
