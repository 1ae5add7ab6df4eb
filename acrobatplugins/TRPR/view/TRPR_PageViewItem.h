#pragma once
// TRPR_PageViewItem: the page area of the trap editor dialog, a user item of
// the dialog manager. It owns the view geometry (TRPR_PageView), paints the
// image that the render cache (TRPR_Render) made for it, and turns the
// operator's mouse and keys into selections, zooms, pans and trap path edits.
//
// The item never changes the document: every request leaves it as a message
// on the dispatcher it shares with the dialog, and the dialog and the plug-in
// call back into it (SetUp, SetMagnification, SetCenter, ...) to set the new
// geometry.

#include "GLIB/GLIB_MessageDispatcher.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_Point.h"
#include "GRPH/GRPH_Rect.h"
#include "TRPR/view/TRPR_PageView.h"
#include "TRPR/TRPR_ToolMode.h"
#include "adm/BaseADMItem.h"

#include <cstdint>
#include <memory>
#include <string>

class TINF_ObjectsAtXYInterface;
class TINF_PagePropertiesInterface;
class TRPR_SelectByPositionMsg;

// What the mouse does in the page view; the effective mode picks the cursor
// and the handler.
enum TRPR_PageViewMode : int
{
    TRPR_kSelectObjectsMode = 0,
    TRPR_kSelectTrapsMode = 1,
    TRPR_kSelectBordersMode = 2,
    TRPR_kContextMenuMode = 3,
    TRPR_kEditTrapPathMode = 4,
    TRPR_kPanMode = 5,
    TRPR_kZoomInMode = 6,
    TRPR_kZoomOutMode = 7
};

class TRPR_PageViewItem : public BaseADMItem
{
public:
    // The dialog manager's tracker actions.
    enum TrackAction : std::int32_t
    {
        kButtonDown = 2,
        kMouseDrag = 1,
        kButtonUp = -2,
        kMouseMove = -1,
        kRightButtonDown = 4,
        kKeyStroke = -15
    };
    // Modifier bits as ADMW_GetModifierKeys gives them.
    static constexpr std::uint32_t kShiftKey = 0x20;
    static constexpr std::uint32_t kControlKey = 0x40;
    static constexpr std::uint32_t kAltKey = 0x80;
    static constexpr std::uint32_t kSpaceKey = 0x200;
    // The events the item asks the dialog manager for.
    static constexpr std::uint32_t kTrackMask = 0x82E602F6u;
    // Pick radius and handle sizes in view pixels.
    static constexpr double kSelectionPixels = 50.0;
    static constexpr double kPathHitPixels = 6.0;
    static constexpr double kHandlePixels = 6.0;
    static constexpr double kPathLinePixels = 2.0;
    // A drag smaller than this both ways is a click.
    static constexpr int kClickPixels = 10;

    // The tool mode of the editor that holds the item: its low byte enables
    // the modifier shortcuts, its third byte switches to the screening menu.
    explicit TRPR_PageViewItem(TRPR_ToolMode toolMode = TRPR_kTrapEditorMode);
    ~TRPR_PageViewItem() override;

    // Makes the user item in the dialog. The interfaces stay the caller's.
    ADMItemRef Create(ADMDialogRef dialog, std::int32_t itemID, const ADM_Rect& bounds,
                      TINF_ObjectsAtXYInterface* objectsAtXY, TINF_PagePropertiesInterface* pageProperties,
                      const GLIB_MessageDispatcher& dispatcher);
    // What Create keeps: the plug-in's query interfaces (not owned) and the
    // dialog's dispatcher, shared.
    void SetInterfaces(TINF_ObjectsAtXYInterface* objectsAtXY, TINF_PagePropertiesInterface* pageProperties,
                       const GLIB_MessageDispatcher& dispatcher);
    // Releases the drawing context and hands the window back to the host.
    void Destroy();

    // The tool palette's mode; a selection mode drops the trap path.
    void SetMode(TRPR_PageViewMode mode);
    TRPR_PageViewMode GetMode() const { return m_BaseMode; }
    TRPR_PageViewMode GetEffectiveMode() const { return m_EffectiveMode; }

    // Shows the page: view size from the item, centre clamped into the page.
    void SetUp(const GRPH_Point& centre, double magnification, const GRPH_Rect& pageRect, int rotation);
    // The view forgets its page.
    void Clear();
    void SetCenter(const GRPH_Point& centre);
    void SetViewSize(double width, double height);
    void SetRotation(int rotation);
    // A magnification or a fit code (TRPR_PageView::kFitPageCode, kFitWidthCode).
    void SetMagnification(double magnification);
    // Shifts the drawn image as if centred on the point, without rendering.
    void PreviewScrollTo(const GRPH_Point& point);

    // 50 pixels in page units.
    double GetSelectionDistance() const;
    // n view pixels in page units.
    double PixelsToPage(double n) const;
    // The page point of a view point, and the normalised page rectangle of a
    // view rectangle (x0, y0 one corner, x1, y1 the other).
    GRPH_Point ViewToPage(const GRPH_Point& viewPoint) const;
    GRPH_Rect ViewToPage(const GRPH_Rect& viewRect) const;

    // Empties the trap path and tells the dialog.
    void ClearTrapPath();
    const GRPH_Path& GetTrapPath() const { return m_TrapPath; }
    int GetSelectedOperator() const { return m_SelectedOperator; }

