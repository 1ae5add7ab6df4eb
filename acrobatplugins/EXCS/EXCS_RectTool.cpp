#include "EXCS/EXCS_RectTool.h"

#include "PDFL/PDFL_CorCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_HostCallbackGuard.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_PluginKit.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr HOST_Word kDragCursor = 1206;
HOST_Word W(const void* pointer) { return reinterpret_cast<HOST_Word>(pointer); }
}  // namespace

EXCS_RectTool::EXCS_RectTool() = default;
EXCS_RectTool::~EXCS_RectTool() = default;

HOST_Word EXCS_RectTool::FrontPageView()
{
    // Viewer calls 12 and 49: the front document and its page view.
    HOST_Word document = XCHG_AVCall12();
    return document ? XCHG_AVCall49(document) : 0;
}

void EXCS_RectTool::OnRegister()
{
    XCHG_GetPDCLResource(GetOutlineColorID(), &m_Color);
    m_DrawProc = PDFL_CorCall8(gXCHG_Kit.extension, reinterpret_cast<HOST_Proc>(&Notification_AVPageViewDrawProc));
    // Viewer call 135 registers the page-view draw procedure.
    XCHG_AVCall135(W(reinterpret_cast<const void*>(m_DrawProc)), W(this));
}

void EXCS_RectTool::OnUnregister()
{
    if (!m_DrawProc)
        return;
    XCHG_AVCall136(W(reinterpret_cast<const void*>(m_DrawProc)));
    PDFL_CorCall9(m_DrawProc);
    m_DrawProc = nullptr;
}

void EXCS_RectTool::Notification_AVPageViewDrawProc(HOST_Word pageView, void* clientData)
{
    XCHG_HostCallbackGuard("EXCS_RectTool", "Notification_AVPageViewDrawProc",
                           [&] { static_cast<EXCS_RectTool*>(clientData)->DrawRect(pageView); });
}

bool EXCS_RectTool::DeviceRect(HOST_Word pageView, HOST_DevRect& device)
{
    if (!GetViewRect(pageView, m_Rect))
        return false;
    // Viewer call 154: page space to device space.
    XCHG_AVCall154(pageView, W(&m_Rect), W(&device));
    return true;
}

void EXCS_RectTool::DrawRect(HOST_Word pageView)
{
    if (!ShouldDrawRect(pageView))
        return;
    HOST_DevRect device;
    if (!DeviceRect(pageView, device))
        return;
    // Viewer calls 114 and 130: the drawing colour, then the outline.
    XCHG_AVCall114(pageView, W(&m_Color));
    XCHG_AVCall130(pageView, W(&device), 1, 0, 0);
}

void EXCS_RectTool::EraseRect(HOST_Word pageView)
{
    if (!pageView)
        return;
    HOST_DevRect device;
    if (!DeviceRect(pageView, device))
        return;
    // Four strips one pixel wide along the edges, invalidated (viewer call 126).
    HOST_DevRect strips[4] = {device, device, device, device};
    strips[0].bottom = static_cast<std::int16_t>(device.top + 1);
    strips[1].top = static_cast<std::int16_t>(device.bottom - 1);
    strips[2].right = static_cast<std::int16_t>(device.left + 1);
    strips[3].left = static_cast<std::int16_t>(device.right - 1);
    for (HOST_DevRect& strip : strips)
        XCHG_AVCall126(pageView, W(&strip));
}

void EXCS_RectTool::OnActivate(bool persistent)
{
    XCHG_AVToolObj::OnActivate(persistent);
    if (HOST_Word pageView = FrontPageView())
        DrawRect(pageView);
}

void EXCS_RectTool::OnDeactivate()
{
    XCHG_AVToolObj::OnDeactivate();
    if (HOST_Word pageView = FrontPageView())
    {
        EraseRect(pageView);
        XCHG_AVCall127(pageView);
    }
}

bool EXCS_RectTool::OnAdjustCursor(HOST_Word pageView, std::int16_t x, std::int16_t y)
{
    if (!IsActive())
        return false;
    HOST_DevRect device;
    bool inside = DeviceRect(pageView, device) && x >= device.left - 1 && x <= device.right + 1 &&
                  y >= device.top - 1 && y <= device.bottom + 1;
    // Viewer calls 159 and 160: a standard cursor, made current.
    XCHG_AVCall160(XCHG_AVCall159(inside ? kDragCursor : 0));
    return true;
}

bool EXCS_RectTool::OnClick(HOST_Word pageView, std::int16_t x, std::int16_t y, HOST_Word, std::int32_t)
{
    if (!IsActive())
        return false;
    if (!m_DragEnabled)
        return true;
    HOST_DevRect start;
    if (!DeviceRect(pageView, start))
        return true;
    HOST_DevRect moving = start;
    if (x < start.left || x > start.right || y < start.top || y > start.bottom)
    {
        int halfW = (start.right - start.left) / 2, halfH = (start.bottom - start.top) / 2;
        moving.left = static_cast<std::int16_t>(x - halfW);
        moving.top = static_cast<std::int16_t>(y - halfH);
        moving.right = static_cast<std::int16_t>(moving.left + (start.right - start.left));
        moving.bottom = static_cast<std::int16_t>(moving.top + (start.bottom - start.top));
    }
    // Viewer calls 129 (inverted outline), 157 (button held) and 132 (mouse position).
    XCHG_AVCall129(pageView, W(&moving));
    std::int16_t lastX = x, lastY = y;
    while (XCHG_AVCall157())
    {
        std::int16_t point[2] = {lastX, lastY};
        XCHG_AVCall132(pageView, W(&point[0]), W(&point[1]));
        if (point[0] == lastX && point[1] == lastY)
            continue;
        XCHG_AVCall129(pageView, W(&moving));
        int dx = point[0] - lastX, dy = point[1] - lastY;
        moving.left = static_cast<std::int16_t>(moving.left + dx);
        moving.right = static_cast<std::int16_t>(moving.right + dx);
        moving.top = static_cast<std::int16_t>(moving.top + dy);
        moving.bottom = static_cast<std::int16_t>(moving.bottom + dy);
        XCHG_AVCall129(pageView, W(&moving));
        lastX = point[0], lastY = point[1];
    }
    XCHG_AVCall129(pageView, W(&moving));
    HOST_FixedRect page;
    // Viewer call 155: device space to page space.
    XCHG_AVCall155(pageView, W(&moving), W(&page));
    HOST_FixedRect ordered{std::min(page.left, page.right), std::max(page.top, page.bottom),
                           std::max(page.left, page.right), std::min(page.top, page.bottom)};
    OnRectMoved(pageView, ordered);
    for (const HOST_DevRect* r : {&start, &moving})
    {
        HOST_DevRect strips[4] = {*r, *r, *r, *r};
        strips[0].bottom = static_cast<std::int16_t>(r->top + 1);
        strips[1].top = static_cast<std::int16_t>(r->bottom - 1);
        strips[2].right = static_cast<std::int16_t>(r->left + 1);
        strips[3].left = static_cast<std::int16_t>(r->right - 1);
        for (HOST_DevRect& strip : strips)
            XCHG_AVCall126(pageView, W(&strip));
    }
    return true;
}
