#pragma once
// TRPR_UpdateSeparationsMsg: a separation was shown or hidden in the separations
// dialog. The plug-in redraws the page with the visible plates.
// It has no fields; its log text is its class name.

#include "GLIB/GLIB_Message.h"

class TRPR_UpdateSeparationsMsg : public GLIB_Message
{
public:
    std::string Describe() const override { return "TRPR_UpdateSeparationsMsg"; }
};
