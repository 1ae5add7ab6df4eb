#pragma once
// Whether the page composites anything: a graphics state that paints
// see-through (alpha below 1, a soft mask, a blend mode other than Normal),
// an image with a soft mask, or a form that is a transparency group, found
// in the page's resources and, through forms, patterns and Type 3 fonts, in
// the resources they use. Renderers decide so whether a page is blended in
// its group's colour space at all: a page that composites nothing is drawn
// straight onto the plates, whatever its group says. A damaged or endless
// resource tree answers for the part read before the damage.

#include <string>

class CPDF_Page;

bool TPDF_PageUsesTransparency(const CPDF_Page& page);

// The family name of the colour space the page's transparency group blends
// in ("DeviceRGB", "ICCBased", ...), or "" without a group that names one.
std::string TPDF_PageBlendingSpaceName(const CPDF_Page& page);
