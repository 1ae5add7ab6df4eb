#pragma once
// The band builder's view of a finished band's ends: marking the pieces
// that touch the boundary (and dropping stray ones), and cutting the band
// where its boundary runs into a third region. The band builder calls these
// two; they hand the work to the piece selection and the end cuts.

#include <cstdint>

class TENG_EngineContext;
class TENG_PathSet;
struct TENG_TrapSettings;

// Marks the band's sub-paths (flags2: 1 or 2 touches the boundary, 4 hole)
// and removes the stray ones. 1 done; below 1 when no piece along the
// boundary could be told.
int32_t TENG_MarkBandEnds(TENG_EngineContext& context, TENG_PathSet& band, int32_t spath, int32_t fromArc,
                          int32_t toArc, bool closed);

// Cuts the band's end at fromArc (direction +1) or toArc (-1); thirdRegion
// gets the region that takes the end over, else 0.
void TENG_CutBandEnd(TENG_EngineContext& context, int32_t spath, int32_t fromArc, int32_t toArc, int32_t side,
                     int32_t direction, double wmax, const TENG_TrapSettings& settings, TENG_PathSet& band,
                     TENG_PathSet& work, int32_t& thirdRegion);
