#include "TRPR/screening/TTSL_RevertPropertiesMsg.h"

#include "TRPR/messages/iTRPR_MessageText.h"

std::string TTSL_RevertPropertiesMsg::Describe() const
{
    return iTRPR_FormatText(256, "TTSL_RevertPropertiesMsg: last selected group : %d",
                            static_cast<int>(lastSelectedGroup));
}
