#include "EXCS/EXCS_ColorSepTool.h"

#include "COSF/COSF_HostPath.h"
#include "COSF/COSF_PDFL_Impl.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CSEP/CSEP_PDFSeparator.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "EXCS/EXCS_ColorDialog.h"
#include "EXCS/EXCS_PageStateScope.h"
#include "EXCS/EXCS_ProgressMonitor.h"
#include "EXCS/EXCS_ViewWindow.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GFIL/GFIL_UtilsWin32.h"
#include "GLIB/GLIB_BadAllocException.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_HostCallbackGuard.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_PluginKit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>

namespace
{
constexpr std::uint32_t kCancelRequested = 1206003;
constexpr std::uint32_t kCannotSeparate = 1129001;
constexpr std::uint32_t kOutOfMemory = 1125002;
constexpr HOST_Word kBusyCursor = 1112;

HOST_Word W(const void* pointer) { return reinterpret_cast<HOST_Word>(pointer); }

// 16.16 fixed point, rounded. Page points beyond what it holds (an absurd
// page box) saturate instead of wrapping around.
HOST_Fixed FixedOf(double value)
{
    const double fixed = std::floor(value * 65536.0 + 0.5);
    if (!(fixed > INT32_MIN))
        return INT32_MIN;
    return fixed < INT32_MAX ? static_cast<HOST_Fixed>(fixed) : INT32_MAX;
}

HOST_Fixed Saturated(std::int64_t value)
{
    return static_cast<HOST_Fixed>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}
HOST_Fixed FixedSum(HOST_Fixed a, HOST_Fixed b) { return Saturated(std::int64_t{a} + b); }
HOST_Fixed FixedDiff(HOST_Fixed a, HOST_Fixed b) { return Saturated(std::int64_t{a} - b); }

// Adds the time from its making to its end to a total, in milliseconds.
class PhaseTimer
{
public:
    explicit PhaseTimer(double& total) : m_Total(total), m_Start(std::chrono::steady_clock::now()) {}
    ~PhaseTimer()
    {
        m_Total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_Start).count();
    }
    PhaseTimer(const PhaseTimer&) = delete;
    PhaseTimer& operator=(const PhaseTimer&) = delete;

private:
    double& m_Total;
    std::chrono::steady_clock::time_point m_Start;
};

void LogError(const std::string& text) { GLIB_LogMessage(2, text.c_str(), "EXCS_ColorSepTool", __LINE__); }

// The plug-in's string in a host note alert.
void EXCS_AlertString(unsigned id)
{
    char text[512];
    XCHG_LoadResourceString(id, text, sizeof text);
    XCHG_AVCall5(text);
}

void BusyCursor() { XCHG_AVCall160(XCHG_AVCall159(kBusyCursor)); }

// The page a page view shows, or none.
HOST_PDPage PageOf(HOST_Word pageView)
{
    return pageView ? reinterpret_cast<HOST_PDPage>(XCHG_AVCall109(pageView)) : nullptr;
}
}  // namespace

EXCS_ColorSepTool::EXCS_ColorSepTool() { m_CancelRequester.SetCancelCallback(&m_CancelCallback); }

EXCS_ColorSepTool::~EXCS_ColorSepTool()
{
    if (m_PlateCache)
        m_PlateCache->FreeBlocks(true);
    m_PlateCache.reset();
    m_PlateEntries.clear();
    m_CurrentView = nullptr;
    m_ColorDialog.reset();
    m_ViewWindow.reset();
    m_Views.clear();
    m_DisplayImage.FreeBitmap();
    m_RenderImage.FreeBitmap();
}

HOST_Atom EXCS_ColorSepTool::GetToolType() { return PDFL_CorCall5("VAXO:EXCS_ColorSepTool"); }

void EXCS_ColorSepTool::OnRegister()
{
    struct Registration
    {
        std::int32_t number;
        HOST_Proc procedure;
    };
    const Registration registrations[] = {
        {2, reinterpret_cast<HOST_Proc>(&Notification_AVAppFrontDocDidChange)},
        {14, reinterpret_cast<HOST_Proc>(&Notification_AVPageViewDidChange)},
        {34, reinterpret_cast<HOST_Proc>(&Notification_PDPageContentsDidChange)},
        {7, reinterpret_cast<HOST_Proc>(&Notification_AVDocWillClose)},
        {56, reinterpret_cast<HOST_Proc>(&Notification_PDDocWillSaveEx)},
        {6, reinterpret_cast<HOST_Proc>(&Notification_AVDocDidDeactivate)},
    };
    for (const Registration& r : registrations)
    {
        HOST_Callback callback = PDFL_CorCall8(gXCHG_Kit.extension, r.procedure);
        XCHG_AVCall41(r.number, gXCHG_Kit.extension, callback, this);
        m_Notifications.push_back(callback);
        if (r.number == 2)
        {
            // Viewer call 139: the page-view cursor procedure, after the first notification.
            m_CursorProc =
                PDFL_CorCall8(gXCHG_Kit.extension, reinterpret_cast<HOST_Proc>(&Notification_AdjustCursor));
            XCHG_AVCall139(reinterpret_cast<HOST_Word>(m_CursorProc), W(this));
        }
    }
    EXCS_RectTool::OnRegister();
    SetResolution(2);
    SetMagnification(0);
}

