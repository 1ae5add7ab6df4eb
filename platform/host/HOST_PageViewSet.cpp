#include "host/HOST_PageViewSet.h"

#include "host/HOST_AcroViewEntries.h"
#include "host/HOST_Raise.h"
#include "host/HOST_Session.h"
#include "host/HOST_ViewerModel.h"

#include <algorithm>
#include <cmath>

namespace
{
HOST_ViewerModel& SessionViewer() { return HOST_Session::Current().Viewer(); }
HOST_PageViewSet& Views() { return SessionViewer().PageViews(); }

// The page view handle, checked: the front viewer document must be open.
HOST_PageViewSet& CheckedView(HOST_Word pageView)
{
    if (pageView != HOST_PageViewSet::kFrontPageView || !SessionViewer().FrontDocument())
        HOST_RaiseError(HOST_kErrBadParameter);
    return Views();
}

template <class T>
T* Out(HOST_Word pointer)
{
    if (!pointer)
        HOST_RaiseError(HOST_kErrBadParameter);
    return reinterpret_cast<T*>(pointer);
}

std::int16_t Clamp16(double value)
{
    double rounded = std::floor(value + 0.5);
    return static_cast<std::int16_t>(std::clamp(rounded, -32768.0, 32767.0));
}

HOST_Fixed ToFixed(double value) { return static_cast<HOST_Fixed>(std::floor(value * 65536.0 + 0.5)); }
double FromFixed(HOST_Fixed value) { return static_cast<double>(value) / 65536.0; }

// --- entries ---
HOST_Word PageViewOfDocumentEntry(HOST_Word document)
{
    if (document != HOST_ViewerModel::kFrontViewerDocument || !SessionViewer().FrontDocument())
        HOST_RaiseError(HOST_kErrBadParameter);
    return HOST_PageViewSet::kFrontPageView;
}
HOST_Word WindowOfDocumentEntry(HOST_Word document)
{
    PageViewOfDocumentEntry(document);
    return Views().DocumentWindow();
}
void EnumDocumentsEntry(HOST_Word proc, HOST_Word clientData)
{
    if (!proc)
        HOST_RaiseError(HOST_kErrBadParameter);
    if (SessionViewer().FrontDocument())
        reinterpret_cast<HOST_Bool (*)(HOST_Word, void*)>(proc)(HOST_ViewerModel::kFrontViewerDocument,
                                                                reinterpret_cast<void*>(clientData));
}
HOST_Word GetPreferenceEntry(HOST_Word number) { return Views().Preference(number); }
void SetPreferenceEntry(HOST_Word number, HOST_Word value) { Views().SetPreference(number, value); }
void VisibleAreaEntry(HOST_Word pageView, HOST_Word out)
{
    *Out<HOST_DevRect>(out) = CheckedView(pageView).VisibleArea();
}
HOST_Word ZoomEntry(HOST_Word pageView)
{
    return static_cast<HOST_Word>(static_cast<std::uint32_t>(ToFixed(CheckedView(pageView).Zoom())));
}
HOST_Word ZoomTypeEntry(HOST_Word pageView)
{
    CheckedView(pageView);
    return 0;
}
HOST_Word PageNumberEntry(HOST_Word pageView)
{
    return static_cast<HOST_Word>(CheckedView(pageView).PageNumber());
}
void SetColorEntry(HOST_Word pageView, HOST_Word color)
{
    CheckedView(pageView).SetColor(*Out<HOST_ColorValue>(color));
}
void InvalidateEntry(HOST_Word pageView, HOST_Word rect)
{
    CheckedView(pageView).RecordInvalidated(*Out<HOST_DevRect>(rect));
}
void InvertOutlineEntry(HOST_Word pageView, HOST_Word rect)
{
    CheckedView(pageView).RecordInverted(*Out<HOST_DevRect>(rect));
}
void DrawOutlineEntry(HOST_Word pageView, HOST_Word rect, HOST_Word, HOST_Word, HOST_Word)
{
    CheckedView(pageView).RecordOutline(*Out<HOST_DevRect>(rect));
}
void MousePositionEntry(HOST_Word pageView, HOST_Word x, HOST_Word y)
{
    auto position = CheckedView(pageView).NextMouse();
    *Out<std::int16_t>(x) = position.first;
    *Out<std::int16_t>(y) = position.second;
}
void RegisterDrawProcEntry(HOST_Word proc, HOST_Word clientData)
{
    if (!proc)
        HOST_RaiseError(HOST_kErrBadParameter);
    Views().AddDrawProc(reinterpret_cast<HOST_Callback>(proc), reinterpret_cast<void*>(clientData));
}
void UnregisterDrawProcEntry(HOST_Word proc) { Views().RemoveDrawProc(reinterpret_cast<HOST_Callback>(proc)); }
void PageToDeviceEntry(HOST_Word pageView, HOST_Word rect, HOST_Word out)
{
    *Out<HOST_DevRect>(out) = CheckedView(pageView).ToDevice(*Out<HOST_FixedRect>(rect));
}
void DeviceToPageEntry(HOST_Word pageView, HOST_Word rect, HOST_Word out)
{
    *Out<HOST_FixedRect>(out) = CheckedView(pageView).ToPage(*Out<HOST_DevRect>(rect));
}
HOST_Bool MouseIsDownEntry() { return Views().ButtonDown() ? 1 : 0; }
void SetLayoutModeEntry(HOST_Word pageView, HOST_Word mode)
{
    CheckedView(pageView).SetLayoutMode(static_cast<std::int16_t>(mode));
}
HOST_Bool LayoutModeEntry(HOST_Word pageView)
{
    return static_cast<HOST_Bool>(CheckedView(pageView).LayoutMode());
}
}  // namespace

