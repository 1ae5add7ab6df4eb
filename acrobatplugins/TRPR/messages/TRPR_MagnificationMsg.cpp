#include "TRPR/messages/TRPR_MagnificationMsg.h"

#include "TRPR/messages/iTRPR_MessageText.h"

std::string TRPR_MagnificationMsg::Describe() const
{
    return iTRPR_FormatText(256, "TRPR_MagnificationMsg: magnification : %g %%", magnification * 100.0);
}
