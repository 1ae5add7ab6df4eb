#pragma once
// Page boxes a document can carry that the trap editor's geometry must
// survive: empty, inverted, the host's largest, and one reaching past 32767
// points, each with the centre the view is asked for (a corner where there
// is one, so that the visible part reaches beyond the box).

#include "GRPH/GRPH_Point.h"
#include "GRPH/GRPH_Rect.h"

#include <vector>

struct TRPR_OutlandishBox
{
    const char* name;
    GRPH_Rect box;
    GRPH_Point centre;
    // At the largest magnification (below 1 for these two) half the view is
    // more than a point: the visible part starts below -32768 points (low)
    // or ends beyond +32768 points (high).
    bool pastLow, pastHigh;
};

inline const std::vector<TRPR_OutlandishBox>& TRPR_OutlandishBoxes()
{
    static const std::vector<TRPR_OutlandishBox> boxes = {
        {"empty", GRPH_Rect(0, 0, 0, 0), GRPH_Point(0, 0), false, false},
        {"inverted", GRPH_Rect(612, 792, 0, 0), GRPH_Point(306, 396), false, false},
        {"host's largest", GRPH_Rect(-32767, -32767, 32767, 32767), GRPH_Point(-32767, -32767), true, false},
        {"beyond 32767", GRPH_Rect(0, 0, 32767.99, 32767.99), GRPH_Point(32767.99, 32767.99), false, true},
    };
    return boxes;
}
