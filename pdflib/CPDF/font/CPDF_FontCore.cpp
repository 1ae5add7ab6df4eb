#include "CPDF/font/CPDF_FontCore.h"

#include "CPDF/content/CPDF_ContentParser.h"
#include "CPDF/font/CPDF_FontDescriptor.h"
#include "CPDF/font/CPDF_FontFile.h"
#include "CPDF/font/CPDF_GlyphPathID.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "FONT/FONT_Utils.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/writer/GLOB_ObjectWriter.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_PathOperator.h"

#include <algorithm>
#include <limits>
#include <ostream>

namespace {

const char* const kSource = "CPDF_FontCore";
constexpr double kUnread = std::numeric_limits<double>::max();

std::string Printed(const GLOB_Object& object)
{
    GLIB_OStringStream text;
    object.Print(text);
    return text.str();
}

int32_t ArrayLength(const GLOB_Object& array)
{
    return array.GetImpl()->ArrayLength(array);
}

bool IsNumber(const GLOB_Object& value)
{
    return value.GetType() == GLOB_TypeInteger || value.GetType() == GLOB_TypeReal;
}

std::string TypeName(const GLOB_Object& object)
{
    return GLOB_GetTypeName(object.GetType());
}

}  // namespace

CPDF_FontCore::CPDF_FontCore(const std::string& subtype, const GLOB_Doc* doc)
{
    const GLOB_Doc target = doc ? *doc : GLOB_GetDefaultDoc();
    m_Dict = target.NewDict(3, true);
    m_Dict.PutCopied(CPDF_PdfKeyType, target.NewName("Font"));
    m_Dict.PutCopied("Subtype", target.NewName(subtype));
}

CPDF_FontCore::CPDF_FontCore(const GLOB_Object& dict, const FONT_ResourceContext& context)
    : m_Dict(dict), m_Context(context)
{
    if (m_Dict.GetType() != GLOB_TypeDict)
        return;
    m_FirstCode = m_Dict.GetInteger("FirstChar", 1);
    m_LastCode = m_Dict.GetInteger("LastChar", 0);
    const GLOB_Object widths = m_Dict.Get("Widths");
    if (widths.GetType() == GLOB_TypeArray) {
        m_Widths = widths;
        ResetWidthCache();
    } else {
        m_FirstCode = 1;
        m_LastCode = 0;
    }
    // A descriptor that is no dictionary has no MissingWidth to read.
    const GLOB_Object descriptor = m_Dict.Get(CPDF_PdfKeyFontDescriptor);
    if (descriptor.GetType() == GLOB_TypeDict)
        m_MissingWidth = descriptor.GetNumber("MissingWidth", 0.0);
}

CPDF_FontCore::~CPDF_FontCore() = default;

void CPDF_FontCore::ResetWidthCache()
{
    const std::int64_t span = std::int64_t(m_LastCode) - m_FirstCode + 1;
    const std::int64_t present = m_Widths.GetType() == GLOB_TypeArray ? ArrayLength(m_Widths) : 0;
    m_WidthCache.assign(static_cast<std::size_t>(std::max<std::int64_t>(0, std::min(span, present))), kUnread);
}

namespace {

// A name entry of the dictionary; empty when the entry is missing or no name,
// which the object layer could not read as one.
std::string NameEntry(const GLOB_Object& dict, const char* key)
{
    if (dict.GetType() != GLOB_TypeDict)
        return std::string();
    const GLOB_Object entry = dict.Get(key);
    return entry.GetType() == GLOB_TypeName ? entry.GetNameValue() : std::string();
}

}  // namespace

std::string CPDF_FontCore::GetSubtype() const
{
    return NameEntry(m_Dict, "Subtype");
}

std::string CPDF_FontCore::GetBaseFontName() const
{
    return NameEntry(m_Dict, "BaseFont");
}

void CPDF_FontCore::SetBaseFontName(const std::string& name)
{
    m_Dict.PutCopied("BaseFont", m_Dict.GetDoc().NewName(name));
    m_NameHash = -1;
}

