#pragma once
// Axis-aligned boxes of the engine, the pruning test before almost every
// geometric step: double boxes in the path tables, float boxes in compact
// per-object records. Both hold xmin, xmax, ymin, ymax in that order; the
// empty box (1e20, -1e20, 1e20, -1e20) becomes whatever is united into it.
//
// Comparisons are inclusive (touching boxes overlap, a border point is
// inside). In the overlap tests a positive tolerance widens the test; in the
// inside tests it narrows it. Float sums are compared in double precision,
// never rounded back to float.

#include "TENG/geometry/TENG_PathRecords.h"

struct TENG_Box {
    double xmin = 1e20, xmax = -1e20, ymin = 1e20, ymax = -1e20;
};

struct TENG_BoxF {
    float xmin = 1e20f, xmax = -1e20f, ymin = 1e20f, ymax = -1e20f;
};

inline constexpr TENG_Box TENG_EmptyBox{};

// Inline: the two run for every point and box of every analysis.
inline void TENG_BoxAddPoint(double x, double y, TENG_Box& box)
{
    if (x < box.xmin)
        box.xmin = x;
    if (x > box.xmax)
        box.xmax = x;
    if (y < box.ymin)
        box.ymin = y;
    if (y > box.ymax)
        box.ymax = y;
}
// Enlarges dst to include src, for boxes of doubles and of floats alike.
template <class Box>
inline void TENG_UnionBoxOf(const Box& src, Box& dst)
{
    if (src.xmin < dst.xmin)
        dst.xmin = src.xmin;
    if (src.xmax > dst.xmax)
        dst.xmax = src.xmax;
    if (src.ymin < dst.ymin)
        dst.ymin = src.ymin;
    if (src.ymax > dst.ymax)
        dst.ymax = src.ymax;
}
inline void TENG_UnionBox(const TENG_Box& src, TENG_Box& dst) { TENG_UnionBoxOf(src, dst); }
void TENG_UnionBoxF(const TENG_BoxF& src, TENG_BoxF& dst);
// The float box widened by tol on every side.
void TENG_FloatBoxToBox(const TENG_BoxF& box, double tol, TENG_Box& out);
int TENG_FloatBoxesTouch(const TENG_BoxF& a, const TENG_BoxF& b);
int TENG_BoxesOverlapF(const TENG_BoxF& a, const TENG_BoxF& b, float tol);
int TENG_BoxesOverlap(const TENG_Box& a, const TENG_Box& b, double tol);
// a lies inside b, at least tol from each of its sides.
int TENG_BoxInside(const TENG_Box& a, const TENG_Box& b, double tol);
int TENG_BoxInsideF(const TENG_BoxF& a, const TENG_BoxF& b, float tol);
int TENG_PointInBox(const TENG_Point& p, const TENG_Box& box);
int TENG_PointInBoxF(const TENG_Point& p, const TENG_BoxF& box);
