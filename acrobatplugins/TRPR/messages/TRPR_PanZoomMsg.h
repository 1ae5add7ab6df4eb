#pragma once
// TRPR_PanZoomMsg: the page area now visible in the trap editor's page view,
// after a pan, a scroll, a zoom or a resize of the editor. While a pan drag
// lasts the message is marked intermediate, and receivers do not redraw.

#include "GLIB/GLIB_Message.h"
#include "GRPH/GRPH_Rect.h"

class TRPR_PanZoomMsg : public GLIB_Message
{
public:
    TRPR_PanZoomMsg() = default;
    TRPR_PanZoomMsg(const GRPH_Rect& rect, bool inProgress) : viewRect(rect), intermediate(inProgress) {}

    // "TRPR_PanZoomMsg: view rect Top : .. Left : .. Bottom : .. Right : ..",
    // the edges cut to whole numbers.
    std::string Describe() const override;

    // In page space.
    GRPH_Rect viewRect;
    bool intermediate = false;
    // The trap editor resynchronises its scroll bars (every sender sets it).
    bool refreshScrollBars = true;
};
