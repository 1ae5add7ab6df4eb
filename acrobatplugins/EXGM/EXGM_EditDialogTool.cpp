#include "EXGM/EXGM_EditDialogTool.h"

#include "EXGM/EXGM_EditDialog.h"
#include "XCHG/XCHG_AVCalls5.h"

HOST_Word EXGM_FrontPageView()
{
    const HOST_Word doc = XCHG_AVCall12();
    return doc ? XCHG_AVCall49(doc) : 0;
}

bool EXGM_IsSinglePageView(HOST_Word pageView) { return pageView && XCHG_AVCall245(pageView) == 1; }

bool EXGM_EditDialogTool::OnComputeEnabled()
{
    const HOST_Word pageView = EXGM_FrontPageView();
    return !pageView || EXGM_IsSinglePageView(pageView);
}

EXGM_EditDialog& EXGM_EditDialogTool::GetDialog()
{
    EXGM_EditDialog& dialog = GetDialogObject();
    if (!dialog.IsOpen())
    {
        dialog.SetOwnerTool(this);
        dialog.Create(GetDialogResourceID(), 0, false, 0);
    }
    return dialog;
}

void EXGM_EditDialogTool::OnActivate(bool persistent)
{
    EXGM_EditDialog& dialog = GetDialog();
    XCHG_MultiTool::OnActivate(persistent);
    if (dialog.IsOpen())
        dialog.Show();
}
