#include "TRPR/messages/TRPR_PanZoomMsg.h"

#include "TRPR/messages/iTRPR_MessageText.h"

std::string TRPR_PanZoomMsg::Describe() const
{
    return iTRPR_FormatText(256, "TRPR_PanZoomMsg: view rect Top : %d Left : %d Bottom : %d Right : %d",
                            iTRPR_WholeNumber(viewRect.y1), iTRPR_WholeNumber(viewRect.x0),
                            iTRPR_WholeNumber(viewRect.y0), iTRPR_WholeNumber(viewRect.x1));
}
