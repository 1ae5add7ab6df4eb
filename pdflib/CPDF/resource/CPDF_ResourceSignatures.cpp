#include "CPDF/resource/CPDF_ResourceSignatures.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/font/CPDF_Font.h"
#include "CPDF/shading/CPDF_Pattern.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/resource/CPDF_ResourceCache.h"
#include "CPDF/resource/iCPDF_ResourceReaders.h"
#include "GLIB/GLIB_OStringStream.h"
#include "MATH/MATH_Utils.h"

namespace {

const char* const kSource = "CPDF_ResourceSignatures";

bool IsDictOrStream(const GLOB_Object& object)
{
    const GLOB_ObjectType kind = object.GetType();
    return kind == GLOB_TypeDict || kind == GLOB_TypeStream;
}

// The dictionary's pairs in key order, whatever order the back end gives.
void SortedPairs(const GLOB_Object& dict, GLOB_KeyValueList& pairs)
{
    dict.GetImpl()->DictGetKeyValues(dict, pairs, false);
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(pairs.begin(), pairs.end(), byKey))
        std::sort(pairs.begin(), pairs.end(), byKey);
}

bool IsTrue(const GLOB_Object* value)
{
    return value && value->GetType() == GLOB_TypeBoolean && value->GetImpl()->BooleanValue(*value);
}

double NumberOf(const GLOB_Object& value)
{
    if (value.GetType() == GLOB_TypeInteger)
        return value.GetImpl()->IntegerValue(value);
    return value.GetImpl()->RealValue(value);
}

// Sum of the first count numbers of "Coords".
double CoordinateSum(const GLOB_Object& shading, int32_t count)
{
    GLOB_Object coords;
    shading.GetImpl()->DictGetIfKnown(shading, CPDF_PdfKeyCoords, coords);
    bool valid = coords.GetType() == GLOB_TypeArray && coords.GetImpl()->ArrayLength(coords) >= count;
    double sum = 0;
    for (int32_t i = 0; valid && i < count; ++i) {
        const GLOB_Object value = coords.GetAt(i);
        const GLOB_ObjectType kind = value.GetType();
        valid = kind == GLOB_TypeInteger || kind == GLOB_TypeReal;
        if (valid)
            sum += NumberOf(value);
    }
    if (!valid) {
        GLIB_OStringStream text;
        text << "Shading Coords must be an array of " << count << " numbers, found ";
        coords.Print(text);
        throw CPDF_Exception(1128012, text.str().c_str(), kSource, __LINE__);
    }
    return sum;
}

bool AnyExtend(const GLOB_Object& shading)
{
    GLOB_Object extend;
    if (!shading.GetImpl()->DictGetIfKnown(shading, CPDF_PdfKeyExtend, extend) ||
        extend.GetType() != GLOB_TypeArray)
        return false;
    const int32_t length = std::min(extend.GetImpl()->ArrayLength(extend), 2);
    for (int32_t i = 0; i < length; ++i) {
        const GLOB_Object flag = extend.GetAt(i);
        if (IsTrue(&flag))
            return true;
    }
    return false;
}

GLOB_Object EntryOrEmpty(const GLOB_Object& dict, const std::string& key)
{
    GLOB_Object value;
    dict.GetImpl()->DictGetIfKnown(dict, key, value);
    return value;
}

int32_t ObjectNumber(const GLOB_Object& object)
{
    GLOB_ObjectId id;
    object.GetImpl()->GetObjectId(id, object);
    return id.m_Number;
}

}  // namespace

int32_t CPDF_NameByteSum(const std::string& text)
{
    int32_t sum = 0;
    for (const char c : text)
        sum += static_cast<int8_t>(c);
    return sum;
}

uint32_t CPDF_FloatBits(double value)
{
    // Narrowing a finite double beyond the float range is undefined.
    if (value > FLT_MAX && value <= DBL_MAX)
        value = FLT_MAX;
    else if (value < -FLT_MAX && value >= -DBL_MAX)
        value = -FLT_MAX;
    const float narrowed = static_cast<float>(value);
    uint32_t bits;
    std::memcpy(&bits, &narrowed, sizeof bits);
    return bits;
}

const GLOB_Object* CPDF_FindKeyInSortedList(const GLOB_KeyValueList& sorted, const std::string& key)
{
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), key,
                                     [](const auto& pair, const std::string& k) { return pair.first < k; });
    return it != sorted.end() && it->first == key ? &it->second : nullptr;
}

