#include "TRPR/messages/TRPR_RevertPropertiesMsg.h"

#include "TRPR/messages/iTRPR_MessageText.h"

std::string TRPR_RevertPropertiesMsg::Describe() const
{
    return iTRPR_FormatText(256, "TRPR_RevertPropertiesMsg: last selected group : %d",
                            static_cast<int>(lastSelectedGroup));
}
