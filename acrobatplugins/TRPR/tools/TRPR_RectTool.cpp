#include "TRPR/tools/TRPR_RectTool.h"

#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_HostCallbackGuard.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_PluginKit.h"
#include "XCHG/XCHG_Utils.h"

#include <utility>

namespace
{
constexpr HOST_Word kSinglePageLayout = 1;
constexpr unsigned kRectCursor = 1206;
constexpr HOST_Word kArrowCursor = 0;

HOST_Word AsWord(const void* p) { return reinterpret_cast<HOST_Word>(p); }

bool InsideOrOnEdge(std::int16_t x, std::int16_t y, const HOST_DevRect& r)
{
    XCHG_Rect16 rect;
    rect.left = r.left;
    rect.top = r.top;
    rect.right = r.right;
    rect.bottom = r.bottom;
    return XCHG_RectEdgeHit(x, y, rect) != 0;
}

HOST_FixedRect ToPage(HOST_Word pageView, const HOST_DevRect& device)
{
    HOST_FixedRect page;
    XCHG_AVCall155(pageView, AsWord(&device), AsWord(&page));
    return page;
}
}  // namespace

TRPR_RectTool::~TRPR_RectTool() = default;

HOST_Word TRPR_RectTool::FrontPageView()
{
    HOST_Word document = XCHG_AVCall12();
    return document ? XCHG_AVCall49(document) : 0;
}

HOST_DevRect TRPR_RectTool::PageDeviceRect(HOST_Word pageView)
{
    HOST_DevRect device;
    XCHG_AVCall108(pageView, AsWord(&device));
    return device;
}

HOST_DevRect TRPR_RectTool::ToDevice(HOST_Word pageView, const HOST_FixedRect& rect) const
{
    HOST_DevRect device;
    XCHG_AVCall154(pageView, AsWord(&rect), AsWord(&device));
    return device;
}

void TRPR_RectTool::OnActivate(bool)
{
    HOST_Word pageView = FrontPageView();
    if (!pageView)
        return;  // the host may pick the tool with no document open
    EnsureSinglePageLayout(pageView);
    DrawTrackRect(pageView);
}

void TRPR_RectTool::OnDeactivate()
{
    // Picking another host tool leaves the running mode and its rectangle as they are.
    (void)FrontPageView();
}

void TRPR_RectTool::OnRegister()
{
    XCHG_GetPDCLResource(GetOutlineColorID(), &m_OutlineColor);
    if (!m_DragCursor)
        m_DragCursor = reinterpret_cast<HOST_Word>(XCHG_LoadCursor(kRectCursor));
    m_DrawProc = PDFL_CorCall8(gXCHG_Kit.extension, reinterpret_cast<HOST_Proc>(&Notification_AVPageViewDrawProc));
    XCHG_AVCall135(reinterpret_cast<HOST_Word>(m_DrawProc), AsWord(this));
    m_Registered = 1;
}

void TRPR_RectTool::OnUnregister()
{
    m_Registered = 0;
    if (!m_DrawProc)
        return;
    HOST_Callback proc = std::exchange(m_DrawProc, nullptr);
    XCHG_AVCall136(reinterpret_cast<HOST_Word>(proc));
    PDFL_CorCall9(proc);
}

void TRPR_RectTool::Notification_AVPageViewDrawProc(HOST_Word pageView, void* clientData)
{
    PDFL_GuardHostCallback("TRPR_RectTool", "Notification_AVPageViewDrawProc", [&] {
        if (auto* tool = static_cast<TRPR_RectTool*>(clientData))
            tool->OnPageViewDraw(pageView);
    });
}

void TRPR_RectTool::OnPageViewDraw(HOST_Word pageView)
{
    if (XCHG_AVCall245(pageView) == kSinglePageLayout)
        DrawTrackRect(pageView);
}

void TRPR_RectTool::DrawTrackRect(HOST_Word pageView)
{
    if (!IsTrackingOn(pageView))
        return;
    GetTrackRect(pageView, m_Rect);
    HOST_DevRect device = ToDevice(pageView, m_Rect);
    XCHG_AVCall114(pageView, AsWord(&m_OutlineColor));
    XCHG_AVCall130(pageView, AsWord(&device), 1, 0, 0);
}

void TRPR_RectTool::EraseTrackRect(HOST_Word pageView)
{
    InvalidateOutline(pageView, ToDevice(pageView, m_Rect), 1);
}