uint32_t CPDF_ColorSpaceSignature(int32_t family, int32_t components, const std::vector<std::string>& colorants,
                                  int32_t options)
{
    if (!(options & CPDF_RCO_ColorSpace) || family < 0 || family > 10)
        return 0;
    uint32_t sum = 0;
    for (const std::string& name : colorants)
        sum += static_cast<uint32_t>(CPDF_NameByteSum(name));
    return (static_cast<uint32_t>(0x41 + family) << 24) | ((sum & 0xFFFF) << 8) |
           (static_cast<uint32_t>(components) & 0xFF);
}

uint32_t CPDF_ScanColorSpaceResource(const GLOB_Object& colorSpace, int32_t options)
{
    if (!(options & CPDF_RCO_ColorSpace))
        return 0;
    const iCPDF_ColorSpaceFacts facts = iCPDF_ReadColorSpaceFacts(colorSpace);
    return CPDF_ColorSpaceSignature(facts.family, facts.components, facts.colorants, options);
}

int32_t CPDF_ColorSpaceChecksum(const GLOB_Object& colorSpace)
{
    const iCPDF_ColorSpaceFacts facts = iCPDF_ReadColorSpaceFacts(colorSpace);
    uint32_t sum = static_cast<uint32_t>(facts.family) + static_cast<uint32_t>(facts.components);
    for (const std::string& name : facts.colorants)
        sum += static_cast<uint32_t>(CPDF_NameByteSum(name));
    return static_cast<int32_t>(sum);
}

uint32_t CPDF_ScanExtGState(const GLOB_Object& extGState, int32_t options)
{
    if (!(options & CPDF_RCO_ExtGState) || !IsDictOrStream(extGState))
        return 0;
    GLOB_KeyValueList pairs;
    SortedPairs(extGState, pairs);
    const auto has = [&](const std::string& key) { return CPDF_FindKeyInSortedList(pairs, key) != nullptr; };

    uint32_t signature = 0x20000000;
    struct Guarded {
        const std::string* key;
        const std::string* key2;
        int32_t option;
        uint32_t bit;
    };
    static const Guarded kGuarded[] = {
        {&CPDF_PdfKeyHT, &CPDF_PdfKeyHT2, CPDF_RCO_Halftones, 0x10},
        {&CPDF_PdfKeyBG, &CPDF_PdfKeyBG2, CPDF_RCO_TransferFunctions, 0x1},
        {&CPDF_PdfKeyTR, &CPDF_PdfKeyTR2, CPDF_RCO_TransferFunctions, 0x10000},
        {&CPDF_PdfKeyUCR, &CPDF_PdfKeyUCR2, CPDF_RCO_TransferFunctions, 0x20000}};
    for (const Guarded& entry : kGuarded) {
        if (!has(*entry.key) && !has(*entry.key2))
            continue;
        if (!(options & entry.option))
            return 0;
        signature += entry.bit;
    }
    struct Flag {
        const std::string* key;
        uint32_t bit;
    };
    static const Flag kFlags[] = {{&CPDF_PdfKeyD, 0x2},    {&CPDF_PdfKeyFont, 0x4}, {&CPDF_PdfKeyFL, 0x8},
                                  {&CPDF_PdfKeyHTP, 0x20}, {&CPDF_PdfKeyLC, 0x40},  {&CPDF_PdfKeyLJ, 0x80},
                                  {&CPDF_PdfKeyLW, 0x100}, {&CPDF_PdfKeyML, 0x200}, {&CPDF_PdfKeyRI, 0x2000},
                                  {&CPDF_PdfKeySA, 0x4000}, {&CPDF_PdfKeySM, 0x8000}};
    for (const Flag& flag : kFlags)
        if (has(*flag.key))
            signature += flag.bit;
    if (const GLOB_Object* op = CPDF_FindKeyInSortedList(pairs, CPDF_PdfKeyOP))
        signature += IsTrue(op) ? 0x400 + 0x40000 : 0x400;
    if (const GLOB_Object* opm = CPDF_FindKeyInSortedList(pairs, CPDF_PdfKeyOPM)) {
        signature += 0x800;
        if (opm->GetType() == GLOB_TypeInteger && opm->GetImpl()->IntegerValue(*opm) != 0)
            signature += 0x80000;
    }
    if (const GLOB_Object* op = CPDF_FindKeyInSortedList(pairs, CPDF_PdfKeyop))
        signature += IsTrue(op) ? 0x1000 + 0x100000 : 0x1000;
    return signature;
}

uint32_t CPDF_ScanFontResource(const GLOB_Object& font, int32_t options)
{
    if (!(options & CPDF_RCO_Font))
        return 0;
    static const uint32_t kHighByte[] = {0x61, 0x62, 0x64, 0x68, 0x70, 0x60, 0x60};
    const CPDF_FontType type = CPDF_Font::SubtypeFromName(CPDF_Font::GetSubtype(font));
    if (type < 0 || type >= CPDF_FT_None)
        return 0;
    const uint32_t sum = static_cast<uint32_t>(CPDF_NameByteSum(CPDF_Font::GetBaseFontName(font)));
    return (kHighByte[type] << 24) | (sum & 0xFFFFFF);
}

