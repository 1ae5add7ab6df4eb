#include "CPDF/font/CPDF_FontEncoding.h"

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"

#include <ostream>

namespace {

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

}  // namespace

CPDF_FontEncoding::DifferencesIterator::DifferencesIterator(const GLOB_Object& differences)
    : m_Array(differences), m_Count(differences.GetType() == GLOB_TypeArray ? ArrayLength(differences) : 0)
{
}

void CPDF_FontEncoding::DifferencesIterator::Next(uint16_t& code, std::string& name)
{
    // Codes outside 0..65535 stay at 65535 rather than wrapping onto small
    // codes; an element that is no name gives an empty name.
    GLOB_Object element = m_Array.GetAt(m_Index++);
    if (element.GetType() == GLOB_TypeInteger) {
        const int32_t value = element.GetImpl()->IntegerValue(element);
        m_Code = value < 0 || value > 0xFFFF ? 0xFFFFu : static_cast<uint32_t>(value);
        element = m_Index < m_Count ? m_Array.GetAt(m_Index++) : GLOB_Object();
    }
    code = static_cast<uint16_t>(m_Code > 0xFFFF ? 0xFFFF : m_Code);
    if (m_Code < 0x10000)
        ++m_Code;
    name = element.GetType() == GLOB_TypeName ? element.GetNameValue() : std::string();
}

CPDF_FontEncoding::CPDF_FontEncoding(CPDF_FontEncodingType base, const GLOB_Doc* doc)
    : GLOB_Object((doc ? *doc : GLOB_GetDefaultDoc()).NewName(BaseEncodingName(base)))
{
}

CPDF_FontEncoding::CPDF_FontEncoding(CPDF_FontEncodingType base, const GLOB_Object& differences, const GLOB_Doc* doc)
    : GLOB_Object((doc ? *doc : GLOB_GetDefaultDoc()).NewDict(base == CPDF_FET_None ? 2 : 3))
{
    const GLOB_Doc target = doc ? *doc : GLOB_GetDefaultDoc();
    PutCopied(CPDF_PdfKeyType, target.NewName(CPDF_PdfKeyEncoding));
    if (base >= CPDF_FET_MacRoman && base <= CPDF_FET_WinAnsi)
        PutCopied(CPDF_PdfKeyBaseEncoding, target.NewName(BaseEncodingName(base)));
    PutCopied(CPDF_PdfKeyDifferences, differences);
}

CPDF_FontEncodingType CPDF_FontEncoding::GetBaseEncoding() const
{
    switch (GetType()) {
    case GLOB_TypeName: return BaseEncodingFromName(GetNameValue());
    case GLOB_TypeDict: {
        const GLOB_Object base = Get(CPDF_PdfKeyBaseEncoding);
        // Anything but a name (a damaged entry) names no base encoding.
        return base.GetType() == GLOB_TypeName ? BaseEncodingFromName(base.GetNameValue()) : CPDF_FET_None;
    }
    default: return CPDF_FET_None;
    }
}

bool CPDF_FontEncoding::HasDifferences() const
{
    return GetType() == GLOB_TypeDict && Get(CPDF_PdfKeyDifferences).GetType() != GLOB_TypeNull;
}

GLOB_Object CPDF_FontEncoding::GetDifferences() const
{
    if (HasDifferences())
        return Get(CPDF_PdfKeyDifferences);
    return GLOB_MakeArray();
}

std::string CPDF_FontEncoding::BaseEncodingName(int32_t number)
{
    switch (number) {
    case CPDF_FET_MacRoman: return "MacRomanEncoding";
    case CPDF_FET_MacExpert: return "MacExpertEncoding";
    case CPDF_FET_WinAnsi: return "WinAnsiEncoding";
    default: return std::string();
    }
}

CPDF_FontEncodingType CPDF_FontEncoding::BaseEncodingFromName(const std::string& name)
{
    if (name == "MacRomanEncoding")
        return CPDF_FET_MacRoman;
    if (name == "MacExpertEncoding")
        return CPDF_FET_MacExpert;
    if (name == "WinAnsiEncoding")
        return CPDF_FET_WinAnsi;
    return CPDF_FET_None;
}

