#pragma once
// TPDF_FlattenProcessor: prepares page content for the trap engine. The
// background colour of a shading pattern becomes an element of its own
// (clipped to the shading's BBox); a path or text that fills and strokes in
// different colours becomes a fill-only and a stroke-only element unless
// both sides are the same black or the stroke paints see-through (fill and
// stroke of one path are then composited as one knockout group); clipping text moves to the end of its text
// object as clip-only copies; invisible text is dropped; text strings are
// split into characters with text grouping 3; groupings 0 to 2 keep the
// strings as the page wrote them.
// The incoming text object itself is never passed on.

#include <cstdint>

#include "CPDE/CPDE_ElementProcessorBase.h"

class CPDF_Color;
class CPDF_ColorSpace;
class CPDF_GraphicsState;

class TPDF_FlattenProcessor : public CPDE_ElementProcessorBase {
public:
    explicit TPDF_FlattenProcessor(int32_t textGrouping);
    TPDF_FlattenProcessor(const TPDF_FlattenProcessor& other);
    ~TPDF_FlattenProcessor() override;

    void ProcessPath(CPDE_Element& element) override;
    void ProcessTextObject(CPDE_Element& element) override;
    CPDE_ElementProcessorBase* Clone() const override;

private:
    int32_t m_TextGrouping = 2;
};

// When the side of state paints a shading pattern with a Background: sets
// background to a copy of state whose side paints the Background colour in
// the shading's colour space (clipped to its BBox under the pattern matrix),
// gives state's side a copy of the pattern, made in the process-wide
// in-memory document, without the Background, and answers true.
bool TPDF_SplitShadingBackground(CPDF_GraphicsState& state, bool fill, CPDF_GraphicsState& background);

// The black of one side: gray g gives 1 - g; CMYK without cyan, magenta and
// yellow its black (the mode flag: overprint on and mode 1); a Separation
// "Black" its tint (the mode flag: the overprint flag). False otherwise.
bool TPDF_GetBlackTint(const CPDF_ColorSpace& space, const CPDF_Color& color, bool overprint, int32_t overprintMode,
                       double& tint, bool& overprintOut, bool& modeFlag);

// Fill and stroke in different spaces that are the same black: both sides
// become DeviceCMYK (0, 0, 0, tint) with the common overprint and mode.
bool TPDF_MergeBlackFillAndStroke(CPDF_GraphicsState& state);
