#include "CPDF/colour/CPDF_IndexedColorSpace.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/CPDF_DecodeArray.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/colour/iCPDF_ColorSpaceHelpers.h"
#include "CPDF/colour/iCPDF_ColorSpaceNesting.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "FILT/FILT_TableMapper.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {


// Entries actually read: hival + 1 limited to 0 .. 256.
int32_t EntriesToRead(int32_t entries)
{
    return std::clamp(entries, 0, CPDF_IndexedColorSpace::kMaxEntries);
}

// The table bytes, at most limit of them.
std::string LookupBytes(const GLOB_Object& lookup, size_t limit)
{
    return iCPDF_StringOrStreamBytes(lookup, limit);
}

}  // namespace

CPDF_IndexedColorSpace::CPDF_IndexedColorSpace() = default;

CPDF_IndexedColorSpace::CPDF_IndexedColorSpace(const GLOB_Object& object)
{
    SetObject(object);
}

CPDF_IndexedColorSpace::CPDF_IndexedColorSpace(const CPDF_ColorSpace& base, int32_t entries,
                                               const GLOB_Object& lookup)
{
    SetObject(MakeIndexedArray(GLOB_GetDefaultDoc(), base, entries, lookup, false));
}

CPDF_IndexedColorSpace::CPDF_IndexedColorSpace(const GLOB_Doc& doc, const CPDF_ColorSpace& base, int32_t entries,
                                               const GLOB_StreamData& lookup)
{
    SetObject(MakeIndexedArray(doc, base, entries, doc.NewStream(lookup, GLOB_Object()), true));
}

CPDF_IndexedColorSpace::CPDF_IndexedColorSpace(const CPDF_IndexedColorSpace& other) : CPDF_ColorSpaceCore(other) {}

CPDF_IndexedColorSpace& CPDF_IndexedColorSpace::operator=(const CPDF_IndexedColorSpace& other)
{
    if (this != &other) {
        CPDF_ColorSpaceCore::operator=(other);
        m_Table.clear();
    }
    return *this;
}

GLOB_Object CPDF_IndexedColorSpace::MakeIndexedArray(const GLOB_Doc& doc, const CPDF_ColorSpace& base,
                                                     int32_t entries, const GLOB_Object& lookup, bool indirect)
{
    const GLOB_Object array = doc.NewArray(4, indirect);
    iCPDF_ArrayPut(array, 0, doc.NewName(CPDF_PdfKeyIndexed));
    iCPDF_ArrayPut(array, 1, base.MakeObject(&doc));
    iCPDF_ArrayPut(array, 2, doc.NewInteger(entries - 1));
    iCPDF_ArrayPut(array, 3, lookup);
    return array;
}

int32_t CPDF_IndexedColorSpace::GetNumComponents() const
{
    return 1;
}

CPDF_Color CPDF_IndexedColorSpace::GetInitialColor() const
{
    static const CPDF_Color initial(std::vector<double>{0.0});
    return initial;
}

bool CPDF_IndexedColorSpace::HasBaseColorSpace(CPDF_ColorSpace* base) const
{
    if (base)
        *base = CPDF_ColorSpace(iCPDF_SpaceElement(GetObject(), 1));
    return true;
}

std::string CPDF_IndexedColorSpace::GetFamilyName() const
{
    return CPDF_PdfKeyIndexed;
}

std::ostream& CPDF_IndexedColorSpace::Dump(std::ostream& out) const
{
    out << "ColorSpace: " << GetFamilyName() << " [ BaseColorSpace ";
    {
        const CPDF_ColorSpace base = GetBaseColorSpace();
        iCPDF_ColorSpaceNesting nesting;
        base.Dump(out);
    }
    out << " NumSamples " << GetNumEntries() << " ]";
    return out;
}

bool CPDF_IndexedColorSpace::CanConvertToColorants() const
{
    const CPDF_ColorSpace base = GetBaseColorSpace();
    iCPDF_ColorSpaceNesting nesting;
    return base.GetCore()->CanConvertToColorants();
}

std::vector<std::string> CPDF_IndexedColorSpace::GetConversionColorants() const
{
    const CPDF_ColorSpace base = GetBaseColorSpace();
    iCPDF_ColorSpaceNesting nesting;
    return base.GetConversionColorants();
}

