#pragma once
// PFLC_RectTool: a tool of the page view that keeps a list of rectangles in
// PDF page space and paints their outlines over the page view from its
// page-view draw procedure. A replaced outline is erased exactly: only the
// four one-pixel strips it covered are invalidated. A rectangle that the host
// cannot map at the current zoom makes the tool halve the zoom until it can
// (down to a zoom of 0.1).

#include <vector>

#include "PFLC/PFLC_Rect.h"
#include "XCHG/XCHG_AVToolObj.h"
#include "host/HOST_DocTypes.h"
#include "host/HOST_ViewerTypes.h"

class PFLC_RectTool : public XCHG_AVToolObj {
public:
    PFLC_RectTool() = default;
    ~PFLC_RectTool() override;

    void OnActivate(bool persistent) override;
    bool OnComputeEnabled() override { return true; }
    void OnDeactivate() override;
    void OnUnregister() override;
    void OnRegister() override;
    bool OnIsPersistent() override { return true; }

    // The "PDCL" colour resource of the outlines.
    virtual unsigned GetHighlightColorID() = 0;
    // The rectangle last given to AddPDFRect.
    virtual HOST_FixedRect GetPDFRect();
    virtual std::vector<HOST_FixedRect> GetPDFRects();
    // Ignored for a null page view; else records the view and the rectangle
    // and appends the rectangle to the outlines shown.
    virtual void AddPDFRect(HOST_Word pageView, HOST_Fixed left, HOST_Fixed top, HOST_Fixed right, HOST_Fixed bottom);
    // The page view of the host's active document, or 0.
    virtual HOST_Word GetPageView();
    // Outlines are painted only while this answers true.
    virtual bool IsDialogShown() = 0;

    // Replace the outlines shown (only once a page view has been recorded).
    void SetSingleRect(const PFLC_Rect& rect);
    void SetRects(const std::vector<PFLC_Rect>& rects);

    void DrawRects(HOST_Word pageView, const std::vector<HOST_FixedRect>& rects);
    void EraseRects(HOST_Word pageView);
    void ErasePreviousRects(HOST_Word pageView);
    void InvalidateOutline(HOST_Word pageView, const HOST_DevRect& rect, int width);

    // The page-view draw procedure; the client data is the tool.
    static void Notification_AVPageViewDrawProc(HOST_Word pageView, void* tool);

    const HOST_ColorValue& GetOutlineColor() const { return m_Color; }

protected:
    void ReplaceRects(std::vector<HOST_FixedRect> rects);
    void EraseList(HOST_Word pageView, std::vector<HOST_FixedRect>& list);
    std::vector<HOST_FixedRect>& CurrentRects() { return m_Current; }

private:
    HOST_FixedRect m_Last;
    std::vector<HOST_FixedRect> m_Current;
    std::vector<HOST_FixedRect> m_Previous;
    HOST_Word m_PageView = 0;
    HOST_ColorValue m_Color;
    HOST_Callback m_DrawProc = nullptr;
};

// A PFLC_Rect (left, bottom, right, top doubles) as the host's 16.16 rectangle.
HOST_FixedRect PFLC_ToFixedRect(const PFLC_Rect& rect);
