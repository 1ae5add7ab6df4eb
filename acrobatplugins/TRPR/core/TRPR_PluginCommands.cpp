// The menu commands of the plug-in object (tool items, separation viewer,
// arrange and preference items) and the document window frames that a tool
// mode remembers and puts back.

#include "TRPR/core/TRPR_Plugin.h"

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Exception.h"
#include "TRPR/editor/TRPR_TrapEditorDialog.h"
#include "adm/ADM_Suites.h"
#include "win/WIN_Api.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"

#include <map>
#include <vector>

namespace
{
// A window frame: left, top, right, bottom as the host keeps document window frames.
struct DocFrame
{
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;
};

// The frame each document window had before the first arrangement, by document.
std::map<HOST_Word, DocFrame>& RememberedFrames()
{
    static std::map<HOST_Word, DocFrame> frames;
    return frames;
}

HOST_Word WindowOf(HOST_Word document) { return document ? XCHG_AVCall50(document) : 0; }

HWND PlatformOf(HOST_Word window) { return reinterpret_cast<HWND>(XCHG_AVCall190(window)); }
bool IsMaximized(HOST_Word window) { return window && IsZoomed(PlatformOf(window)); }
bool IsMinimized(HOST_Word window) { return window && IsIconic(PlatformOf(window)); }

bool AllEqual(const DocFrame& f, std::int16_t value)
{
    return f.left == value && f.top == value && f.right == value && f.bottom == value;
}

// A window's frame as it is remembered and stored: all -1 while maximised,
// all -2 while minimised, else the host's frame.
DocFrame ReadFrame(HOST_Word window)
{
    if (IsMaximized(window))
        return DocFrame{-1, -1, -1, -1};
    if (IsMinimized(window))
        return DocFrame{-2, -2, -2, -2};
    DocFrame frame;
    XCHG_AVCall195(window, reinterpret_cast<HOST_Word>(&frame));
    return frame;
}

void SetFrame(HOST_Word window, const DocFrame& frame) { XCHG_AVCall196(window, reinterpret_cast<HOST_Word>(&frame)); }

// Un-maximises (or un-minimises) the window through the host.
void Restore(HOST_Word window) { XCHG_AVCall186(window, 0); }

HOST_Bool CollectDocument(HOST_Word document, void* clientData)
{
    static_cast<std::vector<HOST_Word>*>(clientData)->push_back(document);
    return 1;
}

// Every open document, through the host's enumeration.
std::vector<HOST_Word> OpenDocuments()
{
    std::vector<HOST_Word> documents;
    XCHG_AVCall14(reinterpret_cast<HOST_Word>(&CollectDocument), reinterpret_cast<HOST_Word>(&documents));
    return documents;
}

GLOB_Object UserOf(XCHG_PluginPreferences& store)
{
    GLOB_Object user = store.Get("User");
    if (user.IsEmpty() || user.GetType() != GLOB_TypeDict)
        user = store.GetDoc().NewDict();
    return user;
}

// The stored "DocWindowRect" of a store; false when absent or malformed.
bool StoredFrame(XCHG_PluginPreferences& store, DocFrame& frame)
{
    GLOB_Object rect = UserOf(store).Get("DocWindowRect");
    if (rect.IsEmpty() || rect.GetType() != GLOB_TypeArray)
        return false;
    std::int16_t* fields[4] = {&frame.left, &frame.top, &frame.right, &frame.bottom};
    for (int i = 0; i < 4; ++i)
    {
        GLOB_Object value = rect.GetAt(i);
        if (value.IsEmpty() || value.GetType() != GLOB_TypeInteger)
            return false;
        // A value outside 16 bits names no frame (it would wrap off the area).
        const auto number = value.GetImpl()->IntegerValue(value);
        if (number < -32768 || number > 32767)
            return false;
        *fields[i] = static_cast<std::int16_t>(number);
    }
    return true;
}
}  // namespace

// --- tool items ---

bool TRPR_Plugin::HasFrontDocument() { return XCHG_AVCall12() != 0; }

