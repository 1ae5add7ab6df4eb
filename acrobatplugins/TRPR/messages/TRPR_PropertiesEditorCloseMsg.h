#pragma once
// TRPR_PropertiesEditorCloseMsg: the trap properties editor was closed.
// It has no fields; its log text is its class name.

#include "GLIB/GLIB_Message.h"

class TRPR_PropertiesEditorCloseMsg : public GLIB_Message
{
public:
    std::string Describe() const override { return "TRPR_PropertiesEditorCloseMsg"; }
};
