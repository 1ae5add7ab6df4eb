#pragma once
// EXCS_ColorSepTool: the one tool of the separation viewer. Choosing it opens
// the control dialog and the view window; the tool follows the page shown in
// the front document and keeps a view per page (at most ten, least recently
// used first). "Update" separates the page once into a hidden document of
// grey plate pages bound to a temporary file, has the host draw each plate
// at the chosen resolution, keeps one 8-bit plane per plate in a disk-backed
// block cache and multiplies the visible planes, each in its display colour,
// into the image the view window shows.
//
// Page states: 0 not separated (or changed), 1 separating, 2 separated,
// 3 separated but the image is not current, 4 rendering, 5 ready.

#include "CPDF/colour/CPDF_Color.h"
#include "EXCS/EXCS_CancelCallback.h"
#include "EXCS/EXCS_RectTool.h"
#include "EXCS/EXCS_View.h"
#include "GNRC/GNRC_GenCache.h"
#include "XCHG/XCHG_CancelRequester.h"
#include "XUTL/XUTL_ColorLookupTable.h"
#include "XUTL/XUTL_WinOffscreenImage.h"
#include "host/HOST_DocTypes.h"

#include <list>
#include <memory>
#include <vector>

class EXCS_ColorDialog;
class EXCS_ViewWindow;

class EXCS_ColorSepTool : public EXCS_RectTool
{
public:
    static constexpr std::size_t kMaxViews = 10;

    EXCS_ColorSepTool();
    ~EXCS_ColorSepTool() override;

    void OnActivate(bool persistent) override { Activate(); (void)persistent; }
    bool OnComputeEnabled() override { return true; }
    void OnUnregister() override;
    HOST_Atom GetToolType() override;
    void OnRegister() override;
    bool OnIsPersistent() override { return true; }
    unsigned GetOutlineColorID() override { return 1301; }
    bool GetViewRect(HOST_Word pageView, HOST_FixedRect& rect) override;
    void OnRectMoved(HOST_Word pageView, const HOST_FixedRect& rect) override;
    bool ShouldDrawRect(HOST_Word pageView) override;

    void Activate();
    // The page shown in the page view becomes the current page (none: no view).
    void SetPageView(HOST_Word pageView);
    // The same for a page given directly; the page view, when known, centres
    // a new view on its visible area.
    void ShowPage(HOST_PDPage page, HOST_Word pageView = 0);
    EXCS_View* FindView(HOST_PDPage page, bool moveToFront);
    void Update(bool force);
    void Recomposite();
    bool SeparatePage();
    void SeparateAndRender(EXCS_View* view);
    void UpdatePageState(int state);
    void SetResolution(int choice);
    void SetMagnification(int choice);
    void SetPlateVisible(int plate, bool visible);
    void SetPlateColor(int plate, const CPDF_Color& color);
    void SetCancelled(bool cancelled) { m_CancelCallback.SetCancelled(cancelled); }
    bool IsCancelled() const { return m_CancelCallback.IsCancelled(); }
    void ShowBlank();
    void CloseWindows();
    // At unload, while the host and its dialog manager still exist: the
    // windows are destroyed and every view goes (its page released, its
    // plate document closed, which deletes the plate file).
    void ReleaseAll();
    void OnWindowResized();

    // The host notifications (guarded, class "EXCS_ColorSepTool").
    static void Notification_AVAppFrontDocDidChange(HOST_Word document, void* clientData);
    static void Notification_AVPageViewDidChange(HOST_Word pageView, std::int32_t flags, void* clientData);
    static void Notification_PDPageContentsDidChange(HOST_PDPage page, void* clientData);
    static void Notification_AVDocWillClose(HOST_Word document, void* clientData);
    static void Notification_PDDocWillSaveEx(HOST_PDDoc document, const HOST_PDSaveRec* params, void* clientData);
    static void Notification_AVDocDidDeactivate(HOST_Word document, void* clientData);
    // The page-view cursor procedure: the tool's cursor adjustment.
    static HOST_Bool Notification_AdjustCursor(HOST_Word pageView, std::int16_t x, std::int16_t y, void* clientData);

    void OnFrontDocChanged(HOST_Word document);
    void OnPageViewChanged(HOST_Word pageView, std::int32_t flags);
    void OnPageContentsChanged(HOST_PDPage page);
    void OnDocWillClose(HOST_Word document);
    void OnDocWillSave(HOST_PDDoc document, const HOST_PDSaveRec* params);
    void OnDocDeactivated(HOST_Word document);

    // For the windows and tests.
    EXCS_View* GetCurrentView() const { return m_CurrentView; }
    EXCS_View& GetDefaultView() { return m_DefaultView; }
    EXCS_View& CurrentOrDefaultView() { return m_CurrentView ? *m_CurrentView : m_DefaultView; }
    const std::list<std::unique_ptr<EXCS_View>>& GetViews() const { return m_Views; }
    EXCS_ColorDialog* GetColorDialog() const { return m_ColorDialog.get(); }
    EXCS_ViewWindow* GetViewWindow() const { return m_ViewWindow.get(); }
    XUTL_WinOffscreenImage& GetDisplayImage() { return m_DisplayImage; }
    int GetImageWidth() const { return m_ImageWidth; }
    int GetImageHeight() const { return m_ImageHeight; }
    // The plate's 8-bit plane in the cache (255 no ink), made resident; null without one.
    const std::uint8_t* GetPlatePlane(int plate);
    int GetPlateCount() const { return m_PlateCount; }
    const GNRC_GenCache* GetPlateCache() const { return m_PlateCache.get(); }

    // Where the last Update or Recomposite spent its time, in milliseconds:
    // the separation run, the host's drawing of the plates, the cache (blocks
    // made resident, planes copied in or read back) and the painting of the
    // visible planes into the image.
    struct Timings
    {
        double separating = 0;
        double drawing = 0;
        double caching = 0;
        double painting = 0;
    };
    const Timings& GetLastTimings() const { return m_Timings; }

private:
    EXCS_View* NewViewForPage(HOST_PDPage page, HOST_Word pageView);
    void RemoveView(EXCS_View* view);
    void SetDialogStatus(int state);
    void RedrawImage();
    void ComputeTransform(const EXCS_View& view, int width, int height, int dpi, HOST_FixedMatrix& matrix,
                          HOST_FixedRect& update) const;

    EXCS_View m_DefaultView;
    EXCS_View* m_CurrentView = nullptr;
    std::list<std::unique_ptr<EXCS_View>> m_Views;
    int m_ImageWidth = 250;
    int m_ImageHeight = 250;
    std::unique_ptr<EXCS_ViewWindow> m_ViewWindow;
    std::unique_ptr<EXCS_ColorDialog> m_ColorDialog;
    XUTL_ColorLookupTable m_Lookup;
    EXCS_CancelCallback m_CancelCallback;
    XCHG_CancelRequester m_CancelRequester;
    XUTL_WinOffscreenImage m_DisplayImage;
    XUTL_WinOffscreenImage m_RenderImage;
    std::unique_ptr<GNRC_GenCache> m_PlateCache;
    std::vector<GNRC_GenCache::Entry> m_PlateEntries;
    int m_CachedWidth = 0;
    int m_CachedHeight = 0;
    int m_PlateCount = 0;
    std::vector<HOST_Callback> m_Notifications;
    HOST_Callback m_CursorProc = nullptr;
    Timings m_Timings;
};