void HOST_PageViewSet::Install(HOST_FunctionTable& acroView)
{
    acroView.Install<HOST_AcroViewEntry<14>>(&EnumDocumentsEntry);
    acroView.Install<HOST_AcroViewEntry<31>>(&GetPreferenceEntry);
    acroView.Install<HOST_AcroViewEntry<32>>(&SetPreferenceEntry);
    acroView.Install<HOST_AcroViewEntry<49>>(&PageViewOfDocumentEntry);
    acroView.Install<HOST_AcroViewEntry<50>>(&WindowOfDocumentEntry);
    acroView.Install<HOST_AcroViewEntry<108>>(&VisibleAreaEntry);
    acroView.Install<HOST_AcroViewEntry<110>>(&ZoomEntry);
    acroView.Install<HOST_AcroViewEntry<111>>(&ZoomTypeEntry);
    acroView.Install<HOST_AcroViewEntry<112>>(&PageNumberEntry);
    acroView.Install<HOST_AcroViewEntry<114>>(&SetColorEntry);
    acroView.Install<HOST_AcroViewEntry<126>>(&InvalidateEntry);
    acroView.Install<HOST_AcroViewEntry<129>>(&InvertOutlineEntry);
    acroView.Install<HOST_AcroViewEntry<130>>(&DrawOutlineEntry);
    acroView.Install<HOST_AcroViewEntry<132>>(&MousePositionEntry);
    acroView.Install<HOST_AcroViewEntry<135>>(&RegisterDrawProcEntry);
    acroView.Install<HOST_AcroViewEntry<136>>(&UnregisterDrawProcEntry);
    acroView.Install<HOST_AcroViewEntry<154>>(&PageToDeviceEntry);
    acroView.Install<HOST_AcroViewEntry<155>>(&DeviceToPageEntry);
    acroView.Install<HOST_AcroViewEntry<157>>(&MouseIsDownEntry);
    acroView.Install<HOST_AcroViewEntry<244>>(&SetLayoutModeEntry);
    acroView.Install<HOST_AcroViewEntry<245>>(&LayoutModeEntry);
}

HOST_DevRect HOST_PageViewSet::ToDevice(const HOST_FixedRect& rect) const
{
    HOST_DevRect out;
    out.left = Clamp16(m_OriginX + FromFixed(rect.left) * m_Zoom);
    out.right = Clamp16(m_OriginX + FromFixed(rect.right) * m_Zoom);
    out.top = Clamp16(m_OriginY + (m_PageHeight - FromFixed(rect.top)) * m_Zoom);
    out.bottom = Clamp16(m_OriginY + (m_PageHeight - FromFixed(rect.bottom)) * m_Zoom);
    return out;
}

HOST_FixedRect HOST_PageViewSet::ToPage(const HOST_DevRect& rect) const
{
    HOST_FixedRect out;
    out.left = ToFixed((rect.left - m_OriginX) / m_Zoom);
    out.right = ToFixed((rect.right - m_OriginX) / m_Zoom);
    out.top = ToFixed(m_PageHeight - (rect.top - m_OriginY) / m_Zoom);
    out.bottom = ToFixed(m_PageHeight - (rect.bottom - m_OriginY) / m_Zoom);
    return out;
}

void HOST_PageViewSet::ClearDrawing()
{
    m_Outlines.clear();
    m_Inverted.clear();
    m_Invalidated.clear();
}

bool HOST_PageViewSet::RemoveDrawProc(HOST_Callback proc)
{
    auto it = std::find_if(m_DrawProcs.begin(), m_DrawProcs.end(), [&](const auto& p) { return p.first == proc; });
    if (it == m_DrawProcs.end())
        return false;
    m_DrawProcs.erase(it);
    return true;
}

int HOST_PageViewSet::Draw()
{
    auto procs = m_DrawProcs;
    int raised = 0;
    for (const auto& [proc, clientData] : procs)
    {
        auto draw = reinterpret_cast<void (*)(HOST_Word, void*)>(proc);
        if (HOST_Session::Current().CallProtected([&] { draw(kFrontPageView, clientData); }) != 0)
            ++raised;
    }
    return raised;
}

void HOST_PageViewSet::ScriptMouse(std::vector<std::pair<std::int16_t, std::int16_t>> positions)
{
    m_Mouse.assign(positions.begin(), positions.end());
}

std::pair<std::int16_t, std::int16_t> HOST_PageViewSet::NextMouse()
{
    if (!m_Mouse.empty())
    {
        m_LastMouse = m_Mouse.front();
        m_Mouse.pop_front();
    }
    return m_LastMouse;
}

HOST_Word HOST_PageViewSet::DocumentWindow()
{
    HOST_WindowSet& windows = HOST_Session::Current().Viewer().Windows();
    if (!m_DocumentWindow || !windows.Get(m_DocumentWindow))
    {
        m_DocumentWindow = windows.NewWindow(nullptr, nullptr, nullptr);
        windows.Get(m_DocumentWindow)->frame = HOST_DevRect{0, 0, 800, 600};
    }
    return m_DocumentWindow;
}

HOST_Word HOST_PageViewSet::Preference(HOST_Word number) const
{
    auto it = m_Prefs.find(number);
    return it == m_Prefs.end() ? 0 : it->second;
}
