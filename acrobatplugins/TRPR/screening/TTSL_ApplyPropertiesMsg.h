#pragma once
// TTSL_ApplyPropertiesMsg: the screening properties editor asks the plug-in to
// apply the pending screen changes of the selection to the page.
// It has no fields; its log text is its class name.

#include "GLIB/GLIB_Message.h"

class TTSL_ApplyPropertiesMsg : public GLIB_Message
{
public:
    std::string Describe() const override { return "TTSL_ApplyPropertiesMsg"; }
};
