#pragma once
// XCHG_ToolButtonTool: a tool-bar button that selects a tool. It is enabled
// only when the front document may be changed, marked while its tool is the
// active one, and pressing it makes the tool active.

#include "XCHG/XCHG_AVToolButtonObj.h"

class XCHG_AVToolObj;

class XCHG_ToolButtonTool : public XCHG_AVToolButtonObj
{
public:
    ~XCHG_ToolButtonTool() override { m_Tool = nullptr; }

    // The tool is not owned.
    void Create(XCHG_AVToolObj* tool, const char* name, unsigned bitmapId, unsigned toolTipId);
    XCHG_AVToolObj* GetTool() const { return m_Tool; }

    bool OnComputeEnabled() override;
    bool OnComputeMarked() override;
    void OnExecute() override;

private:
    XCHG_AVToolObj* m_Tool = nullptr;
};
