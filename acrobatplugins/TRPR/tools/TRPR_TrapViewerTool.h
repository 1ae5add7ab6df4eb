#pragma once
// TRPR_TrapViewerTool: the tool that starts the trap viewer mode, in which the operator looks at a page's traps without changing them.

#include "TRPR/tools/TRPR_ViewTool.h"

class TRPR_TrapViewerTool : public TRPR_ViewTool
{
public:
    TRPR_ToolMode GetToolMode() const override { return TRPR_kTrapViewerMode; }
    const char* GetToolTypeName() const override { return "VAXO:TRPR_Viewer"; }
};
