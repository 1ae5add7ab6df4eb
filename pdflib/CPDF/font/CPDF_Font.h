#pragma once
// CPDF_Font: a counted handle on a font body, the body class chosen by the
// font dictionary's "Subtype".

#include <string>

#include "CPDF/font/CPDF_FontCore.h"
#include "CPDF/font/CPDF_FontDescriptor.h"
#include "GLOB/GLOB_Object.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class CPDF_CIDType0Font;
class CPDF_CIDType2Font;
class CPDF_FontCache;
class CPDF_MMType1Font;
class CPDF_TrueTypeFont;
class CPDF_Type0Font;
class CPDF_Type1Font;
class CPDF_Type3Font;

class CPDF_Font {
public:
    CPDF_Font() = default;
    // Throws 1128007 when the dictionary is no font of a known subtype.
    explicit CPDF_Font(const GLOB_Object& dict);
    // Shares the body the cache holds for the dictionary (which then searches
    // the given paths, when given), or makes one and adds it to the cache.
    CPDF_Font(const GLOB_Object& dict, const CPDF_FontCache* cache, const FONT_ResourceContext* context = nullptr);
    // Takes ownership of a body made elsewhere (null gives an empty handle).
    explicit CPDF_Font(CPDF_FontCore* core) : m_Core(core) {}

    bool IsEmpty() const { return !m_Core; }
    CPDF_FontCore* GetCore() const { return m_Core.get(); }
    // The body's type; CPDF_FT_None for an empty handle.
    CPDF_FontType GetFontType() const { return m_Core ? m_Core->GetFontType() : CPDF_FT_None; }
    // Both empty, one shared body, or font dictionaries that the one back end
    // of both reports to be the same object.
    bool IsSameFont(const CPDF_Font& other) const;
    TMPL_ReferenceCountBlock<CPDF_FontCore>* GetCountBlock() const { return m_Core.GetBlock(); }

    // The body's operations; the handle must hold a body.
    void GetStemWidths(double& stemV, double& stemH) const { m_Core->GetStemWidths(stemV, stemH); }
    GRPH_Rect GetFontBBox() const { return m_Core->GetFontBBox(); }
    // The bounds of the font box's four corners under the matrix.
    GRPH_Rect GetFontBBoxInSpace(const GRPH_Matrix& matrix) const;
    GLOB_Object GetEncoding() const { return m_Core->GetEncoding(); }
    CPDF_FontDescriptor GetFontDescriptor() const { return CPDF_FontDescriptor(m_Core->GetFontDescriptor()); }
    void SetFontDescriptor(const CPDF_FontDescriptor& descriptor) const { m_Core->SetFontDescriptor(descriptor); }
    void DecodeString(const std::string& bytes, CPDF_DecodedString& chars) const { m_Core->DecodeString(bytes, chars); }
    GRPH_Point GetCharAdvance(const CPDF_DecodedChar& c, double charSpacing, double wordSpacing) const
    {
        return m_Core->GetCharAdvance(c, charSpacing, wordSpacing);
    }
    GRPH_Point GetCharsAdvance(const CPDF_DecodedString& chars, double charSpacing, double wordSpacing) const
    {
        return m_Core->GetCharsAdvance(chars, charSpacing, wordSpacing);
    }
    GRPH_Point GetStringAdvance(const std::string& bytes, double charSpacing, double wordSpacing) const
    {
        return m_Core->GetStringAdvance(bytes, charSpacing, wordSpacing);
    }
    bool IsBlankGlyph(const CPDF_DecodedChar& c) const { return m_Core->IsBlankGlyph(c); }
    void GetGlyphOutline(const CPDF_DecodedChar& c, const GRPH_Matrix& matrix, GRPH_Path& path) const
    {
        m_Core->GetGlyphOutline(c, matrix, path);
    }
    void GlyphToContent(const CPDF_DecodedChar& glyph, const GLOB_Object& resources, const CPDF_GraphicsState& state,
                        const CPDF_TextState& textState, CPDF_ContentParser& parser,
                        std::shared_ptr<FONT_ResourceContext> context) const
    {
        m_Core->GlyphToContent(glyph, resources, state, textState, parser, std::move(context));
    }

    // New bodies of the named class over the same dictionary and search
    // paths, with empty caches; 1128007 when the body is of another class.
    CPDF_Type1Font AsType1Font() const;
    CPDF_TrueTypeFont AsTrueTypeFont() const;
    CPDF_MMType1Font AsMMType1Font() const;
    CPDF_Type3Font AsType3Font() const;
    CPDF_Type0Font AsType0Font() const;
    CPDF_CIDType0Font AsCIDType0Font() const;
    CPDF_CIDType2Font AsCIDType2Font() const;

    // Embeds a located program when the font has none and reads the font
    // again; every copy of the handle, and the cache, see the new body.
    bool EnsureEmbedded();

    // Exact, case-sensitive; CPDF_FT_None for any other text.
    static CPDF_FontType SubtypeFromName(const std::string& name);
    // Empty for CPDF_FT_None; empty with a warning for codes outside the table.
    static std::string SubtypeName(int32_t type);
    // The "Subtype" of a dictionary whose "Type" is /Font; otherwise empty.
    static std::string GetSubtype(const GLOB_Object& dict);
    static std::string GetBaseFontName(const GLOB_Object& dict);

private:
    TMPL_ReferenceCountPointer<CPDF_FontCore> m_Core;
};
