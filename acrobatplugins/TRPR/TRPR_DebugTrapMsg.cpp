#include "TRPR/TRPR_DebugTrapMsg.h"

#include "TRPR/iTRPR_MessageText.h"

std::string TRPR_DebugTrapMsg::Describe() const
{
    return iTRPR_FormatText(512, "TRPR_DebugTrapMsg %d %s", on ? 1 : 0, command.c_str());
}