void EXCS_ColorSepTool::OnUnregister()
{
    static const std::int32_t numbers[] = {2, 14, 34, 7, 56, 6};
    for (std::size_t i = 0; i < m_Notifications.size(); ++i)
    {
        XCHG_AVCall42(numbers[i], gXCHG_Kit.extension, m_Notifications[i], this);
        PDFL_CorCall9(m_Notifications[i]);
    }
    m_Notifications.clear();
    if (m_CursorProc)
    {
        XCHG_AVCall140(reinterpret_cast<HOST_Word>(m_CursorProc));
        PDFL_CorCall9(m_CursorProc);
        m_CursorProc = nullptr;
    }
    EXCS_RectTool::OnUnregister();
}

// --- activation and windows ---

void EXCS_ColorSepTool::Activate()
{
    for (XUTL_WinOffscreenImage* image : {&m_DisplayImage, &m_RenderImage})
        if (!image->IsValid())
        {
            int width = 0, height = 0;
            image->GetScreenSize(width, height);
            image->Create(width, height, 32);
        }
    if (!m_PlateCache)
    {
        int width = 0, height = 0;
        m_DisplayImage.GetScreenSize(width, height);
        m_PlateCache = std::make_unique<GNRC_GenCache>(width * height * 4, nullptr);
    }
    if (!m_ColorDialog)
    {
        auto dialog = std::make_unique<EXCS_ColorDialog>(this);
        if (!dialog->Create(XCHG_GetPluginModule(), "VAXO:EXCS_ColorDialog", EXCS_ColorDialog::kResourceID, 2))
        {
            XCHG_AVCall5("Failed to create color dialog!");
            OnDeactivate();
            return;
        }
        m_ColorDialog = std::move(dialog);
        m_CancelCallback.SetDialog(m_ColorDialog.get());
        m_CancelRequester.SetCancelCallback(&m_CancelCallback);
    }
    if (!m_ViewWindow)
    {
        auto window = std::make_unique<EXCS_ViewWindow>(this);
        if (!window->Create(XCHG_GetPluginModule(), "VAXO:SeparationViewer", EXCS_ViewWindow::kResourceID, 4))
        {
            XCHG_AVCall5("Failed to create the view window dialog!");
            OnDeactivate();
            return;
        }
        m_ViewWindow = std::move(window);
        ADM_DialogSetBoundsRect(m_ViewWindow->GetDialogRef(),
                                ADM_Rect{50, 100, 50 + m_ImageWidth, 100 + m_ImageHeight});
    }
    if (!m_ViewWindow->IsVisible())
    {
        // Without a page view the dialog keeps the state of its set-up.
        if (HOST_Word pageView = FrontPageView())
            SetPageView(pageView);
        m_ViewWindow->Show(true);
        m_ColorDialog->Show(true);
        m_ColorDialog->Fill(CurrentOrDefaultView());
    }
    EXCS_RectTool::OnActivate(true);
}

void EXCS_ColorSepTool::CloseWindows()
{
    if (m_ColorDialog)
        m_ColorDialog->Show(false);
    if (m_ViewWindow)
        m_ViewWindow->Show(false);
    m_DisplayImage.FreeBitmap();
    m_RenderImage.FreeBitmap();
    if (m_PlateCache)
        m_PlateCache->FreeBlocks(true);
    m_PlateCache.reset();
    m_PlateEntries.clear();
    m_CachedWidth = m_CachedHeight = m_PlateCount = 0;
}

void EXCS_ColorSepTool::ReleaseAll()
{
    CloseWindows();
    m_CancelCallback.SetDialog(nullptr);
    m_ColorDialog.reset();
    m_ViewWindow.reset();
    m_CurrentView = nullptr;
    m_Views.clear();
    m_DefaultView.Reset();
}

void EXCS_ColorSepTool::ShowBlank()
{
    if (m_DisplayImage.IsValid())
        m_DisplayImage.Fill(m_ImageWidth, m_ImageHeight, 51);
    RedrawImage();
}

