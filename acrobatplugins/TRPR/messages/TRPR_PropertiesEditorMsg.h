#pragma once
// TRPR_PropertiesEditorMsg: the properties editor is to be shown or hidden
// (trap editor check box 1308, and when the properties editor was closed).

#include "GLIB/GLIB_Message.h"

class TRPR_PropertiesEditorMsg : public GLIB_Message
{
public:
    TRPR_PropertiesEditorMsg() = default;
    explicit TRPR_PropertiesEditorMsg(bool value) : show(value) {}

    // "TRPR_PropertiesEditorMsg 0" or "... 1", at most 511 characters.
    std::string Describe() const override;

    // True: the properties editor is shown.
    bool show = false;
};
