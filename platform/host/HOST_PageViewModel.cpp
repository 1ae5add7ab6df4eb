#include "host/HOST_PageViewModel.h"

#include "win/WIN_Api.h"

#include "host/HOST_ASExtraEntries.h"
#include "host/HOST_AcroViewEntries.h"
#include "host/HOST_PDModelEntries.h"
#include "host/HOST_Raise.h"
#include "host/HOST_Session.h"
#include "host/HOST_ViewerModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
HOST_PageViewModel& PageView() { return HOST_Session::Current().Viewer().PageView(); }

bool HasView() { return HOST_Session::Current().Viewer().FrontDocument() != nullptr; }

// Every entry on a page view refuses any other handle.
void CheckView(HOST_Word pageView)
{
    if (pageView != HOST_PageViewModel::kPageView || !HasView())
        HOST_RaiseError(HOST_kErrBadParameter);
}

double PvFromFixed(HOST_Fixed value) { return value / 65536.0; }
HOST_Fixed PvToFixed(double value) { return static_cast<HOST_Fixed>(std::lround(value * 65536.0)); }

// The page shown, acquired once per document and page and kept until either changes.
struct ShownPage
{
    HOST_PDDoc doc = nullptr;
    std::int32_t number = -1;
    HOST_PDPage page = nullptr;
};
ShownPage gShown;

HOST_Word PageViewOfDocument(HOST_Word viewerDocument)
{
    return viewerDocument == HOST_ViewerModel::kFrontViewerDocument && HasView() ? HOST_PageViewModel::kPageView : 0;
}

HOST_Word DocumentOfPageView(HOST_Word pageView)
{
    CheckView(pageView);
    return HOST_ViewerModel::kFrontViewerDocument;
}

HOST_Word PageOfPageView(HOST_Word pageView)
{
    CheckView(pageView);
    HOST_Session& session = HOST_Session::Current();
    HOST_PDDoc doc = session.Viewer().FrontDocument();
    const std::int32_t number = PageView().PageNumber();
    if (gShown.page && (gShown.doc != doc || gShown.number != number))
    {
        // Another page of the same document is released; another document's
        // pages go when that document closes.
        if (gShown.doc == doc)
            session.PDModel().Get<HOST_PDModelEntry<138>>()(gShown.page);
        gShown = ShownPage();
    }
    if (!gShown.page)
    {
        gShown.page = session.PDModel().Get<HOST_PDModelEntry<84>>()(doc, number);
        gShown.doc = doc;
        gShown.number = number;
    }
    return reinterpret_cast<HOST_Word>(gShown.page);
}

HOST_Word ZoomOfPageView(HOST_Word pageView)
{
    CheckView(pageView);
    return static_cast<HOST_Word>(static_cast<std::uint32_t>(PvToFixed(PageView().Zoom())));
}

HOST_Word PageNumberOfPageView(HOST_Word pageView)
{
    CheckView(pageView);
    return static_cast<HOST_Word>(PageView().PageNumber());
}

void SetColorEntry(HOST_Word pageView, HOST_Word color)
{
    CheckView(pageView);
    if (!color)
        HOST_RaiseError(HOST_kErrBadParameter);
    PageView().SetColor(*reinterpret_cast<const HOST_ColorValue*>(color));
}

void GoToPageEntry(HOST_Word pageView, HOST_Word page)
{
    CheckView(pageView);
    PageView().GoToPage(static_cast<std::int32_t>(page));
}

void ZoomToEntry(HOST_Word pageView, HOST_Word, HOST_Word zoom)
{
    CheckView(pageView);
    const double value = PvFromFixed(static_cast<HOST_Fixed>(static_cast<std::uint32_t>(zoom)));
    if (!(value > 0))
        HOST_RaiseError(HOST_kErrBadParameter);
    PageView().ZoomTo(value);
}

void GoBackEntry(HOST_Word pageView)
{
    CheckView(pageView);
    PageView().GoBack();
}

