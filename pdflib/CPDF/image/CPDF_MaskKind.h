#pragma once
// How an image is masked, in the order the kinds are recognised: a stencil
// mask itself, a Mask stream, a Mask array of colour-key ranges, an SMask
// stream, or none of these.

#include <cstdint>
#include <string>

enum CPDF_MaskKind : int32_t {
    CPDF_MaskKindNone = 0,      // "NoMask"
    CPDF_MaskKindImageMask = 1, // "ImageMask": /ImageMask true
    CPDF_MaskKindPosition = 2,  // "MaskByPosition": /Mask is a stream
    CPDF_MaskKindColor = 3,     // "MaskByColor": /Mask is an array
    CPDF_MaskKindSoft = 4       // "SoftMask": /SMask is a stream
};

// The kind's name; empty for a code outside the table.
std::string CPDF_MaskKindName(int32_t kind);
