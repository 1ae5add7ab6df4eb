#pragma once
// TRPR_ThresholdMap: what the trapping threshold slider of the simple trap set
// dialog stands for. Each position (counted from 1) is a pair of the common
// density limit ("VAXO_CDL") and the step limit given to every ink ("SL");
// position 5 of the default map is the parameter defaults. The map is kept in
// the preferences as an array of dictionaries, one per position, which is
// outside data: values out of range are clamped and missing ones defaulted,
// each with a WARNING line, and never rejected.

#include "GLOB/GLOB_Object.h"

#include <cstdint>
#include <vector>

class TPDF_TrappingInfo;

class TRPR_ThresholdMap
{
public:
    struct Entry
    {
        double commonDensityLimit = 0.5;
        double stepLimit = 0.25;
    };

    // The default map of ten positions.
    TRPR_ThresholdMap();
    explicit TRPR_ThresholdMap(std::vector<Entry> entries) : m_Entries(std::move(entries)) {}

    std::int32_t GetCount() const { return static_cast<std::int32_t>(m_Entries.size()); }
    // The entry at a position from 1; a position outside the map is a FATAL line.
    const Entry& GetEntry(std::int32_t position) const;

    // The stored form: a new array in the default in-memory document.
    GLOB_Object ToArray() const;
    // One entry per element; an element that is no dictionary counts as one
    // without entries. A present value that is no number throws (the object
    // layer's exception). An
    // empty array, or a value that is no array, gives the default map (with
    // a WARNING line), since the slider needs a position.
    static TRPR_ThresholdMap FromArray(const GLOB_Object& array);

    // The position whose entry matches the "TRAPPARAMS" of the info
    // (TRPR_FindThresholdPosition); -1 when none does.
    std::int32_t FindPosition(const TPDF_TrappingInfo& info) const;

private:
    std::vector<Entry> m_Entries;
};
