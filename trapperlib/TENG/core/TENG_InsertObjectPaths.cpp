#include "TENG/core/TENG_InsertObject.h"

void TENG_InsertObjectPaths(TENG_PathSet&, TENG_EngineContext&, int32_t, int32_t, int32_t, int32_t, int32_t,
                            const void*, int32_t, const float*, const uint8_t*)
{
}

int reboot_allgeo(TENG_EngineContext&, int32_t, int32_t)
{
    return 0;
}
