#pragma once
// TRPR_DeleteTrapsMsg: the trap editor asks the plug-in to delete the
// selected traps (button 1312) or every trap of the page (button 1327) and
// to show the page with the given display options.

#include "GLIB/GLIB_Message.h"
#include "TRPR/TRPR_DisplayOptions.h"

class TRPR_DeleteTrapsMsg : public GLIB_Message
{
public:
    TRPR_DeleteTrapsMsg() = default;
    TRPR_DeleteTrapsMsg(const TRPR_DisplayOptions& options, bool selected)
        : displayOptions(options), selectedOnly(selected)
    {
    }

    // "TRPR_DeleteTrapsMsg 0" or "... 1" (selectedOnly), at most 511 characters.
    std::string Describe() const override;

    TRPR_DisplayOptions displayOptions;
    // True: the selected traps only; false: all traps of the page.
    bool selectedOnly = false;
};
