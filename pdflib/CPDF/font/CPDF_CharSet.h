#pragma once
// CPDF_CharSet: the CharSet string of a font descriptor, the glyph names of a
// subset font, each preceded by "/", with an index of where each name starts
// (then the text's length). Positions are 32-bit, so a text of any length
// keeps a correct index.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class CPDF_CharSet {
public:
    // Null means the empty text.
    explicit CPDF_CharSet(const char* text = nullptr);

    int GetCount() const { return static_cast<int>(m_Index.size()) - 1; }
    // Name i without (or with) its "/"; empty for an index out of range.
    std::string GetGlyphName(int index) const;
    std::string GetGlyphNameWithSlash(int index) const;
    void AppendGlyphName(const char* name);
    void SetGlyphName(int index, const char* name);
    void Clear();
    const std::string& GetText() const { return m_Text; }

    std::ostream& Dump(std::ostream& out) const;
    void Log() const;

private:
    void Reindex();

    std::string m_Text;
    std::vector<std::int32_t> m_Index;
};
