#pragma once
// EXGM_SPMToolButtonTool: a tool-bar button that selects an edit tool; it is
// enabled only while the front document's page view shows single pages.

#include "XCHG/XCHG_ToolButtonTool.h"

class EXGM_SPMToolButtonTool : public XCHG_ToolButtonTool
{
public:
    bool OnComputeEnabled() override;
};
