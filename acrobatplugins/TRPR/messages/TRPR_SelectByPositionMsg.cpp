#include "TRPR/messages/TRPR_SelectByPositionMsg.h"

#include "TRPR/messages/iTRPR_MessageText.h"

std::string TRPR_SelectByPositionMsg::Describe() const
{
    return iTRPR_FormatText(512,
                            "TRPR_SelectByPositionMsg Mode %d Action %d Point %g %g  region Top : %d Left : %d "
                            "Bottom : %d Right : %d  Point selection %d Selection dist %g",
                            static_cast<int>(mode), static_cast<int>(action), point.x, point.y,
                            iTRPR_WholeNumber(region.y1), iTRPR_WholeNumber(region.x0), iTRPR_WholeNumber(region.y0),
                            iTRPR_WholeNumber(region.x1), pointSelection ? 1 : 0, selectionDistance);
}
