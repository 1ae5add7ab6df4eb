#pragma once
// The 2-D path: a sequence of operator codes (GRPH_PathOperator) and, beside it,
// the points they carry. A value handle over a counted copy-on-write body.

#include "GRPH/GRPH_PathOperator.h"
#include "GRPH/GRPH_Point.h"
#include "GRPH/GRPH_Rect.h"
#include "GRPH/iGRPH_PathCore.h"
#include "TMPL/TMPL_RefCountPrivateBase.h"

#include <cstdint>

class GRPH_Matrix;
class GRPH_LineSegment;
class GRPH_CurveSegment;

class GRPH_Path : public TMPL_RefCountPrivateBase<iGRPH_PathCore> {
public:
    // Fill rules stored with the path (set by the content layer, never interpreted here).
    enum FillRule : std::int32_t { kNoFill = 0, kNonZero = 1, kEvenOdd = 2 };

    GRPH_Path();
    GRPH_Path(const GRPH_Path& other);
    GRPH_Path& operator=(const GRPH_Path& other) = default;
    virtual ~GRPH_Path();

    // Reading.
    int GetOperatorCount() const { return Core().OperatorCount(); }
    std::int32_t GetOperator(int index) const { return Core().Operators()[index]; }
    const std::int32_t* GetOperators() const { return Core().Operators(); }
    int GetPointCount() const { return Core().PointCount(); }
    const GRPH_Point& GetPoint(int index) const { return Core().Points()[index]; }
    const GRPH_Point* GetPoints() const { return Core().Points(); }
    std::int32_t GetFillRule() const { return Core().fillRule; }
    bool IsEmpty() const { return Core().OperatorCount() == 0; }

    // Index in the point sequence of point k of the operator (a negative k means its
    // first point); -1 when the operator does not exist or carries no point k.
    int GetPointIndex(int operatorIndex, int k) const;
    // Bounds of every point, including the fourth corner of each Rect; all zero
    // for a path without points.
    GRPH_Rect GetBounds() const;
    // Same fill rule, operators and points (coordinates within 1/65535).
    bool IsEqual(const GRPH_Path& other) const;
    // Whether the last subpath ends closed: by a close-path or rectangle
    // operator, or by ending within the tolerance of its start. A path
    // without operators, or ending with a move-to, is not closed.
    bool IsClosed() const;

    // The first operator carrying a point within the tolerance of the given point;
    // position counts back from its last point (0 = end point). -1 and -1 when none.
    static int FindPoint(const GRPH_Path& path, const GRPH_Point& point, int& position, double tolerance);

    // Building; each unshares the body first.
    void SetFillRule(std::int32_t rule);
    void AddOperator(std::int32_t code);
    void AddPointOperator(std::int32_t code, const GRPH_Point& p);
    void AddTwoPointOperator(std::int32_t code, const GRPH_Point& p1, const GRPH_Point& p2);
    void AddCurveOperator(std::int32_t code, const GRPH_Point& p1, const GRPH_Point& p2, const GRPH_Point& p3);
    void AddOperatorPoints(std::int32_t code, const GRPH_Point* points, int n);
    // MoveTo unless the path already ends at the point (after a drawing operator).
    void MoveToIfNeeded(const GRPH_Point& p);
    void AddLine(const GRPH_LineSegment& line);
    void AddCurve(const GRPH_CurveSegment& curve);
    // Appends the other's operators and points; this path's fill rule stays.
    void AppendPath(const GRPH_Path& other);
    void Clear();
    // Keeps the first n operators and their points.
    void Truncate(int n);
    // Replaces one point; an index outside the point sequence is ignored.
    void SetPoint(int index, const GRPH_Point& p);
    void Reserve(int n);
    void Transform(const GRPH_Matrix& m);

private:
    const iGRPH_PathCore& Core() const { return GetCore(); }
    iGRPH_PathCore& Writable();
};