void EXCS_ColorSepTool::RedrawImage()
{
    if (m_ViewWindow)
        m_ViewWindow->RedrawImage();
}

void EXCS_ColorSepTool::SetDialogStatus(int state)
{
    if (m_ColorDialog)
        m_ColorDialog->SetStatus(state);
}

// --- views ---

void EXCS_ColorSepTool::SetPageView(HOST_Word pageView) { ShowPage(PageOf(pageView), pageView); }

void EXCS_ColorSepTool::ShowPage(HOST_PDPage page, HOST_Word pageView)
{
    if (!page)
    {
        m_CurrentView = nullptr;
        ShowBlank();
        if (m_ColorDialog)
            m_ColorDialog->Fill(m_DefaultView);
        SetDialogStatus(1);
        return;
    }
    int state = 0;
    if (EXCS_View* found = FindView(page, true))
    {
        m_CurrentView = found;
        state = found->GetState() == 5 ? 3 : found->GetState();
    }
    else
    {
        m_CurrentView = NewViewForPage(page, pageView);
    }
    UpdatePageState(state);
    if (m_ColorDialog)
        m_ColorDialog->Fill(*m_CurrentView);
    if (pageView)
        DrawRect(pageView);
}

EXCS_View* EXCS_ColorSepTool::NewViewForPage(HOST_PDPage page, HOST_Word pageView)
{
    EXCS_View* view = FindView(nullptr, false);
    m_CurrentView = view;
    try
    {
        view->SetPage(page);
    }
    catch (const GLIB_Exception& e)
    {
        // Resources that cannot be read (an unknown colour space, a broken
        // colorant function) leave the page without plates: it cannot be
        // separated, and the view keeps nothing of it.
        view->Reset();
        LogError("Exception separating page: " + e.GetNarrowMessage());
        EXCS_AlertString(2002);
        return view;
    }
    const GRPH_Rect& box = view->GetPageBox();
    double x = (box.x0 + box.x1) / 2, y = (box.y0 + box.y1) / 2;
    if (pageView)
    {
        // Viewer calls 108 and 155: the visible device rectangle, in page space.
        HOST_DevRect visible;
        XCHG_AVCall108(pageView, W(&visible));
        HOST_FixedRect area;
        XCHG_AVCall155(pageView, W(&visible), W(&area));
        x = (area.left + area.right) / 2.0 / 65536.0;
        y = (area.top + area.bottom) / 2.0 / 65536.0;
    }
    view->SetCenter(x, y);
    return view;
}

EXCS_View* EXCS_ColorSepTool::FindView(HOST_PDPage page, bool moveToFront)
{
    if (page)
    {
        for (auto it = m_Views.begin(); it != m_Views.end(); ++it)
            if ((*it)->GetPage() == page)
            {
                EXCS_View* found = it->get();
                if (moveToFront)
                    m_Views.splice(m_Views.end(), m_Views, it);
                return found;
            }
        return nullptr;
    }
    if (m_Views.size() >= kMaxViews)
        return m_Views.front().get();
    m_Views.push_back(std::make_unique<EXCS_View>());
    return m_Views.back().get();
}

void EXCS_ColorSepTool::RemoveView(EXCS_View* view)
{
    if (view == m_CurrentView)
        m_CurrentView = nullptr;
    m_Views.remove_if([&](const std::unique_ptr<EXCS_View>& v) { return v.get() == view; });
}

void EXCS_ColorSepTool::UpdatePageState(int state)
{
    switch (state)
    {
    case 0:
        ShowBlank();
        SetDialogStatus(0);
        break;
    case 1:
        BusyCursor();
        SetDialogStatus(2);
        break;
    case 2:
        SetDialogStatus(3);
        BusyCursor();
        break;
    case 3:
        ShowBlank();
        SetDialogStatus(0);
        break;
    case 4:
        BusyCursor();
        SetDialogStatus(3);
        break;
    case 5:
        SetDialogStatus(1);
        break;
    default:
        GLIB_LogMessage(0, ("Invalid page state encountered: " + std::to_string(state)).c_str(), __FILE__, __LINE__);
        return;
    }
    if (m_CurrentView)
        m_CurrentView->SetState(state);
}

void EXCS_ColorSepTool::Update(bool force)
{
    if (!m_CurrentView)
        return;
    if (force || m_CurrentView->GetState() != 0)
        SeparateAndRender(m_CurrentView);
    else
        ShowBlank();
}

// --- separation ---

