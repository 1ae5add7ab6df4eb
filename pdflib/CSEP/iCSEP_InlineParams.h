#pragma once
// The parameters of an inline image as image parameters in memory, shared
// by the slicing of inline images and their writing as image XObjects.

#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "GLOB/GLOB_ObjectType.h"

inline CPDF_ImageParams iCSEP_InlineImageParams(const CPDF_InlineImage& image)
{
    const CPDF_InlineImage::Params& source = image.GetImageObjects();
    CPDF_ImageParams params = source.imageMask ? CPDF_ImageParams(source.width, source.height)
                                               : CPDF_ImageParams(source.width, source.height,
                                                                  source.bitsPerComponent, source.colorSpace);
    if (source.hasDecode && source.decode.GetType() == GLOB_TypeArray)
        params.PutEntry("Decode", source.decode);
    if (source.hasInterpolate)
        params.SetInterpolate(source.interpolate);
    if (!source.intent.empty())
        params.SetIntentName(source.intent);
    return params;
}
