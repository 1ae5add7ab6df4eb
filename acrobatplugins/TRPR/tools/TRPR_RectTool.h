#pragma once
// TRPR_RectTool: a host tool that shows a rectangle on the host's page view and
// lets the operator drag it. The rectangle marks the part of the page that
// another view shows; the derived tool says where that is
// (GetTrackRect) and follows the drag (OnTrackRect). The outline is painted by
// a page-view draw procedure, so the host repaints it whenever it redraws the
// page view; while the mouse is down only an inverted outline moves, and the
// final place is reported once, at the release.
//
// Device rectangles are host device rectangles (16-bit, top < bottom on
// screen); the stored rectangle is in page space as 16.16 fixed values,
// normalised after a drag (left <= right, top >= bottom).

#include "XCHG/XCHG_AVToolObj.h"
#include "host/HOST_DocTypes.h"
#include "host/HOST_ViewerTypes.h"

#include <cstdint>

class TRPR_RectTool : public XCHG_AVToolObj
{
public:
    TRPR_RectTool() = default;
    ~TRPR_RectTool() override;

    void OnActivate(bool persistent) override;
    bool OnAdjustCursor(HOST_Word pageView, std::int16_t x, std::int16_t y) override;
    bool OnComputeEnabled() override { return true; }
    void OnDeactivate() override;
    void OnUnregister() override;
    bool OnClick(HOST_Word pageView, std::int16_t x, std::int16_t y, HOST_Word modifiers,
                 std::int32_t clickCount) override;
    void OnRegister() override;
    bool OnIsPersistent() override { return true; }

    // The "PDCL" colour resource of the outline.
    virtual unsigned GetOutlineColorID() = 0;
    // Writes the rectangle to show into rect (page space).
    virtual void GetTrackRect(HOST_Word pageView, HOST_FixedRect& rect) = 0;
    // The rectangle moved; dragging is false for the final place.
    virtual void OnTrackRect(HOST_Word pageView, const HOST_FixedRect& rect, bool dragging) = 0;
    // Whether the rectangle is shown on that page view.
    virtual bool IsTrackingOn(HOST_Word pageView) = 0;

    void DrawTrackRect(HOST_Word pageView);
    void EraseTrackRect(HOST_Word pageView);
    // Invalidates the four bands of width w along the rectangle's edges.
    static void InvalidateOutline(HOST_Word pageView, const HOST_DevRect& rect, std::int16_t width);
    // Switches the page view to single-page layout; always true.
    static bool EnsureSinglePageLayout(HOST_Word pageView);
    void OnPageViewDraw(HOST_Word pageView);
    // The host's draw procedure; the client data is the tool.
    static void Notification_AVPageViewDrawProc(HOST_Word pageView, void* clientData);

    const HOST_FixedRect& GetRect() const { return m_Rect; }
    const HOST_ColorValue& GetOutlineColor() const { return m_OutlineColor; }
    bool IsRegistered() const { return m_Registered != 0; }
    bool HasDrawProc() const { return m_DrawProc != nullptr; }

protected:
    // The front document's page view, or 0.
    static HOST_Word FrontPageView();
    // The page's visible box in the page view's device space.
    static HOST_DevRect PageDeviceRect(HOST_Word pageView);

private:
    HOST_DevRect ToDevice(HOST_Word pageView, const HOST_FixedRect& rect) const;

    HOST_FixedRect m_Rect;
    HOST_ColorValue m_OutlineColor;
    HOST_Callback m_DrawProc = nullptr;
    // The cursor over the rectangle, loaded once at registration.
    HOST_Word m_DragCursor = 0;
    std::uint16_t m_Registered = 0;
};
