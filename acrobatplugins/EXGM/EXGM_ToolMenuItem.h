#pragma once
// EXGM_ToolMenuItem: a menu item that selects a tool: choosing it makes the
// tool the host's active tool (persistent) unless it already is; it is
// enabled with a front document and marked while its tool is active.

#include "XCHG/XCHG_AVMenuItemObj.h"

class XCHG_AVToolObj;

class EXGM_ToolMenuItem : public XCHG_AVMenuItemObj
{
public:
    explicit EXGM_ToolMenuItem(XCHG_AVToolObj* tool) : m_Tool(tool) {}
    bool OnComputeEnabled() override;
    bool OnComputeMarked() override;
    void OnExecute() override;

private:
    XCHG_AVToolObj* m_Tool;
};
