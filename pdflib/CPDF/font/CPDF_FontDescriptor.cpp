#include "CPDF/font/CPDF_FontDescriptor.h"

#include "CPDF/font/CPDF_CharSet.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/font/CPDF_FontFile.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"

#include <ostream>
#include <vector>

namespace {

const char* const kSource = "CPDF_FontDescriptor";
const std::string* const kFontFileKeys[] = {&CPDF_PdfKeyFontFile, &CPDF_PdfKeyFontFile2, &CPDF_PdfKeyFontFile3};

bool IsNumber(const GLOB_Object& value)
{
    return value.GetType() == GLOB_TypeInteger || value.GetType() == GLOB_TypeReal;
}

bool IsPresent(const GLOB_Object& value)
{
    return value.GetType() != GLOB_TypeNull;
}

GLOB_Object MakeBBox(const GLOB_Doc& doc, const GRPH_Rect& box)
{
    GLOB_Object array = doc.NewArray(4);
    int32_t i = 0;
    for (double v : {box.x0, box.y0, box.x1, box.y1})
        array.GetImpl()->ArrayInsert(array, i++, doc.NewReal(v));
    return array;
}

}  // namespace

CPDF_FontDescriptor::CPDF_FontDescriptor(double ascent, double capHeight, double descent, int32_t flags,
                                         const GRPH_Rect& bbox, const std::string& fontName, double italicAngle,
                                         double stemV, const GLOB_Doc* doc)
    : GLOB_Object((doc ? *doc : GLOB_GetDefaultDoc()).NewDict(9, true))
{
    const GLOB_Doc target = doc ? *doc : GLOB_GetDefaultDoc();
    PutCopied(CPDF_PdfKeyType, target.NewName(CPDF_PdfKeyFontDescriptor));
    PutReal(CPDF_PdfKeyAscent, ascent);
    PutReal("CapHeight", capHeight);
    PutReal("Descent", descent);
    PutInteger(CPDF_PdfKeyFlags, flags);
    PutCopied(CPDF_PdfKeyFontBBox, MakeBBox(target, bbox));
    PutCopied(CPDF_PdfKeyFontName, target.NewName(fontName));
    PutReal("ItalicAngle", italicAngle);
    PutReal(CPDF_PdfKeyStemV, stemV);
}

bool CPDF_FontDescriptor::IsValid(const GLOB_Object& object, std::string* message)
{
    if (object.GetType() != GLOB_TypeDict) {
        if (message)
            *message = "The font descriptor object is not a dictionary";
        return false;
    }
    std::vector<std::string> bad;
    // A Type that is no name raises the object layer's type error here.
    if (object.GetName(CPDF_PdfKeyType, CPDF_PdfKeyFontDescriptor) != CPDF_PdfKeyFontDescriptor)
        bad.push_back(CPDF_PdfKeyType);
    auto optionalNumber = [&](const std::string& key) {
        const GLOB_Object value = object.Get(key);
        if (IsPresent(value) && !IsNumber(value))
            bad.push_back(key);
    };
    for (const char* key : {"Ascent", "CapHeight", "Descent"})
        optionalNumber(key);
    if (object.Get(CPDF_PdfKeyFlags).GetType() != GLOB_TypeInteger)
        bad.push_back(CPDF_PdfKeyFlags);
    const GLOB_Object bbox = object.Get(CPDF_PdfKeyFontBBox);
    bool bboxOk = bbox.GetType() == GLOB_TypeArray && bbox.GetImpl()->ArrayLength(bbox) == 4;
    for (int32_t i = 0; bboxOk && i < 4; ++i)
        bboxOk = IsNumber(bbox.GetAt(i));
    if (!bboxOk)
        bad.push_back(CPDF_PdfKeyFontBBox);
    if (object.Get(CPDF_PdfKeyFontName).GetType() != GLOB_TypeName)
        bad.push_back(CPDF_PdfKeyFontName);
    for (const char* key : {"ItalicAngle", "StemV", "AvgWidth"})
        optionalNumber(key);
    int streams = 0;
    for (const std::string* key : kFontFileKeys) {
        const GLOB_Object value = object.Get(*key);
        if (value.GetType() == GLOB_TypeStream)
            ++streams;
        else if (IsPresent(value))
            bad.push_back(*key);
    }
    if (streams > 1)
        for (const std::string* key : kFontFileKeys)
            if (object.Get(*key).GetType() == GLOB_TypeStream)
                bad.push_back(*key);
    for (const char* key : {"Leading", "MaxWidth", "MissingWidth", "StemH", "XHeight"})
        optionalNumber(key);
    const GLOB_Object charSet = object.Get(CPDF_PdfKeyCharSet);
    if (IsPresent(charSet) && charSet.GetType() != GLOB_TypeString)
        bad.push_back(CPDF_PdfKeyCharSet);
    if (bad.empty())
        return true;
    if (message) {
        std::string text = "The following required " + CPDF_PdfKeyFontDescriptor +
                           " dictionary keys are missing or invalid: ";
        for (std::size_t i = 0; i < bad.size(); ++i)
            text += (i ? ", " : "") + bad[i];
        *message = text;
    }
    return false;
}