void DrawNowEntry(HOST_Word pageView)
{
    CheckView(pageView);
    PageView().Draw();
}

void RegisterDrawEntry(HOST_Callback procedure, void* clientData)
{
    if (!procedure)
        HOST_RaiseError(HOST_kErrBadParameter);
    PageView().MutableDrawProcs().push_back({procedure, clientData});
}

void RegisterDrawEntryWords(HOST_Word procedure, HOST_Word clientData)
{
    RegisterDrawEntry(reinterpret_cast<HOST_Callback>(procedure), reinterpret_cast<void*>(clientData));
}

// Removes the registration of that procedure (the host finds it by procedure).
void UnregisterDrawEntry(HOST_Word procedure)
{
    auto& procs = PageView().MutableDrawProcs();
    auto found = std::find_if(procs.begin(), procs.end(), [&](const HOST_PageViewModel::DrawProc& entry) {
        return reinterpret_cast<HOST_Word>(entry.procedure) == procedure;
    });
    if (found != procs.end())
        procs.erase(found);
}

void ViewRecordEntry(HOST_Word viewerDocument, HOST_DocViewRecord* record)
{
    if (!record || record->size < sizeof(HOST_DocViewRecord) || !PageViewOfDocument(viewerDocument))
        HOST_RaiseError(HOST_kErrBadParameter);
    const HOST_PageViewModel& view = PageView();
    record->pageNumber = view.PageNumber();
    record->zoom = PvToFixed(view.Zoom());
    record->fitType = 0;
    record->layoutMode = 1;
    // Offsets of the page's corner from the view's, as the viewer scrolls it.
    record->xOffset = -view.ScrollX();
    record->yOffset = view.ScrollY();
}

// The page's bounds on the device, cut to the 16-bit range.
void DeviceBoundsEntry(HOST_Word pageView, HOST_DevRect* out)
{
    CheckView(pageView);
    if (!out)
        HOST_RaiseError(HOST_kErrBadParameter);
    *out = PageView().ClippedToDevice(PageView().PageBox());
}

void ScrollToEntry(HOST_Word pageView, const HOST_DevRect* rect, HOST_Bool allowOffscreen, HOST_Bool favorLeft,
                   std::int16_t margin)
{
    CheckView(pageView);
    if (!rect)
        HOST_RaiseError(HOST_kErrBadParameter);
    PageView().ScrollTo(*rect, allowOffscreen != 0, favorLeft != 0, margin);
}

void InvalidateEntry(HOST_Word pageView, const HOST_DevRect* rect)
{
    CheckView(pageView);
    if (!rect)
        HOST_RaiseError(HOST_kErrBadParameter);
    PageView().Invalidate(*rect);
}

void OutlineEntry(HOST_Word pageView, const HOST_DevRect* rect, std::int32_t width, const HOST_Fixed*, std::int32_t)
{
    CheckView(pageView);
    if (!rect)
        HOST_RaiseError(HOST_kErrBadParameter);
    PageView().AddOutline(*rect, width);
}

void PageToDeviceEntry(HOST_Word pageView, const HOST_FixedRect* rect, HOST_DevRect* out)
{
    CheckView(pageView);
    if (!rect || !out)
        HOST_RaiseError(HOST_kErrBadParameter);
    if (!PageView().ToDevice(*rect, *out))
        HOST_RaiseError(HOST_kErrGeneral);
}

void DeviceToPageEntry(HOST_Word pageView, const HOST_DevRect* rect, HOST_FixedRect* out)
{
    CheckView(pageView);
    if (!rect || !out)
        HOST_RaiseError(HOST_kErrBadParameter);
    *out = PageView().ToPage(*rect);
}

// Entry 483: a host window's title into a host text object.
void WindowTitleEntry(HOST_Word window, HOST_Word text)
{
    HOST_Session& session = HOST_Session::Current();
    const HOST_WindowSet::Window* record = session.Viewer().Windows().Get(window);
    if (!record || !text)
        HOST_RaiseError(HOST_kErrBadParameter);
    session.ASExtra().Get<HOST_ASExtraEntry<19>>()(reinterpret_cast<HOST_Text>(text), record->title.c_str());
}

