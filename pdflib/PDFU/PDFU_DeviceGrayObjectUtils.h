#pragma once
// PDFU_DeviceGrayObjectUtils: small PDF objects that paint one gray level in
// DeviceGray: a 1x1 image XObject and its inline twin, an Indexed DeviceGray
// space whose entries all hold one level, the DeviceGray form of a shading's
// dictionary, a whole shading turned into one constant level, and a constant
// sampled function. The separation makes the white blanks of plates that get
// no ink with them; page processors make gray images and shadings.
//
// Levels are bytes 0..255 (only the low 8 bits count) or reals 0..1, a real
// becoming trunc(x * 255 + 0.5). Every object is made in the given document.
// Failures are GLIB_Exceptions: 1128012 for shadings, 1128008 for functions.

#include <cstdint>

class CPDF_InlineImage;
class GLOB_Doc;
class GLOB_Object;

inline constexpr int PDFU_kErrShading = 1128012;
inline constexpr int PDFU_kErrFunction = 1128008;

// << /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace
// /DeviceGray /BitsPerComponent 8 >> over one Flate-encoded sample.
GLOB_Object& PDFU_MakeDeviceGrayImage(int32_t level, const GLOB_Doc& doc, GLOB_Object& result);
GLOB_Object& PDFU_MakeDeviceGrayImage(double level, const GLOB_Doc& doc, GLOB_Object& result);

// The same image inline.
CPDF_InlineImage& PDFU_MakeDeviceGrayImageValue(int32_t level, const GLOB_Doc& doc, CPDF_InlineImage& result);
CPDF_InlineImage& PDFU_MakeDeviceGrayImageValue(double level, const GLOB_Doc& doc, CPDF_InlineImage& result);

// [/Indexed /DeviceGray count-1 lookup], indirect; the lookup stream holds
// count bytes of the level, Flate-encoded when compress is set. The count is
// clamped into 1..256.
GLOB_Object& PDFU_MakeDeviceGrayIndexedSpace(int32_t count, int32_t level, const GLOB_Doc& doc, bool compress,
                                             GLOB_Object& result);
GLOB_Object& PDFU_MakeDeviceGrayIndexedSpace(int32_t count, double level, const GLOB_Doc& doc, bool compress,
                                             GLOB_Object& result);

// Fills the target with the source's ShadingType, ColorSpace DeviceGray,
// BBox and AntiAlias and the geometry keys of the type (a key the source
// lacks is put as null). Function and Background are the caller's.
void PDFU_MakeDeviceGrayShading(const GLOB_Object& source, const GLOB_Object& target);

// A new shading of the source's type and geometry that paints the value
// everywhere: types 1-3 get a constant function, meshes are re-encoded with
// one colour value per vertex through the range [value value].
GLOB_Object& PDFU_ConvertShadingToDeviceGray(const GLOB_Object& source, double value, const GLOB_Doc& doc,
                                             bool compress, GLOB_Object& result);

// A sampled function over the domain (an array) whose every value is value.
GLOB_Object& PDFU_MakeConstantFunction(const GLOB_Object& domain, double value, const GLOB_Doc& doc,
                                       GLOB_Object& result);