bool EXCS_ColorSepTool::SeparatePage()
{
    if (!m_CurrentView || !m_CurrentView->GetPage())
        return false;
    EXCS_View* view = m_CurrentView;
    GFIL_FileSpec guard;
    try
    {
        HOST_PDPage page = view->GetPage();
        CPDF_Doc source = CPDF_WrapPDDoc(PDFL_PDCall139(page));
        CPDF_Page pageObject(COSF_MakeObject(source, PDFL_PDCall140(page)));
        GFIL_FileSpec file = GFIL_GetTempFileSpec();
        guard = file;
        CPDF_Doc target = CPDF_NewPDFLDoc();
        target.CreateForFile(file);
        std::vector<std::string> inks;
        pageObject.GetResources().GetUsedColorants(inks, false, true, false);
        {
            EXCS_ProgressMonitor monitor(m_ColorDialog.get());
            CSEP_SepJobContext job;
            job.SetUseTempFiles(1);
            job.Init(target, inks);
            SetCancelled(false);
            job.SetProgressCallback(&m_CancelCallback, 0.5);
            monitor.AttachToJob(job);
            CSEP_PDFSeparator separator;
            separator.SetJobContext(job);
            EXCS_PageStateScope scope(1, 0, *this);
            std::vector<GLOB_Object> plates;
            separator.Separate(pageObject, 0, plates);
            monitor.Finish();
            scope.Commit(2);
            view->SetJobContext(job);
        }
        target.Save(0, 1);
        target.Close();
        COSF_HostPath path;
        path.Set(file, nullptr);
        // Document calls 66 and 75: open the plates, and the host deletes the file at close.
        HOST_PDDoc plates = PDFL_PDCall66(path.GetPath(), path.GetFileSys(), 0, 0);
        guard = GFIL_FileSpec();
        PDFL_PDCall75(plates, 8);
        view->SetSeparatedDoc(plates);
        return true;
    }
    catch (const GLIB_Exception& e)
    {
        GFIL_DeleteIfExists(guard);
        std::uint32_t code = e.GetCode();
        if (code == kCancelRequested)
            return false;
        if (code == kCannotSeparate)
        {
            LogError("Error separting page: " + e.GetNarrowMessage());
            EXCS_AlertString(2003);
        }
        else if (code == kOutOfMemory)
        {
            LogError("Bad allocation separating page: try increasing memory ");
            EXCS_AlertString(20027);
        }
        else
        {
            LogError("Exception separating page: " + e.GetNarrowMessage());
            EXCS_AlertString(2002);
        }
    }
    catch (const std::bad_alloc&)
    {
        GFIL_DeleteIfExists(guard);
        LogError("Bad allocation separating page: try increasing memory ");
        EXCS_AlertString(20027);
    }
    catch (const GLIB_FatalException&)
    {
        GFIL_DeleteIfExists(guard);
        throw;
    }
    catch (...)
    {
        GFIL_DeleteIfExists(guard);
        LogError("Unknown exception separating page");
        EXCS_AlertString(2002);
    }
    return false;
}

// --- rendering ---

void EXCS_ColorSepTool::ComputeTransform(const EXCS_View& view, int width, int height, int dpi,
                                         HOST_FixedMatrix& matrix, HOST_FixedRect& update) const
{
    double s = dpi / 72.0;
    double cx = view.GetCenterX(), cy = view.GetCenterY();
    int rotation = view.GetPage() ? PDFL_PDPageGetRotate(view.GetPage()) : 0;
    double hw = width / 2.0, hh = height / 2.0;
    switch (rotation)
    {
    case 0:
        matrix = {FixedOf(s), 0, 0, FixedOf(-s), FixedSum(FixedOf(-s * cx), FixedOf(hw)),
                  FixedSum(FixedOf(s * cy), FixedOf(hh))};
        break;
    case 90:
        matrix = {0, FixedOf(s), FixedOf(s), 0, FixedSum(FixedOf(-s * cy), FixedOf(hw)),
                  FixedSum(FixedOf(-s * cx), FixedOf(hh))};
        break;
    case 180:
        matrix = {FixedOf(-s), 0, 0, FixedOf(s), FixedSum(FixedOf(s * cx), FixedOf(hw)),
                  FixedSum(FixedOf(-s * cy), FixedOf(hh))};
        break;
    case 270:
        matrix = {0, FixedOf(-s), FixedOf(-s), 0, FixedSum(FixedOf(s * cy), FixedOf(hw)),
                  FixedSum(FixedOf(s * cx), FixedOf(hh))};
        break;
    default:
        GLIB_LogMessage(0, ("Unexpected value for page rotate: " + std::to_string(rotation)).c_str(), __FILE__,
                        __LINE__);
        return;
    }
    double w = (rotation == 0 || rotation == 180) ? width / s : height / s;
    double h = (rotation == 0 || rotation == 180) ? height / s : width / s;
    update.left = FixedDiff(FixedOf(cx), FixedOf(w * 0.5));
    update.right = FixedSum(update.left, FixedOf(w));
    update.bottom = FixedDiff(FixedOf(cy), FixedOf(h * 0.5));
    update.top = FixedSum(update.bottom, FixedOf(h));
}

