#pragma once
// The plug-in's own pictures of the object kinds that the group list shows by
// a bitmap (an image, a PostScript or OPI bypass, a CT/LW image, a copydot
// image): 32 by 16 pixels each, one character per pixel, so that the entry
// painter draws them through the list's drawer like any other swatch.

#include "adm/ADM_Types.h"

#include <cstdint>

struct TSHR_Picture
{
    static constexpr std::int32_t kWidth = 32;
    static constexpr std::int32_t kHeight = 16;
    std::int32_t id;
    const char* rows[kHeight];
};

// The picture of a bitmap resource number (3650 to 3654); null for any other.
const TSHR_Picture* TSHR_FindPicture(std::int32_t pictureID);
// The colour of one pixel character.
ADM_RGBColor TSHR_PictureColor(char pixel);
