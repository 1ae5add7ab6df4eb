#pragma once
// EXGM_TrimTool: edits the trim box only; its one sub-tool is the trim box
// tool, and the current index stays 0.

#include "EXGM/EXGM_EditDialogTool.h"

class EXGM_TrimTool : public EXGM_EditDialogTool
{
public:
    HOST_Atom GetToolType() override;
    XCHG_AVToolObj* GetSubTool(int index) override;
    int GetSubToolCount() override { return 1; }
    int GetCurrentIndex() override { return 0; }
    void SetCurrentIndex(int) override {}
};
