#include "CPDF/font/CPDF_Type0Font.h"

#include "CPDF/font/CPDF_CIDType0Font.h"
#include "CPDF/font/CPDF_CIDType2Font.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/font/CPDF_FontDescriptor.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "FONT/FONT_CMapParser.h"
#include "FONT/FONT_Utils.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

#include <algorithm>

namespace {

const char* const kSource = "CPDF_Type0Font";

std::string Printed(const GLOB_Object& object)
{
    GLIB_OStringStream text;
    object.Print(text);
    return text.str();
}

[[noreturn]] void Fail(std::int32_t code, const std::string& text)
{
    throw CPDF_Exception(code, text.c_str(), kSource, __LINE__);
}

bool IsFontOf(const GLOB_Object& dict, const char* subtype)
{
    return dict.GetType() == GLOB_TypeDict && dict.HasType(CPDF_PdfKeyFont) &&
           dict.Get(CPDF_PdfKeySubtype).GetType() == GLOB_TypeName &&
           dict.Get(CPDF_PdfKeySubtype).GetNameValue() == subtype;
}

}  // namespace

CPDF_Type0Font::CPDF_Type0Font(const std::string& baseFont, const GLOB_Doc* doc) : CPDF_FontCore("Type0", doc)
{
    SetBaseFontName(baseFont);
}

CPDF_Type0Font::CPDF_Type0Font(const GLOB_Object& dict, const FONT_ResourceContext& context)
    : CPDF_FontCore(dict, context)
{
}

CPDF_Type0Font::~CPDF_Type0Font() = default;

GLOB_Object CPDF_Type0Font::GetDescendantFonts() const
{
    return GetDict().Get("DescendantFonts");
}

std::int32_t CPDF_Type0Font::GetDescendantCount() const
{
    const GLOB_Object fonts = GetDescendantFonts();
    return fonts.GetType() == GLOB_TypeArray ? fonts.GetImpl()->ArrayLength(fonts) : 0;
}

GLOB_Object CPDF_Type0Font::GetDescendant(std::int32_t index) const
{
    return GetDescendantFonts().GetAt(index);
}

void CPDF_Type0Font::LoadCMap() const
{
    FONT_CMapParser parser(GetResourceContext());
    const GLOB_Object encoding = GetDict().Get(CPDF_PdfKeyEncoding);
    m_CMap.Reset();
    if (encoding.GetType() == GLOB_TypeName) {
        if (!parser.ParseCMap(encoding.GetNameValue(), m_CMap)) {
            m_CMap.Reset();
            Fail(1128007, "Failed to load the required CMap " + encoding.GetNameValue() + " for CID font " +
                              GetFontName() + ": " + parser.GetLastError());
        }
    } else if (encoding.GetType() == GLOB_TypeStream) {
        if (!parser.Parse(encoding.GetStreamData(), m_CMap)) {
            m_CMap.Reset();
            Fail(1128007,
                 "Failed to parse the embedded CMAP for CID font " + GetFontName() + ": " + parser.GetLastError());
        }
    } else {
        Fail(1128007, "The " + GetFontName() + " Font dictionary's Encoding key specifies an illegal CMAP value: " +
                          Printed(encoding));
    }
}

void CPDF_Type0Font::LoadDescendants() const
{
    ReleaseDescendants();
    const std::int32_t count = GetDescendantCount();
    try {
        for (std::int32_t i = 0; i < count; ++i) {
            const GLOB_Object dict = GetDescendant(i);
            if (IsFontOf(dict, "CIDFontType0"))
                m_Descendants.emplace_back(new CPDF_CIDType0Font(dict, GetResourceContext()));
            else if (IsFontOf(dict, "CIDFontType2"))
                m_Descendants.emplace_back(new CPDF_CIDType2Font(dict, GetResourceContext()));
            else
                Fail(1128007, "The " + GetFontName() + " Font dictionary's DescendantFonts[" + std::to_string(i) +
                                  " ] is not a valid CID font dictionary: " + Printed(dict));
        }
    } catch (...) {
        ReleaseDescendants();
        throw;
    }
}

void CPDF_Type0Font::ReleaseDescendants() const
{
    m_Descendants.clear();
    m_WritingModePassed = false;
}

