#include "FONT/FONT_CMap.h"

#include "GLOB/GLOB_ObjectFactory.h"

#include <algorithm>

namespace {

template <class Range>
bool LowLess(const Range& a, const Range& b)
{
    return a.low < b.low;
}

// For each position of a queue sorted by low code, the position of the range
// with the greatest high code up to there.
template <class Range>
void IndexHighs(const std::deque<Range>& ranges, std::vector<std::uint32_t>& maxHigh)
{
    maxHigh.resize(ranges.size());
    for (std::size_t i = 0; i < ranges.size(); ++i)
        maxHigh[i] = i > 0 && !(ranges[maxHigh[i - 1]].high < ranges[i].high) ? maxHigh[i - 1]
                                                                               : static_cast<std::uint32_t>(i);
}

// The range containing the code with the greatest low code (of equal lows,
// the one added last), or null: a binary search for the last range starting
// at or before the code, then back while an earlier range may still reach it.
template <class Range>
const Range* FindLast(const std::deque<Range>& ranges, const std::vector<std::uint32_t>& maxHigh,
                      const FONT_CMapCode& code)
{
    auto after = std::upper_bound(ranges.begin(), ranges.end(), code,
                                  [](const FONT_CMapCode& c, const Range& r) { return c < r.low; });
    for (std::size_t i = static_cast<std::size_t>(after - ranges.begin()); i-- > 0;) {
        if (ranges[maxHigh[i]].high < code)
            return nullptr;  // nothing up to here reaches the code
        if (!(ranges[i].high < code))
            return &ranges[i];
    }
    return nullptr;
}

}  // namespace

FONT_CMap::FONT_CMap() : m_Dictionary(GLOB_MakeDict(6)) {}

void FONT_CMap::Reset()
{
    m_Dictionary = GLOB_MakeDict(6);
    m_CodeSpace.clear();
    m_Mappings.clear();
    m_NotdefMappings.clear();
    m_Sorted = false;
}

void FONT_CMap::AddCodeSpaceRange(const FONT_CMapCode& low, const FONT_CMapCode& high)
{
    m_CodeSpace.emplace_back(low, high);
}

void FONT_CMap::AddCIDChar(const FONT_CMapCode& code, const FONT_GlyphSelector& selector)
{
    m_Mappings.emplace_back(code, code, selector);
}

void FONT_CMap::AddCIDRange(const FONT_CMapCode& low, const FONT_CMapCode& high, const FONT_GlyphSelector& selector)
{
    m_Mappings.emplace_back(low, high, selector);
}

void FONT_CMap::AddNotdefChar(const FONT_CMapCode& code, const FONT_GlyphSelector& selector)
{
    m_NotdefMappings.emplace_back(code, code, selector);
}

void FONT_CMap::AddNotdefRange(const FONT_CMapCode& low, const FONT_CMapCode& high,
                               const FONT_GlyphSelector& selector)
{
    m_NotdefMappings.emplace_back(low, high, selector);
}

void FONT_CMap::AppendRanges(const FONT_CMap& other)
{
    m_CodeSpace.insert(m_CodeSpace.end(), other.m_CodeSpace.begin(), other.m_CodeSpace.end());
    m_Mappings.insert(m_Mappings.end(), other.m_Mappings.begin(), other.m_Mappings.end());
    m_NotdefMappings.insert(m_NotdefMappings.end(), other.m_NotdefMappings.begin(), other.m_NotdefMappings.end());
}

void FONT_CMap::Sort()
{
    std::stable_sort(m_CodeSpace.begin(), m_CodeSpace.end(), LowLess<CodeRange>);
    std::stable_sort(m_Mappings.begin(), m_Mappings.end(), LowLess<CodeRangeToCID>);
    std::stable_sort(m_NotdefMappings.begin(), m_NotdefMappings.end(), LowLess<CodeRangeToCID>);
    IndexHighs(m_CodeSpace, m_CodeSpaceHighs);
    IndexHighs(m_Mappings, m_MappingHighs);
    IndexHighs(m_NotdefMappings, m_NotdefHighs);
    m_Sorted = true;
}

bool FONT_CMap::IsInCodeSpace(const FONT_CMapCode& code)
{
    if (!m_Sorted)
        Sort();
    return FindLast(m_CodeSpace, m_CodeSpaceHighs, code) != nullptr;
}

FONT_GlyphSelector FONT_CMap::Lookup(const FONT_CMapCode& code)
{
    if (!IsInCodeSpace(code))
        return FONT_GlyphSelector();
    const CodeRangeToCID* mapping = FindLast(m_Mappings, m_MappingHighs, code);
    if (!mapping)
        return LookupNotdef(code);
    FONT_GlyphSelector selector = mapping->selector;
    if (code == mapping->low)
        return selector;
    selector.Advance(static_cast<std::int32_t>(code.ToDWord() - mapping->low.ToDWord()));
    return selector;
}

FONT_GlyphSelector FONT_CMap::LookupNotdef(const FONT_CMapCode& code)
{
    if (!IsInCodeSpace(code))
        return FONT_GlyphSelector();
    const CodeRangeToCID* mapping = FindLast(m_NotdefMappings, m_NotdefHighs, code);
    return mapping ? mapping->selector : FONT_GlyphSelector();
}
