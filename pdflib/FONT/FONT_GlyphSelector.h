#pragma once
// FONT_GlyphSelector: what a character code maps to: a CID (kind 0), a byte
// string (kind 1) or a glyph name (kind 2). Texts are kept as zero-terminated
// atoms, so a byte string is cut at its first zero byte. The default selector
// is CID 0, the result of every failed lookup.

#include "GNRC/GNRC_Atom.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class FONT_GlyphSelector {
public:
    enum Kind : std::uint32_t { kCID = 0, kString = 1, kName = 2 };

    FONT_GlyphSelector() = default;
    explicit FONT_GlyphSelector(std::int32_t cid) { m_Value.SetInteger(cid); }

    static FONT_GlyphSelector FromString(const std::string& bytes);
    static FONT_GlyphSelector FromName(const std::string& name);

    std::uint32_t GetKind() const { return m_Kind; }
    // The number of a CID selector (a real value truncated toward zero).
    std::int32_t GetCID() const;
    std::string GetString() const;
    std::string GetName() const { return GetString(); }
    const GNRC_Atom& GetValue() const { return m_Value; }

    bool operator==(const FONT_GlyphSelector& other) const
    {
        return m_Kind == other.m_Kind && m_Value.IsEqual(other.m_Value);
    }

    // CIDs add the offset (32-bit, wrapping); byte strings add it without
    // carry between bytes; names stay.
    void Advance(std::int32_t offset);

private:
    std::uint32_t m_Kind = kCID;
    GNRC_Atom m_Value;
};

std::ostream& operator<<(std::ostream& out, const FONT_GlyphSelector& selector);
