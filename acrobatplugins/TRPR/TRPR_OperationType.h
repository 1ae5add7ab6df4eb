#pragma once
// TRPR_OperationType: the operation that the trap editor asks the plug-in to
// run with a TRPR_PerformOperationMsg. The values are the operation-type
// codes of the operation factory; the plug-in answers any other value with
// its "not yet implemented" note.

#include <cstdint>

enum TRPR_OperationType : std::int32_t
{
    // Show the page again with other display options.
    TRPR_kShowWithDisplayOptions = 1,
    // Separate the page into plates for the separation viewer.
    TRPR_kSeparatePage = 4,
    // Keep away all objects (trap editor button 1342).
    TRPR_kKeepAwayAllObjects = 8,
    // Trap the selection (button 1322).
    TRPR_kTrapSelection = 10,
    // Trap the page (button 1317).
    TRPR_kTrapPage = 11
};
