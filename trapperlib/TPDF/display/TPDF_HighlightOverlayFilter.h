#pragma once
// TPDF_HighlightOverlayFilter: turns a page's content into a gray overlay
// for the trap viewer. Every element it lets through is redrawn in
// DeviceGray in one of four levels:
//
// - overprinted-objects mode: every object that is not a trap is redrawn;
//   one whose painting leaves some colorant of the page unpainted (it
//   overprints) is dark with a mid-gray outline, every other object white,
//   so that it covers what lies below it exactly as on the page;
// - traps mode: traps only, in light gray; everything else is dropped.
//
// Emitted elements carry an empty mark list and empty resources; the images
// they need (stencils and their outlines) are made in the target document.
// Form and PostScript XObjects, mark points and raw operators are dropped.
// Exceptions of the colour, image and shading services pass through, among
// them the one for a colour that cannot be judged against the colorants.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "CPDE/CPDE_ElementProcessorBase.h"
#include "CPDF/colour/CPDF_Color.h"
#include "GLOB/GLOB_Doc.h"
#include "GRPH/GRPH_Rect.h"

class CPDF_GraphicsState;

class TPDF_HighlightOverlayFilter : public CPDE_ElementProcessorBase {
public:
    // The four gray levels: 42/255, 128/255, 213/255 and 1.
    static const CPDF_Color& DarkGray();
    static const CPDF_Color& MidGray();
    static const CPDF_Color& LightGray();
    static const CPDF_Color& White();

    // Whether an element's fill and stroke each leave at least one of the
    // colorants unpainted.
    struct OverprintAnswer {
        bool fill = false;
        bool stroke = false;
    };

    TPDF_HighlightOverlayFilter(bool highlightOverprinted, bool highlightTraps, const GRPH_Rect& area,
                                const std::vector<std::string>& colorants, const GLOB_Doc& targetDoc = GLOB_Doc());
    TPDF_HighlightOverlayFilter(const TPDF_HighlightOverlayFilter& other);
    ~TPDF_HighlightOverlayFilter() override;

    void ProcessFormXObject(CPDE_Element& element) override;
    void ProcessImageXObject(CPDE_Element& element) override;
    void ProcessInlineImage(CPDE_Element& element) override;
    void ProcessPath(CPDE_Element& element) override;
    void ProcessPSXObject(CPDE_Element& element) override;
    void ProcessMarkPoint(CPDE_Element& element) override;
    void ProcessRaw(CPDE_Element& element) override;
    void ProcessShading(CPDE_Element& element) override;
    void ProcessTextObject(CPDE_Element& element) override;
    CPDE_ElementProcessorBase* Clone() const override;

    OverprintAnswer TestOverprint(const CPDE_Element& element) const;

private:
    // A stencil made for an image XObject, and its outline (empty until needed).
    struct Stencil {
        GLOB_Object stencil;
        GLOB_Object outline;
    };
    using StencilKey = std::tuple<const void*, uintptr_t, uint32_t>;

    void ProcessImage(CPDE_Element& element);
    Stencil& StencilOf(const CPDE_Element& element, bool withOutline);
    GRPH_Rect CoveredArea(const CPDF_GraphicsState& state) const;

    bool m_HighlightOverprinted = false;
    bool m_HighlightTraps = false;
    GRPH_Rect m_Area;
    std::vector<std::string> m_Colorants;
    GLOB_Doc m_TargetDoc;
    // Stencils by image XObject: a page shows the same image many times.
    std::shared_ptr<std::map<StencilKey, Stencil>> m_Stencils;
};
