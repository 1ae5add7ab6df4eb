#pragma once
// EXGM_TrimTool: edits the trim box only; its one sub-tool is the trim box
// tool, and the current index stays 0.

#include "EXGM/EXGM_EditDialogTool.h"
#include "EXGM/EXGM_EditTrimDialog.h"

class EXGM_TrimTool : public EXGM_EditDialogTool
{
public:
    HOST_Atom GetToolType() override;
    XCHG_AVToolObj* GetSubTool(int index) override;
    int GetSubToolCount() override { return 1; }
    int GetCurrentIndex() override { return 0; }
    void SetCurrentIndex(int) override {}
    void OnRegister() override;
    void OnUnregister() override;

protected:
    EXGM_EditDialog& GetDialogObject() override { return m_Dialog; }
    unsigned GetDialogResourceID() override { return 130; }

private:
    EXGM_EditTrimDialog m_Dialog;
};
