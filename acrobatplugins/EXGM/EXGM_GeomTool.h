#pragma once
// EXGM_GeomTool: edits any of the five boxes of the page in view; the current
// box tool is the one the geometry dialog chose (the trim box at first).

#include "EXGM/EXGM_EditDialogTool.h"
#include "EXGM/EXGM_EditGeomDialog.h"

class EXGM_GeomTool : public EXGM_EditDialogTool
{
public:
    HOST_Atom GetToolType() override;
    void OnRegister() override;
    void OnUnregister() override;
    XCHG_AVToolObj* GetSubTool(int index) override;
    int GetSubToolCount() override { return 5; }
    int GetCurrentIndex() override { return m_Current; }
    void SetCurrentIndex(int index) override { m_Current = index; }

protected:
    EXGM_EditDialog& GetDialogObject() override { return m_Dialog; }
    unsigned GetDialogResourceID() override { return 128; }

private:
    EXGM_EditGeomDialog m_Dialog;
    int m_Current = 2;
};