bool TRPR_Plugin::IsToolActive(TRPR_ViewTool& tool)
{
    return m_Running && XCHG_AVCall18() == tool.GetRecord();
}

void TRPR_Plugin::ToggleTool(TRPR_ViewTool& tool)
{
    if (IsToolActive(tool))
        EndToolMode(false);
    else
        SetActiveHostTool(tool.GetRecord());
}

void TRPR_Plugin::ToggleSeparationViewer()
{
    if (!m_Running)
    {
        SetActiveHostTool(m_SepsViewTool.GetRecord());
        return;
    }
    // With another mode running the item toggles that mode's separations
    // dialog, which the trap editor asks for.
    if (m_RunningTool == &m_SepsViewTool || !m_TrapEditor)
        return;
    m_TrapEditor->SendSeparationViewerMsg(!AreSeparationsShown(), false, true);
}

bool TRPR_Plugin::CanShowSeparations()
{
    if (XCHG_IsHostVersionAbove5())
        return true;
    // On older hosts the item also needs a valid page in the trap editor.
    return m_Running && m_TrapEditor && m_TrapEditor->GetPageState().page.IsValid();
}

bool TRPR_Plugin::AreSeparationsShown()
{
    return m_SeparationsDialog && m_SeparationsDialog->GetDialogRef() &&
           ADM_DialogIsVisible(m_SeparationsDialog->GetDialogRef());
}

bool TRPR_Plugin::UpdateArrangeItem()
{
    if (XCHG_IsHostVersionAbove5() && m_TileItem)
    {
        unsigned title = m_RunningTool == &m_SepsViewTool ? 10033 : (m_RunningTool == &m_TesselaTool ? 12012 : 10032);
        SetArrangeItemTitle(title);
    }
    return m_Running;
}

void TRPR_Plugin::SetArrangeItemTitle(unsigned titleId)
{
    if (!m_TileItem || !m_TileItem->GetMenuItem())
        return;
    char title[256];
    XCHG_LoadResourceString(titleId, title, sizeof title);
    XCHG_AVCall96(m_TileItem->GetMenuItem(), reinterpret_cast<HOST_Word>(title));
}

void TRPR_Plugin::OnPreferencesItem() { RunPreferences(true); }
void TRPR_Plugin::OnTesselaPreferencesItem() { RunPreferences(false); }

// --- window frames ---

void TRPR_Plugin::ArrangeWindows()
{
    HOST_Word front = XCHG_AVCall12();
    if (!WindowOf(front) || !m_CurrentStore)
        return;
    // The side dialog under the document window: the properties editor of the
    // trapper modes (shown through the trap editor when hidden); none in the
    // separation viewer. A mode without one lays out as if it were 250 wide.
    ADMW_ADMDialog* side = nullptr;
    if (TRPR_IsTrapperMode(m_CurrentMode) && m_PropertiesDialog && m_PropertiesDialog->GetDialogRef())
    {
        side = m_PropertiesDialog.get();
        if (!ADM_DialogIsVisible(side->GetDialogRef()) && m_TrapEditor)
            m_TrapEditor->SendPropertiesEditorMsg(true);
    }
    const bool separationViewer = TRPR_IsSeparationViewerMode(m_CurrentMode);
    const ADM_Rect sideBounds = side ? side->GetBoundsRect() : ADM_Rect{0, 0, 250, 0};
    const std::int32_t sideWidth = sideBounds.Width();
    const std::int32_t sideHeight = sideBounds.Height();

    // The host's document area, in its own coordinates and on the screen:
    // the stand-in host's document area is the main screen area.
    const ADM_Rect area = ADM_BasicGetScreenArea(ADM_Point{0, 0});
    const ADM_Rect& screen = area;

    DocFrame frame;
    frame.left = static_cast<std::int16_t>(area.left);
    frame.top = static_cast<std::int16_t>(area.top);
    frame.right = static_cast<std::int16_t>(separationViewer ? area.left + 250 : area.left + sideWidth);
    frame.bottom = static_cast<std::int16_t>(separationViewer ? area.top + 300 : area.bottom - sideHeight - 185);
    GLOB_Object user = UserOf(*m_CurrentStore);
    const GLOB_Doc& doc = m_CurrentStore->GetDoc();
    GLOB_ObjectVector values{doc.NewInteger(frame.left), doc.NewInteger(frame.top), doc.NewInteger(frame.right),
                             doc.NewInteger(frame.bottom)};
    user.PutCopied("DocWindowRect", values.MakeArray(&doc));
    m_CurrentStore->SetObject("User", user);
    ApplyDocWindowRect(true, false);

    if (m_SeparationsDialog && m_SeparationsDialog->GetDialogRef())
        m_SeparationsDialog->SetBoundsRect(
            separationViewer ? ADM_Rect{screen.left, screen.top + 310, screen.left + 250, screen.top + 475}
                             : ADM_Rect{screen.left, screen.bottom - 165, screen.left + sideWidth, screen.bottom});
    if (side)
        side->Move(screen.left, screen.bottom - sideHeight - 175);
    if (m_TrapEditor && m_TrapEditor->GetDialogRef())
        m_TrapEditor->Place(ADM_Rect{separationViewer ? screen.left + 260 : screen.left + sideWidth + 10, screen.top,
                                     screen.right, screen.bottom});
}