bool CPDF_FontCore::HasFontDescriptor() const
{
    return m_Dict.GetType() == GLOB_TypeDict && m_Dict.Get(CPDF_PdfKeyFontDescriptor).GetType() == GLOB_TypeDict;
}

GLOB_Object CPDF_FontCore::GetFontDescriptor() const
{
    return HasFontDescriptor() ? m_Dict.Get(CPDF_PdfKeyFontDescriptor) : GLOB_Object();
}

bool CPDF_FontCore::IsEmbedded() const
{
    return HasFontDescriptor() && CPDF_FontDescriptor(GetFontDescriptor()).HasFontFile();
}

std::string CPDF_FontCore::GetFontName() const
{
    if (HasFontDescriptor()) {
        const std::string name = CPDF_FontDescriptor(GetFontDescriptor()).GetFontName();
        if (!name.empty())
            return FONT_Utils::StripSubsetPrefix(name);
    }
    return FONT_Utils::StripSubsetPrefix(GetBaseFontName());
}

std::uint16_t CPDF_FontCore::GetNameHash()
{
    if (m_NameHash == -1)
        m_NameHash = CPDF_GlyphPathID::MakeFontID(m_Dict);
    return static_cast<std::uint16_t>(m_NameHash & 0xFFFF);
}

GRPH_Point CPDF_FontCore::GetCharsAdvance(const CPDF_DecodedString& chars, double charSpacing, double wordSpacing)
{
    GRPH_Point sum(0.0, 0.0);
    for (std::uint32_t i = 0; i < chars.GetCount(); ++i) {
        const GRPH_Point advance = GetCharAdvance(chars[i], charSpacing, wordSpacing);
        sum.x += advance.x;
        sum.y += advance.y;
    }
    return sum;
}

double CPDF_FontCore::GetWidth(std::uint32_t code)
{
    const std::int64_t i = std::int64_t(code) - m_FirstCode;
    if (i < 0 || m_WidthCache.empty() || i >= static_cast<std::int64_t>(m_WidthCache.size()))
        return m_MissingWidth;
    double& entry = m_WidthCache[static_cast<std::size_t>(i)];
    if (entry == kUnread) {
        const GLOB_Object element = m_Widths.GetAt(static_cast<std::int32_t>(i));
        // An element that is no number (which validation reports) has the
        // missing width.
        entry = element.GetType() == GLOB_TypeInteger ? element.GetImpl()->IntegerValue(element)
                : element.GetType() == GLOB_TypeReal  ? element.GetImpl()->RealValue(element)
                                                      : m_MissingWidth;
    }
    return entry;
}

void CPDF_FontCore::SetWidths(std::int32_t first, std::int32_t last, const GLOB_Object& widths)
{
    if (widths.IsEmpty() || !widths.GetImpl()->IsIndirect(widths))
        GLIB_LogMessage(GLIB_LOG_WARNING,
                        "Creating a direct Widths"
                        "array in a font dictionary -- PDF specification indicates that indirect references are "
                        "preferred",
                        kSource, __LINE__);
    m_Dict.PutInteger("FirstChar", first);
    m_Dict.PutInteger("LastChar", last);
    m_Dict.PutCopied("Widths", widths);
    m_FirstCode = first;
    m_LastCode = last;
    m_Widths = m_Dict.Get("Widths");
    ResetWidthCache();
}

void CPDF_FontCore::PutFontDescriptor(const GLOB_Object& descriptor)
{
    m_Dict.PutCopied(CPDF_PdfKeyFontDescriptor, descriptor);
    m_MissingWidth = descriptor.GetNumber("MissingWidth", 0.0);
    SetBaseFontName(FONT_Utils::StripSubsetPrefix(CPDF_FontDescriptor(descriptor).GetFontName()));
}

bool CPDF_FontCore::HasEncoding() const
{
    return m_Dict.Get(CPDF_PdfKeyEncoding).GetType() != GLOB_TypeNull;
}

GLOB_Object CPDF_FontCore::GetEncoding() const
{
    return m_Dict.Get(CPDF_PdfKeyEncoding);
}