void CPDF_Type0Font::PassWritingMode() const
{
    if (m_Descendants.empty())
        LoadDescendants();
    const bool horizontal = IsHorizontal();
    for (const auto& descendant : m_Descendants)
        descendant->SetHorizontal(horizontal);
    m_WritingModePassed = true;
}

CPDF_CIDBaseFont& CPDF_Type0Font::First()
{
    if (!m_WritingModePassed || m_Descendants.empty())
        PassWritingMode();
    if (m_Descendants.empty())
        Fail(1128032, "Type 0 font " + GetFontName() + " has no descendant fonts");
    return *m_Descendants.front();
}

bool CPDF_Type0Font::IsHorizontal() const
{
    if (m_CMap.GetCodeSpace().empty())
        LoadCMap();
    const GLOB_Object dict = m_CMap.GetDictionary();
    return dict.GetType() != GLOB_TypeDict || dict.GetInteger("WMode", 0) == 0;
}

bool CPDF_Type0Font::IsEmbedded() const
{
    if (m_Descendants.empty())
        LoadDescendants();
    if (m_Descendants.empty())
        return false;
    return std::all_of(m_Descendants.begin(), m_Descendants.end(), [](const auto& d) { return d->IsEmbedded(); });
}

bool CPDF_Type0Font::HasFontProgram()
{
    if (m_Descendants.empty())
        LoadDescendants();
    if (m_Descendants.empty())
        return false;
    return std::all_of(m_Descendants.begin(), m_Descendants.end(), [](const auto& d) { return d->HasFontProgram(); });
}

bool CPDF_Type0Font::HasFontDescriptor() const
{
    if (GetDescendantCount() < 1)
        return false;
    const GLOB_Object first = GetDescendant(0);
    return first.GetType() == GLOB_TypeDict && first.Get(CPDF_PdfKeyFontDescriptor).GetType() == GLOB_TypeDict;
}

GLOB_Object CPDF_Type0Font::GetFontDescriptor() const
{
    return HasFontDescriptor() ? GetDescendant(0).Get(CPDF_PdfKeyFontDescriptor) : GLOB_Object();
}

void CPDF_Type0Font::SetFontDescriptor(const GLOB_Object& descriptor)
{
    if (GetDescendantCount() > 0) {
        if (m_Descendants.empty())
            LoadDescendants();
        m_Descendants.front()->SetFontDescriptor(descriptor);
    }
    ReleaseDescendants();
    std::string name = CPDF_FontDescriptor(descriptor).GetFontName();
    const GLOB_Object encoding = GetDict().Get(CPDF_PdfKeyEncoding);
    if (encoding.GetType() == GLOB_TypeName)
        name += "-" + encoding.GetNameValue();
    SetBaseFontName(name);
}

void CPDF_Type0Font::GetStemWidths(double& stemV, double& stemH)
{
    if (m_Descendants.empty())
        LoadDescendants();
    stemV = stemH = 0.0;
    for (const auto& descendant : m_Descendants) {
        double v = 0, h = 0;
        descendant->GetStemWidths(v, h);
        stemV = std::max(stemV, v);
        stemH = std::max(stemH, h);
    }
}

GRPH_Rect CPDF_Type0Font::GetFontBBox()
{
    if (m_Descendants.empty())
        LoadDescendants();
    if (m_Descendants.empty())
        Fail(1128032, "Type 0 font " + GetFontName() + " has no descendant fonts");
    GRPH_Rect box = m_Descendants.front()->GetFontBBox();
    for (std::size_t i = 1; i < m_Descendants.size(); ++i)
        box.Union(m_Descendants[i]->GetFontBBox());
    return box;
}

FONT_CMapCode CPDF_Type0Font::NextCode(const std::string& bytes, std::size_t& pos) const
{
    // A code never grows past the longest code of the code space, so that a
    // string outside it costs one pass and no code wraps its length.
    std::size_t longest = 1;
    for (const auto& range : m_CMap.GetCodeSpace())
        longest = std::max<std::size_t>(longest, range.low.GetLength());
    FONT_CMapCode code(static_cast<std::uint8_t>(bytes[pos++]));
    while (!m_CMap.IsInCodeSpace(code)) {
        if (pos >= bytes.size() || code.GetLength() >= longest) {
            GLIB_OStringStream text;
            text << "Failed to decode the following string for CID font " << GetFontName() << ": ";
            FONT_Utils::WriteHexCode(code.GetBytes(), code.GetLength(), text);
            Fail(1128005, text.str());
        }
        code.Append(static_cast<std::uint8_t>(bytes[pos++]));
    }
    return code;
}

