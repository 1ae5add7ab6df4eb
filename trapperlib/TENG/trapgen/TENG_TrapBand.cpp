#include "TENG/trapgen/TENG_TrapBand.h"

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_PathSet.h"

int32_t TENG_BuildTrapBand(TENG_EngineContext&, int32_t, const TENG_ArcRecord&, const TENG_ArcRecord&, int32_t,
                           int32_t, const TENG_ArcRecord*, int32_t, TENG_TrapShapeRecord&, double, double,
                           const TENG_TrapSettings&, TENG_PathSet&, double& areaOut, TENG_PathSet&, int32_t)
{
    areaOut = 0.0;
    return 0;
}
