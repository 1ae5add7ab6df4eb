#include "TENG/trapgen/iTENG_BandEnds.h"

#include "TENG/trapgen/TENG_TrapEndCuts.h"
#include "TENG/trapgen/TENG_TrapPieceSelection.h"

int32_t TENG_MarkBandEnds(TENG_EngineContext& context, TENG_PathSet& band, int32_t spath, int32_t fromArc,
                          int32_t toArc, bool closed)
{
    return TENG_SelectTrapPieces(band, context, spath, fromArc, toArc, closed ? 1 : 0, 0);
}

void TENG_CutBandEnd(TENG_EngineContext& context, int32_t spath, int32_t fromArc, int32_t toArc, int32_t side,
                     int32_t direction, double wmax, const TENG_TrapSettings& settings, TENG_PathSet& band,
                     TENG_PathSet& work, int32_t& thirdRegion)
{
    TENG_CutTrapEnd(context, spath, fromArc, toArc, side, direction, wmax, settings, band, work, thirdRegion);
}
