#include "CPDF/shading/CPDF_MeshEncoding.h"

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/GLOB_ObjectType.h"

namespace {

const char* const kSource = "CPDF_MeshEncoding";

const uint32_t kMaxValues[33] = {
    0u,         1u,         3u,         7u,          15u,         31u,         63u,         127u,        255u,
    511u,       1023u,      2047u,      4095u,       8191u,       16383u,      32767u,      65535u,      131071u,
    262143u,    524287u,    1048575u,   2097151u,    4194303u,    8388607u,    16777215u,   33554431u,   67108863u,
    134217727u, 268435455u, 536870911u, 1073741823u, 2147483647u, 4294967295u};

bool OneOf(int32_t value, std::initializer_list<int32_t> allowed)
{
    for (int32_t a : allowed)
        if (value == a)
            return true;
    return false;
}

}  // namespace

CPDF_MeshEncoding::CPDF_MeshEncoding() = default;

CPDF_MeshEncoding::CPDF_MeshEncoding(int32_t bitsPerFlag, int32_t bitsPerCoordinate, int32_t bitsPerComponent,
                                     const CPDF_DecodeArray& ranges, uint32_t verticesPerRow)
{
    iCPDF_MeshEncodingCore& core = GetMutableCore();
    core.bitsPerFlag = bitsPerFlag;
    core.bitsPerCoordinate = bitsPerCoordinate;
    core.bitsPerComponent = bitsPerComponent;
    core.verticesPerRow = verticesPerRow;
    SetDecodeValues(ranges);
}

CPDF_MeshEncoding::CPDF_MeshEncoding(const GLOB_Object& dict)
{
    iCPDF_MeshEncodingCore& core = GetMutableCore();
    core.bitsPerFlag = dict.GetInteger("BitsPerFlag", 0);
    core.verticesPerRow = static_cast<uint32_t>(dict.GetInteger("VerticesPerRow", 0));
    SetDecodeValues(CPDF_DecodeArray(dict.Get("Decode")));
    core.bitsPerComponent = dict.GetInteger("BitsPerComponent", 0);
    core.bitsPerCoordinate = dict.GetInteger("BitsPerCoordinate", 0);
}

int32_t CPDF_MeshEncoding::GetNumValues() const
{
    return static_cast<int32_t>(GetCore().minimum.size()) - 2;
}

CPDF_DecodeArray CPDF_MeshEncoding::GetDecodeValues() const
{
    const iCPDF_MeshEncodingCore& core = GetCore();
    std::vector<double> values;
    values.reserve(core.minimum.size() * 2);
    for (size_t r = 0; r < core.minimum.size(); ++r) {
        values.push_back(core.minimum[r]);
        values.push_back(core.maximum[r]);
    }
    return CPDF_DecodeArray(values.data(), static_cast<int32_t>(core.minimum.size()));
}

void CPDF_MeshEncoding::SetDecodeValues(const CPDF_DecodeArray& ranges)
{
    iCPDF_MeshEncodingCore& core = GetMutableCore();
    const int32_t count = ranges.GetNumPairs();
    core.minimum.resize(static_cast<size_t>(count));
    core.maximum.resize(static_cast<size_t>(count));
    for (int32_t r = 0; r < count; ++r) {
        core.minimum[static_cast<size_t>(r)] = ranges.GetLow(r);
        core.maximum[static_cast<size_t>(r)] = ranges.GetHigh(r);
    }
}

uint32_t CPDF_MeshEncoding::MaxValue(int32_t bits)
{
    return bits >= 0 && bits <= 32 ? kMaxValues[bits] : 0u;
}

double CPDF_MeshEncoding::Decode(size_t range, uint32_t raw, int32_t bits) const
{
    const iCPDF_MeshEncodingCore& core = GetCore();
    if (range >= core.minimum.size())
        throw CPDF_Exception(1128006, "Mesh encoding has no decode range " + std::to_string(range), kSource,
                             __LINE__);
    const uint32_t max = MaxValue(bits);
    const long double low = core.minimum[range], high = core.maximum[range];
    if (max == 0)
        return static_cast<double>(low);
    return static_cast<double>(low + (high - low) * static_cast<long double>(raw) / static_cast<long double>(max));
}

