#pragma once
// CPDF_FontCore: the body of a font handle, one class per font "Subtype".
// It holds the font dictionary and the font and CMap search paths, and does
// what every font kind shares: the names (BaseFont, font name, Subtype), the
// simple-font widths (FirstChar, LastChar, Widths, MissingWidth), the checks
// that every kind's validator builds on, and the text dump.
//
// The width cache is sized by the Widths array that is present, never by
// LastChar alone; a code outside it has the missing width.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "CPDF/font/CPDF_DecodedString.h"
#include "FONT/FONT_ResourceContext.h"
#include "GLOB/GLOB_Object.h"
#include "GRPH/GRPH_Point.h"
#include "GRPH/GRPH_Rect.h"

class CPDF_ContentParser;
class CPDF_GraphicsState;
class CPDF_TextState;
class CPDF_ValidationReport;
class GLOB_Doc;
class GRPH_Matrix;
class GRPH_Path;

// Font types by "Subtype"; CPDF_FT_None for anything else.
enum CPDF_FontType : int32_t {
    CPDF_FT_Type1 = 0,
    CPDF_FT_TrueType = 1,
    CPDF_FT_MMType1 = 2,
    CPDF_FT_Type3 = 3,
    CPDF_FT_Type0 = 4,
    CPDF_FT_CIDFontType0 = 5,
    CPDF_FT_CIDFontType2 = 6,
    CPDF_FT_None = 7
};

class CPDF_FontCore {
public:
    // A new font dictionary (Type /Font, Subtype) in the document or the default one.
    CPDF_FontCore(const std::string& subtype, const GLOB_Doc* doc);
    // The body over a font dictionary, sharing the search paths.
    explicit CPDF_FontCore(const GLOB_Object& dict, const FONT_ResourceContext& context = FONT_ResourceContext());
    virtual ~CPDF_FontCore();
    CPDF_FontCore(const CPDF_FontCore&) = delete;
    CPDF_FontCore& operator=(const CPDF_FontCore&) = delete;

    // The dictionary check: a dictionary with Type /Font and a Subtype name.
    virtual bool Validate(std::string* message);
    virtual std::string GetBaseFontName() const;
    virtual void SetBaseFontName(const std::string& name);
    // The descriptor's FontName, else BaseFont, without a subset tag.
    virtual std::string GetFontName() const;
    virtual CPDF_FontType GetFontType() const = 0;
    virtual bool IsBase14Font() const { return false; }
    // The descriptor's embedded program.
    virtual bool IsEmbedded() const;
    // Stores the font's program in the document; true when it is embedded afterwards.
    virtual bool Embed() = 0;
    // Writing mode 0.
    virtual bool IsHorizontal() const = 0;
    // The FontDescriptor entry.
    virtual bool HasFontDescriptor() const;
    virtual GLOB_Object GetFontDescriptor() const;
    virtual void SetFontDescriptor(const GLOB_Object& descriptor) = 0;
    // StemV and StemH in text space.
    virtual void GetStemWidths(double& stemV, double& stemH) = 0;
    // FontBBox in text space.
    virtual GRPH_Rect GetFontBBox() = 0;
    // Replaces the list's contents by the characters of the shown bytes.
    virtual void DecodeString(const std::string& bytes, CPDF_DecodedString& chars) = 0;
    // Advances in text space before font size and horizontal scaling (1 = one em).
    virtual GRPH_Point GetCharAdvance(const CPDF_DecodedChar& c, double charSpacing, double wordSpacing) = 0;
    GRPH_Point GetCharsAdvance(const CPDF_DecodedString& chars, double charSpacing, double wordSpacing);
    virtual GRPH_Point GetStringAdvance(const std::string& bytes, double charSpacing, double wordSpacing) = 0;
    // .notdef or space.
    virtual bool IsBlankGlyph(const CPDF_DecodedChar& c) = 0;
    virtual bool HasFontProgram() = 0;
    // Appends the character's outline under the matrix to the path.
    virtual void GetGlyphOutline(const CPDF_DecodedChar& c, const GRPH_Matrix& matrix, GRPH_Path& path) = 0;
    // Writes the glyph as content and begins the parser on it: the outline
    // under the state's text rendering matrix as path operators (a lone "h"
    // for a glyph without outline), then the painting operators of the
    // render mode. The parse starts in a copy of the state holding the given
    // text state, under the resources; the parse applies the CTM.
    virtual void GlyphToContent(const CPDF_DecodedChar& glyph, const GLOB_Object& resources,
                                const CPDF_GraphicsState& state, const CPDF_TextState& textState,
                                CPDF_ContentParser& parser, std::shared_ptr<FONT_ResourceContext> context);
    // "Font Dictionary:", Subtype, BaseFont, the check's verdict and whether embedded.
    virtual void Dump(std::ostream& out);

    const GLOB_Object& GetDict() const { return m_Dict; }
    const FONT_ResourceContext& GetResourceContext() const { return m_Context; }
    void SetResourceContext(const FONT_ResourceContext& context) { m_Context = context; }
    std::string GetSubtype() const;
    // CRC-16 of BaseFont, computed on first use.
    std::uint16_t GetNameHash();
    // Width of a code in glyph units (thousandths of an em for simple fonts).
    double GetWidth(std::uint32_t code);
    double GetMissingWidth() const { return m_MissingWidth; }
    // Whether a Widths array gives the codes' widths (FirstChar..LastChar not empty).
    bool HasWidths() const { return m_LastCode >= m_FirstCode; }
    void SetWidths(std::int32_t first, std::int32_t last, const GLOB_Object& widths);
    void PutFontDescriptor(const GLOB_Object& descriptor);
    bool HasEncoding() const;
    GLOB_Object GetEncoding() const;
    bool HasToUnicode() const;
    GLOB_Object GetToUnicode() const;
    void SetToUnicode(const GLOB_Object& toUnicode);
    bool IsSameDictionary(const GLOB_Object& object) const;
    bool IsEquivalent(const GLOB_Object& object) const;

    // The building blocks of the validators: each adds its messages to the
    // report and returns whether the report holds no message at all.
    static bool CheckNameEntry(const GLOB_Object& dict, const std::string& key, const std::string& expected,
                               CPDF_ValidationReport& report);
    // The dictionary check of CPDF_FontCore::Validate for a derived
    // validator to start with: on failure message (when given) gets its text
    // and false is returned; on success message is left alone.
    bool ValidateFontDict(std::string* message);
    bool ValidateWidths(CPDF_ValidationReport& report) const;
    bool ValidateFontDescriptor(CPDF_ValidationReport& report) const;
    // Index of the first element that is no number; -1 when none.
    static std::int32_t FindNonNumber(const GLOB_Object& array);
    // The dump, written to the log at level INFO.
    void Print();

private:
    void ResetWidthCache();

    GLOB_Object m_Dict;
    FONT_ResourceContext m_Context;
    std::int32_t m_NameHash = -1;
    std::int32_t m_FirstCode = 1;
    std::int32_t m_LastCode = 0;
    GLOB_Object m_Widths;
    std::vector<double> m_WidthCache;
    double m_MissingWidth = 0.0;
};