void CPDF_Type0Font::DecodeString(const std::string& bytes, CPDF_DecodedString& chars)
{
    if (m_CMap.GetCodeSpace().empty())
        LoadCMap();
    if (m_Descendants.empty())
        LoadDescendants();
    chars.Clear();
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const FONT_CMapCode code = NextCode(bytes, pos);
        chars.Append(CPDF_DecodedChar{code, m_CMap.Lookup(code)});
    }
}

GRPH_Point CPDF_Type0Font::GetCharAdvance(const CPDF_DecodedChar& c, double charSpacing, double wordSpacing)
{
    return First().GetCharAdvance(c, charSpacing, wordSpacing);
}

GRPH_Point CPDF_Type0Font::GetStringAdvance(const std::string& bytes, double charSpacing, double)
{
    CPDF_CIDBaseFont& first = First();
    GRPH_Point sum(0.0, 0.0);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const FONT_CMapCode code = NextCode(bytes, pos);
        const GRPH_Point advance = first.GetCIDAdvance(m_CMap.Lookup(code), charSpacing);
        sum.x += advance.x;
        sum.y += advance.y;
    }
    return sum;
}

bool CPDF_Type0Font::IsBlankGlyph(const CPDF_DecodedChar& c)
{
    return First().IsBlankGlyph(c);
}

void CPDF_Type0Font::GetGlyphOutline(const CPDF_DecodedChar& c, const GRPH_Matrix& matrix, GRPH_Path& path)
{
    First().GetGlyphOutline(c, matrix, path);
}

bool CPDF_Type0Font::Validate(std::string* message)
{
    if (!ValidateFontDict(message))
        return false;
    CPDF_ValidationReport report(message);
    const GLOB_Object& dict = GetDict();
    CheckNameEntry(dict, CPDF_PdfKeyBaseFont, std::string(), report);
    const GLOB_Object fonts = dict.Get("DescendantFonts");
    if (fonts.GetType() == GLOB_TypeNull) {
        report.AddMessage("Type0 fonts must have a DescendantFonts key");
    } else if (fonts.GetType() != GLOB_TypeArray) {
        report.AddMessage("DescendantFonts must be an array, found ")
            << Printed(fonts) << " of type" << GLOB_GetTypeName(fonts.GetType());
    } else if (fonts.GetImpl()->ArrayLength(fonts) == 0) {
        report.AddMessage("DescendantFontsarray must contain 1 or more font dictionaries");
    } else {
        const std::int32_t n = fonts.GetImpl()->ArrayLength(fonts);
        for (std::int32_t i = 0; i < n; ++i) {
            const GLOB_Object element = fonts.GetAt(i);
            if (element.GetType() != GLOB_TypeDict)
                continue;
            std::string text;
            bool valid = true;
            if (IsFontOf(element, "CIDFontType0"))
                valid = CPDF_CIDType0Font(element).Validate(&text);
            else if (IsFontOf(element, "CIDFontType2"))
                valid = CPDF_CIDType2Font(element).Validate(&text);
            else {
                report.AddMessage("The Font dictionary's DescendantFonts[")
                    << i << " ] is not a valid CID font dictionary: " << Printed(element);
                continue;
            }
            if (!valid)
                report.AddMessage("The Font dictionary's DescendantFonts[")
                    << i << " ] is not a valid font: " << "(" << text << ")";
        }
    }
    const GLOB_Object encoding = dict.Get(CPDF_PdfKeyEncoding);
    if (encoding.GetType() == GLOB_TypeNull)
        report.AddMessage("Type0 fonts must have an Encoding key");
    else if (encoding.GetType() != GLOB_TypeName && encoding.GetType() != GLOB_TypeStream)
        report.AddMessage("Encoding must be a dict or stream, not ") << GLOB_GetTypeName(encoding.GetType());
    return report.IsEmpty();
}
