#include "CPDF/font/CPDF_BaseFont.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <optional>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/font/CPDF_FontDescriptor.h"
#include "CPDF/font/CPDF_FontEncoding.h"
#include "CPDF/font/CPDF_FontFile.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "FONT/FONT_Utils.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Path.h"

#include <cstring>

namespace {

const char* const kSource = "CPDF_BaseFont";

struct StandardMetrics {
    const char* name;
    std::int32_t flags;
    double bbox[4];
    double italicAngle, ascent, capHeight, descent, stemV, stemH;
};

const StandardMetrics kStandardMetrics[] = {
    {"Courier", 35, {-28, -250, 628, 805}, 0, 629, 562, -157, 51, 51},
    {"Courier-Bold", 262179, {-113, -250, 749, 801}, 0, 626, 562, -142, 106, 84},
    {"Courier-Oblique", 99, {-28, -250, 742, 805}, -12, 629, 562, -157, 51, 51},
    {"Courier-BoldOblique", 262243, {-56, -250, 868, 801}, -12, 626, 562, -142, 106, 84},
    {"Helvetica", 32, {-166, -255, 1000, 931}, 0, 718, 718, -207, 88, 88},
    {"Helvetica-Bold", 262176, {-170, -228, 1003, 962}, 0, 718, 718, -207, 140, 140},
    {"Helvetica-Oblique", 96, {-170, -255, 1116, 931}, -12, 718, 718, -207, 88, 88},
    {"Helvetica-BoldOblique", 262240, {-174, -228, 1114, 962}, -12, 718, 718, -207, 140, 140},
    {"Symbol", 4, {-180, -293, 1090, 1010}, 0, 0, 0, 0, 85, 92},
    {"Times-Bold", 262178, {-168, -218, 1000, 935}, 0, 699, 676, -205, 139, 139},
    {"Times-Roman", 34, {-168, -218, 1000, 898}, 0, 699, 662, -217, 84, 84},
    {"Times-Italic", 98, {-169, -217, 1010, 883}, -15.5, 699, 653, -205, 76, 76},
    {"Times-BoldItalic", 262242, {-200, -218, 996, 921}, -15, 699, 669, -205, 121, 121},
    {"ZapfDingbats", 4, {-1, -143, 981, 820}, 0, 0, 0, 0, 90, 28},
};

bool NameHas(const std::string& name, std::initializer_list<const char*> words)
{
    std::string lower;
    for (const char c : name)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const char* word : words)
        if (lower.find(word) != std::string::npos)
            return true;
    return false;
}

// The standard face that stands in for a font that is not found, as PDF
// readers choose one: fixed pitch, serif or sans by the descriptor's flags
// and the name's words, bold and italic alike.
std::string SubstituteName(const std::string& name, const GLOB_Object& descriptorDict)
{
    const bool hasDescriptor = !descriptorDict.IsEmpty() && descriptorDict.GetType() == GLOB_TypeDict;
    const CPDF_FontDescriptor descriptor(descriptorDict);
    auto flag = [&](int32_t mask) { return hasDescriptor && descriptor.TestFlags(mask); };
    const bool fixed = flag(CPDF_FontDescriptor::kFixedPitch) ||
                       NameHas(name, {"courier", "mono", "typewriter", "consol", "fixed"});
    const bool sansWord = NameHas(name, {"sans", "arial", "helvetica", "calibri", "verdana", "tahoma", "gothic",
                                         "grotesk", "futura", "frutiger", "univers", "segoe", "lucida"});
    const bool serif = !sansWord && (flag(CPDF_FontDescriptor::kSerif) ||
                                     NameHas(name, {"times", "roman", "serif", "georgia", "garamond", "palatino",
                                                    "bookman", "century", "cambria", "minion", "book"}));
    const bool bold = flag(CPDF_FontDescriptor::kForceBold) ||
                      NameHas(name, {"bold", "black", "heavy", "demi", "semibold", "extrabold"});
    const bool italic = flag(CPDF_FontDescriptor::kItalic) || NameHas(name, {"italic", "oblique", "slant"});
    if (fixed)
        return bold ? (italic ? "Courier-BoldOblique" : "Courier-Bold") : (italic ? "Courier-Oblique" : "Courier");
    if (serif)
        return bold ? (italic ? "Times-BoldItalic" : "Times-Bold") : (italic ? "Times-Italic" : "Times-Roman");
    return bold ? (italic ? "Helvetica-BoldOblique" : "Helvetica-Bold") : (italic ? "Helvetica-Oblique" : "Helvetica");
}