uint32_t CPDF_MeshEncoding::Encode(size_t range, double value, int32_t bits) const
{
    const iCPDF_MeshEncodingCore& core = GetCore();
    if (range >= core.minimum.size())
        throw CPDF_Exception(1128006, "Mesh encoding has no decode range " + std::to_string(range), kSource,
                             __LINE__);
    const uint32_t max = MaxValue(bits);
    const long double low = core.minimum[range], high = core.maximum[range];
    // A zero-width range gives infinity (or NaN) here, so values above it
    // encode as the maximum and all others as 0.
    const long double t = (static_cast<long double>(value) - low) / (high - low);
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return max;
    return static_cast<uint32_t>(t * max + 0.5L);
}

GRPH_Point CPDF_MeshEncoding::DecodePoint(uint32_t rawX, uint32_t rawY) const
{
    const int32_t bits = GetCore().bitsPerCoordinate;
    return GRPH_Point(Decode(0, rawX, bits), Decode(1, rawY, bits));
}

double CPDF_MeshEncoding::DecodeValue(int32_t index, uint32_t raw) const
{
    return Decode(static_cast<size_t>(index) + 2, raw, GetCore().bitsPerComponent);
}

void CPDF_MeshEncoding::EncodePoint(const GRPH_Point& point, uint32_t* rawX, uint32_t* rawY) const
{
    const int32_t bits = GetCore().bitsPerCoordinate;
    *rawX = Encode(0, point.x, bits);
    *rawY = Encode(1, point.y, bits);
}

uint32_t CPDF_MeshEncoding::EncodeValue(int32_t index, double value) const
{
    return Encode(static_cast<size_t>(index) + 2, value, GetCore().bitsPerComponent);
}

bool CPDF_MeshEncoding::IsValid(const GLOB_Object& dict, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    const GLOB_ObjectType kind = dict.GetType();
    if (kind != GLOB_TypeDict && kind != GLOB_TypeStream) {
        report.AddMessage("Mesh encoding dictionary must be a Stream or Dictionary, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    GLOB_Impl* impl = dict.GetImpl();
    GLOB_Object entry;
    auto integer = [&](const char* key, const char* kindText, int32_t* value) {
        if (entry.GetType() != GLOB_TypeInteger) {
            report.AddMessage(std::string("Mesh encoding ") + key + kindText) << GLOB_GetTypeName(entry.GetType());
            return false;
        }
        *value = entry.GetImpl()->IntegerValue(entry);
        return true;
    };
    int32_t value = 0;
    if (impl->DictGetIfKnown(dict, "BitsPerFlag", entry) &&
        integer("BitsPerFlag", " should be an Integer, found: ", &value) && !OneOf(value, {0, 2, 4, 8}))
        report.AddMessage("Mesh encoding BitsPerFlag should be 2, 4, or 8. Found ") << value;
    if (impl->DictGetIfKnown(dict, "VerticesPerRow", entry) &&
        integer("VerticesPerRow", " should be an Integer, found: ", &value) && value < 2)
        report.AddMessage("Mesh encoding VerticesPerRow should be at least 2, found: ") << value;
    if (!impl->DictGetIfKnown(dict, "BitsPerComponent", entry))
        report.AddMessage("Mesh encoding missing BitsPerComponent.");
    else if (integer("BitsPerComponent", " should be an Integer, found: ", &value) &&
             !OneOf(value, {1, 2, 4, 8, 12, 16}))
        report.AddMessage("Mesh encoding BitsPerComponent should be 1, 2, 4, 8, 12, or 16. Found ") << value;
    if (!impl->DictGetIfKnown(dict, "BitsPerCoordinate", entry))
        report.AddMessage("Mesh encoding missing BitsPerCoordinate.");
    else if (integer("BitsPerCoordinate", " should be an Integer, found: ", &value) &&
             !OneOf(value, {1, 2, 4, 8, 12, 16, 24, 32}))
        report.AddMessage("Mesh encoding BitsPerCoordinate should be 1, 2, 4, 8, 12, 16, 24, or 32. Found ")
            << value;
    std::string detail;
    if (!impl->DictGetIfKnown(dict, "Decode", entry))
        report.AddMessage("Mesh encoding missing Decode array.");
    else if (!CPDF_DecodeArray::IsValid(entry, &detail))
        report.AddMessage("Mesh encoding has invalid Decode array: ") << detail;
    else if (impl->ArrayLength(entry) < 4)
        // x and y each need a range.
        report.AddMessage("Mesh encoding Decode array needs ranges for x and y, found length ")
            << impl->ArrayLength(entry);
    return report.IsEmpty();
}
