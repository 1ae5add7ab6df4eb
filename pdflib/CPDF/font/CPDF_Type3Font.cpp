#include "CPDF/font/CPDF_Type3Font.h"

#include "CPDF/content/CPDF_ContentParser.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/font/CPDF_FontEncoding.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/gstate/CPDF_TextState.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "FONT/FONT_Utils.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

const char* const kSource = "CPDF_Type3Font";

std::string Printed(const GLOB_Object& object)
{
    GLIB_OStringStream text;
    object.Print(text);
    return text.str();
}

std::string TypeName(const GLOB_Object& object) { return GLOB_GetTypeName(object.GetType()); }

bool IsNumber(const GLOB_Object& value)
{
    return value.GetType() == GLOB_TypeInteger || value.GetType() == GLOB_TypeReal;
}

double NumberOf(const GLOB_Object& value)
{
    return value.GetType() == GLOB_TypeInteger ? value.GetImpl()->IntegerValue(value)
                                               : value.GetImpl()->RealValue(value);
}

// Elements 0 to n-1 of the array entry as numbers. An entry that is missing,
// too short or holds something else fails in the object layer's numeric read
// of the offending element.
void ReadNumbers(const GLOB_Object& dict, const std::string& key, double* values, int32_t n)
{
    const GLOB_Object array = dict.Get(key);
    const bool usable = array.GetType() == GLOB_TypeArray && array.GetImpl()->ArrayLength(array) >= n;
    for (int32_t i = 0; i < n; ++i) {
        const GLOB_Object element = usable ? array.GetAt(i) : GLOB_Object();
        if (usable && IsNumber(element)) {
            values[i] = NumberOf(element);
            continue;
        }
        const std::string path = "/" + key + "[" + std::to_string(i) + "]";
        values[i] = dict.GetRequiredNumber(path.c_str());
    }
}

// A new direct array of reals in the dictionary's document.
GLOB_Object RealArray(const GLOB_Object& dict, const double* values, int32_t n)
{
    const GLOB_Doc doc = dict.GetDoc();
    const GLOB_Object array = doc.NewArray(n);
    for (int32_t i = 0; i < n; ++i)
        array.GetImpl()->ArrayPut(array, i, doc.NewReal(values[i]));
    return array;
}

// The checks of FontBBox and FontMatrix: an array of n numbers.
void CheckNumberArray(const GLOB_Object& dict, const std::string& key, int32_t n, const char* lengthText,
                      const char* kindText, CPDF_ValidationReport& report)
{
    const GLOB_Object value = dict.Get(key);
    if (value.GetType() == GLOB_TypeNull) {
        report.AddMessage("The dictionary is missing the required ") << key << " key";
        return;
    }
    if (value.GetType() != GLOB_TypeArray) {
        report.AddMessage("The dictionary's ") << key << " value is not an array: " << Printed(value) << " of type "
                                               << TypeName(value);
        return;
    }
    const int32_t length = value.GetImpl()->ArrayLength(value);
    if (length != n) {
        report.AddMessage("The dictionary's ") << key << lengthText << length << " coordinates: " << Printed(value);
        return;
    }
    const int32_t bad = CPDF_FontCore::FindNonNumber(value);
    if (bad >= 0) {
        const GLOB_Object element = value.GetAt(bad);
        report.AddMessage("The dictionary's ") << key << kindText << Printed(element) << " of type "
                                               << TypeName(element) << " at index " << bad;
    }
}

const FONT_CMapCode& SpaceCode()
{
    static const FONT_CMapCode space(static_cast<std::uint8_t>(32));
    return space;
}

}  // namespace

CPDF_Type3Font::CPDF_Type3Font(std::int32_t first, std::int32_t last, const GLOB_Object& widths,
                               const GLOB_Object& charProcs, const GLOB_Object& fontBBox,
                               const GLOB_Object& fontMatrix, const GLOB_Object& encoding, const GLOB_Doc* doc)
    : CPDF_FontCore(CPDF_PdfKeyType3, doc)
{
    SetWidths(first, last, widths);
    SetCharProcs(charProcs);
    SetFontBBox(fontBBox);
    SetFontMatrix(fontMatrix);
    SetEncoding(encoding);
}