std::string NarrowPath(const GFIL_FileSpec& file)
{
    GLIB_OStringStream text;
    GFIL_WriteFileSpec(text, file);
    return text.str();
}

}  // namespace

CPDF_BaseFont::CPDF_BaseFont(const std::string& subtype, const std::string& baseFont, const GLOB_Doc* doc)
    : CPDF_FontCore(subtype, doc)
{
    SetBaseFontName(baseFont);
}

CPDF_BaseFont::CPDF_BaseFont(const std::string& subtype, const std::string& baseFont, std::int32_t first,
                             std::int32_t last, const GLOB_Object& widths, const GLOB_Object& descriptor,
                             const GLOB_Doc* doc)
    : CPDF_BaseFont(subtype, baseFont, doc)
{
    SetWidths(first, last, widths);
    PutFontDescriptor(descriptor);
}

CPDF_BaseFont::CPDF_BaseFont(const GLOB_Object& dict, const FONT_ResourceContext& context)
    : CPDF_FontCore(dict, context)
{
}

CPDF_BaseFont::~CPDF_BaseFont() = default;

bool CPDF_BaseFont::IsEmbedded() const
{
    return HasFontDescriptor() && CPDF_FontDescriptor(GetFontDescriptor()).HasFontFile();
}

bool CPDF_BaseFont::IsSymbolic() const
{
    const std::string name = GetFontName();
    if (name == "Symbol" || name == "ZapfDingbats")
        return true;
    if (HasFontDescriptor())
        return !CPDF_FontDescriptor(GetFontDescriptor()).TestFlags(CPDF_FontDescriptor::kNonsymbolic);
    return !IsBase14Font();
}

void CPDF_BaseFont::LoadFace()
{
    std::string name = GetFontName();
    if (IsEmbedded()) {
        m_Face.reset(FONT_FaceBase::NewFace(CPDF_FontDescriptor(GetFontDescriptor()).GetFontFile().GetStream(), name));
    } else {
        GFIL_FileSpec file = GetResourceContext().FindFont(name.c_str());
        if (file.IsNull() && IsBase14Font()) {
            name = FONT_Utils::GetSystemFontName(name);
            file = GetResourceContext().FindFont(name.c_str());
        }
        if (file.IsNull()) {
            // A face of the standard ones stands in for a font that is not
            // found, with one warning naming both.
            const std::string standard =
                SubstituteName(name, HasFontDescriptor() ? GetFontDescriptor() : GLOB_Object());
            GFIL_FileSpec substitute = GetResourceContext().FindFont(standard.c_str());
            std::string substituteName = standard;
            if (substitute.IsNull()) {
                substituteName = FONT_Utils::GetSystemFontName(standard);
                substitute = GetResourceContext().FindFont(substituteName.c_str());
            }
            if (!substitute.IsNull()) {
                GLIB_LogMessage(GLIB_LOG_WARNING,
                                ("Non-embedded font " + name + " not found, using " + standard + " in its place")
                                    .c_str(),
                                kSource, __LINE__);
                file = substitute;
                name = substituteName;
            }
        }
        if (!file.IsNull()) {
            m_Face.reset(FONT_FaceBase::NewFace(file, name));
        } else {
            GLIB_LogMessage(GLIB_LOG_WARNING,
                            ("Failed to located non-embedded font " + name +
                             ", trying to continue with stub font face")
                                .c_str(),
                            kSource, __LINE__);
            m_Face.reset(FONT_FaceBase::NewStubFace(name));
        }
    }

    m_Codes = FONT_WordTable(256, 0);
    CPDF_FontEncodingType base = CPDF_FET_None;
    if (HasEncoding())
        base = CPDF_FontEncoding(GetEncoding()).GetBaseEncoding();
    switch (base) {
    case CPDF_FET_None:
        if (!IsEmbedded() && !IsSymbolic())
            m_Face->GetEncoding(FONT_EK_Standard, m_Codes);
        break;
    case CPDF_FET_MacRoman: m_Face->GetEncoding(FONT_EK_MacRoman, m_Codes); break;
    case CPDF_FET_MacExpert: m_Face->GetEncoding(FONT_EK_MacExpert, m_Codes); break;
    case CPDF_FET_WinAnsi: m_Face->GetEncoding(FONT_EK_WinAnsi, m_Codes); break;
    }
    if (HasEncoding()) {
        const CPDF_FontEncoding encoding(GetEncoding());
        if (encoding.HasDifferences()) {
            CPDF_FontEncoding::DifferencesIterator it = encoding.GetDifferencesIterator();
            while (it.HasNext()) {
                std::uint16_t code = 0;
                std::string glyphName;
                it.Next(code, glyphName);
                if (code >= m_Codes.GetCount() || glyphName.empty())
                    continue;
                const std::uint16_t id = m_Face->GetGlyphIdByName(glyphName);
                if (id != 0)
                    m_Codes.SetEntry(code, id);
            }
        }
    }
    m_NotdefGlyph = m_Face->GetGlyphIndexById(0);
    m_SpaceGlyph = m_Face->GetGlyphIndexById(1);
    std::memset(m_Resolved, 0, sizeof m_Resolved);
}

