#pragma once
// TRPR_SeparationViewerCloseMsg: the separations dialog was closed, which ends the
// separation viewer.
// It has no fields; its log text is its class name.

#include "GLIB/GLIB_Message.h"

class TRPR_SeparationViewerCloseMsg : public GLIB_Message
{
public:
    std::string Describe() const override { return "TRPR_SeparationViewerCloseMsg"; }
};
