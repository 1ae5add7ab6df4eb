#include "TPDF/parameters/TPDF_KeyChecks.h"

#include <ostream>

#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectType.h"

namespace {

// The entry, when the object is a dictionary (or stream) holding the key.
bool FindEntry(const GLOB_Object& dict, const std::string& key, GLOB_Object& entry)
{
    const GLOB_ObjectType kind = dict.GetType();
    if (kind != GLOB_TypeDict && kind != GLOB_TypeStream)
        return false;
    return dict.GetImpl()->DictGetIfKnown(dict, key, entry);
}

std::ostream& Found(std::ostream& out, const GLOB_Object& entry)
{
    entry.Print(out);
    return out << " of type " << GLOB_GetTypeName(entry.GetType());
}

void Missing(const std::string& key, CPDF_ValidationReport& report, bool required)
{
    if (required)
        report.AddMessage("The required ") << key << " key is missing";
}

}  // namespace

void TPDF_CheckNumberKey(const GLOB_Object& dict, const std::string& key, const TPDF_NumberRange& range,
                         CPDF_ValidationReport& report, bool required)
{
    GLOB_Object entry;
    if (!FindEntry(dict, key, entry)) {
        Missing(key, report, required);
        return;
    }
    double value;
    if (entry.GetType() == GLOB_TypeInteger)
        value = entry.GetImpl()->IntegerValue(entry);
    else if (entry.GetType() == GLOB_TypeReal)
        value = entry.GetImpl()->RealValue(entry);
    else {
        Found(report.AddMessage("Key ") << key << " must specify a number, found: ", entry);
        return;
    }
    if (!(value >= range.minimum && value <= range.maximum))
        report.AddMessage("Key ") << key << " must specify a number between " << range.minimum << " and "
                                  << range.maximum << ", found: " << value;
}

void TPDF_CheckNameKey(const GLOB_Object& dict, const std::string& key, CPDF_ValidationReport& report,
                       bool required)
{
    GLOB_Object entry;
    if (!FindEntry(dict, key, entry))
        Missing(key, report, required);
    else if (entry.GetType() != GLOB_TypeName)
        Found(report.AddMessage("Key ") << key << " must specify a Name, found: ", entry);
}

void TPDF_CheckBooleanKey(const GLOB_Object& dict, const std::string& key, CPDF_ValidationReport& report,
                          bool required)
{
    GLOB_Object entry;
    if (!FindEntry(dict, key, entry))
        Missing(key, report, required);
    else if (entry.GetType() != GLOB_TypeBoolean)
        Found(report.AddMessage("Key ") << key << " must specify a boolean, found: ", entry);
}

bool TPDF_NumbersEqual(double a, double b)
{
    const double difference = a - b;
    return difference >= -0.00001 && difference <= 0.00001;
}
