// GRPH_Path::IsClosed: whether the path's last subpath ends closed.
#include "GRPH/GRPH_Path.h"

bool GRPH_Path::IsClosed() const {
    const int count = GetOperatorCount();
    if (count == 0)
        return false;
    const std::int32_t last = GetOperator(count - 1);
    if (last == GRPH_PathOperator::ClosePath || last == GRPH_PathOperator::Rect)
        return true;
    if (last == GRPH_PathOperator::MoveTo || GetPointCount() == 0)
        return false;
    // The last subpath starts at the last move-to; a path without one starts at its first point.
    int startIndex = 0;
    for (int i = count - 1; i >= 0; --i) {
        if (GetOperator(i) == GRPH_PathOperator::MoveTo) {
            startIndex = GetPointIndex(i, 0);
            break;
        }
    }
    if (startIndex < 0)
        startIndex = 0;
    return GetPoint(startIndex).IsClose(GetPoint(GetPointCount() - 1));
}
