#pragma once
// Resource signatures: a 32-bit summary of a resource object, computed from
// cheap sums and presence bits, that a resources lookup cache
// (CPDF_ResourceCache) keys its entries by. Equal objects always get equal
// signatures; unequal ones may share one and are then told apart by a deep
// comparison. 0 means "no signature": the object is neither recorded nor
// looked up. The high bits keep the categories apart:
//
//   ExtGState   0x20000000 | presence bits of its entries
//   ColorSpace  (0x41 + family) << 24 | 16-bit name checksum << 8 | components
//   Font        0x60 .. 0x70 by font type << 24 | 24-bit BaseFont byte sum
//   Pattern     0xA0000000 (| 0x00800000 coloured, + 0x01000000 tiling) | 23 bits
//   Shading     0x80000000 | 23-bit shading signature
//   XObject     0xC8 form, 0xD0 image, 0xD8 PostScript << 24 | object number (27 bits)
//   Properties  (entry count & 0x1FFF) << 16 | CRC-16 of keys and texts
//
// Each function takes the object and the cache options
// (CPDF_ResourceCacheOptions) and gives 0 when its category's option is not
// set. Errors met while reading the object pass through.

#include <cstdint>
#include <string>
#include <vector>

#include "GLOB/GLOB_Object.h"

using CPDF_SignatureFunction = uint32_t (*)(const GLOB_Object& object, int32_t options);

uint32_t CPDF_ScanColorSpaceResource(const GLOB_Object& colorSpace, int32_t options);
uint32_t CPDF_ScanExtGState(const GLOB_Object& extGState, int32_t options);
uint32_t CPDF_ScanFontResource(const GLOB_Object& font, int32_t options);
uint32_t CPDF_ScanPatternResource(const GLOB_Object& pattern, int32_t options);
uint32_t CPDF_ScanPropertiesResource(const GLOB_Object& properties, int32_t options);
uint32_t CPDF_ScanShadingResource(const GLOB_Object& shading, int32_t options);
uint32_t CPDF_ClassifyXObject(const GLOB_Object& xobject, int32_t options);

// The colour-space signature from its parts; 0 for a family outside 0-10.
uint32_t CPDF_ColorSpaceSignature(int32_t family, int32_t components, const std::vector<std::string>& colorants,
                                  int32_t options);
// The shading signature without its category bits: the shading type in bits
// 20-22, then geometry and colour-space bits (axial and radial) or the object
// number or colour-space checksum (the other types).
uint32_t CPDF_ShadingSignature(const GLOB_Object& shading);
// Family code + components + the byte sums of the colorant names.
int32_t CPDF_ColorSpaceChecksum(const GLOB_Object& colorSpace);
// Sum of the bytes, each taken as a signed 8-bit value.
int32_t CPDF_NameByteSum(const std::string& text);
// The bit pattern of the value narrowed to a 32-bit float; values beyond the
// float range count as the largest float of their sign.
uint32_t CPDF_FloatBits(double value);
// The value of the key in pairs sorted by key (exact match), or null.
const GLOB_Object* CPDF_FindKeyInSortedList(const GLOB_KeyValueList& sorted, const std::string& key);