    // The dialog manager's handlers.
    void Draw(ADMDrawerRef drawer) override;
    bool Track(ADMTrackerRef tracker) override;
    void Notify(ADMNotifierRef notifier) override;

    // An idle procedure of another platform; nothing registers it.
    static void Notification_AVIdle(void* clientData);

    // The view geometry (the dialog reads and sets it directly).
    TRPR_PageView& GetPageView() { return m_PageView; }
    const TRPR_PageView& GetPageView() const { return m_PageView; }
    // The part of the view the page covers, in whole pixels.
    int GetPageLeft() const { return m_PageLeft; }
    int GetPageTop() const { return m_PageTop; }
    int GetPageRight() const { return m_PageRight; }
    int GetPageBottom() const { return m_PageBottom; }
    int GetScrollDX() const { return m_ScrollDX; }
    int GetScrollDY() const { return m_ScrollDY; }

    // Flags the dialog sets.
    void SetSuspended(bool on) { m_Suspended = on; }
    bool IsSuspended() const { return m_Suspended; }
    void SetPanZoomPending(bool on) { m_PanZoomPending = on; }
    bool IsPanZoomPending() const { return m_PanZoomPending; }
    void SetExcludeUnselectable(bool on) { m_ExcludeUnselectable = on; }
    bool GetExcludeUnselectable() const { return m_ExcludeUnselectable; }
    void SetContextMenuEnabled(bool on) { m_ContextMenuEnabled = on; }
    bool IsContextMenuEnabled() const { return m_ContextMenuEnabled; }
    // Ends a scroll preview (the dialog clears it when a scroll-bar drag ends).
    void SetPanning(bool on) { m_Panning = on; }
    bool IsPanning() const { return m_Panning; }
    // The selection built by the last button-up, sent at the next user-changed notification.
    const TRPR_SelectByPositionMsg* GetPendingSelection() const { return m_PendingSelection.get(); }
    // The cursor resource last shown (0: the host's arrow).
    int GetCursorId() const { return m_CursorId; }
    bool IsDebugCapture() const { return m_DebugCapture; }
    const std::string& GetDebugText() const { return m_DebugText; }

    // One tracker event, for the dialog manager's tracker and for tests:
    // action, view point, character of a key stroke, modifiers now held.
    bool HandleEvent(std::int32_t action, const GRPH_Point& point, char character, std::uint32_t modifiers);

private:
    using Handler = bool (TRPR_PageViewItem::*)(std::int32_t action, const GRPH_Point& point, char character);

    void UpdateMode(std::int32_t action, std::uint32_t modifiers);
    void UpdateCursor(const GRPH_Point& point);
    bool TrackContextMenu(std::int32_t action, const GRPH_Point& point, std::uint32_t modifiers);
    void Paint(int left, int top, int right, int bottom, int sourceX, int sourceY, double ratio);
    void UpdatePageArea();
    void DrawRubberBand();
    bool HandleKey(char character);

    bool SelectHandler(std::int32_t action, const GRPH_Point& point, char character);
    bool TrapPathHandler(std::int32_t action, const GRPH_Point& point, char character);
    bool PanHandler(std::int32_t action, const GRPH_Point& point, char character);
    bool ZoomInHandler(std::int32_t action, const GRPH_Point& point, char character);
    bool ZoomOutHandler(std::int32_t action, const GRPH_Point& point, char character);

    void ZoomInToRect(int left, int top, int right, int bottom);
    void SetCursorId(int id);
    bool IsOpenPath() const;
    // The rubber band's rectangle, normalised.
    void DragRect(int& left, int& top, int& right, int& bottom) const;
    double LocalWidth() const;
    double LocalHeight() const;
    void ZoomOutAt(const GRPH_Point& point);
    void SendPanZoom(bool intermediate);
    void SendTrapPathChanged();
    GRPH_Point ClampToPage(const GRPH_Point& p) const;

    ADMDrawerRef m_Drawer = nullptr;
    int m_PageLeft = 0, m_PageTop = 0, m_PageRight = 0, m_PageBottom = 0;
    TRPR_PageViewMode m_BaseMode = TRPR_kSelectObjectsMode;
    TRPR_PageViewMode m_EffectiveMode = TRPR_kSelectObjectsMode;
    std::uint32_t m_Modifiers = 0;
    Handler m_Handler = nullptr;
    int m_AnchorX = 0, m_AnchorY = 0;
    int m_CurrentX = 0, m_CurrentY = 0;
    int m_ScrollDX = 0, m_ScrollDY = 0;
    bool m_Panning = false;
    bool m_RubberBand = false;
    bool m_ButtonDown = false;
    TRPR_PageView m_PageView;
    TINF_ObjectsAtXYInterface* m_ObjectsAtXY = nullptr;
    TINF_PagePropertiesInterface* m_PageProperties = nullptr;
    GLIB_MessageDispatcher m_Dispatcher;
    bool m_PanZoomPending = false;
    std::unique_ptr<TRPR_SelectByPositionMsg> m_PendingSelection;
    bool m_Suspended = false;
    bool m_ExcludeUnselectable = false;
    bool m_DebugCapture = false;
    std::string m_DebugText;
    GRPH_Path m_TrapPath;
    int m_SelectedOperator = -1;
    int m_SelectedPoint = -1;
    TRPR_ToolMode m_ToolMode;
    bool m_ContextMenuEnabled = true;
    HWND m_Window = nullptr;
    int m_CursorId = -1;
};