std::uint16_t CPDF_BaseFont::GetGlyphIndex(std::uint32_t code)
{
    if (code >= 256)
        return 0;
    if (m_Resolved[code])
        return m_Codes[code];
    FONT_FaceBase* face = Face();
    const std::uint16_t id = m_Codes[code];
    std::uint16_t index = 0;
    if (id != 0) {
        index = face->GetGlyphIndexById(id);
        if (index == m_NotdefGlyph)
            index = face->GetGlyphIndexByCode(static_cast<std::uint16_t>(code));
    } else {
        index = face->GetGlyphIndexByCode(static_cast<std::uint16_t>(code));
    }
    m_Codes.SetEntry(code, index);
    m_Resolved[code] = 1;
    return index;
}

void CPDF_BaseFont::DecodeString(const std::string& bytes, CPDF_DecodedString& chars)
{
    Face();
    chars.Clear();
    chars.Reserve(static_cast<std::uint32_t>(std::min<std::size_t>(bytes.size(), UINT32_MAX)));
    for (const char byte : bytes) {
        const std::uint8_t code = static_cast<std::uint8_t>(byte);
        chars.Append(CPDF_DecodedChar{FONT_CMapCode(code), FONT_GlyphSelector(GetGlyphIndex(code))});
    }
}

double CPDF_BaseFont::FaceAdvance(std::uint16_t glyph)
{
    FONT_FaceBase* face = Face();
    if (glyph >= face->GetGlyphCount())
        glyph = 0;
    // Loading a glyph to measure it costs as much as outlining it: each
    // glyph's advance is read once for the body's lifetime.
    if (m_FaceAdvances.empty())
        m_FaceAdvances.assign(std::max<std::size_t>(1, face->GetGlyphCount()), std::nan(""));
    double& advance = m_FaceAdvances[glyph < m_FaceAdvances.size() ? glyph : 0];
    if (std::isnan(advance)) {
        face->LoadGlyph(glyph, GRPH_Matrix());
        advance = face->GetMetrics().x;
    }
    return advance;
}

GRPH_Point CPDF_BaseFont::GetCharAdvance(const CPDF_DecodedChar& c, double charSpacing, double wordSpacing)
{
    const bool oneByte = c.code.GetLength() == 1;
    const std::uint32_t code = oneByte ? c.code.GetBytes()[0] : c.code.ToDWord();
    double advance = 0.0;
    if (!HasWidths()) {
        const std::int32_t glyph = c.glyph.GetKind() == FONT_GlyphSelector::kCID ? c.glyph.GetCID() : 0;
        advance = FaceAdvance(glyph >= 0 && glyph <= 0xFFFF ? static_cast<std::uint16_t>(glyph) : 0);
    } else {
        advance = GetWidth(code) * 0.001;
    }
    advance += charSpacing;
    if (oneByte && code == 32)
        advance += wordSpacing;
    return GRPH_Point(advance, 0.0);
}

GRPH_Point CPDF_BaseFont::GetStringAdvance(const std::string& bytes, double charSpacing, double wordSpacing)
{
    Face();
    double sum = 0.0;
    std::size_t spaces = 0;
    for (const char byte : bytes) {
        const std::uint8_t code = static_cast<std::uint8_t>(byte);
        if (code == 32)
            ++spaces;
        sum += HasWidths() ? GetWidth(code) : FaceAdvance(GetGlyphIndex(code)) / 0.001;
    }
    return GRPH_Point(double(bytes.size()) * charSpacing + double(spaces) * wordSpacing + sum * 0.001, 0.0);
}

