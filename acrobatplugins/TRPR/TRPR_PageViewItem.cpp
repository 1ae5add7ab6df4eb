#include "TRPR/TRPR_PageViewItem.h"

#include "GLIB/GLIB_Log.h"
#include "TRPR/TRPR_PanZoomMsg.h"
#include "TRPR/TRPR_SelectByPositionMsg.h"
#include "TRPR/TRPR_UpdateTrapPathMsg.h"
#include "XCHG/XCHG_WinCalls5.h"
#include "adm/ADM_Suites.h"

#include <algorithm>
#include <climits>
#include <cmath>

TRPR_PageViewItem::TRPR_PageViewItem(TRPR_ToolMode toolMode) : m_ToolMode(toolMode) {}

TRPR_PageViewItem::~TRPR_PageViewItem() { Destroy(); }

ADMItemRef TRPR_PageViewItem::Create(ADMDialogRef dialog, std::int32_t itemID, const ADM_Rect& bounds,
                                     TINF_ObjectsAtXYInterface* objectsAtXY,
                                     TINF_PagePropertiesInterface* pageProperties,
                                     const GLIB_MessageDispatcher& dispatcher)
{
    m_ObjectsAtXY = objectsAtXY;
    m_PageProperties = pageProperties;
    m_Dispatcher = dispatcher;
    ADMItemRef item = BaseADMItem::Create(dialog, itemID, kADMUserType, bounds);
    if (!item)
        return item;
    ADM_ItemSetMask(item, kTrackMask);
    m_Window = ADM_ItemGetWindowRef(item);
    m_Drawer = ADM_DrawerCreate(m_Window, ADM_ItemGetLocalRect(item), 0);
    if (m_Window)
        XCHG_WinCall1(reinterpret_cast<HOST_Word>(m_Window));
    return item;
}

void TRPR_PageViewItem::Destroy()
{
    if (m_Drawer)
    {
        ADM_DrawerDestroy(m_Drawer);
        m_Drawer = nullptr;
    }
    if (m_Window)
    {
        HWND window = m_Window;
        m_Window = nullptr;
        try
        {
            XCHG_WinCall2(reinterpret_cast<HOST_Word>(window));
        }
        catch (...)
        {
            // The host has gone before the dialog.
        }
    }
}

void TRPR_PageViewItem::SetMode(TRPR_PageViewMode mode)
{
    if (!m_TrapPath.IsEmpty() && mode >= TRPR_kSelectObjectsMode && mode <= TRPR_kSelectBordersMode)
        ClearTrapPath();
    m_BaseMode = m_EffectiveMode = mode;
}

void TRPR_PageViewItem::SetUp(const GRPH_Point& centre, double magnification, const GRPH_Rect& pageRect,
                              int rotation)
{
    double width = 0.0, height = 0.0;
    if (fItem)
    {
        const ADM_Rect local = GetLocalRect();
        width = local.right, height = local.bottom;
    }
    const GRPH_Point clamped(std::clamp(centre.x, std::min(pageRect.x0, pageRect.x1), std::max(pageRect.x0, pageRect.x1)),
                             std::clamp(centre.y, std::min(pageRect.y0, pageRect.y1), std::max(pageRect.y0, pageRect.y1)));
    m_PageView.SetUp(clamped, magnification, pageRect, width, height, rotation);
    UpdatePageArea();
    if (!(clamped == centre))
        SendPanZoom(false);
}

void TRPR_PageViewItem::Clear()
{
    m_PageView.Clear();
    UpdatePageArea();
}

void TRPR_PageViewItem::SetCenter(const GRPH_Point& centre)
{
    m_PageView.SetCenter(centre);
    UpdatePageArea();
}

void TRPR_PageViewItem::SetViewSize(double width, double height)
{
    m_PageView.SetViewSize(width, height);
    UpdatePageArea();
}

void TRPR_PageViewItem::SetRotation(int rotation)
{
    m_PageView.SetRotation(rotation);
    UpdatePageArea();
}

void TRPR_PageViewItem::SetMagnification(double magnification)
{
    m_PageView.SetMagnification(magnification);
    UpdatePageArea();
}

void TRPR_PageViewItem::PreviewScrollTo(const GRPH_Point&) {}

double TRPR_PageViewItem::GetSelectionDistance() const { return kSelectionPixels / m_PageView.GetMagnification(); }

double TRPR_PageViewItem::PixelsToPage(double n) const { return n / m_PageView.GetMagnification(); }

GRPH_Point TRPR_PageViewItem::ViewToPage(const GRPH_Point& viewPoint) const
{
    return m_PageView.ViewToPage(viewPoint);
}

GRPH_Rect TRPR_PageViewItem::ViewToPage(const GRPH_Rect& viewRect) const
{
    GRPH_Rect r(m_PageView.ViewToPage(GRPH_Point(viewRect.x0, viewRect.y0)));
    r.AddPoint(m_PageView.ViewToPage(GRPH_Point(viewRect.x1, viewRect.y1)));
    return r;
}

void TRPR_PageViewItem::ClearTrapPath()
{
    m_TrapPath.Clear();
    m_SelectedOperator = m_SelectedPoint = -1;
    if (fItem)
    {
        Invalidate();
        Update();
    }
    SendTrapPathChanged();
}

void TRPR_PageViewItem::Draw(ADMDrawerRef) {}

bool TRPR_PageViewItem::Track(ADMTrackerRef) { return false; }

void TRPR_PageViewItem::Notify(ADMNotifierRef) {}

bool TRPR_PageViewItem::HandleEvent(std::int32_t, const GRPH_Point&, char, std::uint32_t) { return false; }

void TRPR_PageViewItem::Notification_AVIdle(void*) {}

void TRPR_PageViewItem::UpdatePageArea()
{
    if (!m_PageView.IsUsable())
    {
        m_PageLeft = m_PageTop = m_PageRight = m_PageBottom = 0;
        return;
    }
    const GRPH_Rect r = m_PageView.GetPageRectInView();
    auto toInt = [](double v) {
        return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    };
    m_PageLeft = toInt(r.x0), m_PageTop = toInt(r.y0), m_PageRight = toInt(r.x1), m_PageBottom = toInt(r.y1);
}

void TRPR_PageViewItem::SendPanZoom(bool intermediate)
{
    TRPR_PanZoomMsg message(m_PageView.GetVisiblePageRect(), intermediate);
    m_Dispatcher.Send(message);
}

void TRPR_PageViewItem::SendTrapPathChanged() { m_Dispatcher.Send(TRPR_UpdateTrapPathMsg()); }