CPDF_Type3Font::CPDF_Type3Font(const GLOB_Object& dict, const FONT_ResourceContext& context)
    : CPDF_FontCore(dict, context)
{
}

std::string CPDF_Type3Font::GetBaseFontName() const
{
    if (GetDict().GetType() != GLOB_TypeDict)
        return std::string();
    const GLOB_Object name = GetDict().Get(CPDF_PdfKeyBaseFont);
    return name.GetType() == GLOB_TypeName ? name.GetNameValue() : std::string();
}

bool CPDF_Type3Font::IsEmbedded() const
{
    return const_cast<CPDF_Type3Font*>(this)->Validate(nullptr);
}

GLOB_Object CPDF_Type3Font::GetFontDescriptor() const
{
    throw CPDF_Exception(1128031, "Font descriptors are not available for type 3 fonts", kSource, __LINE__);
}

void CPDF_Type3Font::SetFontDescriptor(const GLOB_Object&)
{
    throw CPDF_Exception(1128031, "Font descriptors are not defined for type 3 fonts", kSource, __LINE__);
}

void CPDF_Type3Font::GetStemWidths(double& stemV, double& stemH) { stemV = stemH = 0.0; }

GRPH_Matrix CPDF_Type3Font::GetFontMatrix() const
{
    double v[6];
    ReadNumbers(GetDict(), CPDF_PdfKeyFontMatrix, v, 6);
    return GRPH_Matrix(v[0], v[1], v[2], v[3], v[4], v[5]);
}

GRPH_Rect CPDF_Type3Font::GetGlyphSpaceFontBBox() const
{
    double v[4];
    ReadNumbers(GetDict(), CPDF_PdfKeyFontBBox, v, 4);
    return GRPH_Rect(v[0], v[1], v[2], v[3]);
}

GRPH_Rect CPDF_Type3Font::GetFontBBox()
{
    // All four corners, so that a rotating or mirroring FontMatrix gives the
    // true bounds and never an inverted box.
    GRPH_Rect box = GetGlyphSpaceFontBBox();
    box.Normalize();
    box.Transform(GetFontMatrix());
    return box;
}

void CPDF_Type3Font::SetFontMatrix(const GLOB_Object& array) { GetDict().PutCopied(CPDF_PdfKeyFontMatrix, array); }

