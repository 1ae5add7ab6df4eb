#include "EXGM/EXGM_EditGeomDialog.h"

#include "EXGM/EXGM_EditDialogTool.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"

void EXGM_EditGeomDialog::OnCreated()
{
    EXGM_EditDialog::OnCreated();
    ResetCombo(kBoxChoice);
    for (unsigned id = 1013; id <= 1017; ++id)
    {
        char text[256];
        XCHG_LoadResourceString(id, text, sizeof text);
        AddComboString(kBoxChoice, text);
    }
    ResetCombo(kDisplayMode);
    AddComboString(kDisplayMode, "Offsets");
    AddComboString(kDisplayMode, "Coordinates");
    SetComboSelection(kBoxChoice, m_BoxType);
    SetComboSelection(kDisplayMode, m_DisplayMode);
}

void EXGM_EditGeomDialog::OnCommand(int item, int code)
{
    switch (item)
    {
    case kBoxChoice: SetBoxType(GetComboSelection(kBoxChoice)); break;
    case kDisplayMode: SetDisplayMode(GetComboSelection(kDisplayMode)); break;
    default: EXGM_EditDialog::OnCommand(item, code); break;
    }
}

void EXGM_EditGeomDialog::SetBoxType(int boxType)
{
    if (boxType < 0 || boxType > 4)
        return;
    m_BoxType = boxType;
    RefreshFromFrontDoc();
    SetComboSelection(kBoxChoice, boxType);
    if (EXGM_EditDialogTool* tool = GetOwnerTool())
    {
        tool->SetMode(boxType);
        XCHG_AVCall21(tool->GetRecord(), 1);
    }
}