void ScalesEntry(HOST_Word pageView, float* xScale, float* yScale)
{
    CheckView(pageView);
    if (xScale)
        *xScale = static_cast<float>(PageView().Zoom());
    if (yScale)
        *yScale = static_cast<float>(PageView().Zoom());
}

template <class T>
T* Out(HOST_Word pointer)
{
    if (!pointer)
        HOST_RaiseError(HOST_kErrBadParameter);
    return reinterpret_cast<T*>(pointer);
}

void EnumDocumentsEntry(HOST_Word proc, HOST_Word clientData)
{
    if (!proc)
        HOST_RaiseError(HOST_kErrBadParameter);
    if (HasView())
        reinterpret_cast<HOST_Bool (*)(HOST_Word, void*)>(proc)(HOST_ViewerModel::kFrontViewerDocument,
                                                                reinterpret_cast<void*>(clientData));
}

HOST_Word GetPreferenceEntry(HOST_Word number) { return PageView().Preference(number); }
void SetPreferenceEntry(HOST_Word number, HOST_Word value) { PageView().SetPreference(number, value); }

HOST_Word WindowOfDocumentEntry(HOST_Word viewerDocument)
{
    if (!PageViewOfDocument(viewerDocument))
        HOST_RaiseError(HOST_kErrBadParameter);
    return PageView().DocumentWindow();
}

void VisibleAreaEntry(HOST_Word pageView, HOST_Word out)
{
    CheckView(pageView);
    *Out<HOST_DevRect>(out) = PageView().VisibleArea();
}

HOST_Word ZoomTypeEntry(HOST_Word pageView)
{
    CheckView(pageView);
    return 0;
}

// Entry 126 of the version-5 table: a filled device rectangle, recorded with
// the invalidated areas.
void SuspendDrawingEntry(HOST_Word pageView)
{
    CheckView(pageView);
    PageView().SuspendDrawing();
}

void ResumeDrawingEntry(HOST_Word pageView)
{
    CheckView(pageView);
    PageView().ResumeDrawing();
}

void InvalidateWordsEntry(HOST_Word pageView, HOST_Word rect)
{
    CheckView(pageView);
    PageView().Invalidate(*Out<HOST_DevRect>(rect));
}

void InvertOutlineEntry(HOST_Word pageView, HOST_Word rect)
{
    CheckView(pageView);
    PageView().AddInverted(*Out<HOST_DevRect>(rect));
}

void DrawOutlineEntry(HOST_Word pageView, HOST_Word rect, HOST_Word width, HOST_Word, HOST_Word)
{
    CheckView(pageView);
    PageView().AddOutline(*Out<HOST_DevRect>(rect), static_cast<std::int32_t>(width));
}

void MousePositionEntry(HOST_Word pageView, HOST_Word x, HOST_Word y)
{
    CheckView(pageView);
    const auto position = PageView().NextMouse();
    *Out<std::int16_t>(x) = position.first;
    *Out<std::int16_t>(y) = position.second;
}

void RegisterCursorEntry(HOST_Word procedure, HOST_Word clientData)
{
    if (!procedure)
        HOST_RaiseError(HOST_kErrBadParameter);
    PageView().MutableCursorProcs().push_back(
        {reinterpret_cast<HOST_Callback>(procedure), reinterpret_cast<void*>(clientData)});
}

void UnregisterCursorEntry(HOST_Word procedure)
{
    auto& procs = PageView().MutableCursorProcs();
    procs.erase(std::remove_if(procs.begin(), procs.end(),
                               [&](const HOST_PageViewModel::DrawProc& entry) {
                                   return reinterpret_cast<HOST_Word>(entry.procedure) == procedure;
                               }),
                procs.end());
}

