#include "TRPR/messages/TRPR_ApplyTrapPathEditMsg.h"

#include "TRPR/messages/iTRPR_MessageText.h"

std::string TRPR_ApplyTrapPathEditMsg::Describe() const
{
    return iTRPR_FormatText(512, "TRPR_ApplyTrapPathEditMsg : path length %d erase mode %d", path.GetOperatorCount(),
                            eraseMode ? 1 : 0);
}
