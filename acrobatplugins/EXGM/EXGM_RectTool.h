#pragma once
// EXGM_RectTool: the tool of one page box (media, crop, trim, art or bleed).
// It is a sub-tool of an edit tool, never registered with the host itself:
// it keeps the box as last read or set, its outline colour (a "PDCL"
// resource, red, green and blue on 0-255) with a dimmed copy at half the
// strength, and the listeners that follow the box.

#include "EXGM/EXGM_GeometryListener.h"
#include "XCHG/XCHG_AVToolObj.h"

#include <vector>

class EXGM_RectTool : public XCHG_AVToolObj
{
public:
    bool OnComputeEnabled() override { return true; }
    bool OnIsPersistent() override { return true; }
    void OnRegister() override;
    // Activation draws the box over the front document's page (outline and
    // guides); deactivation draws the guides again, the outline stays until
    // the page view is next redrawn.
    void OnActivate(bool persistent) override;
    void OnDeactivate() override;
    // While active: the drag cursor of the edge or corner under the point
    // (1001 to 1005), else the host's arrow.
    bool OnAdjustCursor(HOST_Word pageView, std::int16_t x, std::int16_t y) override;
    // While active: drags the edges under the click (the whole box from
    // inside it) with inverted guide bands as feedback; the listeners follow
    // the drag and the box is set on release.
    bool OnClick(HOST_Word pageView, std::int16_t x, std::int16_t y, HOST_Word modifiers,
                 std::int32_t clickCount) override;

    virtual unsigned GetResourceID() = 0;
    virtual int GetBoxType() = 0;
    virtual bool GetBox(HOST_PDPage page, HOST_FixedRect* rect) = 0;
    virtual void SetBox(HOST_PDPage page, const HOST_FixedRect& rect) = 0;

    // Listeners are not owned; each is told in order of addition.
    void AddListener(EXGM_GeometryListener* listener);
    void RemoveListener(EXGM_GeometryListener* listener);
    void NotifyListeners(const HOST_FixedRect& rect);

    // Applies a new box to the page shown in the page view: nothing when it
    // equals the box; otherwise the document is stamped, the listeners are
    // told, the box is set and redrawn, and the strips along the old edges
    // that moved are repainted.
    void SetBoxInView(const HOST_FixedRect& rect, HOST_Word pageView);

    // The device rectangle in page space, where every edge the drag left
    // where it was (equal to that edge of the rectangle at the start, start)
    // keeps its exact page value from startPage; which device edge is which
    // page edge follows the page's rotation.
    static HOST_FixedRect DeviceToPageRect(HOST_Word pageView, const HOST_DevRect& device, const HOST_DevRect& start,
                                           const HOST_FixedRect& startPage);

    // Draws the guide lines (the box edges across the whole page, dimmed)
    // and, while the tool is active, the box outline in its own colour.
    // Nothing when the page view shows no page.
    void DrawBox(HOST_Word pageView);
    // Invalidates the 1-pixel strips along the four box edges across the page.
    void EraseBox(HOST_Word pageView);

    // Reads the colour resource (the table's colour when there is none).
    void LoadColour();
    const HOST_ColorValue& GetColour() const { return m_Colour; }
    const HOST_ColorValue& GetDimColour() const { return m_DimColour; }
    const HOST_FixedRect& GetCurrentBox() const { return m_Box; }
    void SetCurrentBox(const HOST_FixedRect& box) { m_Box = box; }

private:
    HOST_FixedRect m_Box{};
    HOST_ColorValue m_Colour{};
    HOST_ColorValue m_DimColour{};
    std::vector<EXGM_GeometryListener*> m_Listeners;
};

// The static box tool of the type (0 media to 4 bleed), null for other values.
EXGM_RectTool* EXGM_GetBoxTool(int boxType);