// Entry 154 of the version-5 table: never fails, the result cut to the 16-bit range.
void PageToDeviceWordsEntry(HOST_Word pageView, HOST_Word rect, HOST_Word out)
{
    CheckView(pageView);
    *Out<HOST_DevRect>(out) = PageView().ClippedToDevice(*Out<HOST_FixedRect>(rect));
}

void DeviceToPageWordsEntry(HOST_Word pageView, HOST_Word rect, HOST_Word out)
{
    CheckView(pageView);
    *Out<HOST_FixedRect>(out) = PageView().ToPage(*Out<HOST_DevRect>(rect));
}

HOST_Bool MouseIsDownEntry() { return PageView().ButtonDown() ? 1 : 0; }

void SetLayoutModeEntry(HOST_Word pageView, HOST_Word mode)
{
    CheckView(pageView);
    PageView().SetLayoutMode(static_cast<std::int16_t>(mode));
}

HOST_Bool LayoutModeEntry(HOST_Word pageView)
{
    CheckView(pageView);
    return static_cast<HOST_Bool>(PageView().LayoutMode());
}
}  // namespace

void HOST_PageViewModel::Install(HOST_FunctionTable& acroView)
{
    acroView.Install<HOST_AcroViewEntry<14>>(&EnumDocumentsEntry);
    acroView.Install<HOST_AcroViewEntry<31>>(&GetPreferenceEntry);
    acroView.Install<HOST_AcroViewEntry<32>>(&SetPreferenceEntry);
    acroView.Install<HOST_AcroViewEntry<50>>(&WindowOfDocumentEntry);
    acroView.Install<HOST_AcroViewEntry<108>>(&VisibleAreaEntry);
    acroView.Install<HOST_AcroViewEntry<111>>(&ZoomTypeEntry);
    acroView.Install<HOST_AcroViewEntry<115>>(&SuspendDrawingEntry);
    acroView.Install<HOST_AcroViewEntry<116>>(&ResumeDrawingEntry);
    acroView.Install<HOST_AcroViewEntry<126>>(&InvalidateWordsEntry);
    acroView.Install<HOST_AcroViewEntry<129>>(&InvertOutlineEntry);
    acroView.Install<HOST_AcroViewEntry<130>>(&DrawOutlineEntry);
    acroView.Install<HOST_AcroViewEntry<132>>(&MousePositionEntry);
    acroView.Install<HOST_AcroViewEntry<139>>(&RegisterCursorEntry);
    acroView.Install<HOST_AcroViewEntry<140>>(&UnregisterCursorEntry);
    acroView.Install<HOST_AcroViewEntry<154>>(&PageToDeviceWordsEntry);
    acroView.Install<HOST_AcroViewEntry<155>>(&DeviceToPageWordsEntry);
    acroView.Install<HOST_AcroViewEntry<157>>(&MouseIsDownEntry);
    acroView.Install<HOST_AcroViewEntry<244>>(&SetLayoutModeEntry);
    acroView.Install<HOST_AcroViewEntry<245>>(&LayoutModeEntry);
    acroView.Install<HOST_AcroViewEntry<49>>(&PageViewOfDocument);
    acroView.Install<HOST_AcroViewEntry<107>>(&DocumentOfPageView);
    acroView.Install<HOST_AcroViewEntry<109>>(&PageOfPageView);
    acroView.Install<HOST_AcroViewEntry<110>>(&ZoomOfPageView);
    acroView.Install<HOST_AcroViewEntry<112>>(&PageNumberOfPageView);
    acroView.Install<HOST_AcroViewEntry<114>>(&SetColorEntry);
    acroView.Install<HOST_AcroViewEntry<117>>(&GoToPageEntry);
    acroView.Install<HOST_AcroViewEntry<118>>(&ZoomToEntry);
    acroView.Install<HOST_AcroViewEntry<123>>(&GoBackEntry);
    acroView.Install<HOST_AcroViewEntry<127>>(&DrawNowEntry);
    acroView.Install<HOST_AcroViewEntry<135>>(&RegisterDrawEntryWords);
    acroView.Install<HOST_AcroViewEntry<136>>(&UnregisterDrawEntry);
    acroView.Install<HOST_AcroViewEntry<397>>(&RegisterDrawEntry);
    acroView.Install<HOST_AcroViewEntry<402>>(&ViewRecordEntry);
    acroView.Install<HOST_AcroViewEntry<406>>(&DeviceBoundsEntry);
    acroView.Install<HOST_AcroViewEntry<407>>(&ScrollToEntry);
    acroView.Install<HOST_AcroViewEntry<408>>(&InvalidateEntry);
    acroView.Install<HOST_AcroViewEntry<410>>(&OutlineEntry);
    acroView.Install<HOST_AcroViewEntry<413>>(&PageToDeviceEntry);
    acroView.Install<HOST_AcroViewEntry<414>>(&DeviceToPageEntry);
    acroView.Install<HOST_AcroViewEntry<483>>(&WindowTitleEntry);
    acroView.Install<HOST_AcroViewEntry<537>>(&ScalesEntry);
    gShown = ShownPage();
}