CPDF_Color CPDF_IndexedColorSpace::ConvertToColorants(const CPDF_Color& color) const
{
    const CPDF_ColorSpace base = GetBaseColorSpace();
    iCPDF_ColorSpaceNesting nesting;
    return base.ConvertToColorants(color);
}

bool CPDF_IndexedColorSpace::IsValidObject(const GLOB_Object& object, std::string* report) const
{
    return IsValid(object, report);
}

int32_t CPDF_IndexedColorSpace::GetNumEntries() const
{
    const GLOB_Object hival = iCPDF_SpaceElement(GetObject(), 2);
    const int64_t entries = static_cast<int64_t>(hival.GetImpl()->IntegerValue(hival)) + 1;
    return static_cast<int32_t>(std::min<int64_t>(entries, INT32_MAX));
}

void CPDF_IndexedColorSpace::SetBaseColorSpace(const CPDF_ColorSpace& base)
{
    iCPDF_ArrayPut(GetObject(), 1, base.MakeObject(nullptr));
}

GLOB_Object CPDF_IndexedColorSpace::GetLookup() const
{
    return iCPDF_SpaceElement(GetObject(), 3);
}

void CPDF_IndexedColorSpace::SetLookup(const GLOB_Object& lookup)
{
    iCPDF_ArrayPut(GetObject(), 3, lookup);
}

GLOB_StreamData CPDF_IndexedColorSpace::GetLookupData() const
{
    const GLOB_Object lookup = GetLookup();
    if (lookup.GetType() == GLOB_TypeString)
        return GLOB_StreamData(lookup.GetText(), 4096);
    if (lookup.GetType() != GLOB_TypeStream)
        throw CPDF_Exception(1128003, "Unknown ColorSpace: Indexed lookup is neither string nor stream",
                             "CPDF_IndexedColorSpace", __LINE__);
    return lookup.GetStreamData();
}

void CPDF_IndexedColorSpace::LoadLookupTable() const
{
    const int32_t entries = EntriesToRead(GetNumEntries());
    int32_t components = 0;
    {
        const CPDF_ColorSpace base = GetBaseColorSpace();
        iCPDF_ColorSpaceNesting nesting;
        components = base.GetCore()->GetNumComponents();
    }
    std::vector<CPDF_Color> table(static_cast<size_t>(entries), CPDF_Color(8));
    if (components > 0) {
        const size_t m = static_cast<size_t>(components);
        const std::string bytes = LookupBytes(GetLookup(), static_cast<size_t>(entries) * m);
        const size_t filled = bytes.size() / m;  // a final incomplete entry is left out
        for (size_t e = 0; e < filled; ++e) {
            CPDF_Color colour(components);
            for (size_t j = 0; j < m; ++j)
                colour.SetComponent(static_cast<int32_t>(j),
                                    static_cast<unsigned char>(bytes[e * m + j]) * 0.00392156862745098);
            table[e] = colour;
        }
    }
    m_Table.swap(table);
}

CPDF_Color CPDF_IndexedColorSpace::GetLookupColor(uint32_t index) const
{
    if (m_Table.empty())
        LoadLookupTable();
    if (m_Table.empty())
        throw CPDF_Exception(1128003, "Unknown ColorSpace: Indexed colorspace without entries",
                             "CPDF_IndexedColorSpace", __LINE__);
    return m_Table[std::min<size_t>(index, m_Table.size() - 1)];
}

