#pragma once
// CPDE_GlyphSource: the Type 3 glyph that an element was read from, when the
// element is all the glyph's procedure painted, in the text's colour (an
// image mask, or a filled path). Such an element is written back as that
// glyph shown in its font: readers draw such text through their glyph
// cache, placed on whole device pixels, and the painting written in its
// place would come out up to a pixel apart and rounded otherwise.

#include <memory>
#include <vector>

#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/content/CPDF_PathList.h"
#include "CPDF/content/CPDF_TextString.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GRPH/GRPH_Matrix.h"

class CPDF_GraphicsState;
class CPDF_GraphicsStateStack;
class GLOB_ObjectWriterBase;

struct CPDE_GlyphSource {
    // The glyph's code shown alone (Tj), in the string's graphics state
    // with its text state placed at the glyph.
    CPDF_TextString glyph;
    // The resources of the string.
    CPDF_ResourcesDict resources;
    // The source text object the string stood in, and its marks.
    std::shared_ptr<const int> text;
    CPDF_MarkList outer;
    // The numbers of the TJ array before the glyph (and after it, for
    // the last glyph), the text matrix where they begin and the one
    // after the glyph (and those numbers).
    std::vector<double> adjustments;
    std::vector<double> trailing;
    GRPH_Matrix before;
    GRPH_Matrix after;
    // The element's transformation and clip when it was read.
    GRPH_Matrix ctm;
    CPDF_PathList clip;

    // Writes the glyph in place of the element, whose state and marks are
    // given, when the element is placed and clipped as it was read: in the
    // text object left open when the one before came from the same source
    // text and goes on where it ends, else in a new one. The glyph takes
    // the element's present fill colour and overprint. False, and nothing
    // written, otherwise.
    bool Write(const CPDF_GraphicsState& current, const CPDF_MarkList& marks, GLOB_ObjectWriterBase& writer,
               CPDF_ResourcesDict& resources, CPDF_GraphicsStateStack& written, CPDF_MarkList& open) const;
};
