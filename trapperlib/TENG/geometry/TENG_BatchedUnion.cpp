#include "TENG/geometry/TENG_BatchedUnion.h"


int TENG_UnionInBatches(TENG_PathSet&, TENG_PathSet&, TENG_PathSet&, int32_t)
{
    return 0;  // not built yet
}

int TENG_UnionByComponents(TENG_PathSet&, TENG_PathSet&, TENG_PathSet&, int32_t, int32_t, int32_t,
                           const TENG_SmoothParams*)
{
    return 0;  // not built yet
}

int simplify_incr2(TENG_PathSet&, TENG_PathSet&, TENG_PathSet&, TENG_PathSet&, int32_t, int32_t, int32_t,
                   const TENG_SmoothParams*)
{
    return 0;  // not built yet
}

int TENG_CheckUnionLoss(TENG_PathSet&, TENG_PathSet&, int32_t, int32_t, int32_t, int32_t, double)
{
    return 0;  // not built yet
}