bool CPDF_FontCore::HasToUnicode() const
{
    return m_Dict.Get("ToUnicode").GetType() == GLOB_TypeStream;
}

GLOB_Object CPDF_FontCore::GetToUnicode() const
{
    return m_Dict.Get("ToUnicode");
}

void CPDF_FontCore::SetToUnicode(const GLOB_Object& toUnicode)
{
    m_Dict.PutCopied("ToUnicode", toUnicode);
}

bool CPDF_FontCore::IsSameDictionary(const GLOB_Object& object) const
{
    return !m_Dict.IsEmpty() && m_Dict.GetImpl() == object.GetImpl() && m_Dict.GetImpl()->IsSameObject(m_Dict, object);
}

bool CPDF_FontCore::IsEquivalent(const GLOB_Object& object) const
{
    if (m_Dict.IsEmpty())
        return object.IsEmpty() || object.GetType() == GLOB_TypeNull;
    return GLOB_Object::CompareDeep(m_Dict, object);
}

bool CPDF_FontCore::CheckNameEntry(const GLOB_Object& dict, const std::string& key, const std::string& expected,
                                   CPDF_ValidationReport& report)
{
    const GLOB_Object value = dict.Get(key);
    if (value.GetType() == GLOB_TypeNull)
        report.AddMessage("The dictionary is missing the required ") << key << " key";
    else if (value.GetType() != GLOB_TypeName)
        report.AddMessage("The dictionary's ") << key << " value is not a name: " << Printed(value) << " of type "
                                               << TypeName(value);
    else if (!expected.empty() && value.GetNameValue() != expected)
        report.AddMessage("The dictionary has an invalid ") << key << " name value: " << Printed(value);
    return report.IsEmpty();
}

bool CPDF_FontCore::Validate(std::string* message)
{
    CPDF_ValidationReport report(message);
    if (m_Dict.GetType() != GLOB_TypeDict) {
        report.AddMessage("The font object must be a dictionary, found: ") << TypeName(m_Dict);
        return false;
    }
    CheckNameEntry(m_Dict, CPDF_PdfKeyType, "Font", report);
    CheckNameEntry(m_Dict, "Subtype", std::string(), report);
    return report.IsEmpty();
}

bool CPDF_FontCore::ValidateFontDict(std::string* message)
{
    std::string text;
    if (CPDF_FontCore::Validate(&text))
        return true;
    if (message)
        *message = text;
    return false;
}

bool CPDF_FontCore::ValidateWidths(CPDF_ValidationReport& report) const
{
    auto missing = [&](const char* key) {
        report.AddMessage("The dictionary does not contain the required ") << key << " key";
        return false;
    };
    auto illegal = [&](const char* key, const GLOB_Object& value, std::int32_t low, std::int32_t high) {
        report.AddMessage("The dictionary's ") << key << " key specifies an illegal " << TypeName(value)
                                               << " value '" << Printed(value)
                                               << "' -- must be an integer value between " << low << " and " << high;
        return false;
    };
    const GLOB_Object first = m_Dict.Get("FirstChar");
    if (first.GetType() == GLOB_TypeNull)
        return missing("FirstChar");
    const std::int32_t firstValue = first.GetType() == GLOB_TypeInteger ? first.GetImpl()->IntegerValue(first) : -1;
    if (first.GetType() != GLOB_TypeInteger || firstValue < 0 || firstValue > 255)
        return illegal("FirstChar", first, 0, 255);
    const GLOB_Object last = m_Dict.Get("LastChar");
    if (last.GetType() == GLOB_TypeNull)
        return missing("LastChar");
    const std::int32_t lastValue = last.GetType() == GLOB_TypeInteger ? last.GetImpl()->IntegerValue(last) : -1;
    if (last.GetType() != GLOB_TypeInteger || lastValue < firstValue || lastValue > 255)
        return illegal("LastChar", last, firstValue, 255);
    const GLOB_Object widths = m_Dict.Get("Widths");
    if (widths.GetType() == GLOB_TypeNull)
        return missing("Widths");
    if (widths.GetType() != GLOB_TypeArray) {
        report.AddMessage("The dictionary's ") << "Widths" << " key must contain an indirect array";
        return false;
    }
    const std::int32_t n = ArrayLength(widths);
    const std::int32_t expected = lastValue - firstValue + 1;
    if (n != expected) {
        report.AddMessage("The dictionary's ") << "Widths" << " length of " << n << " is inconsistent"
                                               << " with the expected length of (" << "LastChar" << " - "
                                               << "FirstChar" << " + 1) = " << expected;
        return false;
    }
    const std::int32_t bad = FindNonNumber(widths);
    if (bad >= 0) {
        const GLOB_Object element = widths.GetAt(bad);
        report.AddMessage("The dictionary's ") << "Widths" << " array contains an illegal " << TypeName(element)
                                               << " value '" << Printed(element) << "' at index " << bad;
    }
    return report.IsEmpty();
}