bool CPDF_IndexedColorSpace::IsValid(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    const GLOB_ObjectType kind = object.GetType();
    if (kind != GLOB_TypeArray) {
        messages.AddMessage("Indexed colorspace must be type Array, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    const int32_t length = iCPDF_LengthIfArray(object);
    if (length != 4) {
        messages.AddMessage("Indexed colorspace array length must be 4, found ") << length;
        return false;
    }
    const GLOB_Object first = object.GetAt(0);
    if (!iCPDF_IsNameEqual(first, CPDF_PdfKeyIndexed)) {
        messages.AddMessage("Indexed colorspace array entry 0 must be 'Indexed', found ") << iCPDF_Printed(first);
        return false;
    }
    try {
        const CPDF_ColorSpace base(object.GetAt(1));
        std::string details;
        if (!IsValidBaseColorSpace(base, &details))
            messages.AddMessage("Indexed colorspace has invalid base colorspace: ") << details;
    } catch (const CPDF_Exception& e) {
        if (e.GetCode() != 1128003)
            throw;
        e.Describe(messages.AddMessage("Indexed colorspace has invalid base colorspace: "));
    }
    const GLOB_Object hival = object.GetAt(2);
    if (hival.GetType() != GLOB_TypeInteger) {
        messages.AddMessage("Indexed colorspace maximum index should be an integer, found ")
            << GLOB_GetTypeName(hival.GetType());
    } else {
        const int32_t value = hival.GetImpl()->IntegerValue(hival);
        if (value < 0) {
            messages.AddMessage("Indexed colorspace maximum index should be non-negative, found ") << value;
        } else {
            std::string details;
            if (!IsValidNumEntries(static_cast<uint32_t>(value) + 1u, &details))
                messages.AddMessage(details);
        }
    }
    const GLOB_ObjectType lookup = object.GetAt(3).GetType();
    if (lookup != GLOB_TypeStream && lookup != GLOB_TypeString)
        messages.AddMessage("Indexed colorspace lookup table must either be a stream or a string, found ")
            << GLOB_GetTypeName(lookup);
    return messages.IsEmpty();
}

bool CPDF_IndexedColorSpace::IsValidBaseColorSpace(const CPDF_ColorSpace& base, std::string* report)
{
    CPDF_ValidationReport messages(report);
    const CPDF_ColorSpaceType family = base.GetFamily();
    if (family == CPDF_CST_Indexed || family == CPDF_CST_Pattern)
        messages.AddMessage("Index colorspaces cannot have a base colorspace of type ") << base.GetFamilyName();
    return messages.IsEmpty();
}

bool CPDF_IndexedColorSpace::IsValidNumEntries(uint32_t count, std::string* report)
{
    CPDF_ValidationReport messages(report);
    if (count == 0)
        messages.AddMessage("Indexed colorspaces must have at least one sample, not 0.");
    else if (count > static_cast<uint32_t>(CPDF_IndexedColorSpace::kMaxEntries))
        messages.AddMessage("Indexed colorspaces must have at most ")
            << CPDF_IndexedColorSpace::kMaxEntries << " samples, not " << count;
    return messages.IsEmpty();
}

FILT_TableMapper* CPDF_MakeIndexedTableMapper(const CPDF_IndexedColorSpace& space, const CPDF_DecodeArray* decode)
{
    const int32_t n = EntriesToRead(space.GetNumEntries());
    if (n == 0)
        throw CPDF_Exception(1128003, "Unknown ColorSpace: Indexed colorspace without entries",
                             "CPDF_IndexedColorSpace", __LINE__);
    int32_t components = 0;
    {
        const CPDF_ColorSpace base = space.GetBaseColorSpace();
        iCPDF_ColorSpaceNesting nesting;
        components = base.GetCore()->GetNumComponents();
    }
    const size_t m = static_cast<size_t>(components);
    // The table read from the space; bytes the data does not reach stay 0.
    std::vector<uint8_t> table(static_cast<size_t>(n) * m, 0);
    const std::string bytes = LookupBytes(space.GetLookup(), table.size());
    std::copy(bytes.begin(), bytes.end(), table.begin());

    // Every 8-bit sample gets an entry. A sample s decodes to the index
    // Dmin + s (Dmax - Dmin) / 255, rounded to the nearest entry and clamped
    // to 0 .. hival, as a look-up clamps the index; without a Decode the
    // sample is the index.
    const size_t last = static_cast<size_t>(n) - 1;
    const bool decoded = decode && decode->GetNumPairs() > 0;
    const double dMin = decoded ? decode->GetLow(0) : 0.0;
    const double dMax = decoded ? decode->GetHigh(0) : 255.0;
    constexpr size_t kSamples = 256;
    std::vector<uint8_t> mapped(kSamples * m, 0);
    for (size_t sample = 0; sample < kSamples; ++sample) {
        const double x = dMin + static_cast<double>(sample) * (dMax - dMin) / 255.0;
        const size_t k = !(x > 0.0) ? 0 : x >= static_cast<double>(last) ? last : static_cast<size_t>(x + 0.5);
        std::copy_n(table.begin() + static_cast<std::ptrdiff_t>(std::min(k, last) * m), m,
                    mapped.begin() + static_cast<std::ptrdiff_t>(sample * m));
    }
    return new FILT_TableMapper(mapped.data(), static_cast<uint32_t>(kSamples), static_cast<uint32_t>(m), 0, false);
}