std::string CPDF_FontDescriptor::GetFontName() const
{
    return GetRequiredName(CPDF_PdfKeyFontName);
}

GRPH_Rect CPDF_FontDescriptor::GetFontBBox() const
{
    const GLOB_Object bbox = Get(CPDF_PdfKeyFontBBox);
    // A box that is missing or short would otherwise be read past its end.
    if (bbox.GetType() != GLOB_TypeArray || bbox.GetImpl()->ArrayLength(bbox) < 4)
        throw CPDF_Exception(1128005, "The font descriptor's FontBBox is not an array of four numbers", kSource,
                             __LINE__);
    double v[4] = {};
    for (int32_t i = 0; i < 4; ++i) {
        const GLOB_Object element = bbox.GetAt(i);
        if (element.GetType() != GLOB_TypeInteger && element.GetType() != GLOB_TypeReal)
            throw CPDF_Exception(1128005, "The font descriptor's FontBBox is not an array of four numbers", kSource,
                                 __LINE__);
        v[i] = element.GetType() == GLOB_TypeInteger ? element.GetImpl()->IntegerValue(element)
                                                     : element.GetImpl()->RealValue(element);
    }
    return GRPH_Rect(v[0], v[1], v[2], v[3]);
}

void CPDF_FontDescriptor::SetFontBBox(const GRPH_Rect& bbox)
{
    PutCopied(CPDF_PdfKeyFontBBox, MakeBBox(GetDoc(), bbox));
}

bool CPDF_FontDescriptor::TestFlags(int32_t mask) const
{
    return (GetRequiredInteger(CPDF_PdfKeyFlags) & mask) == mask;
}

void CPDF_FontDescriptor::SetFlag(int32_t mask, bool on)
{
    const int32_t flags = GetRequiredInteger(CPDF_PdfKeyFlags);
    SetFlags(on ? (flags | mask) : (flags & ~mask));
}

void CPDF_FontDescriptor::SetFlags(int32_t flags)
{
    PutInteger(CPDF_PdfKeyFlags, flags);
}

void CPDF_FontDescriptor::SetStemV(double stemV)
{
    PutReal(CPDF_PdfKeyStemV, stemV);
}

bool CPDF_FontDescriptor::HasFontFile() const
{
    for (const std::string* key : kFontFileKeys)
        if (Get(*key).GetType() == GLOB_TypeStream)
            return true;
    return false;
}

CPDF_FontFile CPDF_FontDescriptor::GetFontFile() const
{
    for (const std::string* key : kFontFileKeys) {
        const GLOB_Object stream = Get(*key);
        int kind = 0;
        if (stream.GetType() == GLOB_TypeStream && CPDF_FontFile::Validate(stream, &kind, nullptr))
            return CPDF_FontFile(kind, stream);
    }
    throw CPDF_Exception(1128005, "The font descriptor does not contain a valid embedded font", kSource, __LINE__);
}

void CPDF_FontDescriptor::SetFontFile(const CPDF_FontFile& file)
{
    const std::string& key = file.GetKind() == CPDF_FontFile::kType1      ? CPDF_PdfKeyFontFile
                             : file.GetKind() == CPDF_FontFile::kTrueType ? CPDF_PdfKeyFontFile2
                                                                          : CPDF_PdfKeyFontFile3;
    PutCopied(key, file.GetStream());
}

CPDF_CharSet CPDF_FontDescriptor::GetCharSet() const
{
    const std::string text = GetString(CPDF_PdfKeyCharSet, std::string());
    return CPDF_CharSet(text.c_str());
}

std::ostream& CPDF_FontDescriptor::Dump(std::ostream& out) const
{
    auto number = [&](const char* key, const char* separator) {
        out << key << separator << GetNumber(std::string(key), 0.0) << "\n";
    };
    out << "***Font Descriptor***\n";
    number("Ascent", "\t\t: ");
    number("CapHeight", "\t: ");
    number("Descent", "\t\t: ");
    out << "Flags" << "\t\t: " << GetInteger(CPDF_PdfKeyFlags, 0) << "\n";
    out << "FontBBox" << "\t: ";
    GRPH_WriteRect(out, GetFontBBox()) << "\n";
    out << "FontName" << "\t: " << GetName(CPDF_PdfKeyFontName, std::string()) << "\n";
    number("ItalicAngle", "\t: ");
    number("StemV", "\t\t: ");
    number("AvgWidth", "\t: ");
    const bool embedded = HasFontFile();
    out << "Font File is " << (embedded ? "" : "not ") << "Embedded\n";
    if (embedded)
        GetFontFile().Dump(out) << "\n";
    number("Leading", "\t\t: ");
    number("MaxWidth", "\t: ");
    number("MissingWidth", "\t: ");
    number("StemH", "\t\t: ");
    number("XHeight", "\t\t: ");
    GetCharSet().Dump(out);
    return out;
}

void CPDF_FontDescriptor::DumpToLog() const
{
    GLIB_OStringStream text;
    text << "\n";
    Dump(text);
    GLIB_LogMessage(GLIB_LOG_INFO, text.str().c_str(), kSource, __LINE__);
}
