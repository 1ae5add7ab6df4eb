#include "TENG/trapgen/TENG_BoundaryChains.h"

int TENG_BuildBoundaryChain(int32_t, TENG_EngineContext&, TENG_PathSet&, int32_t, int32_t, int32_t, double, int32_t& closed,
                            uint16_t)
{
    closed = 0;
    return 0;
}
int TENG_ExtendChain(int32_t, TENG_EngineContext&, std::vector<TENG_ChainRecord>&, int32_t, int32_t, int32_t, int32_t,
                     int32_t, const TENG_PathPosition&, int32_t&, int32_t&, TENG_PathPosition&, double, double,
                     int32_t&, uint16_t)
{
    return 0;
}
void TENG_AppendChainRecord(std::vector<TENG_ChainRecord>& chain, int32_t spath, const TENG_PathPosition& start,
                            const TENG_PathPosition& end, int32_t direction)
{
    chain.push_back(TENG_ChainRecord{spath, start, end, direction});
}
void TENG_ReverseChain(TENG_ChainRecord*, int32_t) {}
void TENG_ChainToSubPath(const TENG_EngineContext&, const TENG_ChainRecord*, int32_t, int32_t, double, TENG_PathSet&) {}
void TENG_FindChainEnds(int32_t, TENG_EngineContext&, int32_t, int32_t, int32_t, double, int32_t, int32_t, int32_t&,
                        TENG_Point&, TENG_Point&, uint16_t)
{
}
int TENG_WalkToChainEnd(int32_t, TENG_EngineContext&, int32_t, int32_t, int32_t, int32_t, double, int32_t, int32_t,
                        int32_t&, TENG_Point&, uint16_t)
{
    return 0;
}