void CPDF_Type3Font::SetFontMatrix(const GRPH_Matrix& m)
{
    const double values[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
    SetFontMatrix(RealArray(GetDict(), values, 6));
}

void CPDF_Type3Font::SetFontBBox(const GLOB_Object& array) { GetDict().PutCopied(CPDF_PdfKeyFontBBox, array); }

void CPDF_Type3Font::SetFontBBox(const GRPH_Rect& box)
{
    const double values[4] = {box.x0, box.y0, box.x1, box.y1};
    SetFontBBox(RealArray(GetDict(), values, 4));
}

GLOB_Object CPDF_Type3Font::GetCharProcs() const { return GetDict().Get(CPDF_PdfKeyCharProcs); }

void CPDF_Type3Font::SetCharProcs(const GLOB_Object& charProcs)
{
    GetDict().PutCopied(CPDF_PdfKeyCharProcs, charProcs);
}

void CPDF_Type3Font::SetEncoding(const GLOB_Object& encoding)
{
    GetDict().PutCopied(CPDF_PdfKeyEncoding, encoding);
    m_GlyphNames.clear();
}

bool CPDF_Type3Font::HasResources() const
{
    return GetDict().GetType() == GLOB_TypeDict && GetDict().Get(CPDF_PdfKeyResources).GetType() != GLOB_TypeNull;
}

GLOB_Object CPDF_Type3Font::GetResources() const { return GetDict().Get(CPDF_PdfKeyResources); }

void CPDF_Type3Font::SetResources(const GLOB_Object& resources)
{
    GetDict().PutCopied(CPDF_PdfKeyResources, resources);
}

GLOB_StreamData CPDF_Type3Font::GlyphAsStream(const std::string& name) const
{
    // A missing procedure, or an entry that is no stream, comes from the
    // document: a coded error, never the object layer's refusal of a
    // stream read on another kind of object.
    const GLOB_Object charProcs = GetCharProcs();
    const GLOB_Object procedure = charProcs.GetType() == GLOB_TypeDict ? charProcs.Get(name) : GLOB_Object();
    if (procedure.GetType() != GLOB_TypeStream)
        throw CPDF_Exception(1128032, ("No glyph procedure stream is defined for the glyph name " + name +
                                       " in the type 3 font's CharProcs dictionary")
                                          .c_str(),
                             kSource, __LINE__);
    return procedure.GetStreamData();
}

void CPDF_Type3Font::BuildGlyphNameMap()
{
    if (!HasEncoding())
        return;
    const CPDF_FontEncoding encoding(GetEncoding());
    CPDF_FontEncoding::DifferencesIterator it = encoding.GetDifferencesIterator();
    std::uint16_t code = 0;
    std::string name;
    while (it.HasNext()) {
        it.Next(code, name);
        m_GlyphNames[code] = name;
    }
}

const std::string* CPDF_Type3Font::FindGlyphName(std::int32_t code)
{
    if (m_GlyphNames.empty())
        BuildGlyphNameMap();
    const auto found = m_GlyphNames.find(static_cast<std::uint32_t>(code) & 0xFFFFu);
    return found == m_GlyphNames.end() ? nullptr : &found->second;
}

void CPDF_Type3Font::DecodeString(const std::string& bytes, CPDF_DecodedString& chars)
{
    chars.Clear();
    for (const char byte : bytes) {
        const auto b = static_cast<std::uint8_t>(byte);
        chars.Append(CPDF_DecodedChar{FONT_CMapCode(b), FONT_GlyphSelector(static_cast<std::int32_t>(b))});
    }
}

GRPH_Point CPDF_Type3Font::GetCharAdvance(const CPDF_DecodedChar& c, double charSpacing, double wordSpacing)
{
    double x = GetWidth(c.code.ToDWord());
    double y = 0.0;
    GetFontMatrix().TransformVector(x, y);
    x += charSpacing;
    if (c.code == SpaceCode())
        x += wordSpacing;
    return GRPH_Point(x, y);
}

GRPH_Point CPDF_Type3Font::GetStringAdvance(const std::string& bytes, double charSpacing, double wordSpacing)
{
    double width = 0.0;
    double spacing = 0.0;
    for (const char byte : bytes) {
        const auto b = static_cast<std::uint8_t>(byte);
        width += GetWidth(b);
        spacing += charSpacing + (b == 32 ? wordSpacing : 0.0);
    }
    double y = 0.0;
    GetFontMatrix().TransformVector(width, y);
    return GRPH_Point(spacing + width, y);
}

bool CPDF_Type3Font::IsBlankGlyph(const CPDF_DecodedChar& c)
{
    const std::string* name = FindGlyphName(c.glyph.GetCID());
    return name != nullptr && *name == "space";
}

void CPDF_Type3Font::GetGlyphOutline(const CPDF_DecodedChar&, const GRPH_Matrix&, GRPH_Path&)
{
    throw CPDF_Exception(1128031,
                         "Glyph outlines are not available for type 3 fonts -  use the GlyphAsStream() method",
                         kSource, __LINE__);
}

void CPDF_Type3Font::GlyphToContent(const CPDF_DecodedChar& glyph, const GLOB_Object& resources,
                                    const CPDF_GraphicsState& state, const CPDF_TextState& textState,
                                    CPDF_ContentParser& parser, std::shared_ptr<FONT_ResourceContext> context)
{
    const std::string* name = FindGlyphName(glyph.glyph.GetCID());
    if (name == nullptr) {
        GLIB_OStringStream text;
        text << "No glyph is defined for character code ";
        FONT_Utils::WriteHexCode(glyph.code.GetBytes(), glyph.code.GetLength(), text);
        text << " in the type 3 font's encoding dictionary";
        throw CPDF_Exception(1128032, text.str().c_str(), kSource, __LINE__);
    }
    CPDF_GraphicsState procedureState(state);
    procedureState.SetCTM(
        GRPH_Matrix::Multiply(state.GetTextState().GetTextRenderingMatrix(), state.GetCTM()));
    procedureState.GetTextState() = textState;
    // Whatever the procedure strokes is painted in the text's colour.
    procedureState.SetStrokeColorSpace(state.GetFillColorSpace());
    procedureState.SetStrokeColor(state.GetFillColor());
    if (!state.GetFillPattern().IsEmpty())
        procedureState.SetStrokePattern(state.GetFillPattern());
    const GLOB_Object glyphResources = HasResources() ? GetResources() : resources;
    parser.ParseGlyphProcedure(GlyphAsStream(*name), glyphResources, procedureState, GetFontMatrix(),
                               std::move(context), nullptr);
}

bool CPDF_Type3Font::ValidateFontBBox(CPDF_ValidationReport& report) const
{
    CheckNumberArray(GetDict(), CPDF_PdfKeyFontBBox, 4, " value is not 4 coordinate array, found ",
                     " value is not an array of reals, found: ", report);
    return report.IsEmpty();
}

bool CPDF_Type3Font::ValidateFontMatrix(CPDF_ValidationReport& report) const
{
    CheckNumberArray(GetDict(), CPDF_PdfKeyFontMatrix, 6, " value is not 6 coordinate array, found ",
                     " value is not an array or reals, found: ", report);
    return report.IsEmpty();
}

bool CPDF_Type3Font::ValidateCharProcsAndEncoding(CPDF_ValidationReport& report) const
{
    const GLOB_Object& dict = GetDict();
    const GLOB_Object charProcs = dict.Get(CPDF_PdfKeyCharProcs);
    if (charProcs.GetType() == GLOB_TypeNull)
        report.AddMessage("The dictionary is missing the required ") << CPDF_PdfKeyCharProcs << " key";
    else if (charProcs.GetType() != GLOB_TypeDict)
        report.AddMessage("The Font's ") << CPDF_PdfKeyCharProcs << " value is not a dictionary: "
                                         << Printed(charProcs) << " of type " << TypeName(charProcs);
    const GLOB_Object encoding = dict.Get(CPDF_PdfKeyEncoding);
    if (encoding.GetType() == GLOB_TypeNull) {
        report.AddMessage("Font dictionary is missing the required ") << CPDF_PdfKeyEncoding << " dictionary";
    } else {
        std::string text;
        if (!CPDF_FontEncoding::IsValid(encoding, &text))
            report.AddMessage(text);
        else if (!CPDF_FontEncoding(encoding).HasDifferences())
            report.AddMessage("Font's ") << CPDF_PdfKeyEncoding << " dictionary is missing the required "
                                         << CPDF_PdfKeyDifferences << " array";
    }
    if (charProcs.GetType() == GLOB_TypeDict && charProcs.GetImpl()->DictCountKeys(charProcs) == 0)
        report.AddMessage("The CharProcs dictionary is empty.");
    return report.IsEmpty();
}

bool CPDF_Type3Font::Validate(std::string* message)
{
    if (!ValidateFontDict(message))
        return false;
    CPDF_ValidationReport report(message);
    const GLOB_Object& dict = GetDict();
    const GLOB_Object baseFont = dict.Get(CPDF_PdfKeyBaseFont);
    if (baseFont.GetType() != GLOB_TypeNull && baseFont.GetType() != GLOB_TypeName)
        report.AddMessage("Font dictionary has an invalid ") << CPDF_PdfKeyBaseFont << " key: " << Printed(baseFont)
                                                             << " of type " << TypeName(baseFont);
    ValidateWidths(report);
    ValidateFontBBox(report);
    ValidateFontMatrix(report);
    ValidateCharProcsAndEncoding(report);
    if (HasResources()) {
        const GLOB_Object resources = GetResources();
        if (resources.GetType() != GLOB_TypeDict)
            report.AddMessage("Font dictionary has an invalid ") << CPDF_PdfKeyResources << " dictionary: "
                                                                 << Printed(resources) << " of type "
                                                                 << TypeName(resources);
    }
    return report.IsEmpty();
}
