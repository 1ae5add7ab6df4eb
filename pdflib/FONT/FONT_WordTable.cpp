#include "FONT/FONT_WordTable.h"

#include <algorithm>
#include <utility>

FONT_WordTable::FONT_WordTable(std::uint16_t count, std::uint8_t fill)
    : TMPL_RefCountPrivateBase<iFONT_WordTableCore>(std::in_place, count, fill)
{
}

unsigned FONT_WordTable::SetEntry(unsigned index, std::uint16_t value)
{
    const unsigned entry = index & 0xFF;
    iFONT_WordTableCore& core = GetMutableCore();
    if (entry < core.GetCount())
        core.GetEntries()[entry] = value;
    return entry;
}

void FONT_WordTable::Resize(std::uint16_t count, std::uint8_t fill)
{
    GetMutableCore().Resize(count, fill);
}

bool FONT_WordTable::operator==(const FONT_WordTable& other) const
{
    const iFONT_WordTableCore& a = GetCore();
    const iFONT_WordTableCore& b = other.GetCore();
    return a.GetCount() == b.GetCount() && std::equal(a.GetEntries(), a.GetEntries() + a.GetCount(), b.GetEntries());
}
