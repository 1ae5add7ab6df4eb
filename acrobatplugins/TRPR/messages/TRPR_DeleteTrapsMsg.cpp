#include "TRPR/messages/TRPR_DeleteTrapsMsg.h"

#include "TRPR/messages/iTRPR_MessageText.h"

std::string TRPR_DeleteTrapsMsg::Describe() const
{
    return iTRPR_FormatText(512, "TRPR_DeleteTrapsMsg %d", selectedOnly ? 1 : 0);
}
