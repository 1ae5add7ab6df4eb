#pragma once
// TRPR_SeparationViewerMsg: the separation viewer of the trap editor is
// switched on or off, by its check box 1304 or by the editor itself.

#include "GLIB/GLIB_Message.h"

class TRPR_SeparationViewerMsg : public GLIB_Message
{
public:
    TRPR_SeparationViewerMsg() = default;
    explicit TRPR_SeparationViewerMsg(bool value) : show(value) {}

    // "TRPR_SeparationViewerMsg 0" or "... 1", at most 511 characters.
    std::string Describe() const override;

    // True: the separation viewer is switched on.
    bool show = false;
};