void HOST_PageViewModel::SetPageBox(double left, double bottom, double right, double top)
{
    m_Box = HOST_FixedRect{PvToFixed(left), PvToFixed(top), PvToFixed(right), PvToFixed(bottom)};
}

std::pair<double, double> HOST_PageViewModel::PageToView(double x, double y) const
{
    const double left = PvFromFixed(m_Box.left), bottom = PvFromFixed(m_Box.bottom);
    const double right = PvFromFixed(m_Box.right), top = PvFromFixed(m_Box.top);
    switch (m_Rotation)
    {
    case 90: return {(y - bottom) * m_Zoom, (x - left) * m_Zoom};
    case 180: return {(right - x) * m_Zoom, (y - bottom) * m_Zoom};
    case 270: return {(top - y) * m_Zoom, (right - x) * m_Zoom};
    default: return {(x - left) * m_Zoom, (top - y) * m_Zoom};
    }
}

std::pair<double, double> HOST_PageViewModel::ViewToPage(double u, double v) const
{
    const double left = PvFromFixed(m_Box.left), bottom = PvFromFixed(m_Box.bottom);
    const double right = PvFromFixed(m_Box.right), top = PvFromFixed(m_Box.top);
    u /= m_Zoom;
    v /= m_Zoom;
    switch (m_Rotation)
    {
    case 90: return {v + left, u + bottom};
    case 180: return {right - u, v + bottom};
    case 270: return {right - v, top - u};
    default: return {u + left, top - v};
    }
}

bool HOST_PageViewModel::ToDevice(const HOST_FixedRect& rect, HOST_DevRect& out) const
{
    auto [x0, y0] = PageToView(PvFromFixed(rect.left), PvFromFixed(rect.top));
    auto [x1, y1] = PageToView(PvFromFixed(rect.right), PvFromFixed(rect.bottom));
    const double xs[2] = {x0 - m_ScrollX, x1 - m_ScrollX};
    const double ys[2] = {y0 - m_ScrollY, y1 - m_ScrollY};
    for (double v : {xs[0], xs[1], ys[0], ys[1]})
        if (!(std::fabs(v) <= 32767.0))
            return false;
    out.left = static_cast<std::int16_t>(std::lround(std::min(xs[0], xs[1])));
    out.right = static_cast<std::int16_t>(std::lround(std::max(xs[0], xs[1])));
    out.top = static_cast<std::int16_t>(std::lround(std::min(ys[0], ys[1])));
    out.bottom = static_cast<std::int16_t>(std::lround(std::max(ys[0], ys[1])));
    return true;
}

