#pragma once
// TRPR_PerformOperationMsg: the trap editor asks the plug-in to run one of
// its page operations (TRPR_OperationType) and to show the result with the
// given display options. The whole operation runs inside the send.

#include "GLIB/GLIB_Message.h"
#include "TRPR/TRPR_DisplayOptions.h"
#include "TRPR/TRPR_OperationType.h"

#include <cstdint>

class TRPR_PerformOperationMsg : public GLIB_Message
{
public:
    TRPR_PerformOperationMsg() = default;
    TRPR_PerformOperationMsg(std::int32_t type, const TRPR_DisplayOptions& options, bool separate, bool prompt)
        : operationType(type), displayOptions(options), sepOpNeeded(separate), promptForParameters(prompt)
    {
    }

    // "TRPR_PerformOperationMsg: operation type: 11  display options: 0101  sepOpNeeded 0 prompt for parameters: 1".
    std::string Describe() const override;

    // A TRPR_OperationType value; other values are refused by the plug-in.
    std::int32_t operationType = 0;
    // Empty outside the trap tool modes.
    TRPR_DisplayOptions displayOptions;
    // The separation viewer is on: the page is separated again afterwards.
    bool sepOpNeeded = false;
    // Show the operation's parameter dialog first (not when Alt was held).
    bool promptForParameters = false;
};
