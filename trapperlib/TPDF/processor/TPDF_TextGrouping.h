#pragma once
// Regrouping the sub-elements of a text object before the flatten processor
// reworks it. Sub-elements that are not text strings, and strings that
// carry an object tag, stay as they are and in place.

#include <cstdint>
#include <string>
#include <vector>

#include "CPDE/CPDE_Element.h"

class CPDF_GraphicsState;
class CPDF_MarkList;
class CPDF_ResourcesDict;

// What a group of glyphs shows: strings of character codes and, between
// them, positioning adjustments in thousandths of an em (TJ numbers).
struct TPDF_GroupItem {
    bool isString = true;
    std::string bytes;
    double adjustment = 0.0;
};

// Each untagged string becomes one Tj string per glyph, in glyph order, its
// text matrix at the glyph's origin.
void TPDF_SplitTextIntoCharacters(std::vector<CPDE_Element>& list);

// Groups the glyphs of neighbouring untagged strings of one appearance into
// one string per word (grouping 2) or per line (grouping 1): a glyph joins
// the open group when it lies on the group's baseline (across it within
// 1/65535 of an em) and no farther along it from where the group's last
// glyph ended than a quarter (words) or three times (lines) the font box's
// extent; a gap becomes a positioning adjustment, however small (only the
// arithmetic's noise, below 1e-9 em, counts as none), and a gap on the line
// that ends a group becomes that group's last adjustment, so that the next
// group starts where the written text stands. In word grouping a blank
// glyph starts a new group; a string shown with ' or " always does, as does
// one that the content placed with a line move of its own (Td, TD, T*, Tm). Strings
// whose font box is empty or unreadable, or whose glyph matrix cannot be
// inverted, stay as they are. Any other grouping leaves the list alone.
void TPDF_GroupTextStrings(std::vector<CPDE_Element>& list, int32_t grouping);

// A text string of the items: Tj for one string, else TJ over an array of
// them, in the state given (its text matrix at the first glyph).
CPDE_Element TPDF_MakeGroupTextString(const std::vector<TPDF_GroupItem>& items, const CPDF_GraphicsState& state,
                                      const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources);

// Same font, sizes, spacings, scaling, rise, line matrix (first four
// entries) and render mode, and the paint of the sides the mode uses.
bool TPDF_IsSameTextAppearance(const CPDF_GraphicsState& a, const CPDF_GraphicsState& b);
