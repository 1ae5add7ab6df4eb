#include "CPDF/font/CPDF_CIDSystemInfo.h"

#include "CPDF/CPDF_ValidationReport.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_ObjectType.h"

#include <ostream>

namespace {

const char* const kKey = "CIDSystemInfo";

void CheckEntry(CPDF_ValidationReport& report, const GLOB_Object& dict, const char* key, GLOB_ObjectType type,
                const char* article)
{
    const GLOB_Object value = dict.Get(key);
    if (value.GetType() == GLOB_TypeNull) {
        report.AddMessage("The ") << kKey << " dictionary is missing the required " << key << " key";
        return;
    }
    if (value.GetType() != type) {
        std::ostream& out = report.AddMessage("The ");
        out << kKey << " dictionary's " << key << " key value must specify " << article << ", found ";
        value.Print(out);
        out << " of type " << GLOB_GetTypeName(value.GetType());
    }
}

}  // namespace

bool CPDF_CIDSystemInfo::Validate(const GLOB_Object& object, std::string* target)
{
    CPDF_ValidationReport report(target);
    if (object.GetType() != GLOB_TypeDict) {
        std::ostream& out = report.AddMessage("The ");
        out << kKey << " key value must specify a dictionary, found ";
        object.Print(out);
        out << " of type " << GLOB_GetTypeName(object.GetType());
        return false;
    }
    CheckEntry(report, object, "Registry", GLOB_TypeString, "a string");
    CheckEntry(report, object, "Ordering", GLOB_TypeString, "a string");
    CheckEntry(report, object, "Supplement", GLOB_TypeInteger, "an integer");
    return report.IsEmpty();
}

std::string CPDF_CIDSystemInfo::GetRegistry() const
{
    return m_Dict.Get("Registry").GetText();
}

std::string CPDF_CIDSystemInfo::GetOrdering() const
{
    return m_Dict.Get("Ordering").GetText();
}

std::int32_t CPDF_CIDSystemInfo::GetSupplement() const
{
    return m_Dict.GetInteger("Supplement", 0);
}

std::ostream& CPDF_CIDSystemInfo::Dump(std::ostream& out) const
{
    out << "***" << kKey << "***\n";
    for (const char* key : {"Registry", "Ordering", "Supplement"}) {
        out << key << "\t: ";
        m_Dict.Get(key).Print(out);
        out << "\n";
    }
    return out;
}

void CPDF_CIDSystemInfo::Log() const
{
    GLIB_OStringStream text;
    text << "\n";
    Dump(text);
    GLIB_LogMessage(GLIB_LOG_INFO, text.str().c_str(), "CPDF_CIDSystemInfo", __LINE__);
}
