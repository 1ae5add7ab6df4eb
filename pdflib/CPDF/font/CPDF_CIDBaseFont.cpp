#include "CPDF/font/CPDF_CIDBaseFont.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "CPDF/font/CPDF_CIDSystemInfo.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/font/CPDF_FontDescriptor.h"
#include "CPDF/font/CPDF_FontFile.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Path.h"

namespace {

const char* const kSource = "CPDF_CIDBaseFont";

std::string Printed(const GLOB_Object& object)
{
    GLIB_OStringStream text;
    object.Print(text);
    return text.str();
}

bool IsNumber(const GLOB_Object& value)
{
    return value.GetType() == GLOB_TypeInteger || value.GetType() == GLOB_TypeReal;
}

double Number(const GLOB_Object& value)
{
    return value.GetType() == GLOB_TypeInteger ? value.GetImpl()->IntegerValue(value)
                                               : value.GetImpl()->RealValue(value);
}

std::int32_t Length(const GLOB_Object& array)
{
    return array.GetImpl()->ArrayLength(array);
}

}  // namespace

CPDF_CIDBaseFont::CPDF_CIDBaseFont(const std::string& subtype, const std::string& baseFont,
                                   const GLOB_Object& systemInfo, const GLOB_Object& descriptor, const GLOB_Doc* doc)
    : CPDF_FontCore(subtype, doc)
{
    SetBaseFontName(baseFont);
    GetDict().PutCopied("CIDSystemInfo", systemInfo);
    PutFontDescriptor(descriptor);
}

CPDF_CIDBaseFont::CPDF_CIDBaseFont(const GLOB_Object& dict, const FONT_ResourceContext& context)
    : CPDF_FontCore(dict, context)
{
}

CPDF_CIDBaseFont::~CPDF_CIDBaseFont() = default;

void CPDF_CIDBaseFont::Fail(std::int32_t code, const std::string& text) const
{
    throw CPDF_Exception(code, text.c_str(), kSource, __LINE__);
}

bool CPDF_CIDBaseFont::IsEmbedded() const
{
    // A font without a descriptor has no program of its own.
    return GetFontDescriptor().GetType() == GLOB_TypeDict && CPDF_FontDescriptor(GetFontDescriptor()).HasFontFile();
}

void CPDF_CIDBaseFont::LoadFace()
{
    const std::string name = GetFontName();
    if (IsEmbedded()) {
        m_Face.reset(FONT_FaceBase::NewFace(CPDF_FontDescriptor(GetFontDescriptor()).GetFontFile().GetStream(), name));
        return;
    }
    GLIB_LogMessage(GLIB_LOG_WARNING,
                    ("Failed to located non-embedded font " + name + ", trying to continue with stub font face").c_str(),
                    kSource, __LINE__);
    m_Face.reset(FONT_FaceBase::NewStubFace(name));
}

std::uint32_t CPDF_CIDBaseFont::GetGlyphIndex(const FONT_GlyphSelector& cid)
{
    FONT_FaceBase* face = Face();
    // CIDs beyond what a program can map show .notdef rather than a wrapped CID.
    const std::int32_t value = cid.GetKind() == FONT_GlyphSelector::kCID ? cid.GetCID() : 0;
    return value < 0 || value > 0xFFFF ? 0u : face->GetGlyphIndexByCode(static_cast<std::uint16_t>(value));
}

