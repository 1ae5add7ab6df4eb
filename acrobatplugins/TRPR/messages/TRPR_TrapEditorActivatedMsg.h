#pragma once
// TRPR_TrapEditorActivatedMsg: the trap editor's window was activated. The plug-in
// binds to the front page again.
// It has no fields; its log text is its class name.

#include "GLIB/GLIB_Message.h"

class TRPR_TrapEditorActivatedMsg : public GLIB_Message
{
public:
    std::string Describe() const override { return "TRPR_TrapEditorActivatedMsg"; }
};
