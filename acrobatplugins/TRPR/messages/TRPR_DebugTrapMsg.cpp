#include "TRPR/messages/TRPR_DebugTrapMsg.h"

#include "TRPR/messages/iTRPR_MessageText.h"

std::string TRPR_DebugTrapMsg::Describe() const
{
    return iTRPR_FormatText(512, "TRPR_DebugTrapMsg %d %s", on ? 1 : 0, command.c_str());
}