void CPDF_CIDBaseFont::ReadWidths()
{
    m_WidthsRead = true;
    m_WidthRuns.clear();
    m_WidthList.clear();
    m_WidthsFault.clear();
    m_DefaultWidthFault.clear();
    m_DefaultWidth = 1000.0;

    const GLOB_Object& dict = GetDict();
    const GLOB_Object dw = dict.Get("DW");
    if (dw.GetType() != GLOB_TypeNull) {
        if (IsNumber(dw))
            m_DefaultWidth = Number(dw);
        else
            m_DefaultWidthFault = "CID font " + GetFontName() + " contains an invalid DW default width " + Printed(dw);
    }

    // The runs up to the first fault; a CID no earlier run holds meets the
    // fault, as a walk of the array would.
    const GLOB_Object w = dict.Get("W");
    if (w.GetType() == GLOB_TypeNull)
        return;
    if (w.GetType() != GLOB_TypeArray) {
        m_WidthsFault = "CID font " + GetFontName() + " contains an invalid W width array: " + Printed(w);
        return;
    }
    const std::int32_t n = Length(w);
    auto bad = [&](std::int32_t index, const GLOB_Object& element) {
        m_WidthsFault = "CID font " + GetFontName() + " contains an invalid width array value W[" +
                        std::to_string(index) + "] = " + Printed(element);
    };
    std::int32_t i = 0;
    while (i < n - 1) {
        const GLOB_Object first = w.GetAt(i);
        if (first.GetType() != GLOB_TypeInteger)
            return bad(i, first);
        const std::int64_t cFirst = first.GetImpl()->IntegerValue(first);
        const GLOB_Object next = w.GetAt(i + 1);
        if (next.GetType() == GLOB_TypeInteger) {
            if (i + 2 >= n) {
                m_WidthsFault =
                    "CID font " + GetFontName() + " contains an invalid W width array length: " + std::to_string(n);
                return;
            }
            const GLOB_Object width = w.GetAt(i + 2);
            if (!IsNumber(width))
                return bad(i + 2, width);
            WidthRun run;
            run.first = cFirst;
            run.last = next.GetImpl()->IntegerValue(next);
            run.width = Number(width);
            if (run.first <= run.last)
                m_WidthRuns.push_back(run);
            i += 3;
        } else if (next.GetType() == GLOB_TypeArray) {
            const std::int32_t m = Length(next);
            if (m > 0) {
                WidthRun run;
                run.first = cFirst;
                run.last = cFirst + m - 1;
                run.listAt = static_cast<std::int32_t>(m_WidthList.size());
                run.arrayAt = i + 1;
                for (std::int32_t k = 0; k < m; ++k) {
                    const GLOB_Object width = next.GetAt(k);
                    m_WidthList.push_back(IsNumber(width) ? Number(width)
                                                          : std::numeric_limits<double>::quiet_NaN());
                }
                m_WidthRuns.push_back(run);
            }
            i += 2;
        } else {
            return bad(i + 1, next);
        }
    }
    m_WidthRunsAscend = true;
    for (size_t k = 1; k < m_WidthRuns.size() && m_WidthRunsAscend; ++k)
        m_WidthRunsAscend = m_WidthRuns[k - 1].last < m_WidthRuns[k].first;
}

const CPDF_CIDBaseFont::WidthRun* CPDF_CIDBaseFont::FindWidthRun(std::int64_t cid) const
{
    if (m_WidthRunsAscend) {
        auto after = std::upper_bound(m_WidthRuns.begin(), m_WidthRuns.end(), cid,
                                      [](std::int64_t value, const WidthRun& run) { return value < run.first; });
        if (after == m_WidthRuns.begin())
            return nullptr;
        const WidthRun& run = *(after - 1);
        return cid <= run.last ? &run : nullptr;
    }
    // Overlapping runs: the first in the array holds the CID.
    for (const WidthRun& run : m_WidthRuns)
        if (run.first <= cid && cid <= run.last)
            return &run;
    return nullptr;
}

double CPDF_CIDBaseFont::GetHorizontalMetrics(std::int32_t cid)
{
    if (!m_WidthsRead)
        ReadWidths();
    if (const WidthRun* run = FindWidthRun(cid)) {
        if (run->listAt < 0)
            return run->width;
        const std::int32_t k = static_cast<std::int32_t>(cid - run->first);
        const double width = m_WidthList[static_cast<size_t>(run->listAt + k)];
        if (std::isnan(width)) {
            const GLOB_Object element = GetDict().Get("W").GetAt(run->arrayAt).GetAt(k);
            Fail(1128007, "CID font " + GetFontName() + " contains an invalid width array value W[" +
                              std::to_string(k) + "] = " + Printed(element));
        }
        return width;
    }
    if (!m_WidthsFault.empty())
        Fail(1128007, m_WidthsFault);
    if (!m_DefaultWidthFault.empty())
        Fail(1128007, m_DefaultWidthFault);
    return m_DefaultWidth;
}

