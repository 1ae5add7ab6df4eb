#pragma once
// TRPR_TrapEditorTool: the tool that starts the trap editor mode: trapping and editing the front page's traps.

#include "TRPR/tools/TRPR_ViewTool.h"

class TRPR_TrapEditorTool : public TRPR_ViewTool
{
public:
    TRPR_ToolMode GetToolMode() const override { return TRPR_kTrapEditorMode; }
    const char* GetToolTypeName() const override { return "VAXO:TRPR_Editor"; }
};