void TRPR_Plugin::ApplyDocWindowRect(bool remember, bool recordZoom)
{
    m_Arranged = true;
    if (remember)
        for (HOST_Word document : OpenDocuments())
            RememberDocFrame(document);
    const bool maximized = IsMaximized(WindowOf(XCHG_AVCall12()));
    if (recordZoom)
        m_WasMaximized = maximized;
    if (!m_CurrentStore)
        return;
    DocFrame stored;
    if (!StoredFrame(*m_CurrentStore, stored))
        return;
    if (maximized)
    {
        // A frame stored while maximised leaves the windows maximised and unarranged.
        if (stored.left == -1 || stored.top == -1 || stored.right == -1 || stored.bottom == -1)
        {
            m_Arranged = false;
            return;
        }
        for (HOST_Word document : OpenDocuments())
            if (HOST_Word window = WindowOf(document))
                Restore(window);
    }
    for (HOST_Word document : OpenDocuments())
        ApplyDocWindowRectTo(document);
}

void TRPR_Plugin::RestoreWindows()
{
    HOST_Word front = XCHG_AVCall12();
    if (front && m_CurrentStore)
        SaveDocWindowRect(front, *m_CurrentStore);
    HOST_Word frontWindow = WindowOf(front);
    if (!m_Arranged || !frontWindow)
        return;
    if (IsMaximized(frontWindow))
        for (HOST_Word document : OpenDocuments())
            if (HOST_Word window = WindowOf(document))
                Restore(window);
    if (m_WasMaximized)
    {
        for (HOST_Word document : OpenDocuments())
            if (HOST_Word window = WindowOf(document))
                XCHG_AVCall186(window, 1);
    }
    else
        for (HOST_Word document : OpenDocuments())
            RestoreDocFrame(document);
    m_Arranged = false;
}

void TRPR_Plugin::SaveDocWindowRect(HOST_Word document, XCHG_PluginPreferences& store)
{
    HOST_Word window = WindowOf(document);
    if (!window)
        return;
    DocFrame frame = ReadFrame(window);
    GLOB_Object user = UserOf(store);
    GLOB_ObjectVector values{store.GetDoc().NewInteger(frame.left), store.GetDoc().NewInteger(frame.top),
                             store.GetDoc().NewInteger(frame.right), store.GetDoc().NewInteger(frame.bottom)};
    user.PutCopied("DocWindowRect", values.MakeArray(&store.GetDoc()));
    store.SetObject("User", user);
}

void TRPR_Plugin::RememberDocFrame(HOST_Word document)
{
    HOST_Word window = WindowOf(document);
    if (window && !RememberedFrames().count(document))
        RememberedFrames()[document] = ReadFrame(window);
}