uint32_t CPDF_ShadingSignature(const GLOB_Object& shading)
{
    const int32_t type = iCPDF_ReadShadingType(shading);
    uint32_t signature = static_cast<uint32_t>(type & 7) << 20;
    const GLOB_Object colorSpace = EntryOrEmpty(shading, CPDF_PdfKeyColorSpace);
    if (type == 2 || type == 3) {
        signature += (static_cast<uint32_t>(CPDF_ColorSpaceChecksum(colorSpace)) & 0xFF) << 12;
        if (AnyExtend(shading))
            signature += 0x800;
        // Axial: x0 y0 x1 y1; radial: x0 y0 r0 x1 y1 r1. Either way every
        // number of "Coords" is part of the geometry's sum.
        const uint32_t e = CPDF_FloatBits(CoordinateSum(shading, type == 2 ? 4 : 6));
        signature += (((e >> 12) & 0x7FF) + (e & 0x7FF) + (e >> 24)) & 0x7FF;
    } else if (shading.GetImpl()->IsIndirect(shading)) {
        signature += static_cast<uint32_t>(ObjectNumber(shading)) & 0xFFFFF;
    } else {
        signature += static_cast<uint32_t>(CPDF_ColorSpaceChecksum(colorSpace)) & 0xFFFFF;
    }
    return signature;
}

uint32_t CPDF_ScanShadingResource(const GLOB_Object& shading, int32_t options)
{
    if (!(options & CPDF_RCO_Shading))
        return 0;
    return 0x80000000u | (CPDF_ShadingSignature(shading) & 0x7FFFFF);
}

uint32_t CPDF_ScanPatternResource(const GLOB_Object& pattern, int32_t options)
{
    if (!(options & CPDF_RCO_Pattern) || !IsDictOrStream(pattern))
        return 0;
    const CPDF_Pattern handle(pattern);
    uint32_t signature = handle.IsColored() ? 0xA0800000u : 0xA0000000u;
    switch (handle.Type()) {
    case 1: {
        const double steps = pattern.GetRequiredNumber(CPDF_PdfKeyXStep) + pattern.GetRequiredNumber(CPDF_PdfKeyYStep);
        return signature + 0x01000000u + (CPDF_FloatBits(steps) & 0x7FFFFF);
    }
    case 2:
        return signature + (CPDF_ShadingSignature(EntryOrEmpty(pattern, CPDF_PdfKeyShading)) & 0x7FFFFF);
    default:
        return 0;
    }
}

uint32_t CPDF_ScanPropertiesResource(const GLOB_Object& properties, int32_t options)
{
    if (!(options & CPDF_RCO_Properties) || !IsDictOrStream(properties))
        return 0;
    GLOB_KeyValueList pairs;
    SortedPairs(properties, pairs);
    uint16_t crc = 0;
    for (const auto& [key, value] : pairs) {
        crc = MATH_Crc16(crc, key.data(), key.size());
        const GLOB_ObjectType kind = value.GetType();
        if (kind == GLOB_TypeName || kind == GLOB_TypeString) {
            const std::string text = kind == GLOB_TypeName ? value.GetNameValue() : value.GetText();
            crc = MATH_Crc16(crc, text.data(), text.size());
        }
    }
    return ((static_cast<uint32_t>(pairs.size()) & 0x1FFF) << 16) | crc;
}

uint32_t CPDF_ClassifyXObject(const GLOB_Object& xobject, int32_t options)
{
    if (!IsDictOrStream(xobject))
        return 0;
    GLOB_Object subtype;
    if (!xobject.GetImpl()->DictGetIfKnown(xobject, CPDF_PdfKeySubtype, subtype) ||
        subtype.GetType() != GLOB_TypeName)
        return 0;
    const std::string name = subtype.GetNameValue();
    uint32_t high = 0;
    if (name == CPDF_PdfKeyForm && (options & CPDF_RCO_FormXObject))
        high = 0xC8000000u;
    else if (name == CPDF_PdfKeyImage && (options & CPDF_RCO_ImageXObject))
        high = 0xD0000000u;
    else if (name == CPDF_PdfKeyPS && (options & CPDF_RCO_PSXObject))
        high = 0xD8000000u;
    if (!high)
        return 0;
    return high | (static_cast<uint32_t>(ObjectNumber(xobject)) & 0x7FFFFFF);
}