bool CPDF_FontEncoding::IsValid(const GLOB_Object& object, std::string* message)
{
    CPDF_ValidationReport report(message);
    if (object.GetType() == GLOB_TypeName) {
        if (BaseEncodingFromName(object.GetNameValue()) == CPDF_FET_None)
            report.AddMessage("The base encoding '") << Printed(object) << "' is not a standard encoding";
        return report.IsEmpty();
    }
    if (object.GetType() != GLOB_TypeDict) {
        report.AddMessage("The encoding object is not a name or dictionary");
        return false;
    }
    const GLOB_Object type = object.Get(CPDF_PdfKeyType);
    if (type.GetType() == GLOB_TypeName) {
        if (type.GetNameValue() != CPDF_PdfKeyEncoding)
            report.AddMessage("The ") << CPDF_PdfKeyType << " encoding dictionary key value must be "
                                      << CPDF_PdfKeyEncoding << ", found " << type.GetNameValue();
    } else if (type.GetType() != GLOB_TypeNull) {
        report.AddMessage("The ") << CPDF_PdfKeyType << " encoding dictionary key must contain a name"
                                  << ", found a " << GLOB_GetTypeName(type.GetType());
    }
    const GLOB_Object base = object.Get(CPDF_PdfKeyBaseEncoding);
    if (base.GetType() == GLOB_TypeName) {
        if (BaseEncodingFromName(base.GetNameValue()) == CPDF_FET_None)
            report.AddMessage("The ") << CPDF_PdfKeyBaseEncoding << " encoding dictionary key value '"
                                      << Printed(base) << "' is not a standard encoding";
    } else if (base.GetType() != GLOB_TypeNull) {
        report.AddMessage("The ") << CPDF_PdfKeyBaseEncoding << " encoding dictionary key must contain a name"
                                  << ", found a " << GLOB_GetTypeName(base.GetType());
    }
    const GLOB_Object differences = object.Get(CPDF_PdfKeyDifferences);
    if (differences.GetType() == GLOB_TypeArray) {
        const int32_t count = ArrayLength(differences);
        for (int32_t i = 0; i < count; ++i) {
            const GLOB_ObjectType kind = differences.GetAt(i).GetType();
            const bool isInteger = kind == GLOB_TypeInteger, isName = kind == GLOB_TypeName;
            if ((i == 0 && !isInteger) || (i == count - 1 && !isName) || (!isInteger && !isName)) {
                report.AddMessage("The ") << CPDF_PdfKeyDifferences
                                          << " encoding dictionary key must contain an array of"
                                          << " integer codes followed by 1 or more glyph names, found a "
                                          << GLOB_GetTypeName(kind) << " at array index " << i;
                break;
            }
        }
    } else if (differences.GetType() != GLOB_TypeNull) {
        report.AddMessage("The ") << CPDF_PdfKeyDifferences << " encoding dictionary key must contain an array, found a "
                                  << GLOB_GetTypeName(differences.GetType());
    }
    return report.IsEmpty();
}

std::ostream& CPDF_FontEncoding::Dump(std::ostream& out) const
{
    out << "***Font Encoding***\n";
    out << "BaseEncoding" << "\t\t: " << BaseEncodingName(GetBaseEncoding()) << "\n";
    DifferencesIterator it = GetDifferencesIterator();
    uint16_t code = 0;
    std::string name;
    while (it.HasNext()) {
        it.Next(code, name);
        out << "Difference[" << code << "]\t\t: \"" << name << "\"\n";
    }
    return out;
}

void CPDF_FontEncoding::DumpToLog() const
{
    GLIB_OStringStream text;
    Dump(text);
    GLIB_LogMessage(GLIB_LOG_INFO, text.str().c_str(), "CPDF_FontEncoding", __LINE__);
}