void EXCS_ColorSepTool::SeparateAndRender(EXCS_View* view)
{
    const int w = m_ImageWidth, h = m_ImageHeight;
    m_Timings = Timings();
    SetCancelled(false);
    m_CurrentView = view;
    m_DisplayImage.Fill(w, h, 255);
    bool separated = view->GetSeparatedDoc() != nullptr;
    if (!separated)
    {
        PhaseTimer timer(m_Timings.separating);
        separated = SeparatePage();
    }
    if (!separated)
    {
        UpdatePageState(3);
        return;
    }
    EXCS_PageStateScope scope(4, 3, *this);
    // A resolution below one dot per inch (Fit in a tiny window) draws at one.
    int dpi = std::max(1, view->GetResolution(w, h));
    HOST_FixedMatrix matrix;
    HOST_FixedRect update;
    ComputeTransform(*view, w, h, dpi, matrix, update);

    // The page area in image pixels: the page box's corners through the matrix.
    const GRPH_Rect& box = view->GetPageBox();
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (double x : {box.x0, box.x1})
        for (double y : {box.y0, box.y1})
        {
            double dx = (matrix.a * x + matrix.c * y + matrix.h) / 65536.0;
            double dy = (matrix.b * x + matrix.d * y + matrix.v) / 65536.0;
            minX = std::min(minX, dx), maxX = std::max(maxX, dx);
            minY = std::min(minY, dy), maxY = std::max(maxY, dy);
        }
    int left = std::clamp(static_cast<int>(std::floor(minX)), 0, w);
    int top = std::clamp(static_cast<int>(std::floor(minY)), 0, h);
    int right = std::clamp(static_cast<int>(std::ceil(maxX)), 0, w + 1);
    int bottom = std::clamp(static_cast<int>(std::ceil(maxY)), 0, h + 1);
    if (m_ViewWindow)
        m_ViewWindow->SetPageArea(left, top, right, bottom);

    bool sizeChanged = false;
    if (w != m_CachedWidth || h != m_CachedHeight)
    {
        m_CachedWidth = w, m_CachedHeight = h;
        m_PlateCache->SetBlockSize(w * h);
        sizeChanged = true;
    }
    int count = view->GetPlateCount();
    bool countChanged = count != m_PlateCount;
    if (countChanged)
    {
        m_PlateCount = count;
        m_PlateEntries.assign(static_cast<std::size_t>(count), nullptr);
    }
    if (countChanged || sizeChanged)
    {
        try
        {
            for (auto& entry : m_PlateEntries)
                entry = m_PlateCache->NewEntry();
        }
        catch (const GLIB_Exception& e)
        {
            LogError("GLIB Exception encoutered acquiring cache: " + e.GetNarrowMessage());
            EXCS_AlertString(2001);
            return;
        }
        catch (const GLIB_FatalException&)
        {
            throw;
        }
        catch (...)
        {
            LogError("Unknown exception encoutered acquiring cache.");
            EXCS_AlertString(2001);
            return;
        }
    }

    bool cancelled = false;
    HOST_PDDoc plates = view->GetSeparatedDoc();
    for (int i = 0; i < count && !cancelled; ++i)
    {
        HOST_PDPage page = PDFL_PDCall84(plates, i);
        try
        {
            PhaseTimer timer(m_Timings.drawing);
            m_RenderImage.Fill(w, h, 255);
            m_RenderImage.DrawPage(page, &matrix, W(&update),
                                   reinterpret_cast<HOST_Word>(&XCHG_CancelRequester::ShouldCancel),
                                   W(&m_CancelRequester));
        }
        catch (const GLIB_Exception& e)
        {
            PDFL_PDCall138(page);
            LogError("GLIB_Exception while rendering page : " + e.GetNarrowMessage());
            EXCS_AlertString(2002);
            return;
        }
        catch (const GLIB_FatalException&)
        {
            PDFL_PDCall138(page);
            throw;
        }
        catch (...)
        {
            PDFL_PDCall138(page);
            LogError("Unknow Exception while rendering page");
            EXCS_AlertString(2002);
            return;
        }
        if (IsCancelled())
        {
            PDFL_PDCall138(page);
            cancelled = true;
            break;
        }
        std::optional<PhaseTimer> caching(std::in_place, m_Timings.caching);
        std::uint8_t* block = nullptr;
        try
        {
            block = static_cast<std::uint8_t*>(m_PlateCache->MakeResident(m_PlateEntries[i], false));
        }
        catch (const GLIB_Exception& e)
        {
            PDFL_PDCall138(page);
            LogError("GLIB Exception encoutered acquiring cache: " + e.GetNarrowMessage());
            EXCS_AlertString(2001);
            return;
        }
        if (!block)
        {
            PDFL_PDCall138(page);
            LogError("Unknown exception encoutered acquiring cache.");
            EXCS_AlertString(2001);
            return;
        }
        const std::uint32_t* bits = m_RenderImage.GetBits();
        int rowPixels = m_RenderImage.GetBytesPerRow() / 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                block[static_cast<std::size_t>(y) * w + x] =
                    static_cast<std::uint8_t>(bits[static_cast<std::size_t>(y) * rowPixels + x] & 0xFF);
        caching.reset();
        if (view->IsPlateVisible(i))
        {
            PhaseTimer timer(m_Timings.painting);
            m_Lookup.Colorize(m_DisplayImage, nullptr, block, view->GetPlateColor(i), w, h, 1.0);
        }
        PDFL_PDCall138(page);
        cancelled = IsCancelled();
    }
    {
        PhaseTimer timer(m_Timings.painting);
        m_DisplayImage.BlendColors(w, h);
    }
    if (!cancelled)
        scope.Commit(5);
    RedrawImage();
}

