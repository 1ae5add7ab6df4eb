#pragma once
// EXSR_VPageToolButtonTool: the button of the page tool, enabled like the tool.

#include "XCHG/XCHG_ToolButtonTool.h"

class EXSR_VPageToolButtonTool : public XCHG_ToolButtonTool
{
public:
    bool OnComputeEnabled() override;
};
