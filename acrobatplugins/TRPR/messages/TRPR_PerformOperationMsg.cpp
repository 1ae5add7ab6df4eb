#include "TRPR/messages/TRPR_PerformOperationMsg.h"

#include "TRPR/messages/iTRPR_MessageText.h"

std::string TRPR_PerformOperationMsg::Describe() const
{
    return iTRPR_FormatText(
        256,
        "TRPR_PerformOperationMsg: operation type: %d  display options: %s  sepOpNeeded %d "
        "prompt for parameters: %d",
        static_cast<int>(operationType), TRPR_DisplayOptionsText(displayOptions).c_str(), sepOpNeeded ? 1 : 0,
        promptForParameters ? 1 : 0);
}
