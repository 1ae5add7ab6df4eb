#pragma once
// TENG_NetCellSegments: the segments of one cell as point location reads
// them, straight from the net's segment list of that cell. Segments outside
// the tested range of segment indices are passed over, so a cast over the
// spaths i..j never looks at the segments of other objects.

#include "TENG/core/TENG_PointLocation.h"

class TENG_NetCellSegments : public TENG_CellSegments
{
public:
    void Segments(TENG_EngineContext& context, TENG_CellId cell, int32_t firstSeg, int32_t endSeg,
                  std::vector<int32_t>& out) const override;

    // The instance point location uses unless told otherwise.
    static const TENG_NetCellSegments& Instance();
};
