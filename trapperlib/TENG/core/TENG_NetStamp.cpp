#include "TENG/core/TENG_NetStamp.h"

#include <algorithm>

void TENG_NetStamp::Init(int32_t columnCount, int32_t rowCount)
{
    columns = columnCount;
    rows = rowCount;
    marks.assign(static_cast<std::size_t>(columnCount) * static_cast<std::size_t>(rowCount), 0);
    stamp = 0;
}

void TENG_NetStamp::Restart()
{
    ClearMarks();
    stamp = 1;
}

void TENG_NetStamp::ClearMarks()
{
    std::fill(marks.begin(), marks.end(), uint16_t{0});
}