bool CPDF_BaseFont::IsBlankGlyph(const CPDF_DecodedChar& c)
{
    Face();
    if (c.glyph.GetKind() != FONT_GlyphSelector::kCID)
        return false;
    const std::int32_t glyph = c.glyph.GetCID();
    return glyph == m_NotdefGlyph || glyph == m_SpaceGlyph;
}

bool CPDF_BaseFont::HasFontProgram()
{
    return Face()->HasFontProgram();
}

void CPDF_BaseFont::GetGlyphOutline(const CPDF_DecodedChar& c, const GRPH_Matrix& matrix, GRPH_Path& path)
{
    FONT_FaceBase* face = Face();
    const std::int32_t glyph = c.glyph.GetKind() == FONT_GlyphSelector::kCID ? c.glyph.GetCID() : 0;
    face->LoadGlyph(glyph >= 0 && glyph <= 0xFFFF ? static_cast<std::uint16_t>(glyph) : 0, matrix);
    face->GetGlyphPath(path);
}

void CPDF_BaseFont::GetStemWidths(double& stemV, double& stemH)
{
    if (m_StemV < 0.0) {
        m_StemV = m_StemH = 0.0;
        GLOB_Object descriptor;
        if (HasFontDescriptor())
            descriptor = GetFontDescriptor();
        else if (IsBase14Font())
            descriptor = MakeStandardFontDescriptor(GetFontName());
        if (!descriptor.IsEmpty()) {
            m_StemV = descriptor.GetNumber(CPDF_PdfKeyStemV, 0.0) * 0.001;
            m_StemH = descriptor.GetNumber("StemH", 0.0) * 0.001;
        }
    }
    stemV = m_StemV;
    stemH = m_StemH;
}

GRPH_Rect CPDF_BaseFont::GetFontBBox()
{
    if (m_BBox.x1 == 0.0) {
        GRPH_Rect box;
        if (HasFontDescriptor())
            box = CPDF_FontDescriptor(GetFontDescriptor()).GetFontBBox();
        else if (IsBase14Font())
            box = MakeStandardFontDescriptor(GetFontName()).GetFontBBox();
        else
            throw CPDF_Exception(1128032,
                                 "FontBox not available - font dictionary does not contain a font descriptor",
                                 kSource, __LINE__);
        m_BBox = GRPH_Rect(box.x0 * 0.001, box.y0 * 0.001, box.x1 * 0.001, box.y1 * 0.001);
    }
    return m_BBox;
}

CPDF_FontDescriptor CPDF_BaseFont::MakeStandardFontDescriptor(const std::string& name)
{
    const StandardMetrics* m = &kStandardMetrics[0];
    for (const StandardMetrics& entry : kStandardMetrics)
        if (name == entry.name)
            m = &entry;
    const GLOB_Doc doc = GLOB_GetDefaultDoc();
    CPDF_FontDescriptor descriptor(m->ascent, m->capHeight, m->descent, m->flags,
                                   GRPH_Rect(m->bbox[0], m->bbox[1], m->bbox[2], m->bbox[3]), m->name,
                                   m->italicAngle, m->stemV, &doc);
    descriptor.PutReal("StemH", m->stemH);
    return descriptor;
}

bool CPDF_BaseFont::Validate(std::string* message)
{
    if (!ValidateFontDict(message))
        return false;
    CPDF_ValidationReport report(message);
    CheckNameEntry(GetDict(), CPDF_PdfKeyBaseFont, std::string(), report);
    if (!IsBase14Font()) {
        ValidateWidths(report);
        ValidateFontDescriptor(report);
    }
    if (HasEncoding()) {
        std::string text;
        if (!CPDF_FontEncoding::IsValid(GetEncoding(), &text))
            report.AddMessage(text);
    }
    return report.IsEmpty();
}