void CPDF_CIDBaseFont::GetVerticalMetrics(std::int32_t cid, double& w1y, double& vx, double& vy)
{
    const GLOB_Object& dict = GetDict();
    const GLOB_Object w = dict.Get("W2");
    if (w.GetType() != GLOB_TypeNull) {
        if (w.GetType() != GLOB_TypeArray)
            Fail(1128007, "CID font " + GetFontName() + " contains an invalid W2 width array: " + Printed(w));
        const std::int32_t n = Length(w);
        auto bad = [&](std::int32_t index, const GLOB_Object& element) {
            Fail(1128007, "CID font " + GetFontName() + " contains an invalid width array value W2[" +
                              std::to_string(index) + "] = " + Printed(element));
        };
        auto number = [&](const GLOB_Object& array, std::int32_t index) {
            const GLOB_Object element = array.GetAt(index);
            if (!IsNumber(element))
                bad(index, element);
            return Number(element);
        };
        std::int32_t i = 0;
        while (i < n - 1) {
            const GLOB_Object first = w.GetAt(i);
            if (first.GetType() != GLOB_TypeInteger)
                bad(i, first);
            const std::int64_t cFirst = first.GetImpl()->IntegerValue(first);
            const GLOB_Object next = w.GetAt(i + 1);
            if (next.GetType() == GLOB_TypeInteger) {
                if (i + 4 >= n)
                    Fail(1128007, "CID font " + GetFontName() + " contains an invalid W2 width array length: " +
                                      std::to_string(n));
                const double a = number(w, i + 2), b = number(w, i + 3), c = number(w, i + 4);
                if (cFirst <= cid && cid <= next.GetImpl()->IntegerValue(next)) {
                    w1y = a;
                    vx = b;
                    vy = c;
                    return;
                }
                i += 5;
            } else if (next.GetType() == GLOB_TypeArray) {
                const std::int32_t m = Length(next);
                if (m % 3 != 0)
                    bad(m, next);
                if (cFirst <= cid && std::int64_t(cid) <= cFirst + m / 3 - 1) {
                    const std::int32_t k = static_cast<std::int32_t>(3 * (cid - cFirst));
                    w1y = number(next, k);
                    vx = number(next, k + 1);
                    vy = number(next, k + 2);
                    return;
                }
                i += 2;
            } else {
                bad(i + 1, next);
            }
        }
    }
    vx = GetHorizontalMetrics(cid) / 2.0;
    const GLOB_Object dw2 = dict.Get("DW2");
    if (dw2.GetType() == GLOB_TypeNull) {
        vy = 880.0;
        w1y = -1000.0;
        return;
    }
    if (dw2.GetType() != GLOB_TypeArray || Length(dw2) != 2 || !IsNumber(dw2.GetAt(0)) || !IsNumber(dw2.GetAt(1)))
        Fail(1128007, "CID font " + GetFontName() + " contains an invalid DW2 default metrics " + Printed(dw2));
    vy = Number(dw2.GetAt(0));
    w1y = Number(dw2.GetAt(1));
}

GRPH_Point CPDF_CIDBaseFont::GetAdvance(const FONT_GlyphSelector& cid)
{
    if (m_Horizontal)
        return GRPH_Point(GetHorizontalMetrics(cid.GetCID()), 0.0);
    double w1y = 0, vx = 0, vy = 0;
    GetVerticalMetrics(cid.GetCID(), w1y, vx, vy);
    return GRPH_Point(0.0, w1y);
}

GRPH_Point CPDF_CIDBaseFont::GetVerticalOrigin(const FONT_GlyphSelector& cid)
{
    if (m_Horizontal)
        return GRPH_Point(0.0, 0.0);
    double w1y = 0, vx = 0, vy = 0;
    GetVerticalMetrics(cid.GetCID(), w1y, vx, vy);
    return GRPH_Point(vx, vy);
}

GRPH_Point CPDF_CIDBaseFont::GetCIDAdvance(const FONT_GlyphSelector& cid, double charSpacing)
{
    GRPH_Point advance = GetAdvance(cid);
    advance.x *= 0.001;
    advance.y *= 0.001;
    if (m_Horizontal)
        advance.x += charSpacing;
    else
        advance.y += charSpacing;
    return advance;
}

GRPH_Point CPDF_CIDBaseFont::GetCharAdvance(const CPDF_DecodedChar& c, double charSpacing, double)
{
    return GetCIDAdvance(c.glyph, charSpacing);
}

void CPDF_CIDBaseFont::DecodeString(const std::string&, CPDF_DecodedString&)
{
    Fail(1128031, "CID Base Font objects have no encoding");
}

GRPH_Point CPDF_CIDBaseFont::GetStringAdvance(const std::string&, double, double)
{
    Fail(1128031, "CID Base Font objects have no encoding");
}

bool CPDF_CIDBaseFont::IsBlankGlyph(const CPDF_DecodedChar& c)
{
    return GetGlyphIndex(c.glyph) == 0;
}

bool CPDF_CIDBaseFont::HasFontProgram()
{
    return Face()->HasFontProgram();
}

