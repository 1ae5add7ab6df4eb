#pragma once
// CPDF_PathEnumerator: walks a CPDF_Path as PDF path operators. Every stored
// operator comes out as itself, except a rectangle whose sides are not
// parallel to the axes, which comes out as m l l l h.
//
//   CPDF_PathEnumerator e(path);
//   while (e.HasMore()) { int32_t op = e.Next(); e.GetOperator(a, b, c); ... }
//
// The path is borrowed: it must outlive the enumerator and stay unchanged
// while it is walked.

#include <cstdint>

#include "GRPH/GRPH_Point.h"

class CPDF_Path;

class CPDF_PathEnumerator {
public:
    explicit CPDF_PathEnumerator(const CPDF_Path& path);

    bool HasMore() const;
    // Moves to the next reported operator and returns its code (0 h, 1 c,
    // 2 v, 3 y, 4 l, 5 m, 6 re).
    int32_t Next();
    // Fills as many points as the reported operator has, in order; a re
    // gives its origin and (width, height).
    void GetOperator(GRPH_Point& a, GRPH_Point& b, GRPH_Point& c) const;

private:
    // Point k of the current operator; the origin for a point the path lacks.
    GRPH_Point PointAt(int k) const;

    const CPDF_Path& m_Path;
    uint32_t m_Consumed = 0;
    int32_t m_Code = 0;
    int m_FirstPoint = 0;
    int32_t m_State = 0;
};
