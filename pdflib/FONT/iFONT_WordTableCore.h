#pragma once
// The counted body of FONT_WordTable: a count and that many 16-bit entries.

#include <cstdint>
#include <vector>

class iFONT_WordTableCore {
public:
    iFONT_WordTableCore() = default;
    iFONT_WordTableCore(std::uint16_t count, std::uint8_t fill) { Resize(count, fill); }

    // Drops the entries and makes count new ones whose bytes are all the fill byte.
    void Resize(std::uint16_t count, std::uint8_t fill)
    {
        const std::uint16_t word = static_cast<std::uint16_t>(fill | (fill << 8));
        m_Entries.assign(count, word);
    }

    std::uint16_t GetCount() const { return static_cast<std::uint16_t>(m_Entries.size()); }
    const std::uint16_t* GetEntries() const { return m_Entries.data(); }
    std::uint16_t* GetEntries() { return m_Entries.data(); }

private:
    std::vector<std::uint16_t> m_Entries;
};
