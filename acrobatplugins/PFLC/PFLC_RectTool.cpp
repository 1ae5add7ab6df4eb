#include "PFLC/PFLC_RectTool.h"

#include <cmath>

#include "COSF/COSF_PDFL_Impl.h"
#include "GLIB/GLIB_Exception.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_HostCallbackGuard.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_PluginKit.h"
#include "host/HOST_PageViewTypes.h"

namespace {
bool PflcSameRect(const HOST_FixedRect& a, const HOST_FixedRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool PflcSameList(const std::vector<HOST_FixedRect>& a, const std::vector<HOST_FixedRect>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!PflcSameRect(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

HOST_Fixed PflcToFixed(double value)
{
    return static_cast<HOST_Fixed>(std::lround(value * 65536.0));
}
}  // namespace

HOST_FixedRect PFLC_ToFixedRect(const PFLC_Rect& rect)
{
    return HOST_FixedRect{PflcToFixed(rect.left), PflcToFixed(rect.top), PflcToFixed(rect.right),
                          PflcToFixed(rect.bottom)};
}

PFLC_RectTool::~PFLC_RectTool() = default;

void PFLC_RectTool::OnRegister()
{
    XCHG_GetPDCLResource(GetHighlightColorID(), &m_Color);
    m_DrawProc = PDFL_CorCall8(gXCHG_Kit.extension,
                               reinterpret_cast<HOST_Proc>(&PFLC_RectTool::Notification_AVPageViewDrawProc));
    XCHG_AVCall397(m_DrawProc, this);
}

void PFLC_RectTool::OnUnregister()
{
    if (m_DrawProc != nullptr) {
        XCHG_AVCall136(reinterpret_cast<HOST_Word>(m_DrawProc));
        PDFL_CorCall9(m_DrawProc);
        m_DrawProc = nullptr;
    }
}

HOST_FixedRect PFLC_RectTool::GetPDFRect() { return m_Last; }

std::vector<HOST_FixedRect> PFLC_RectTool::GetPDFRects() { return m_Current; }

void PFLC_RectTool::AddPDFRect(HOST_Word pageView, HOST_Fixed left, HOST_Fixed top, HOST_Fixed right,
                               HOST_Fixed bottom)
{
    if (pageView == 0) {
        return;
    }
    m_PageView = pageView;
    m_Last = HOST_FixedRect{left, top, right, bottom};
    m_Current.push_back(m_Last);
}

HOST_Word PFLC_RectTool::GetPageView()
{
    const HOST_Word document = XCHG_AVCall12();
    return document != 0 ? XCHG_AVCall49(document) : 0;
}

void PFLC_RectTool::DrawRects(HOST_Word pageView, const std::vector<HOST_FixedRect>& rects)
{
    if (!IsDialogShown() || pageView == 0) {
        return;
    }
    if (!rects.empty() && !PflcSameList(rects, m_Current)) {
        m_Current = rects;
    }
    std::vector<HOST_DevRect> mapped;
    mapped.reserve(m_Current.size());
    for (const HOST_FixedRect& rect : m_Current) {
        HOST_DevRect device;
        try {
            XCHG_AVCall413(pageView, &rect, &device);
        } catch (const GLIB_Exception& e) {
            if (e.GetCode() != COSF_ErrHost) {
                throw;
            }
            const double zoom = static_cast<HOST_Fixed>(XCHG_AVCall110(pageView)) / 65536.0;
            if (zoom < 0.1) {
                throw;
            }
            XCHG_AVCall118(pageView, 0, static_cast<HOST_Word>(static_cast<std::uint32_t>(PflcToFixed(zoom / 2))));
            DrawRects(pageView, m_Current);
            return;
        }
        mapped.push_back(device);
    }
    for (const HOST_DevRect& device : mapped) {
        XCHG_AVCall114(pageView, reinterpret_cast<HOST_Word>(&m_Color));
        XCHG_AVCall410(pageView, &device, 1, nullptr, 0);
    }
}

void PFLC_RectTool::InvalidateOutline(HOST_Word pageView, const HOST_DevRect& r, int width)
{
    const auto w = static_cast<std::int16_t>(width);
    const HOST_DevRect strips[4] = {
        {r.left, r.top, r.right, static_cast<std::int16_t>(r.top + w)},
        {r.left, static_cast<std::int16_t>(r.bottom - w), r.right, r.bottom},
        {r.left, r.top, static_cast<std::int16_t>(r.left + w), r.bottom},
        {static_cast<std::int16_t>(r.right - w), r.top, r.right, r.bottom},
    };
    for (const HOST_DevRect& strip : strips) {
        XCHG_AVCall408(pageView, &strip);
    }
}

void PFLC_RectTool::EraseList(HOST_Word pageView, std::vector<HOST_FixedRect>& list)
{
    if (pageView != 0) {
        for (const HOST_FixedRect& rect : list) {
            HOST_DevRect device;
            XCHG_AVCall413(pageView, &rect, &device);
            InvalidateOutline(pageView, device, 1);
        }
    }
    list.clear();
}

void PFLC_RectTool::EraseRects(HOST_Word pageView) { EraseList(pageView, m_Current); }

void PFLC_RectTool::ErasePreviousRects(HOST_Word pageView) { EraseList(pageView, m_Previous); }

void PFLC_RectTool::ReplaceRects(std::vector<HOST_FixedRect> rects)
{
    if (m_PageView == 0) {
        return;
    }
    m_Previous = m_Current;
    m_Current = rects;
    const HOST_Word pageView = GetPageView();
    ErasePreviousRects(pageView);
    if (pageView != 0) {
        XCHG_AVCall127(pageView);
    }
    DrawRects(pageView, rects);
}

void PFLC_RectTool::SetSingleRect(const PFLC_Rect& rect) { ReplaceRects({PFLC_ToFixedRect(rect)}); }

void PFLC_RectTool::SetRects(const std::vector<PFLC_Rect>& rects)
{
    std::vector<HOST_FixedRect> fixed;
    fixed.reserve(rects.size());
    for (const PFLC_Rect& rect : rects) {
        fixed.push_back(PFLC_ToFixedRect(rect));
    }
    ReplaceRects(std::move(fixed));
}

void PFLC_RectTool::OnActivate(bool) { DrawRects(GetPageView(), m_Current); }

void PFLC_RectTool::OnDeactivate()
{
    if (XCHG_AVCall12() != 0) {
        const HOST_Word pageView = GetPageView();
        EraseRects(pageView);
        if (pageView != 0) {
            XCHG_AVCall127(pageView);
        }
    } else {
        m_Current.clear();
    }
}

void PFLC_RectTool::Notification_AVPageViewDrawProc(HOST_Word pageView, void* tool)
{
    XCHG_HostCallbackGuard("PFLC_RectTool", "Notification_AVPageViewDrawProc", [&] {
        auto* self = static_cast<PFLC_RectTool*>(tool);
        self->DrawRects(pageView, self->m_Current);
    });
}
