#include "SSHD/SSHD_FinitePath.h"

#include "GRPH/GRPH_PathOperator.h"

#include <cmath>
#include <vector>

namespace {

bool IsFinite(const GRPH_Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

CPDF_Path SSHD_KeepFiniteSubpaths(const CPDF_Path& path) {
    const int points = path.GetPointCount();
    bool allFinite = true;
    for (int k = 0; k < points && allFinite; ++k) allFinite = IsFinite(path.GetPoint(k));
    if (allFinite) return path;

    // Operator ranges [first, end) of the subpaths, each starting at a move-to.
    const int count = path.GetOperatorCount();
    CPDF_Path kept;
    kept.SetFillRule(path.GetFillRule());
    int first = 0, firstPoint = 0;
    while (first < count) {
        int end = first + 1, point = firstPoint;
        while (end < count && path.GetOperator(end) != GRPH_PathOperator::MoveTo) ++end;
        bool finite = true;
        for (int k = first; k < end; ++k) {
            const int n = GRPH_PointsPerOperator(path.GetOperator(k));
            for (int i = 0; i < n; ++i) finite = finite && IsFinite(path.GetPoint(point + i));
            point += n;
        }
        if (finite) {
            int p = firstPoint;
            for (int k = first; k < end; ++k) {
                const std::int32_t op = path.GetOperator(k);
                const int n = GRPH_PointsPerOperator(op);
                kept.AddOperatorPoints(op, n ? path.GetPoints() + p : nullptr, n);
                p += n;
            }
        }
        first = end;
        firstPoint = point;
    }
    return kept;
}
