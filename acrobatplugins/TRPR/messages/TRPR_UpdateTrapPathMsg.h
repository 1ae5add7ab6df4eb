#pragma once
// TRPR_UpdateTrapPathMsg: the trap path that the operator draws in the page
// view changed or was cleared. The trap editor updates its path buttons.
// It has no fields; its log text is its class name.

#include "GLIB/GLIB_Message.h"

class TRPR_UpdateTrapPathMsg : public GLIB_Message
{
public:
    std::string Describe() const override { return "TRPR_UpdateTrapPathMsg"; }
};
