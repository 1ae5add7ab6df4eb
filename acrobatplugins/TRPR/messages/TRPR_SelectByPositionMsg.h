#pragma once
// TRPR_SelectByPositionMsg: a click or a dragged box of one of the page
// view's selection tools. The plug-in selects the objects, traps or borders
// found there.

#include "GLIB/GLIB_Message.h"
#include "GRPH/GRPH_Point.h"
#include "GRPH/GRPH_Rect.h"

#include <cstdint>

class TRPR_SelectByPositionMsg : public GLIB_Message
{
public:
    // What is selected.
    enum Mode : std::int32_t
    {
        kSelectObjects = 0,
        kSelectTraps = 1,
        kSelectBorders = 2
    };
    // How the found items meet the selection (shared by the select messages).
    enum Action : std::int32_t
    {
        kReplace = 0,
        kAdd = 1
    };

    // "TRPR_SelectByPositionMsg Mode .. Action .. Point .. ..  region Top : .. Left : .. Bottom : .. Right : ..
    //  Point selection .. Selection dist ..", at most 511 characters.
    std::string Describe() const override;

    // The clicked point, in page space.
    GRPH_Point point;
    // The dragged box, in page space.
    GRPH_Rect region;
    std::int32_t mode = kSelectObjects;
    std::int32_t action = kReplace;
    // True for a click, false for a dragged box.
    bool pointSelection = true;
    // The search distance around a clicked point.
    double selectionDistance = 0.0;
    // Objects marked as not selectable are found too.
    bool includeUnselectable = false;
};