void TRPR_RectTool::InvalidateOutline(HOST_Word pageView, const HOST_DevRect& r, std::int16_t w)
{
    auto band = [&](int left, int top, int right, int bottom) {
        HOST_DevRect b;
        b.left = static_cast<std::int16_t>(left);
        b.top = static_cast<std::int16_t>(top);
        b.right = static_cast<std::int16_t>(right);
        b.bottom = static_cast<std::int16_t>(bottom);
        XCHG_AVCall126(pageView, AsWord(&b));
    };
    band(r.left, r.top, r.right, r.top + w);
    band(r.left, r.bottom - w, r.right, r.bottom);
    band(r.left, r.top, r.left + w, r.bottom);
    band(r.right - w, r.top, r.right, r.bottom);
}

bool TRPR_RectTool::EnsureSinglePageLayout(HOST_Word pageView)
{
    if (XCHG_AVCall245(pageView) != kSinglePageLayout)
        XCHG_AVCall244(pageView, kSinglePageLayout);
    return true;
}

bool TRPR_RectTool::OnAdjustCursor(HOST_Word pageView, std::int16_t x, std::int16_t y)
{
    if (!IsRegistered())
        return false;
    HOST_DevRect device = ToDevice(pageView, m_Rect);
    // Over the rectangle the plug-in's own drag cursor, elsewhere the host's arrow.
    HOST_Word cursor = InsideOrOnEdge(x, y, device) ? m_DragCursor : 0;
    if (!cursor)
        cursor = XCHG_AVCall159(kArrowCursor);
    XCHG_AVCall160(cursor);
    return true;
}

bool TRPR_RectTool::OnClick(HOST_Word pageView, std::int16_t x, std::int16_t y, HOST_Word, std::int32_t)
{
    if (!IsTrackingOn(pageView) || !IsRegistered())
        return false;
    EnsureSinglePageLayout(pageView);
    HOST_DevRect d = ToDevice(pageView, m_Rect);
    const HOST_DevRect atPress = d;
    HOST_DevRect page = PageDeviceRect(pageView);

    // The press, clamped into the page's box.
    int px = x < page.left ? page.left : (x > page.right ? page.right : x);
    int py = y < page.top ? page.top : (y > page.bottom ? page.bottom : y);
    const int w = d.right - d.left;
    const int h = d.bottom - d.top;
    if (!InsideOrOnEdge(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py), d))
    {
        d.left = static_cast<std::int16_t>(px - static_cast<std::int16_t>(w / 2));
        d.top = static_cast<std::int16_t>(py - static_cast<std::int16_t>(h / 2));
        d.right = static_cast<std::int16_t>(d.left + w);
        d.bottom = static_cast<std::int16_t>(d.top + h);
    }
    XCHG_AVCall129(pageView, AsWord(&d));

    // The rectangle's centre stays inside the page's box, within one unit.
    const int halfW = static_cast<int>(w * 0.5 - 0.5);
    const int halfH = static_cast<int>(h * 0.5 - 0.5);
    std::int16_t lastX = x;
    std::int16_t lastY = y;
    while (XCHG_AVCall157())
    {
        std::int16_t mx = lastX;
        std::int16_t my = lastY;
        XCHG_AVCall132(pageView, AsWord(&mx), AsWord(&my));
        if (mx == lastX && my == lastY)
            continue;
        XCHG_AVCall129(pageView, AsWord(&d));
        int dx = mx - lastX;
        int dy = my - lastY;
        lastX = mx;
        lastY = my;
        if (d.left + dx < page.left - halfW)
            dx = page.left - halfW - d.left;
        if (d.right + dx > page.right + halfW)
            dx = page.right + halfW - d.right;
        if (d.top + dy < page.top - halfH)
            dy = page.top - halfH - d.top;
        if (d.bottom + dy > page.bottom + halfH)
            dy = page.bottom + halfH - d.bottom;
        d.left = static_cast<std::int16_t>(d.left + dx);
        d.right = static_cast<std::int16_t>(d.right + dx);
        d.top = static_cast<std::int16_t>(d.top + dy);
        d.bottom = static_cast<std::int16_t>(d.bottom + dy);
        XCHG_AVCall129(pageView, AsWord(&d));
        OnTrackRect(pageView, ToPage(pageView, d), true);
    }

    XCHG_AVCall129(pageView, AsWord(&d));
    m_Rect = ToPage(pageView, d);
    if (m_Rect.top < m_Rect.bottom)
        std::swap(m_Rect.top, m_Rect.bottom);
    if (m_Rect.left > m_Rect.right)
        std::swap(m_Rect.left, m_Rect.right);
    OnTrackRect(pageView, m_Rect, false);
    InvalidateOutline(pageView, atPress, 1);
    InvalidateOutline(pageView, d, 1);
    return true;
}
