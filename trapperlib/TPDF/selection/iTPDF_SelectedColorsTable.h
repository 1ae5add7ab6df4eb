#pragma once
// iTPDF_SelectedColorsTable: numbers every distinct colour a selection meets.
//
// A colour of n separations is stored in a compact encoding of
// n + ceil(n / 4) bytes: one tint byte per separation (tint / 0.005, or a
// special byte for absent, mixed, second-state and unpainted-kept-apart
// colorants), then two kind bits per separation. Equal encodings are the
// same colour. Colours are never forgotten, so an index stays valid for the
// life of the table and of its copies; copies hand out the same indices.

#include <cstdint>
#include <map>
#include <string>

#include "GNRC/GNRC_GrowOnlyMemoryStack.h"
#include "TPDF/TPDF_TintRecord.h"

// More distinct colours than the table can number.
inline constexpr int TPDF_ErrTooManyColors = 1200005;

class iTPDF_SelectedColorsTable {
public:
    // Most colours a table holds (indices 0 to 65534).
    static const uint16_t kColorLimit;
    // Never handed out: the index of a colour that is not set (-1 as a signed 16-bit value).
    static const uint16_t kNoColorIndex;

    // A placeholder (no separations, no store) that must be assigned over before use.
    iTPDF_SelectedColorsTable() = default;
    explicit iTPDF_SelectedColorsTable(int32_t separationCount);
    iTPDF_SelectedColorsTable(const iTPDF_SelectedColorsTable& other);
    iTPDF_SelectedColorsTable& operator=(const iTPDF_SelectedColorsTable& other);
    ~iTPDF_SelectedColorsTable() = default;

    int32_t GetSeparationCount() const { return m_SeparationCount; }
    int32_t GetColorCount() const { return m_Count; }

    // The index of the colour, storing it first when it is new. colors must
    // hold at least the separation count of records; further ones are not
    // read. keepUnpaintedApart stores an unpainted colorant apart from a
    // painted tint of 0 (trap colours). specialValue, when given, tells
    // whether a record was absent or mixed. A new colour in a full table
    // throws TPDF_Exception 1200005 and leaves the table unchanged.
    uint16_t GetColorIndex(const TPDF_TintList& colors, bool keepUnpaintedApart, bool* specialValue = nullptr);
    // The index of a stored colour, or kNoColorIndex; stores nothing.
    uint16_t FindColorIndex(const TPDF_TintList& colors, bool keepUnpaintedApart) const;
    // Forgets the colours of index count and above: undoes the colours a
    // change added when the change fails.
    void ForgetColorsFrom(int32_t count);
    // The stored colour of an index (one record per separation); an index
    // that names no stored colour gives records of tint 0, flags 0, kind 0.
    TPDF_TintList GetColor(uint16_t index) const;

private:
    // Tints outside 0 to 1 are taken as the nearer end, NaN as 0.
    std::string Encode(const TPDF_TintList& colors, bool keepUnpaintedApart, bool* specialValue) const;
    int32_t EntrySize() const { return m_SeparationCount + (m_SeparationCount + 3) / 4; }
    void RebuildIndex();

    int32_t m_SeparationCount = 0;
    int32_t m_Count = 0;
    GNRC_GrowOnlyMemoryStack m_Store;
    std::map<std::string, uint16_t> m_Index;
};
