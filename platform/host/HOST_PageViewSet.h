#pragma once
// The viewer's page view of the front document, as a headless model: the page
// it shows, its layout mode and zoom, its visible area in device space, the
// transform between page space and device space, and the drawing that tools
// do in it (outlines drawn, outlines inverted, areas invalidated, the drawing
// colour), recorded so that a test can read them back. The mouse is played by
// a script: a list of positions that the page view reports one after the
// other while the button counts as held down. Page-view draw procedures are
// kept in registration order and run by Draw. Host preferences (entries 31
// and 32) are a plain map, 0 when never set. The front document has one
// document window.
//
// Device space: x to the right, y downward; a page point (x, y) maps to
// (originX + x * zoom, originY + (pageHeight - y) * zoom).

#include "host/HOST_DocTypes.h"
#include "host/HOST_FunctionTable.h"
#include "host/HOST_ViewerTypes.h"

#include <cstdint>
#include <deque>
#include <map>
#include <utility>
#include <vector>

class HOST_PageViewSet
{
public:
    // The page view of the front viewer document.
    static constexpr HOST_Word kFrontPageView = 0x5056;

    static void Install(HOST_FunctionTable& acroView);

    // --- what the page view shows ---
    void SetPageNumber(std::int32_t page) { m_PageNumber = page; }
    std::int32_t PageNumber() const { return m_PageNumber; }
    void SetLayoutMode(std::int16_t mode) { m_LayoutMode = mode; }
    std::int16_t LayoutMode() const { return m_LayoutMode; }
    void SetZoom(double zoom) { m_Zoom = zoom; }
    double Zoom() const { return m_Zoom; }
    void SetPageHeight(double height) { m_PageHeight = height; }
    void SetOrigin(int x, int y)
    {
        m_OriginX = x;
        m_OriginY = y;
    }
    void SetVisibleArea(const HOST_DevRect& area) { m_Visible = area; }
    const HOST_DevRect& VisibleArea() const { return m_Visible; }

    HOST_DevRect ToDevice(const HOST_FixedRect& rect) const;
    HOST_FixedRect ToPage(const HOST_DevRect& rect) const;

    // --- drawing, as recorded ---
    const std::vector<HOST_DevRect>& Outlines() const { return m_Outlines; }
    const std::vector<HOST_DevRect>& Inverted() const { return m_Inverted; }
    const std::vector<HOST_DevRect>& Invalidated() const { return m_Invalidated; }
    const HOST_ColorValue& Color() const { return m_Color; }
    void ClearDrawing();
    void RecordOutline(const HOST_DevRect& r) { m_Outlines.push_back(r); }
    void RecordInverted(const HOST_DevRect& r) { m_Inverted.push_back(r); }
    void RecordInvalidated(const HOST_DevRect& r) { m_Invalidated.push_back(r); }
    void SetColor(const HOST_ColorValue& color) { m_Color = color; }

    // --- draw procedures (entries 135, 136) ---
    void AddDrawProc(HOST_Callback proc, void* clientData) { m_DrawProcs.emplace_back(proc, clientData); }
    bool RemoveDrawProc(HOST_Callback proc);
    std::size_t DrawProcCount() const { return m_DrawProcs.size(); }
    // Runs every draw procedure on the page view, each under a frame of the
    // host's own; returns how many raised.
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

private:
    std::int32_t m_PageNumber = 0;
    std::int16_t m_LayoutMode = 1;
    double m_Zoom = 1.0;
    double m_PageHeight = 792.0;
    int m_OriginX = 0;
    int m_OriginY = 0;
    HOST_DevRect m_Visible{0, 0, 612, 792};
    std::vector<HOST_DevRect> m_Outlines;
    std::vector<HOST_DevRect> m_Inverted;
    std::vector<HOST_DevRect> m_Invalidated;
    HOST_ColorValue m_Color;
    std::vector<std::pair<HOST_Callback, void*>> m_DrawProcs;
    std::deque<std::pair<std::int16_t, std::int16_t>> m_Mouse;
    std::pair<std::int16_t, std::int16_t> m_LastMouse{0, 0};
    std::map<HOST_Word, HOST_Word> m_Prefs;
    HOST_Word m_DocumentWindow = 0;
};
