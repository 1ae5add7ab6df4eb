#pragma once
// TRPR_TrapEditorCloseMsg: the trap editor's close box was pressed. The plug-in
// ends the running tool mode.
// It has no fields; its log text is its class name.

#include "GLIB/GLIB_Message.h"

class TRPR_TrapEditorCloseMsg : public GLIB_Message
{
public:
    std::string Describe() const override { return "TRPR_TrapEditorCloseMsg"; }
};
