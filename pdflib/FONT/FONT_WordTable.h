#pragma once
// FONT_WordTable: a shared table of 16-bit entries, the form in which fonts
// keep their encodings (256 glyph ids or glyph indexes by character code).
// Copies share one counted body until one of them changes an entry.

#include "FONT/iFONT_WordTableCore.h"
#include "TMPL/TMPL_RefCountPrivateBase.h"

#include <cstdint>

class FONT_WordTable : public TMPL_RefCountPrivateBase<iFONT_WordTableCore> {
public:
    // A new body of count entries whose bytes all hold the fill byte.
    explicit FONT_WordTable(std::uint16_t count = 256, std::uint8_t fill = 0);

    // Stores the value at entry (index mod 256) of an unshared body and
    // returns that entry's index. Only the low eight bits of the index count,
    // so only the first 256 entries can be set this way.
    unsigned SetEntry(unsigned index, std::uint16_t value);

    std::uint16_t GetCount() const { return GetCore().GetCount(); }
    // Entry i (i below the count).
    std::uint16_t operator[](unsigned index) const { return GetCore().GetEntries()[index]; }
    const std::uint16_t* GetEntries() const { return GetCore().GetEntries(); }
    // Writable entries of an unshared body.
    std::uint16_t* GetMutableEntries() { return GetMutableCore().GetEntries(); }
    // A body of its own with count new entries of the fill byte.
    void Resize(std::uint16_t count, std::uint8_t fill);

    bool operator==(const FONT_WordTable& other) const;
};
