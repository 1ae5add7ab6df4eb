#pragma once
// TSIF_TintEntry: the tint of one colorant of a page object or of a group of
// objects, as the screening dialogs show it. An object's tints are a list of
// these, one per colorant of the page. Copied as a plain record.

#include <cstdint>

struct TSIF_TintEntry {
    // Bits of flags.
    static constexpr int32_t kValueGiven = 1;      // value holds the tint
    static constexpr int32_t kNoSingleValue = 2;   // a mixed tint without one number

    double value = 0.0;  // 0 to 1
    int32_t flags = 0;
    int32_t valueKind = 0;  // 1 and 3 approximate, 2 mixed, anything else exact

    bool IsGiven() const { return (flags & kValueGiven) != 0; }
    bool IsApproximate() const { return valueKind == 1 || valueKind == 3; }
    bool IsMixed() const { return valueKind == 2; }

    bool operator==(const TSIF_TintEntry&) const = default;
};
