#pragma once
// TTSL_PropertiesEditorCloseMsg: the screening properties editor was closed.
// It has no fields; its log text is its class name.

#include "GLIB/GLIB_Message.h"

class TTSL_PropertiesEditorCloseMsg : public GLIB_Message
{
public:
    std::string Describe() const override { return "TTSL_PropertiesEditorCloseMsg"; }
};