bool CPDF_FontCore::ValidateFontDescriptor(CPDF_ValidationReport& report) const
{
    if (IsBase14Font() && !HasFontDescriptor())
        return report.IsEmpty();
    if (!HasFontDescriptor())
        report.AddMessage("The dictionary does not contain the required ") << CPDF_PdfKeyFontDescriptor << " key";
    std::string text;
    if (!CPDF_FontDescriptor::IsValid(GetFontDescriptor(), &text))
        report.AddMessage(text);
    return report.IsEmpty();
}

std::int32_t CPDF_FontCore::FindNonNumber(const GLOB_Object& array)
{
    const std::int32_t n = ArrayLength(array);
    for (std::int32_t i = 0; i < n; ++i)
        if (!IsNumber(array.GetAt(i)))
            return i;
    return -1;
}

void CPDF_FontCore::Dump(std::ostream& out)
{
    out << "\nFont Dictionary:\n";
    out << "Subtype" << ": " << GetSubtype() << "\n";
    out << "BaseFont" << ": " << GetBaseFontName() << "\n";
    std::string text;
    if (Validate(&text))
        out << "Font dictionary is valid\n";
    else
        out << "Font dictionary is not valid: " << text << "\n";
    out << (IsEmbedded() ? "Font stream is embedded\n" : "Font stream is not embedded\n");
}

void CPDF_FontCore::Print()
{
    GLIB_OStringStream text;
    Dump(text);
    GLIB_LogMessage(GLIB_LOG_INFO, text.str().c_str(), kSource, __LINE__);
}

void CPDF_FontCore::GlyphToContent(const CPDF_DecodedChar& glyph, const GLOB_Object& resources,
                                   const CPDF_GraphicsState& state, const CPDF_TextState& textState,
                                   CPDF_ContentParser& parser, std::shared_ptr<FONT_ResourceContext> context)
{
    const CPDF_TextState& glyphText = state.GetTextState();
    const int32_t mode = glyphText.GetRenderMode();
    static const char* const kPaint[8] = {"f", "S", "B", "n", "f", "S", "B", "n"};
    if (mode < 0 || mode > 7) {
        // A FATAL message ends the operation with the log's exception.
        GLIB_LogMessage(GLIB_LOG_FATAL, ("Unexpected Text Render Mode: " + std::to_string(mode)).c_str(), kSource,
                        __LINE__);
        return;
    }
    CPDF_Path path;
    GetGlyphOutline(glyph, glyphText.GetTextRenderingMatrix(), path);
    // Every glyph yields a path object, a space one of a single "h".
    if (path.IsEmpty())
        path.AddOperator(GRPH_PathOperator::ClosePath);
    GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
    {
        GLOB_ObjectWriter writer(data);
        path.Write(writer, true);
        if (mode >= 4)
            writer.WriteOperator("W");
        writer.WriteOperator(kPaint[mode]);
        writer.Close();
    }
    CPDF_GraphicsState parseState(state);
    parseState.GetTextState() = textState;
    parser.Begin(data, resources, parseState, std::move(context), nullptr);
}
