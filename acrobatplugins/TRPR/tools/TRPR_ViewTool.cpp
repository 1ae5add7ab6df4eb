#include "TRPR/tools/TRPR_ViewTool.h"

#include "PDFL/PDFL_CorCalls5.h"
#include "TRPR/core/TRPR_Plugin.h"
#include "TRPR/editor/TRPR_TrapEditorDialog.h"
#include "TRPR/view/TRPR_FixedPoint.h"

HOST_Atom TRPR_ViewTool::GetToolType() { return PDFL_CorCall5(GetToolTypeName()); }

void TRPR_ViewTool::OnActivate(bool persistent)
{
    if (m_Plugin)
        m_Plugin->StartToolMode(GetToolMode(), this);
    TRPR_RectTool::OnActivate(persistent);
}

namespace
{
double TrackRectReal(HOST_Fixed value) { return static_cast<double>(value) / 65536.0; }
}  // namespace

void TRPR_ViewTool::GetTrackRect(HOST_Word, HOST_FixedRect& rect)
{
    // Without a trap editor there is no visible part of the page to mark.
    rect = HOST_FixedRect();
    if (!m_TrapEditor)
        return;
    GRPH_Rect visible = m_TrapEditor->GetVisiblePageRect();
    rect.left = TRPR_FixedTruncated(visible.x0);
    rect.top = TRPR_FixedTruncated(visible.y1);
    rect.right = TRPR_FixedTruncated(visible.x1);
    rect.bottom = TRPR_FixedTruncated(visible.y0);
}

void TRPR_ViewTool::OnTrackRect(HOST_Word pageView, const HOST_FixedRect& rect, bool dragging)
{
    if (!pageView || !m_TrapEditor)
        return;
    GRPH_Point centre((TrackRectReal(rect.left) + TrackRectReal(rect.right)) / 2,
                      (TrackRectReal(rect.top) + TrackRectReal(rect.bottom)) / 2);
    m_TrapEditor->SetViewRect(centre, dragging);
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