HOST_DevRect HOST_PageViewModel::ClippedToDevice(const HOST_FixedRect& rect) const
{
    auto clip = [](double v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -32767.0, 32767.0))); };
    auto [x0, y0] = PageToView(PvFromFixed(rect.left), PvFromFixed(rect.top));
    auto [x1, y1] = PageToView(PvFromFixed(rect.right), PvFromFixed(rect.bottom));
    HOST_DevRect out;
    if (m_Rotation == 0)
    {
        // Unrotated, the corners keep their order, as given.
        out.left = clip(x0 - m_ScrollX);
        out.right = clip(x1 - m_ScrollX);
        out.top = clip(y0 - m_ScrollY);
        out.bottom = clip(y1 - m_ScrollY);
        return out;
    }
    out.left = clip(std::min(x0, x1) - m_ScrollX);
    out.right = clip(std::max(x0, x1) - m_ScrollX);
    out.top = clip(std::min(y0, y1) - m_ScrollY);
    out.bottom = clip(std::max(y0, y1) - m_ScrollY);
    return out;
}

HOST_FixedRect HOST_PageViewModel::ToPage(const HOST_DevRect& rect) const
{
    auto [x0, y0] = ViewToPage(rect.left + m_ScrollX, rect.top + m_ScrollY);
    auto [x1, y1] = ViewToPage(rect.right + m_ScrollX, rect.bottom + m_ScrollY);
    HOST_FixedRect out;
    if (m_Rotation == 0)
    {
        out = HOST_FixedRect{PvToFixed(x0), PvToFixed(y0), PvToFixed(x1), PvToFixed(y1)};
        return out;
    }
    out.left = PvToFixed(std::min(x0, x1));
    out.right = PvToFixed(std::max(x0, x1));
    out.top = PvToFixed(std::max(y0, y1));
    out.bottom = PvToFixed(std::min(y0, y1));
    return out;
}

void HOST_PageViewModel::ClearRecord()
{
    m_Outlines.clear();
    m_Inverted.clear();
    m_Invalidated.clear();
    m_InvalidatedOrder.clear();
    m_ScrolledTo.clear();
    m_Redraws = 0;
    m_Suspensions = 0;
    m_UnmatchedResumes = 0;
}

int HOST_PageViewModel::Draw()
{
    ++m_Redraws;
    // A procedure may unregister itself: call a snapshot.
    const std::vector<DrawProc> procs = m_DrawProcs;
    int raised = 0;
    for (const DrawProc& entry : procs)
    {
        auto proc = reinterpret_cast<HOST_PageViewDrawProc>(entry.procedure);
        if (HOST_Session::Current().CallProtected([&] { proc(kPageView, entry.clientData); }) != 0)
            ++raised;
    }
    return raised;
}

bool HOST_PageViewModel::FitRect(const HOST_FixedRect& rect)
{
    const double x0 = PvFromFixed(rect.left), x1 = PvFromFixed(rect.right);
    const double y0 = PvFromFixed(rect.bottom), y1 = PvFromFixed(rect.top);
    // The rectangle's extent as shown at zoom 1 (turned with the page).
    const bool turned = m_Rotation == 90 || m_Rotation == 270;
    const double wide = std::fabs(turned ? y1 - y0 : x1 - x0), high = std::fabs(turned ? x1 - x0 : y1 - y0);
    const double windowW = m_Visible.right - m_Visible.left, windowH = m_Visible.bottom - m_Visible.top;
    if (!(wide > 0) || !(high > 0) || windowW <= 0 || windowH <= 0)
        return false;
    m_Zoom = std::min({windowW / wide, windowH / high, kMaxZoom});
    const auto [u, v] = PageToView((x0 + x1) / 2, (y0 + y1) / 2);
    m_ScrollX = static_cast<std::int32_t>(std::lround(u - (m_Visible.left + windowW / 2)));
    m_ScrollY = static_cast<std::int32_t>(std::lround(v - (m_Visible.top + windowH / 2)));
    return true;
}

namespace
{
// The scroll along one axis that brings [lo, hi] within [from + margin, to - margin].
std::int32_t ScrollInto(std::int32_t lo, std::int32_t hi, std::int32_t from, std::int32_t to, std::int32_t margin,
                        bool favorLow)
{
    if (lo > hi)
        std::swap(lo, hi);
    if (hi - lo > (to - from) - 2 * margin)
        return favorLow ? lo - (from + margin) : hi - (to - margin);
    if (lo < from + margin)
        return lo - (from + margin);
    if (hi > to - margin)
        return hi - (to - margin);
    return 0;
}
}  // namespace

