#include "host/HOST_PageViewModel.h"

#include "host/HOST_ASExtraEntries.h"
#include "host/HOST_AcroViewEntries.h"
#include "host/HOST_PDModelEntries.h"
#include "host/HOST_Raise.h"
#include "host/HOST_Session.h"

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

void ScrollToEntry(HOST_Word pageView, const HOST_DevRect* rect, HOST_Bool, HOST_Bool, std::int16_t)
{
    CheckView(pageView);
    if (!rect)
        HOST_RaiseError(HOST_kErrBadParameter);
    PageView().ScrollTo(*rect);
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
}  // namespace

void HOST_PageViewModel::Install(HOST_FunctionTable& acroView)
{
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

bool HOST_PageViewModel::ToDevice(const HOST_FixedRect& rect, HOST_DevRect& out) const
{
    const double x0 = PvFromFixed(m_Box.left);
    const double y1 = PvFromFixed(m_Box.top);
    const double xs[2] = {(PvFromFixed(rect.left) - x0) * m_Zoom - m_ScrollX,
                          (PvFromFixed(rect.right) - x0) * m_Zoom - m_ScrollX};
    const double ys[2] = {(y1 - PvFromFixed(rect.top)) * m_Zoom - m_ScrollY,
                          (y1 - PvFromFixed(rect.bottom)) * m_Zoom - m_ScrollY};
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
    const double x0 = PvFromFixed(m_Box.left);
    const double y1 = PvFromFixed(m_Box.top);
    auto clip = [](double v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -32767.0, 32767.0))); };
    HOST_DevRect out;
    out.left = clip((PvFromFixed(rect.left) - x0) * m_Zoom - m_ScrollX);
    out.right = clip((PvFromFixed(rect.right) - x0) * m_Zoom - m_ScrollX);
    out.top = clip((y1 - PvFromFixed(rect.top)) * m_Zoom - m_ScrollY);
    out.bottom = clip((y1 - PvFromFixed(rect.bottom)) * m_Zoom - m_ScrollY);
    return out;
}

HOST_FixedRect HOST_PageViewModel::ToPage(const HOST_DevRect& rect) const
{
    const double x0 = PvFromFixed(m_Box.left);
    const double y1 = PvFromFixed(m_Box.top);
    HOST_FixedRect out;
    out.left = PvToFixed((rect.left + m_ScrollX) / m_Zoom + x0);
    out.right = PvToFixed((rect.right + m_ScrollX) / m_Zoom + x0);
    out.top = PvToFixed(y1 - (rect.top + m_ScrollY) / m_Zoom);
    out.bottom = PvToFixed(y1 - (rect.bottom + m_ScrollY) / m_Zoom);
    return out;
}

void HOST_PageViewModel::ClearRecord()
{
    m_Outlines.clear();
    m_Invalidated.clear();
    m_ScrolledTo.clear();
    m_Redraws = 0;
}

void HOST_PageViewModel::Draw()
{
    ++m_Redraws;
    const HOST_DevRect update = ClippedToDevice(m_Box);
    // A procedure may unregister itself: call a snapshot.
    const std::vector<DrawProc> procs = m_DrawProcs;
    for (const DrawProc& entry : procs)
    {
        auto proc = reinterpret_cast<HOST_PageViewDrawProc>(entry.procedure);
        HOST_Session::Current().CallProtected(
            [&] { proc(kPageView, &update, entry.clientData); });
    }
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