const std::uint8_t* EXCS_ColorSepTool::GetPlatePlane(int plate)
{
    if (!m_PlateCache || plate < 0 || plate >= static_cast<int>(m_PlateEntries.size()))
        return nullptr;
    return static_cast<const std::uint8_t*>(m_PlateCache->MakeResident(m_PlateEntries[plate], true));
}

void EXCS_ColorSepTool::Recomposite()
{
    EXCS_View& view = CurrentOrDefaultView();
    m_Timings = Timings();
    m_DisplayImage.Fill(m_ImageWidth, m_ImageHeight, 255);
    if (!view.GetSeparatedDoc())
    {
        SeparatePage();
        if (!view.GetSeparatedDoc())
            return;
    }
    SetCancelled(false);
    try
    {
        for (int i = 0; i < view.GetPlateCount() && i < static_cast<int>(m_PlateEntries.size()); ++i)
        {
            if (view.IsPlateVisible(i))
            {
                const std::uint8_t* block = nullptr;
                {
                    PhaseTimer timer(m_Timings.caching);
                    block = static_cast<const std::uint8_t*>(m_PlateCache->MakeResident(m_PlateEntries[i], true));
                }
                if (block)
                {
                    PhaseTimer timer(m_Timings.painting);
                    m_Lookup.Colorize(m_DisplayImage, nullptr, block, view.GetPlateColor(i), m_ImageWidth,
                                      m_ImageHeight, 1.0);
                }
            }
            if (IsCancelled())
                break;
        }
    }
    catch (const GLIB_Exception& e)
    {
        LogError("GLIB Exception encoutered acquiring cache: " + e.GetNarrowMessage());
        EXCS_AlertString(2001);
        return;
    }
    catch (const GLIB_FatalException&)
    {
        throw;
    }
    catch (...)
    {
        LogError("Unknown exception encoutered acquiring cache");
        EXCS_AlertString(2001);
        return;
    }
    {
        PhaseTimer timer(m_Timings.painting);
        m_DisplayImage.BlendColors(m_ImageWidth, m_ImageHeight);
    }
    RedrawImage();
}

// --- the control dialog's requests ---

void EXCS_ColorSepTool::SetResolution(int choice)
{
    HOST_Word pageView = FrontPageView();
    EraseRect(pageView);
    CurrentOrDefaultView().SetResolutionIndex(choice);
    if (m_CurrentView && pageView)
    {
        DrawRect(pageView);
        if (m_CurrentView->GetState() == 5)
        {
            m_CurrentView->SetState(3);
            Update(false);
        }
    }
}

void EXCS_ColorSepTool::SetMagnification(int choice)
{
    HOST_Word pageView = FrontPageView();
    EraseRect(pageView);
    CurrentOrDefaultView().SetMagnificationIndex(choice);
    if (m_CurrentView && pageView)
    {
        DrawRect(pageView);
        if (m_CurrentView->GetState() == 5)
            RedrawImage();
    }
}

