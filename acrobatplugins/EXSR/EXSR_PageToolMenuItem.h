#pragma once
// EXSR_PageToolMenuItem: the menu item of the page tool: choosing it makes
// the tool active (persistent) unless it is; enabled with a front document,
// marked while the tool is active.

#include "XCHG/XCHG_AVMenuItemObj.h"

class XCHG_AVToolObj;

class EXSR_PageToolMenuItem : public XCHG_AVMenuItemObj
{
public:
    explicit EXSR_PageToolMenuItem(XCHG_AVToolObj* tool) : m_Tool(tool) {}
    bool OnComputeEnabled() override;
    bool OnComputeMarked() override;
    void OnExecute() override;

private:
    XCHG_AVToolObj* m_Tool;
};