void CPDF_CIDBaseFont::GetGlyphOutline(const CPDF_DecodedChar& c, const GRPH_Matrix& matrix, GRPH_Path& path)
{
    FONT_FaceBase* face = Face();
    GRPH_Matrix placed = matrix;
    if (!m_Horizontal) {
        const GRPH_Point origin = GetVerticalOrigin(c.glyph);
        placed.Translate(-origin.x * 0.001, -origin.y * 0.001);
    }
    const std::uint32_t index = GetGlyphIndex(c.glyph);
    face->LoadGlyph(static_cast<std::uint16_t>(index <= 0xFFFF ? index : 0), placed);
    face->GetGlyphPath(path);
}

void CPDF_CIDBaseFont::GetStemWidths(double& stemV, double& stemH)
{
    if (m_StemV < 0.0) {
        m_StemV = m_StemH = 0.0;
        if (GetFontDescriptor().GetType() == GLOB_TypeDict) {
            m_StemV = GetFontDescriptor().GetNumber(CPDF_PdfKeyStemV, 0.0) * 0.001;
            m_StemH = GetFontDescriptor().GetNumber("StemH", 0.0) * 0.001;
        }
    }
    stemV = m_StemV;
    stemH = m_StemH;
}

GRPH_Rect CPDF_CIDBaseFont::GetFontBBox()
{
    if (m_BBox.x1 == 0.0) {
        if (GetFontDescriptor().GetType() != GLOB_TypeDict)
            Fail(1128032, "FontBox not available - font dictionary does not contain a font descriptor");
        const GRPH_Rect box = CPDF_FontDescriptor(GetFontDescriptor()).GetFontBBox();
        m_BBox = GRPH_Rect(box.x0 * 0.001, box.y0 * 0.001, box.x1 * 0.001, box.y1 * 0.001);
    }
    return m_BBox;
}

GLOB_Object CPDF_CIDBaseFont::GetCIDSystemInfo() const
{
    return GetDict().Get("CIDSystemInfo");
}

void CPDF_CIDBaseFont::SetDefaultWidth(double width)
{
    GetDict().PutReal("DW", width);
    m_WidthsRead = false;
}

void CPDF_CIDBaseFont::SetWidths(const GLOB_Object& widths)
{
    GetDict().PutCopied("W", widths);
    m_WidthsRead = false;
}

void CPDF_CIDBaseFont::SetDefaultVerticalMetrics(double vy, double w1y)
{
    const GLOB_Doc doc = GetDict().GetDoc();
    const GLOB_Object array = doc.NewArray(2);
    array.GetImpl()->ArrayPut(array, 0, doc.NewReal(vy));
    array.GetImpl()->ArrayPut(array, 1, doc.NewReal(w1y));
    GetDict().PutCopied("DW2", array);
}

void CPDF_CIDBaseFont::SetVerticalWidths(const GLOB_Object& widths)
{
    GetDict().PutCopied("W2", widths);
}

bool CPDF_CIDBaseFont::Validate(std::string* message)
{
    if (!ValidateFontDict(message))
        return false;
    CPDF_ValidationReport report(message);
    const GLOB_Object& dict = GetDict();
    CheckNameEntry(dict, CPDF_PdfKeyBaseFont, std::string(), report);
    const GLOB_Object info = dict.Get("CIDSystemInfo");
    if (info.GetType() == GLOB_TypeNull) {
        report.AddMessage("The Font dictionary is missing the required CIDSystemInfo key");
    } else {
        std::string text;
        if (!CPDF_CIDSystemInfo::Validate(info, &text))
            report.AddMessage(text);
    }
    ValidateFontDescriptor(report);
    auto kind = [&](const char* key, const char* what, bool ok) {
        const GLOB_Object value = dict.Get(key);
        if (value.GetType() != GLOB_TypeNull && !ok)
            report.AddMessage("The Font dictionary's ")
                << key << " key value must specify " << what << ", found " << Printed(value) << " of type "
                << GLOB_GetTypeName(value.GetType());
    };
    const GLOB_Object dw = dict.Get("DW"), w = dict.Get("W"), dw2 = dict.Get("DW2"), w2 = dict.Get("W2");
    kind("DW", "an integer", IsNumber(dw));
    kind("W", "an array", w.GetType() == GLOB_TypeArray);
    kind("DW2", "a 2 number array", dw2.GetType() == GLOB_TypeArray && Length(dw2) == 2);
    kind("W2", "an array", w2.GetType() == GLOB_TypeArray);
    return report.IsEmpty();
}
