#include "TENG/trapgen/TENG_RegionWalks.h"

#include "TENG/core/TENG_EngineContext.h"

uint16_t TENG_NextWalkStamp(TENG_EngineContext& context)
{
    if (context.visitStamp >= 65530 || context.visitStamp < 0) {
        context.ResetVisitStamps();
        context.visitStamp = 1;
    } else {
        ++context.visitStamp;
    }
    return static_cast<uint16_t>(context.visitStamp);
}

bool TENG_RegionMatches(const TENG_EngineContext&, int32_t a, int32_t b, bool) { return a == b; }

int TENG_StepAroundRegion(int, int&, int32_t, int32_t, TENG_EngineContext&, int32_t, int32_t, int32_t, int32_t&,
                          int32_t&, int32_t&, uint16_t, int32_t)
{
    return 0;
}

int TENG_StepAroundMarkedObjects(int&, int32_t, uint16_t, TENG_EngineContext&, int32_t, int32_t, int32_t, int32_t&,
                                 int32_t&, int32_t&, int32_t)
{
    return 0;
}

int TENG_ResolveStep(int, const TENG_FanEntry*, int32_t, int32_t, TENG_EngineContext&, int32_t, int32_t, int32_t,
                     int32_t&, int32_t&, int32_t&, int32_t, uint16_t, int32_t)
{
    return 0;
}

int TENG_TraceRegionOutline(int32_t, TENG_EngineContext&, TENG_PathSet&, int32_t, int32_t, uint16_t, int32_t&, int32_t,
                            const int32_t*)
{
    return 0;
}

int TENG_TraceRegionNearBand(int32_t, TENG_EngineContext&, TENG_PathSet&, int32_t, int32_t, uint16_t,
                             const TENG_PathSet&)
{
    return 0;
}

int TENG_TraceInsertedBand(int32_t, TENG_EngineContext&, TENG_PathSet&, int32_t, int32_t, uint16_t, int32_t,
                           const int32_t*, int32_t, int32_t, const int32_t*)
{
    return 0;
}
