#pragma once
// Regrouping the sub-elements of a text object before the flatten processor
// reworks it. Sub-elements that are not text strings, and strings that
// carry an object tag, stay as they are and in place.

#include <vector>

#include "CPDE/CPDE_Element.h"

class CPDF_GraphicsState;

// Each untagged string becomes one Tj string per glyph, in glyph order, its
// text matrix at the glyph's origin.
void TPDF_SplitTextIntoCharacters(std::vector<CPDE_Element>& list);

// Same font, sizes, spacings, scaling, rise, line matrix (first four
// entries) and render mode, and the paint of the sides the mode uses.
bool TPDF_IsSameTextAppearance(const CPDF_GraphicsState& a, const CPDF_GraphicsState& b);