void TRPR_Plugin::ApplyDocWindowRectTo(HOST_Word document)
{
    HOST_Word window = WindowOf(document);
    DocFrame stored;
    if (window && m_CurrentStore && StoredFrame(*m_CurrentStore, stored))
    {
        const std::int16_t frame[4] = {stored.left, stored.top, stored.right, stored.bottom};
        SetDocFrame(window, frame);
    }
}

void TRPR_Plugin::ForgetRememberedFrames() { RememberedFrames().clear(); }

void TRPR_Plugin::RestoreDocFrame(HOST_Word document)
{
    HOST_Word window = WindowOf(document);
    if (!window)
        return;
    auto found = RememberedFrames().find(document);
    DocFrame f = found != RememberedFrames().end() ? found->second : ReadFrame(window);
    const std::int16_t frame[4] = {f.left, f.top, f.right, f.bottom};
    SetDocFrame(window, frame);
}

void TRPR_Plugin::SetDocFrame(HOST_Word window, const std::int16_t frame[4])
{
    const DocFrame f{frame[0], frame[1], frame[2], frame[3]};
    if (AllEqual(f, -1))
    {
        XCHG_AVCall186(window, 1);
        return;
    }
    if (AllEqual(f, -2))
    {
        WINDOWPLACEMENT placement;
        GetWindowPlacement(PlatformOf(window), &placement);
        placement.showCmd = SW_SHOWMINIMIZED;
        SetWindowPlacement(PlatformOf(window), &placement);
        return;
    }
    if (IsMaximized(window) || IsMinimized(window))
        Restore(window);
    SetFrame(window, f);
    KeepDocWindowVisible(window);
}

void TRPR_Plugin::KeepDocWindowVisible(HOST_Word window)
{
    // A window whose top-left corner lies outside the document area goes
    // back to its origin with its size kept.
    const ADM_Rect area = ADM_BasicGetScreenArea(ADM_Point{0, 0});
    DocFrame frame = ReadFrame(window);
    const std::int32_t left = frame.left - area.left;
    const std::int32_t top = frame.top - area.top;
    if (left <= area.Width() && top <= area.Height())
        return;
    const std::int16_t width = static_cast<std::int16_t>(frame.right - frame.left);
    const std::int16_t height = static_cast<std::int16_t>(frame.bottom - frame.top);
    frame = DocFrame{0, 0, width, height};
    SetFrame(window, frame);
}

// --- pending screen assignments ---

void TRPR_Plugin::CommitPendingScreens(bool commitWithoutCancel)
{
    if (m_ScreenScanFailed)
        return;
    // The failed-update mark of the display list blocks further commits.
    if (!m_DisplayList.IsDirty() || m_DisplayList.IsCommitBlocked())
        return;
    TRPR_ProgressMonitorDialog* progress = nullptr;
    try
    {
        TINF_PageState pageState = m_TrapEditor ? m_TrapEditor->GetPageState() : TINF_PageState();
        TPDF_PageReference selectionPage;
        TPDF_SeparatedPage separatedPage;
        TINF_OperationList operations = m_OperationFactory.CommitScreening(
            &m_DisplayList, &pageState.displayOptions, &pageState.displayPage, GetObjectKey());
        if (commitWithoutCancel)
        {
            progress = &GetProgressDialog();
            progress->SetCancelAllowed(false);
        }
        try
        {
            ApplyOperationResults(pageState, selectionPage, separatedPage, operations, true, false, false, false,
                                  false, false, true, commitWithoutCancel);
        }
        catch (...)
        {
            if (progress)
                progress->SetCancelAllowed(true);
            throw;
        }
        if (progress)
            progress->SetCancelAllowed(true);
        m_DisplayList.ClearDirty();
    }
    catch (const GLIB_Exception& exception)
    {
        m_DisplayList.SetCommitBlocked(1);
        ADMW_ReportException(exception);
        RecoverAfterFailure(-1);
    }
    catch (...)
    {
        m_DisplayList.SetCommitBlocked(1);
        RecoverAfterFailure(14027);
        throw;
    }
}
