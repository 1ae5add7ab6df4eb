#pragma once
// TSHR_PropertiesEditorHighlightGrpMsg: a group of the selection was chosen
// for highlighting in one of the properties editors (trap or screening).

#include "GLIB/GLIB_Message.h"

#include <cstdint>

class TSHR_PropertiesEditorHighlightGrpMsg : public GLIB_Message
{
public:
    TSHR_PropertiesEditorHighlightGrpMsg() = default;
    TSHR_PropertiesEditorHighlightGrpMsg(bool selected, std::int32_t group) : selectedOnly(selected), index(group) {}

    // "TSHR_PropertiesEditorHighlightGrpMsg(selectedOnly=true,index=3)".
    std::string Describe() const override;

    // The editor shows the selected items only.
    bool selectedOnly = false;
    // The selection group to highlight.
    std::int32_t index = 0;
};
