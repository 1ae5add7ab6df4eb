#include "EXGM/EXGM_EditDialogTool.h"

#include "EXGM/EXGM_EditDialog.h"
#include "EXGM/EXGM_RectTool.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_HostCallbackGuard.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_PluginKit.h"

#include <utility>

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

void EXGM_EditDialogTool::OnRegister()
{
    XCHG_MultiTool::OnRegister();
    if (m_DrawProc)
        return;
    m_DrawProc = PDFL_CorCall8(gXCHG_Kit.extension,
                               reinterpret_cast<HOST_Proc>(&EXGM_EditDialogTool::Notification_AVPageViewDrawProc));
    XCHG_AVCall397(m_DrawProc, this);
}

void EXGM_EditDialogTool::OnUnregister()
{
    if (HOST_Callback proc = std::exchange(m_DrawProc, nullptr))
    {
        XCHG_AVCall136(reinterpret_cast<HOST_Word>(proc));
        PDFL_CorCall9(proc);
    }
    XCHG_MultiTool::OnUnregister();
}

void EXGM_EditDialogTool::Notification_AVPageViewDrawProc(HOST_Word pageView, void* clientData)
{
    PDFL_GuardHostCallback("EXGM_EditDialogTool", "Notification_AVPageViewDrawProc", [&] {
        if (auto* tool = static_cast<EXGM_EditDialogTool*>(clientData))
            tool->OnPageViewDraw(pageView);
    });
}

void EXGM_EditDialogTool::OnPageViewDraw(HOST_Word pageView)
{
    if (GetDialog().IsShown())
        DrawAllBoxes(pageView);
}

void EXGM_EditDialogTool::DrawAllBoxes(HOST_Word pageView)
{
    GetDialog();
    if (!EXGM_IsSinglePageView(pageView))
        return;
    const int current = GetCurrentIndex();
    for (int i = 0; i < GetSubToolCount(); ++i)
        if (i != current)
            if (auto* tool = static_cast<EXGM_RectTool*>(GetSubTool(i)))
                tool->DrawBox(pageView);
    if (auto* tool = static_cast<EXGM_RectTool*>(GetSubTool(current)))
        tool->DrawBox(pageView);
}

void EXGM_EditDialogTool::EraseAllBoxes(HOST_Word pageView)
{
    for (int i = 0; i < GetSubToolCount(); ++i)
        if (auto* tool = static_cast<EXGM_RectTool*>(GetSubTool(i)))
            tool->EraseBox(pageView);
    XCHG_AVCall127(pageView);
}
