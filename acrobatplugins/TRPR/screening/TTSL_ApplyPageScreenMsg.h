#pragma once
// TTSL_ApplyPageScreenMsg: the screening properties editor chose a page
// screen. The plug-in hands the screen record on to the screening operation
// without reading it. Its log text is its class name.

#include "GLIB/GLIB_Message.h"
#include "TPDF/screen/TPDF_PageScreenInfo.h"

class TTSL_ApplyPageScreenMsg : public GLIB_Message
{
public:
    TTSL_ApplyPageScreenMsg() = default;
    explicit TTSL_ApplyPageScreenMsg(const TPDF_PageScreenInfo& screen) : pageScreen(screen) {}

    std::string Describe() const override { return "TTSL_ApplyPageScreenMsg"; }

    // The page screen, the default screen (-2 none) and the object screens.
    TPDF_PageScreenInfo pageScreen;
};
