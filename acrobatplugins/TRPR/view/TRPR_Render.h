#pragma once
// TRPR_Render: the process-wide render cache of the trap editor's page view.
// It draws the current page (or the plates of its separations) through the
// host into off-screen images at the view's size, composes highlights and
// selections over it from id-map renders of the plug-in's overlay pages, and
// draws the trap path being edited on a copy. The page view item copies the
// image it hands out to the screen.
//
// Nothing is drawn again while its key is unchanged: the page render is keyed
// by the page view (compared with its tolerances) and the page, the id maps
// by their page and the key, the trap path by path, key and selected point.
// The images are made once at screen size, so resizing the view never
// reallocates; the cache lives from its first use to TRPR_ReleaseRenderCache.

#include "GRPH/GRPH_Path.h"
#include "TPDF/TPDF_PageReference.h"
#include "TPDF/page/TPDF_SeparatedPage.h"
#include "TRPR/view/TRPR_DisplayColors.h"
#include "TRPR/view/TRPR_PageView.h"
#include "XCHG/XCHG_CancelRequester.h"
#include "XUTL/XUTL_ColorLookupTable.h"
#include "XUTL/XUTL_WinOffscreenImage.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class GNRC_CancelCallback;
class GNRC_GenCache;
struct iGNRC_GenCacheEntry;

class TRPR_Render
{
public:
    // A separation number and its display tint.
    using Separation = std::pair<std::int32_t, double>;

    // The cache, made with all its images on first use; null when they cannot be made.
    static TRPR_Render* GetInstance();

    ~TRPR_Render();
    TRPR_Render(const TRPR_Render&) = delete;
    TRPR_Render& operator=(const TRPR_Render&) = delete;

    // The cancel callback is asked while the host draws (null: none); the
    // redraw function runs after each plate of a separation render.
    void SetCallbacks(GNRC_CancelCallback* cancel, std::function<void()> redraw);
    void SetPageOnly(bool pageOnly) { m_PageOnly = pageOnly; }
    void SetHighlightColors(const TRPR_DisplayColors& colors, bool highlightMode);
    void SetSelectionColors(const TRPR_DisplayColors& colors);
    // While the phase is set the highlighted group is left out of the
    // composed image: the trap editor's blink timer flips it.
    void SetBlinkPhase(bool phase) { m_BlinkPhase = phase; }
    bool GetBlinkPhase() const { return m_BlinkPhase; }

    // Renders what changed and composes the display image; false when a page
    // could not be drawn (the view then shows dark grey).
    bool RenderComposite(const TRPR_PageView& view, const TPDF_PageReference& page,
                         const TPDF_PageReference& highlightPage, const TPDF_PageReference& selectionPage,
                         const TPDF_PageReference& maskPage, bool visible1, bool visible2, bool keepPage = false,
                         bool redrawMaps = false);
    // Renders the wanted plates of the separated page, composes them, then the
    // overlays. On return the wanted list holds the plates drawn.
    bool RenderSeparations(const TRPR_PageView& view, const TPDF_SeparatedPage& separated,
                           std::vector<Separation>& wanted, const TPDF_PageReference& highlightPage,
                           const TPDF_PageReference& selectionPage, const TPDF_PageReference& maskPage,
                           bool visible1, bool visible2);
    // Draws the trap path over a copy of the current image; lengths in page units.
    void DrawTrapPath(const GRPH_Path& path, int selectedOperator, double handleSize, double lineWidth);
    // The trap path image once after a trap path draw, else the page or the display image.
    XUTL_OffscreenImage& GetImage();

    // Draws the page into the image with the view's matrix; false (and a
    // white image) when the host fails.
    bool RenderPage(const TRPR_PageView& view, const CPDF_Doc& doc, std::int32_t pageIndex,
                    XUTL_OffscreenImage& image);

    // Dark grey, the colour of a failed render.
    static constexpr std::uint8_t kFailedGrey = 51;

private:
    friend void TRPR_ReleaseRenderCache();
    TRPR_Render();
    static TRPR_Render*& Instance();

    void Compose(bool withMask);
    // Keeps the plate image's coverage in the cache and paints it into the page image.
    void StorePlate(std::int32_t separation);
    void PaintPlate(const TPDF_SeparatedPage& separated, const Separation& plate, const std::uint8_t* coverage);
    bool DrawMap(const TPDF_PageReference& page, std::int32_t& lastSerial, bool force, XUTL_OffscreenImage& image);
    int ViewWidth() const;
    int ViewHeight() const;

    std::int32_t m_PageSerial = 0;
    std::int32_t m_PageIndex = -1;
    std::int32_t m_HighlightSerial = 0;
    std::int32_t m_SelectionSerial = 0;
    XUTL_WinOffscreenImage m_TrapPathImage;
    XUTL_WinOffscreenImage m_DisplayImage;
    XUTL_WinOffscreenImage m_PageImage;
    XUTL_WinOffscreenImage m_PlateImage;
    XUTL_WinOffscreenImage m_HighlightMap;
    XUTL_WinOffscreenImage m_SelectionMap;
    std::unique_ptr<XUTL_WinOffscreenImage> m_MaskImage;
    XUTL_ColorLookupTable m_ColorTable;
    std::unique_ptr<GNRC_GenCache> m_PlateCache;
    std::map<std::int32_t, iGNRC_GenCacheEntry*> m_Plates;
    TRPR_PageView m_RenderKey;
    TRPR_PageView m_TrapPathKey;
    TRPR_PageView m_PageKey;
    TRPR_PageView m_SeparationKey;
    TRPR_PageView m_SelectionKey;
    std::int32_t m_SeparatedSerial = 0;
    bool m_SeparationsShown = false;
    TRPR_DisplayColors m_HighlightColors;
    bool m_HighlightMode = false;
    TRPR_DisplayColors m_SelectionColors;
    bool m_HighlightColorsChanged = false;
    bool m_SelectionColorsChanged = false;
    std::vector<Separation> m_SeparationsDrawn;
    bool m_HighlightsOn = false;
    bool m_BlinkPhase = false;
    bool m_SelectionsOn = false;
    bool m_Visible1 = false;
    bool m_Visible2 = false;
    XCHG_CancelRequester m_CancelRequester;
    std::function<void()> m_Redraw;
    bool m_PageOnly = false;
    GRPH_Path m_TrapPath;
    int m_TrapPathOperator = -1;
    bool m_TrapPathFresh = false;
    bool m_OverlayStale = false;
};

// Deletes the cache when it exists (at application quit).
void TRPR_ReleaseRenderCache();
