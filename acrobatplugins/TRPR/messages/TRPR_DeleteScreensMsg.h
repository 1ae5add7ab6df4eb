#pragma once
// TRPR_DeleteScreensMsg: the trap editor in the screening mode asks the
// plug-in to delete the screens of the selected objects or every screen of
// the page (the two delete buttons).

#include "GLIB/GLIB_Message.h"

class TRPR_DeleteScreensMsg : public GLIB_Message
{
public:
    TRPR_DeleteScreensMsg() = default;
    explicit TRPR_DeleteScreensMsg(bool selected) : selectedOnly(selected) {}

    // "TRPR_DeleteScreens", without the field.
    std::string Describe() const override { return "TRPR_DeleteScreens"; }

    // True: the screens of the selected objects; false: all screens of the page.
    bool selectedOnly = false;
};
