#include "TENG/trapgen/iTENG_BandEnds.h"

int32_t TENG_MarkBandEnds(TENG_EngineContext&, TENG_PathSet&, int32_t, int32_t, int32_t, bool)
{
    return 0;
}

void TENG_CutBandEnd(TENG_EngineContext&, int32_t, int32_t, int32_t, int32_t, int32_t, double,
                     const TENG_TrapSettings&, TENG_PathSet&, TENG_PathSet&, int32_t& thirdRegion)
{
    thirdRegion = 0;
}
