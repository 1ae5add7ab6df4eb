#pragma once
// TRPR_AdvTrapEditorTool: the tool that starts the advanced trap editor mode, the trap editor with every trapping control shown.

#include "TRPR/tools/TRPR_ViewTool.h"

class TRPR_AdvTrapEditorTool : public TRPR_ViewTool
{
public:
    TRPR_ToolMode GetToolMode() const override { return TRPR_kAdvTrapEditorMode; }
    const char* GetToolTypeName() const override { return "VAXO:TRPR_AdvEditor"; }
};
