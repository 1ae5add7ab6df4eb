#include "TRPR/TRPR_ViewTool.h"

#include "PDFL/PDFL_CorCalls5.h"
#include "TRPR/TRPR_Plugin.h"

HOST_Atom TRPR_ViewTool::GetToolType() { return PDFL_CorCall5(GetToolTypeName()); }

void TRPR_ViewTool::OnActivate(bool persistent)
{
    if (m_Plugin)
        m_Plugin->StartToolMode(GetToolMode(), this);
    TRPR_RectTool::OnActivate(persistent);
}

void TRPR_ViewTool::GetTrackRect(HOST_Word, HOST_FixedRect& rect)
{
    // Without a trap editor there is no visible part of the page to mark.
    rect = HOST_FixedRect();
}

void TRPR_ViewTool::OnTrackRect(HOST_Word pageView, const HOST_FixedRect&, bool dragging)
{
    if (!pageView || !m_TrapEditor)
        return;
    if (!dragging)
        DrawTrackRect(pageView);
}

bool TRPR_ViewTool::IsTrackingOn(HOST_Word pageView)
{
    return m_Plugin && m_Plugin->IsToolModeRunning() && pageView == m_Plugin->GetBoundPageView();
}

void TRPR_ViewTool::RedrawTrackRect()
{
    HOST_Word pageView = FrontPageView();
    if (!pageView)
        return;
    EraseTrackRect(pageView);
    DrawTrackRect(pageView);
}