void HOST_PageViewModel::ScrollTo(const HOST_DevRect& rect, bool allowOffscreen, bool favorLeft, std::int32_t margin)
{
    m_ScrolledTo.push_back(rect);
    margin = std::max<std::int32_t>(margin, 0);
    std::int32_t x = m_ScrollX + ScrollInto(rect.left, rect.right, m_Visible.left, m_Visible.right, margin, favorLeft);
    std::int32_t y = m_ScrollY + ScrollInto(rect.top, rect.bottom, m_Visible.top, m_Visible.bottom, margin, true);
    if (!allowOffscreen)
    {
        // The page as shown spans 0 .. its size in view pixels.
        const bool turned = m_Rotation == 90 || m_Rotation == 270;
        const double w = PvFromFixed(turned ? m_Box.top - m_Box.bottom : m_Box.right - m_Box.left) * m_Zoom;
        const double h = PvFromFixed(turned ? m_Box.right - m_Box.left : m_Box.top - m_Box.bottom) * m_Zoom;
        const auto most = [](double page, std::int32_t window) {
            return std::max<std::int32_t>(0, static_cast<std::int32_t>(std::lround(page)) - window);
        };
        x = std::clamp(x, 0, most(w, m_Visible.right - m_Visible.left));
        y = std::clamp(y, 0, most(h, m_Visible.bottom - m_Visible.top));
    }
    if (x == m_ScrollX && y == m_ScrollY)
        return;
    m_ScrollX = x;
    m_ScrollY = y;
    Repaint();
}

void HOST_PageViewModel::Repaint()
{
    m_Outlines.clear();
    m_Inverted.clear();
    m_Invalidated.clear();
    m_InvalidatedOrder.clear();
    Draw();
}

void HOST_PageViewModel::GoToPage(std::int32_t page)
{
    m_History.push_back(m_Page);
    m_Page = page;
}

void HOST_PageViewModel::ZoomTo(double zoom)
{
    m_History.push_back(m_Page);
    m_Zoom = zoom;
}

void HOST_PageViewModel::GoBack()
{
    if (!m_History.empty())
    {
        m_Page = m_History.back();
        m_History.pop_back();
    }
    if (m_GoBackHook)
        m_GoBackHook();
}

void HOST_PageViewModel::ScriptMouse(std::vector<std::pair<std::int16_t, std::int16_t>> positions)
{
    m_Mouse.assign(positions.begin(), positions.end());
}

std::pair<std::int16_t, std::int16_t> HOST_PageViewModel::NextMouse()
{
    if (!m_Mouse.empty())
    {
        m_LastMouse = m_Mouse.front();
        m_Mouse.pop_front();
    }
    return m_LastMouse;
}

HOST_Word HOST_PageViewModel::DocumentWindow()
{
    HOST_WindowSet& windows = HOST_Session::Current().Viewer().Windows();
    if (!m_DocumentWindow || !windows.Get(m_DocumentWindow))
    {
        // The document window has a platform window of the host's own, which
        // keeps whether it is maximised or minimised.
        HWND platform = WIN_CreateWindowEx(nullptr, nullptr, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, 0,
                                           RECT{0, 0, 800, 600});
        m_DocumentWindow = windows.NewWindow(nullptr, nullptr, platform);
        windows.Get(m_DocumentWindow)->ownsPlatform = true;
        windows.Get(m_DocumentWindow)->frame = HOST_DevRect{0, 0, 800, 600};
    }
    return m_DocumentWindow;
}

HOST_Word HOST_PageViewModel::Preference(HOST_Word number) const
{
    auto it = m_Prefs.find(number);
    return it == m_Prefs.end() ? 0 : it->second;
}
