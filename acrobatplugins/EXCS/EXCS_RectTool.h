#pragma once
// EXCS_RectTool: the tool base of the separation viewer that marks, on the
// host's page view, the page area that the view window shows (a green
// outline), and lets the operator drag that outline to look elsewhere. The
// derived tool says where the area is (GetViewRect), whether to draw it
// (ShouldDrawRect) and what a drag means (OnRectMoved).

#include "XCHG/XCHG_AVToolObj.h"
#include "host/HOST_DocTypes.h"
#include "host/HOST_ViewerTypes.h"

#include <cstdint>

class EXCS_RectTool : public XCHG_AVToolObj
{
public:
    EXCS_RectTool();
    ~EXCS_RectTool() override;

    void OnActivate(bool persistent) override;
    bool OnAdjustCursor(HOST_Word pageView, std::int16_t x, std::int16_t y) override;
    void OnDeactivate() override;
    void OnUnregister() override;
    bool OnClick(HOST_Word pageView, std::int16_t x, std::int16_t y, HOST_Word modifiers,
                 std::int32_t clickCount) override;
    void OnRegister() override;

    // The resource number of the outline colour (custom type "PDCL").
    virtual unsigned GetOutlineColorID() = 0;
    // The viewed area in page space (16.16); false when the page view shows
    // another page than the viewer.
    virtual bool GetViewRect(HOST_Word pageView, HOST_FixedRect& rect) = 0;
    virtual void OnRectMoved(HOST_Word pageView, const HOST_FixedRect& rect) = 0;
    virtual bool ShouldDrawRect(HOST_Word pageView) = 0;

    void DrawRect(HOST_Word pageView);
    void EraseRect(HOST_Word pageView);
    void SetDragEnabled(bool enabled) { m_DragEnabled = enabled; }
    bool IsDragEnabled() const { return m_DragEnabled; }
    const HOST_FixedRect& GetLastRect() const { return m_Rect; }

    // The page view of the front document, or 0 (none, or no document).
    static HOST_Word FrontPageView();
    // The host's page-view draw procedure (guarded, class "EXCS_RectTool").
    static void Notification_AVPageViewDrawProc(HOST_Word pageView, void* clientData);

private:
    bool DeviceRect(HOST_Word pageView, HOST_DevRect& device);

    HOST_FixedRect m_Rect;
    bool m_DragEnabled = true;
    HOST_ColorValue m_Color;
    HOST_Callback m_DrawProc = nullptr;
};
