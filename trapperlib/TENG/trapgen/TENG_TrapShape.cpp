#include "TENG/trapgen/TENG_TrapShape.h"

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/trapgen/TENG_TrapBand.h"

void TENG_MakeGroupRanges(int32_t* list, int32_t count1, int32_t size1, int32_t count2, int32_t size2)
{
    int32_t next = 0;
    int32_t k = 0;
    for (int32_t i = 0; i < count1; ++i, next += size1) {
        list[k++] = next;
        list[k++] = next + size1 - 1;
    }
    for (int32_t i = 0; i < count2; ++i, next += size2) {
        list[k++] = next;
        list[k++] = next + size2 - 1;
    }
    list[k] = -1;
}

int32_t TENG_MakeTrapShape(TENG_EngineContext&, int32_t, const TENG_ArcRecord&, const TENG_ArcRecord&, int32_t,
                           int32_t, const TENG_ArcRecord*, int32_t, double, double, const TENG_TrapSettings&,
                           TENG_PathSet&, TENG_PathSet&)
{
    return 0;
}
