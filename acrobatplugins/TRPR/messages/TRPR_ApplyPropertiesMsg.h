#pragma once
// TRPR_ApplyPropertiesMsg: the trap properties editor asks the plug-in to apply
// the pending property changes of the selection to the page.
// It has no fields; its log text is its class name.

#include "GLIB/GLIB_Message.h"

class TRPR_ApplyPropertiesMsg : public GLIB_Message
{
public:
    std::string Describe() const override { return "TRPR_ApplyPropertiesMsg"; }
};
