#pragma once
// The painters of the group list's entries in the properties editors: each
// shows the display colour of a group's tints (the composite of the page's
// colorant colours) in a small picture of the group's kind, right of the
// modification mark: a disc, a letter T, a five-step ramp around the colour,
// or a bitmap of the plug-in.

#include "CPDF/colour/CPDF_Color.h"
#include "TPDF/TPDF_TintRecord.h"
#include "adm/ADM_Model.h"

#include <array>
#include <vector>

void TSHR_DrawDiscSwatch(const TPDF_TintList& tints, const std::vector<CPDF_Color>& colors, const ADM_Rect& rect,
                         ADMDrawerRef drawer, bool selected);
void TSHR_DrawTextSwatch(const TPDF_TintList& tints, const std::vector<CPDF_Color>& colors, const ADM_Rect& rect,
                         ADMDrawerRef drawer, bool selected);
void TSHR_DrawGradientSwatch(const TPDF_TintList& tints, const std::vector<CPDF_Color>& colors, const ADM_Rect& rect,
                             ADMDrawerRef drawer, bool selected);
// The plug-in's picture of that number (TSHR_GroupEntryPictures.h) with its
// top-left corner at (left + 8, top); another number is the host's resource.
void TSHR_DrawPictureSwatch(std::int32_t pictureID, const ADM_Rect& rect, ADMDrawerRef drawer);

// Hue (degrees, -1 for greys), saturation and value of a colour of 16-bit channels.
std::array<double, 3> TSHR_RGBToHSV(const ADM_RGBColor& color);
// The colour of hue, saturation and value; a hue of 360 counts as 0, a
// saturation of 0 gives a grey.
ADM_RGBColor TSHR_HSVToRGB(double hue, double saturation, double value);
