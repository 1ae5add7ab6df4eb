#pragma once
// The page view of the headless viewer's front document: which page it shows
// at which zoom, scroll position and layout mode, how page space maps onto
// its device pixels, and a record of what plug-ins draw on it (outlines,
// inverted outlines, invalidated areas, scroll requests), which a test reads
// in place of the screen. It also answers what the viewer keeps beside its
// page view: the enumeration of viewer documents, the front document's
// window, host preferences by number, the page-view draw and cursor
// procedures, and the mouse, played by a script: a list of positions that the
// page view reports one after the other while the button counts as held down.
//
// Page space maps onto the device as the page is shown: unrotated, device x =
// (x - box left) * zoom - scroll x, device y = (box top - y) * zoom - scroll y,
// rounded; with a rotation of 90, 180 or 270 degrees the page turns clockwise
// about its box, whose top-left corner as shown stays at the view's origin.
// The page box is set by the test or the front end (612 x 792 points by
// default).
// A rectangle whose device coordinates leave the 16-bit range cannot be
// mapped by entry 413, which raises the host's general error; entry 154 cuts
// it to the range.

#include "host/HOST_DocTypes.h"
#include "host/HOST_FunctionTable.h"
#include "host/HOST_PageViewTypes.h"
#include "host/HOST_ViewerTypes.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class HOST_PageViewModel
{
public:
    // The one page view's handle (answered while there is a front document).
    static constexpr HOST_Word kPageView = 0x5056;

    struct Outline
    {
        HOST_DevRect rect;
        HOST_ColorValue color;
        std::int32_t width = 0;
        std::uint64_t order = 0;  // when it was painted, among the invalidations
    };
    struct DrawProc
    {
        HOST_Callback procedure;
        void* clientData;
    };

    HOST_PageViewModel() = default;
    HOST_PageViewModel(const HOST_PageViewModel&) = delete;
    HOST_PageViewModel& operator=(const HOST_PageViewModel&) = delete;

    // Serves entries 14, 31, 32, 49, 50, 107 to 112, 114 to 118, 123, 126,
    // 127, 129, 130, 132, 135, 136, 139, 140, 154, 155, 157, 244, 245, 397,
    // 402, 406, 407, 408, 410, 413, 414 and 537, and entry 483 (a host
    // window's title).
    void Install(HOST_FunctionTable& acroView);

    // --- the view's state ---
    void SetPageBox(double left, double bottom, double right, double top);
    void SetZoom(double zoom) { m_Zoom = zoom; }
    // The page's rotation as shown, clockwise: 0, 90, 180 or 270 (others count as 0).
    void SetRotation(std::int32_t degrees) { m_Rotation = degrees == 90 || degrees == 180 || degrees == 270 ? degrees : 0; }
    std::int32_t Rotation() const { return m_Rotation; }
    // A page point in view pixels before scrolling, and back.
    std::pair<double, double> PageToView(double x, double y) const;
    std::pair<double, double> ViewToPage(double u, double v) const;
    double Zoom() const { return m_Zoom; }
    void SetScroll(std::int32_t x, std::int32_t y)
    {
        m_ScrollX = x;
        m_ScrollY = y;
    }
    std::int32_t PageNumber() const { return m_Page; }
    void SetPageNumber(std::int32_t page) { m_Page = page; }
    void SetLayoutMode(std::int16_t mode) { m_LayoutMode = mode; }
    std::int16_t LayoutMode() const { return m_LayoutMode; }
    // The part of the view on screen (entry 108): the page view's window, in
    // device pixels.
    void SetVisibleArea(const HOST_DevRect& area) { m_Visible = area; }
    const HOST_DevRect& VisibleArea() const { return m_Visible; }
    // Zoom and scroll so that a rectangle of page space fills the window: the
    // largest zoom that shows it whole (at most kMaxZoom), centred in the
    // window in both directions, as a "FitR" destination asks. False, and
    // nothing changes, for a rectangle without area.
    static constexpr double kMaxZoom = 64.0;
    bool FitRect(const HOST_FixedRect& rect);
    // Pages visited before, the latest last (entries 117, 118; 123 steps back).
    const std::vector<std::int32_t>& History() const { return m_History; }
    // Called after each step back (entry 123), as when the viewer shows another document.
    void SetGoBackHook(std::function<void()> hook) { m_GoBackHook = std::move(hook); }

    // Page space to device and back; false when outside the 16-bit range.
    bool ToDevice(const HOST_FixedRect& rect, HOST_DevRect& out) const;
    HOST_FixedRect ToPage(const HOST_DevRect& rect) const;
    // The same cut to the 16-bit range.
    HOST_DevRect ClippedToDevice(const HOST_FixedRect& rect) const;

    // --- what was drawn ---
    const std::vector<Outline>& Outlines() const { return m_Outlines; }
    const std::vector<HOST_DevRect>& Inverted() const { return m_Inverted; }
    const std::vector<HOST_DevRect>& Invalidated() const { return m_Invalidated; }
    // When each invalidation came, in the order of the outlines' `order`.
    const std::vector<std::uint64_t>& InvalidatedOrder() const { return m_InvalidatedOrder; }
    const std::vector<HOST_DevRect>& ScrolledTo() const { return m_ScrolledTo; }
    const HOST_ColorValue& Color() const { return m_Color; }
    const std::vector<DrawProc>& DrawProcs() const { return m_DrawProcs; }
    std::size_t DrawProcCount() const { return m_DrawProcs.size(); }
    std::size_t CursorProcCount() const { return m_CursorProcs.size(); }
    int Redraws() const { return m_Redraws; }
    // Drawing suspended (entry 115) and resumed (entry 116): the depth now,
    // how often it was suspended, and resumes that found it running.
    int DrawingSuspended() const { return m_Suspended; }
    int Suspensions() const { return m_Suspensions; }
    int UnmatchedResumes() const { return m_UnmatchedResumes; }
    void ClearRecord();

    // Runs every draw procedure over the view, as a repaint does (entry 127),
    // each under a frame of the host's own; returns how many raised.
    int Draw();

    // --- the mouse ---
    // The positions that entry 132 reports; entry 157 answers true while one is left.
    void ScriptMouse(std::vector<std::pair<std::int16_t, std::int16_t>> positions);
    bool ButtonDown() const { return !m_Mouse.empty(); }
    std::pair<std::int16_t, std::int16_t> NextMouse();

    // --- the front document's window (entry 50) ---
    // A host window without handlers, made on first use (frame 0, 0, 800, 600)
    // and kept for the session; its frame follows entries 195 and 196.
    HOST_Word DocumentWindow();

    // --- host preferences (entries 31, 32) ---
    void SetPreference(HOST_Word number, HOST_Word value) { m_Prefs[number] = value; }
    HOST_Word Preference(HOST_Word number) const;

    // Internal: the entries' state.
    void SetColor(const HOST_ColorValue& color) { m_Color = color; }
    void AddOutline(const HOST_DevRect& rect, std::int32_t width)
    {
        m_Outlines.push_back({rect, m_Color, width, ++m_Order});
    }
    void AddInverted(const HOST_DevRect& rect) { m_Inverted.push_back(rect); }
    void Invalidate(const HOST_DevRect& rect)
    {
        m_Invalidated.push_back(rect);
        m_InvalidatedOrder.push_back(++m_Order);
    }
    // Entry 407: scrolls by the least amount that brings the device
    // rectangle into the window, margin pixels inside its edges; a rectangle
    // too wide (too high) for that shows its left edge, or its right edge
    // without favorLeft (its top edge). Without allowOffscreen the view
    // scrolls no further than the page's edges. A scroll repaints the view.
    void ScrollTo(const HOST_DevRect& rect, bool allowOffscreen, bool favorLeft, std::int32_t margin);
    // What the screen showed is gone; the draw procedures paint the view again.
    void Repaint();
    void GoToPage(std::int32_t page);
    void ZoomTo(double zoom);
    void GoBack();
    void SuspendDrawing()
    {
        ++m_Suspended;
        ++m_Suspensions;
    }
    void ResumeDrawing()
    {
        if (m_Suspended > 0)
            --m_Suspended;
        else
            ++m_UnmatchedResumes;
    }
    std::vector<DrawProc>& MutableDrawProcs() { return m_DrawProcs; }
    std::vector<DrawProc>& MutableCursorProcs() { return m_CursorProcs; }
    HOST_FixedRect PageBox() const { return m_Box; }
    std::int32_t ScrollX() const { return m_ScrollX; }
    std::int32_t ScrollY() const { return m_ScrollY; }

private:
    HOST_FixedRect m_Box{0, 792 * HOST_kFixedOne, 612 * HOST_kFixedOne, 0};
    double m_Zoom = 1.0;
    std::int32_t m_Rotation = 0;
    std::int32_t m_ScrollX = 0;
    std::int32_t m_ScrollY = 0;
    std::int32_t m_Page = 0;
    std::int16_t m_LayoutMode = 1;
    HOST_DevRect m_Visible{0, 0, 612, 792};
    std::vector<std::int32_t> m_History;
    std::function<void()> m_GoBackHook;
    HOST_ColorValue m_Color;
    std::vector<Outline> m_Outlines;
    std::vector<HOST_DevRect> m_Inverted;
    std::vector<HOST_DevRect> m_Invalidated;
    std::vector<std::uint64_t> m_InvalidatedOrder;
    std::uint64_t m_Order = 0;
    std::vector<HOST_DevRect> m_ScrolledTo;
    std::vector<DrawProc> m_DrawProcs;
    std::vector<DrawProc> m_CursorProcs;
    int m_Redraws = 0;
    int m_Suspended = 0;
    int m_Suspensions = 0;
    int m_UnmatchedResumes = 0;
    std::deque<std::pair<std::int16_t, std::int16_t>> m_Mouse;
    std::pair<std::int16_t, std::int16_t> m_LastMouse{0, 0};
    std::map<HOST_Word, HOST_Word> m_Prefs;
    HOST_Word m_DocumentWindow = 0;
};