void EXCS_ColorSepTool::SetPlateVisible(int plate, bool visible)
{
    if (!m_CurrentView)
        return;
    m_CurrentView->SetPlateVisible(plate, visible);
    if (m_CurrentView->GetState() == 5)
        Recomposite();
}

void EXCS_ColorSepTool::SetPlateColor(int plate, const CPDF_Color& color)
{
    EXCS_View& view = CurrentOrDefaultView();
    view.SetPlateColor(plate, color);
    if (view.GetState() == 5)
        Recomposite();
}

void EXCS_ColorSepTool::OnWindowResized()
{
    HOST_Word pageView = FrontPageView();
    if (!pageView || !m_ViewWindow)
        return;
    EraseRect(pageView);
    int w0 = m_ImageWidth, h0 = m_ImageHeight;
    m_ViewWindow->GetImageSize(m_ImageWidth, m_ImageHeight);
    if (m_ImageWidth == w0 && m_ImageHeight == h0)
        return;
    if (EXCS_View* view = m_CurrentView)
    {
        double d = std::max(1, view->GetResolution(m_ImageWidth, m_ImageHeight));
        double m = view->GetMagnification();
        double dx = (m_ImageWidth - w0) * 72.0 / d / m / 2, dy = (m_ImageHeight - h0) * 72.0 / d / m / 2;
        double cx = view->GetCenterX(), cy = view->GetCenterY();
        int rotation = PDFL_PDPageGetRotate(view->GetPage());
        switch (rotation)
        {
        case 0: view->SetCenter(cx + dx, cy - dy); break;
        case 90: view->SetCenter(cx - dy, cy - dx); break;
        case 180: view->SetCenter(cx - dx, cy + dy); break;
        case 270: view->SetCenter(cx + dy, cy + dx); break;
        default:
            GLIB_LogMessage(0, ("Invalid return value from PDFL_PDPageGetRotate: " + std::to_string(rotation)).c_str(),
                            __FILE__, __LINE__);
        }
    }
    DrawRect(pageView);
    Update(false);
}

// --- the viewed-area rectangle ---

bool EXCS_ColorSepTool::GetViewRect(HOST_Word pageView, HOST_FixedRect& rect)
{
    if (!m_CurrentView || PageOf(pageView) != m_CurrentView->GetPage())
        return false;
    double d = std::max(1, m_CurrentView->GetResolution(m_ImageWidth, m_ImageHeight));
    double m = m_CurrentView->GetMagnification();
    HOST_Fixed hx = FixedOf(m_ImageWidth * 72.0 / (d * m) / 2), hy = FixedOf(m_ImageHeight * 72.0 / (d * m) / 2);
    int rotation = PDFL_PDPageGetRotate(m_CurrentView->GetPage());
    HOST_Fixed a = (rotation == 0 || rotation == 180) ? hx : hy;
    HOST_Fixed b = (rotation == 0 || rotation == 180) ? hy : hx;
    HOST_Fixed cx = FixedOf(m_CurrentView->GetCenterX()), cy = FixedOf(m_CurrentView->GetCenterY());
    rect = HOST_FixedRect{FixedDiff(cx, a), FixedSum(cy, b), FixedSum(cx, a), FixedDiff(cy, b)};
    return true;
}

bool EXCS_ColorSepTool::ShouldDrawRect(HOST_Word pageView)
{
    return pageView && m_CurrentView && m_ColorDialog && m_ColorDialog->IsVisible() &&
           PageOf(pageView) == m_CurrentView->GetPage();
}

void EXCS_ColorSepTool::OnRectMoved(HOST_Word pageView, const HOST_FixedRect& rect)
{
    if (!m_CurrentView || PageOf(pageView) != m_CurrentView->GetPage())
        return;
    double x = (rect.left + rect.right) / 2.0 / 65536.0, y = (rect.top + rect.bottom) / 2.0 / 65536.0;
    if (std::fabs(x - m_CurrentView->GetCenterX()) <= 0.1 && std::fabs(y - m_CurrentView->GetCenterY()) <= 0.1)
        return;
    m_CurrentView->SetCenter(x, y);
    DrawRect(pageView);
    if (m_CurrentView->GetState() == 5)
        Update(false);
}

// --- host notifications ---

void EXCS_ColorSepTool::OnFrontDocChanged(HOST_Word document)
{
    if (!m_ColorDialog || !m_ColorDialog->IsVisible())
        return;
    SetPageView(document ? XCHG_AVCall49(document) : 0);
}

void EXCS_ColorSepTool::OnPageViewChanged(HOST_Word pageView, std::int32_t flags)
{
    if (IsActive() && pageView && (flags & 2))
        SetPageView(pageView);
}

