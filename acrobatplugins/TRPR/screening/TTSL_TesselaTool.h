#pragma once
// TTSL_TesselaTool: the tool that starts the screening mode, in which the operator assigns halftone screens to the page's objects.

#include "TRPR/tools/TRPR_ViewTool.h"

class TTSL_TesselaTool : public TRPR_ViewTool
{
public:
    TRPR_ToolMode GetToolMode() const override { return TRPR_kScreeningMode; }
    const char* GetToolTypeName() const override { return "VAXO:TTSL_Tessela"; }
};
