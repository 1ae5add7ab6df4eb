#pragma once
// TRPR_SepsViewTool: the tool that starts the separation viewer mode, which shows the page plate by plate.

#include "TRPR/tools/TRPR_ViewTool.h"

class TRPR_SepsViewTool : public TRPR_ViewTool
{
public:
    TRPR_ToolMode GetToolMode() const override { return TRPR_kSeparationViewerMode; }
    const char* GetToolTypeName() const override { return "VAXO:TRPR_SeparationViewer"; }
};
