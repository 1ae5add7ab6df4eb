#include "TRPR/messages/TRPR_SeparationViewerMsg.h"

#include "TRPR/messages/iTRPR_MessageText.h"

std::string TRPR_SeparationViewerMsg::Describe() const
{
    return iTRPR_FormatText(512, "TRPR_SeparationViewerMsg %d", show ? 1 : 0);
}
