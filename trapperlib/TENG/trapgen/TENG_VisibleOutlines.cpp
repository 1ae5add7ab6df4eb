#include "TENG/trapgen/TENG_VisibleOutlines.h"

int TENG_RegionHoldsMarkedObject(const TENG_EngineContext&, int32_t, uint16_t) { return 0; }
int TENG_TraceVisibleOutline(int32_t, TENG_EngineContext&, TENG_PathSet&, int32_t, int32_t) { return 0; }
const int32_t* TENG_ObjectsOfRegionByRank(TENG_EngineContext&, int32_t, int32_t& count)
{
    count = 0;
    return nullptr;
}