bool CPDF_BaseFont::Embed()
{
    if (IsEmbedded())
        return true;
    const FONT_ResourceContext context = GetResourceContext();
    std::string name = GetFontName();
    const GLOB_Doc doc = GetDict().GetDoc();
    // The program is made from the first file found that is one: a file of
    // another kind on the search path (a bare TrueType file, say) is passed
    // over for the next candidate, and the last refusal is reported when no
    // candidate is left.
    std::optional<CPDF_FontFile> located;
    std::string refusal;
    std::exception_ptr failure;
    auto accept = [&](const GFIL_FileSpec& candidate) {
        if (failure)
            return false;
        try {
            located.emplace(candidate, &doc);
            return true;
        } catch (const GLIB_Exception& e) {
            if (e.GetCode() != 1128034 && e.GetCode() != 1170004) {
                failure = std::current_exception();
                return false;
            }
            refusal = e.GetNarrowMessage();
            GLIB_LogMessage(GLIB_LOG_WARNING, ("Passing over font file for " + name + ": " + refusal).c_str(),
                            kSource, __LINE__);
            return false;
        } catch (...) {
            failure = std::current_exception();
            return false;
        }
    };
    GFIL_FileSpec file;
    try {
        if (FONT_Utils::IsBase14FontName(GetBaseFontName())) {
            if (!HasFontDescriptor())
                SetFontDescriptor(MakeStandardFontDescriptor(name));
            file = context.FindFont(name.c_str(), accept);
            if (file.IsNull() && !failure)
                file = context.FindFont(FONT_Utils::GetSystemFontName(name).c_str(), accept);
        } else {
            if (!HasFontDescriptor()) {
                GLIB_LogMessage(GLIB_LOG_ERROR,
                                ("Error embedding font " + name + " - required font descriptor is missing.").c_str(),
                                kSource, __LINE__);
                return false;
            }
            file = context.FindFont(name.c_str(), accept);
        }
        if (failure)
            std::rethrow_exception(failure);
        if (file.IsNull() && !refusal.empty()) {
            GLIB_LogMessage(GLIB_LOG_ERROR, ("Error embedding font " + name + ": " + refusal).c_str(), kSource,
                            __LINE__);
            return false;
        }
        if (file.IsNull()) {
            GLIB_OStringStream text;
            text << "Error embedding font " << name << " - cannot locate font file on search path:\n";
            context.Dump(text);
            GLIB_LogMessage(GLIB_LOG_ERROR, text.str().c_str(), kSource, __LINE__);
            return false;
        }
        GLOB_Object widths;
        if (!HasWidths()) {
            widths = doc.NewArray(256, true);
            for (std::uint32_t code = 0; code < 256; ++code) {
                const double advance = FaceAdvance(GetGlyphIndex(code));
                widths.GetImpl()->ArrayPut(widths, static_cast<std::int32_t>(code),
                                           doc.NewInteger(static_cast<std::int32_t>(advance / 0.001 + 0.5)));
            }
        }
        GLOB_Object descriptorObject = GetFontDescriptor();
        if (!descriptorObject.GetImpl() || !descriptorObject.GetImpl()->IsIndirect(descriptorObject))
            descriptorObject = doc.MakeCosObj(descriptorObject, 3);
        CPDF_FontDescriptor descriptor(descriptorObject);
        // The program's kind is checked before it is stored, so that no font
        // claims an embedded program it cannot use.
        const CPDF_FontFile& fontFile = *located;
        std::string subtype;
        if (fontFile.GetKind() == 1 || fontFile.GetKind() == 3)
            subtype = "Type1";
        else if (fontFile.GetKind() == 2)
            subtype = "TrueType";
        else {
            GLIB_LogMessage(GLIB_LOG_ERROR,
                            ("Located unembedded font is the incorrect type to embed: " +
                             CPDF_FontFile::GetKindName(fontFile.GetKind()))
                                .c_str(),
                            kSource, __LINE__);
            return false;
        }
        descriptor.SetFontFile(fontFile);
        if (GetSubtype() != subtype) {
            GLIB_LogMessage(GLIB_LOG_INFO,
                            ("Changing font '" + GetBaseFontName() + "' from " + GetSubtype() + " to " + subtype +
                             " to embed font file: " + NarrowPath(file))
                                .c_str(),
                            kSource, __LINE__);
            GetDict().PutCopied(CPDF_PdfKeySubtype, doc.NewName(subtype));
        }
        SetFontDescriptor(descriptor);
        if (!widths.IsEmpty())
            SetWidths(0, 255, widths);
        return true;
    } catch (const GLIB_Exception& e) {
        if (e.GetCode() != 1128034 && e.GetCode() != 1170004)
            throw;
        GLIB_LogMessage(GLIB_LOG_ERROR, ("Error embedding font " + name + ": " + e.GetNarrowMessage()).c_str(),
                        kSource, __LINE__);
        return false;
    }
}