void EXCS_ColorSepTool::OnPageContentsChanged(HOST_PDPage page)
{
    EXCS_View* view = FindView(page, false);
    if (!view)
        return;
    double cx = view->GetCenterX(), cy = view->GetCenterY();
    view->SetPage(page);
    view->SetCenter(cx, cy);
    if (view == m_CurrentView && m_ColorDialog && m_ColorDialog->IsVisible())
    {
        m_ColorDialog->Fill(*view);
        UpdatePageState(0);
    }
    else
    {
        view->SetState(0);
    }
}

void EXCS_ColorSepTool::OnDocWillClose(HOST_Word document)
{
    // Every view of the closing document goes, not only the shown page's:
    // each holds a page of it, which must be released while it still exists.
    HOST_PDDoc closing = document ? XCHG_AVCall48(document) : nullptr;
    if (!closing)
        return;
    std::vector<EXCS_View*> dropped;
    for (const auto& view : m_Views)
        if (view->GetPage() && PDFL_PDCall139(view->GetPage()) == closing)
            dropped.push_back(view.get());
    for (EXCS_View* view : dropped)
        RemoveView(view);
}

void EXCS_ColorSepTool::OnDocWillSave(HOST_PDDoc document, const HOST_PDSaveRec* params)
{
    if (!params || !(params->flags & HOST_kPDSaveFull))
        return;
    for (const auto& view : m_Views)
        if (view->GetPage() && PDFL_PDCall139(view->GetPage()) == document)
        {
            RemoveView(view.get());
            return;
        }
}

void EXCS_ColorSepTool::OnDocDeactivated(HOST_Word document)
{
    if (!m_CurrentView || !document)
        return;
    HOST_Word pageView = XCHG_AVCall49(document);
    if (pageView && PageOf(pageView) == m_CurrentView->GetPage())
        EraseRect(pageView);
}

void EXCS_ColorSepTool::Notification_AVAppFrontDocDidChange(HOST_Word document, void* clientData)
{
    XCHG_HostCallbackGuard("EXCS_ColorSepTool", "Notification_AVAppFrontDocDidChange",
                           [&] { static_cast<EXCS_ColorSepTool*>(clientData)->OnFrontDocChanged(document); });
}

void EXCS_ColorSepTool::Notification_AVPageViewDidChange(HOST_Word pageView, std::int32_t flags, void* clientData)
{
    XCHG_HostCallbackGuard("EXCS_ColorSepTool", "Notification_AVPageViewDidChange",
                           [&] { static_cast<EXCS_ColorSepTool*>(clientData)->OnPageViewChanged(pageView, flags); });
}

void EXCS_ColorSepTool::Notification_PDPageContentsDidChange(HOST_PDPage page, void* clientData)
{
    XCHG_HostCallbackGuard("EXCS_ColorSepTool", "Notification_PDPageContentsDidChange",
                           [&] { static_cast<EXCS_ColorSepTool*>(clientData)->OnPageContentsChanged(page); });
}

void EXCS_ColorSepTool::Notification_AVDocWillClose(HOST_Word document, void* clientData)
{
    XCHG_HostCallbackGuard("EXCS_ColorSepTool", "Notification_AVDocWillClose",
                           [&] { static_cast<EXCS_ColorSepTool*>(clientData)->OnDocWillClose(document); });
}

void EXCS_ColorSepTool::Notification_PDDocWillSaveEx(HOST_PDDoc document, const HOST_PDSaveRec* params,
                                                     void* clientData)
{
    XCHG_HostCallbackGuard("EXCS_ColorSepTool", "Notification_PDDocWillSaveEx",
                           [&] { static_cast<EXCS_ColorSepTool*>(clientData)->OnDocWillSave(document, params); });
}

void EXCS_ColorSepTool::Notification_AVDocDidDeactivate(HOST_Word document, void* clientData)
{
    XCHG_HostCallbackGuard("EXCS_ColorSepTool", "Notification_AVDocDidDeactivate",
                           [&] { static_cast<EXCS_ColorSepTool*>(clientData)->OnDocDeactivated(document); });
}

HOST_Bool EXCS_ColorSepTool::Notification_AdjustCursor(HOST_Word pageView, std::int16_t x, std::int16_t y,
                                                       void* clientData)
{
    return XCHG_HostCallbackGuard("EXCS_ColorSepTool", "Notification_AdjustCursor", [&] {
        return static_cast<EXCS_ColorSepTool*>(clientData)->OnAdjustCursor(pageView, x, y);
    });
}
