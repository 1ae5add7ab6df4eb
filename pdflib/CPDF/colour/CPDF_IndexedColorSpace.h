#pragma once
// CPDF_IndexedColorSpace: [/Indexed base hival lookup]. A colour is one index
// into a table of hival + 1 colours of the base space, given as a string or
// stream of one byte per base component (byte b stands for b / 255). The
// table is read into colour values at the first look-up and kept; a copy of
// the core starts without it. Colorant questions go to the base space.
// At most 256 entries are read, whatever hival says.

#include <cstdint>
#include <vector>

#include "CPDF/colour/CPDF_ColorSpaceCore.h"

class CPDF_ColorSpace;
class CPDF_DecodeArray;
class FILT_TableMapper;
class GLOB_Doc;
class GLOB_StreamData;

class CPDF_IndexedColorSpace : public CPDF_ColorSpaceCore {
public:
    static constexpr int32_t kMaxEntries = 256;

    // No object, no table.
    CPDF_IndexedColorSpace();
    // Keeps the object, unchecked.
    explicit CPDF_IndexedColorSpace(const GLOB_Object& object);
    // [/Indexed base entries-1 lookup], direct, in the default in-memory document.
    CPDF_IndexedColorSpace(const CPDF_ColorSpace& base, int32_t entries, const GLOB_Object& lookup);
    // The same, indirect, in doc, the lookup a new stream of the bytes.
    CPDF_IndexedColorSpace(const GLOB_Doc& doc, const CPDF_ColorSpace& base, int32_t entries,
                           const GLOB_StreamData& lookup);
    // The object is shared; the table is not.
    CPDF_IndexedColorSpace(const CPDF_IndexedColorSpace& other);
    CPDF_IndexedColorSpace& operator=(const CPDF_IndexedColorSpace& other);

    int32_t GetNumComponents() const override;
    CPDF_Color GetInitialColor() const override;
    bool HasBaseColorSpace(CPDF_ColorSpace* base) const override;
    std::string GetFamilyName() const override;
    std::ostream& Dump(std::ostream& out) const override;
    bool CanConvertToColorants() const override;
    std::vector<std::string> GetConversionColorants() const override;
    // The base space's conversion of a colour of the base space.
    CPDF_Color ConvertToColorants(const CPDF_Color& color) const override;
    bool IsValidObject(const GLOB_Object& object, std::string* report) const override;

    // hival + 1.
    int32_t GetNumEntries() const;
    void SetBaseColorSpace(const CPDF_ColorSpace& base);
    GLOB_Object GetLookup() const;
    void SetLookup(const GLOB_Object& lookup);
    GLOB_StreamData GetLookupData() const;
    // The base colour of entry min(index, entries - 1); an entry the table
    // does not reach is a colour of eight zero components. 1128003 for a
    // space without entries.
    CPDF_Color GetLookupColor(uint32_t index) const;

    static bool IsValid(const GLOB_Object& object, std::string* report);
    static bool IsValidBaseColorSpace(const CPDF_ColorSpace& base, std::string* report);
    static bool IsValidNumEntries(uint32_t count, std::string* report);

private:
    void LoadLookupTable() const;
    static GLOB_Object MakeIndexedArray(const GLOB_Doc& doc, const CPDF_ColorSpace& base, int32_t entries,
                                        const GLOB_Object& lookup, bool indirect);

    mutable std::vector<CPDF_Color> m_Table;
};

// A filter that turns 8-bit samples of the space into base component bytes:
// 256 entries, those past hival repeating the last one. A first Decode pair
// other than [0 255] rebuilds the table (reversed by [255 0]). The caller
// owns the filter.
FILT_TableMapper* CPDF_MakeIndexedTableMapper(const CPDF_IndexedColorSpace& space, const CPDF_DecodeArray* decode);
