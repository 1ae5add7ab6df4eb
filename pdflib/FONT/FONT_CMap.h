#pragma once
// FONT_CMap: a character map. It holds the dictionary that the CMap program
// defines (CMapName, CIDSystemInfo, WMode, ...), the code space ranges, the
// mappings of codes and code ranges to glyph selectors (cidchar, cidrange,
// bfchar and bfrange entries) and the notdef mappings.
//
// The map is filled between Reset and the first lookup; the first lookup
// sorts the three queues once (a stable sort by low code, so identical ranges
// keep the order they were added in), and every lookup is then a binary search
// that allocates nothing. Of the mappings that contain a code, the one with
// the greatest low code wins, and of those with one low code the one added
// last (a single code added twice takes its second selector; a code inside a
// range and overridden by a later single code takes the single code's).

#include "FONT/FONT_CMapCode.h"
#include "FONT/FONT_GlyphSelector.h"
#include "GLOB/GLOB_Object.h"

#include <cstdint>
#include <deque>
#include <vector>

class FONT_CMap {
public:
    class CodeRange {
    public:
        CodeRange() = default;
        CodeRange(const FONT_CMapCode& l, const FONT_CMapCode& h) : low(l), high(h) {}
        virtual ~CodeRange() = default;
        CodeRange(const CodeRange&) = default;
        CodeRange& operator=(const CodeRange&) = default;

        bool Contains(const FONT_CMapCode& code) const { return !(high < code) && !(code < low); }

        FONT_CMapCode low;
        FONT_CMapCode high;
    };

    class CodeRangeToCID : public CodeRange {
    public:
        CodeRangeToCID() = default;
        CodeRangeToCID(const FONT_CMapCode& l, const FONT_CMapCode& h, const FONT_GlyphSelector& s)
            : CodeRange(l, h), selector(s)
        {
        }

        FONT_GlyphSelector selector;
    };

    FONT_CMap();

    void Reset();
    GLOB_Object GetDictionary() const { return m_Dictionary; }

    void AddCodeSpaceRange(const FONT_CMapCode& low, const FONT_CMapCode& high);
    void AddCIDChar(const FONT_CMapCode& code, const FONT_GlyphSelector& selector);
    void AddCIDRange(const FONT_CMapCode& low, const FONT_CMapCode& high, const FONT_GlyphSelector& selector);
    void AddNotdefChar(const FONT_CMapCode& code, const FONT_GlyphSelector& selector);
    void AddNotdefRange(const FONT_CMapCode& low, const FONT_CMapCode& high, const FONT_GlyphSelector& selector);
    // Appends copies of the other map's three queues; the dictionary stays.
    void AppendRanges(const FONT_CMap& other);

    void Sort();
    bool IsInCodeSpace(const FONT_CMapCode& code);
    FONT_GlyphSelector Lookup(const FONT_CMapCode& code);
    FONT_GlyphSelector LookupNotdef(const FONT_CMapCode& code);

    const std::deque<CodeRange>& GetCodeSpace() const { return m_CodeSpace; }
    const std::deque<CodeRangeToCID>& GetMappings() const { return m_Mappings; }
    const std::deque<CodeRangeToCID>& GetNotdefMappings() const { return m_NotdefMappings; }

private:
    GLOB_Object m_Dictionary;
    std::deque<CodeRange> m_CodeSpace;
    std::deque<CodeRangeToCID> m_Mappings;
    std::deque<CodeRangeToCID> m_NotdefMappings;
    // Per sorted position, where the greatest high code so far is.
    std::vector<std::uint32_t> m_CodeSpaceHighs, m_MappingHighs, m_NotdefHighs;
    bool m_Sorted = false;
};
