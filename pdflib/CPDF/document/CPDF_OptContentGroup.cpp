#include "CPDF/document/CPDF_OptContentGroup.h"

#include <algorithm>
#include <ostream>

#include "CPDF/document/CPDF_OptContentUsage.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/document/iCPDF_OCSupport.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"

using namespace iCPDF_OC;

namespace {

const std::string kContext = "Group Dictionary";
const std::string& kType = CPDF_PdfKeyType;
const std::string& kName = CPDF_PdfKeyName;
const std::string& kIntent = CPDF_PdfKeyIntent;
const std::string& kUsage = CPDF_PdfKeyUsage;
const std::string& kOCG = CPDF_PdfKeyOCG;
const std::string& kView = CPDF_PdfKeyView;
const std::string& kDesign = CPDF_PdfKeyDesign;

std::string Join(const std::vector<std::string>& items)
{
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            text += ", ";
        text += items[i];
    }
    return text;
}

} // namespace

CPDF_OptContentGroup::CPDF_OptContentGroup(const std::string& name, const GLOB_Doc* doc)
    : m_Dict(NewDict(doc, 2))
{
    PutName(m_Dict, kType, kOCG);
    m_Dict.PutText(kName, name);
}

CPDF_OptContentGroup::CPDF_OptContentGroup(const GLOB_Object& dict) : m_Dict(dict) {}

std::string CPDF_OptContentGroup::GetName() const
{
    const GLOB_Object value = m_Dict.Get(kName);
    if (!IsString(value)) {
        Throw(kErrorCode,
              kErrorReading + kContext + "->" + kName + ": Value must be a String, found: " + KindName(value),
              __FILE__, __LINE__);
    }
    return value.GetText();
}

void CPDF_OptContentGroup::SetName(const std::string& name)
{
    m_Dict.PutText(kName, name);
}

bool CPDF_OptContentGroup::HasIntentEntry() const
{
    return Has(m_Dict, kIntent);
}

std::vector<std::string> CPDF_OptContentGroup::GetIntents() const
{
    if (!Has(m_Dict, kIntent))
        return {kView};
    const GLOB_Object value = m_Dict.Get(kIntent);
    std::string local;
    if (IsName(value)) {
        if (!ValidateIntentName(value.GetNameValue(), &local)) {
            Throw(kErrorCode,
                  kErrorReading + kContext + "->" + kIntent + " = " + Printed(value) + " : Invalid value: " + local,
                  __FILE__, __LINE__);
        }
        return {value.GetNameValue()};
    }
    if (IsArray(value)) {
        std::vector<std::string> intents;
        const int32_t count = value.GetImpl()->ArrayLength(value);
        for (int32_t i = 0; i < count; ++i) {
            const GLOB_Object element = value.GetAt(i);
            if (!ValidateIntentEntry(element, &local)) {
                Throw(kErrorCode,
                      kErrorReading + kContext + "->" + kIntent + "(" + std::to_string(i) + ") = " + Printed(element) +
                          " : Array has an invalid entry: " + local,
                      __FILE__, __LINE__);
            }
            intents.push_back(element.GetNameValue());
        }
        return intents;
    }
    Throw(kErrorCode,
          kErrorReading + kContext + "->" + kIntent + ": Value must be a Name or Array of Names, found: " +
              KindName(value),
          __FILE__, __LINE__);
}

void CPDF_OptContentGroup::SetIntents(const std::vector<std::string>& intents)
{
    if (intents.empty()) {
        Remove(m_Dict, kIntent);
        return;
    }
    if (intents.size() == 1) {
        PutName(m_Dict, kIntent, intents.front());
        return;
    }
    const GLOB_Object array = NewArrayBeside(m_Dict, static_cast<int>(intents.size()));
    for (size_t i = 0; i < intents.size(); ++i) {
        GLOB_Object name;
        array.GetImpl()->NewName(name, intents[i], false);
        array.GetImpl()->ArrayPut(array, static_cast<int32_t>(i), name);
    }
    Put(m_Dict, kIntent, array);
}

bool CPDF_OptContentGroup::HasIntent(const std::string& intent) const
{
    if (!Has(m_Dict, kIntent))
        return intent == kView;
    const std::vector<std::string> intents = GetIntents();
    return std::find(intents.begin(), intents.end(), intent) != intents.end();
}

void CPDF_OptContentGroup::AddIntent(const std::string& intent)
{
    if (HasIntent(intent))
        return;
    if (Has(m_Dict, kIntent)) {
        std::vector<std::string> intents = GetIntents();
        intents.push_back(intent);
        SetIntents(intents);
        return;
    }
    // Without the key the group is implicitly "View"; keep that intent.
    SetIntents({kView, intent});
}

void CPDF_OptContentGroup::RemoveIntent(const std::string& intent)
{
    if (!HasIntent(intent))
        return;
    if (!Has(m_Dict, kIntent))
        return; // only the implicit "View"; nothing is stored to remove
    std::vector<std::string> intents = GetIntents();
    intents.erase(std::find(intents.begin(), intents.end(), intent));
    SetIntents(intents);
}

void CPDF_OptContentGroup::RemoveIntentEntry()
{
    Remove(m_Dict, kIntent);
}

bool CPDF_OptContentGroup::HasUsage() const
{
    return Has(m_Dict, kUsage);
}

CPDF_OptContentUsage CPDF_OptContentGroup::GetUsage() const
{
    if (!Has(m_Dict, kUsage))
        return CPDF_OptContentUsage(static_cast<const GLOB_Doc*>(nullptr));
    return CPDF_OptContentUsage(m_Dict.Get(kUsage));
}

void CPDF_OptContentGroup::SetUsage(const CPDF_OptContentUsage& usage)
{
    Put(m_Dict, kUsage, usage.GetDict());
}

void CPDF_OptContentGroup::RemoveUsage()
{
    Remove(m_Dict, kUsage);
}

bool CPDF_OptContentGroup::Validate(const GLOB_Object& object, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    if (!IsDict(object)) {
        report.AddMessage(kContext) << " key must be a dict, found: " << KindName(object);
        return false;
    }
    if (Has(object, kType)) {
        if (!object.HasType(kOCG)) {
            report.AddMessage(kContext) << "->" << kType << " key must have value: " << kOCG
                                        << ", found: " << Printed(object.Get(kType));
        }
    } else {
        report.AddMessage(kContext) << "->" << kType << " required key is missing";
    }
    if (!Has(object, kName))
        report.AddMessage(kContext) << "->" << kName << " required key is missing";
    std::string local;
    if (Has(object, kUsage)) {
        if (!CPDF_OptContentUsage::Validate(object.Get(kUsage), &local))
            report.AddMessage(kContext) << "->" << kUsage << " key is invalid: " << local;
    }
    if (Has(object, kIntent)) {
        const GLOB_Object intent = object.Get(kIntent);
        if (IsName(intent)) {
            if (!ValidateIntentName(intent.GetNameValue(), &local))
                report.AddMessage(kContext) << "->" << kIntent << " key is invalid: " << local;
        } else if (IsArray(intent)) {
            const int32_t count = intent.GetImpl()->ArrayLength(intent);
            for (int32_t i = 0; i < count; ++i) {
                if (!ValidateIntentEntry(intent.GetAt(i), &local))
                    report.AddMessage(kContext) << "->" << kIntent << " has an invalid entry (" << i << "): " << local;
            }
        }
    }
    return report.IsEmpty();
}

bool CPDF_OptContentGroup::ValidateIntentName(const std::string& name, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    if (name != kView && name != kDesign)
        report.AddMessage(" key must be View or Design");
    return report.IsEmpty();
}

bool CPDF_OptContentGroup::ValidateIntentEntry(const GLOB_Object& object, std::string* messages)
{
    if (IsName(object))
        return ValidateIntentName(object.GetNameValue(), messages);
    CPDF_ValidationReport report(messages);
    report.AddMessage(" key must be a name");
    return false;
}

void CPDF_OptContentGroup::Print(std::ostream& out) const
{
    // Read everything first so that a malformed entry writes nothing.
    const std::string name = GetName();
    const std::vector<std::string> intents = GetIntents();
    const CPDF_OptContentUsage usage = GetUsage();
    GLIB_OStringStream usageText;
    usage.Print(usageText);
    out << "\n******* CPDF_OptContentGroup *********\n";
    out << "Name            : " << name << "\n";
    out << "Intent          : " << Join(intents) << "\n";
    out << "Usage... " << usageText.str() << "\n";
}

std::ostream& operator<<(std::ostream& out, const CPDF_OptContentGroupList& groups)
{
    out << "\n******* CPDF_OptContentGroup Vector *********\n";
    for (size_t i = 0; i < groups.size(); ++i) {
        out << "Entry: " << i;
        groups[i].Print(out);
    }
    return out;
}

GLOB_Object CPDF_MakeGroupArray(const CPDF_OptContentGroupList& groups, const GLOB_Doc& doc)
{
    const GLOB_Object array = doc.NewArray(static_cast<int32_t>(groups.size()), true);
    for (size_t i = 0; i < groups.size(); ++i)
        PutAt(array, static_cast<int>(i), groups[i].GetDict());
    return array;
}

CPDF_OptContentGroupList CPDF_ReadGroupArray(const GLOB_Object& array)
{
    CPDF_OptContentGroupList groups;
    if (!IsArray(array))
        return groups;
    const int32_t count = array.GetImpl()->ArrayLength(array);
    std::string local;
    for (int32_t i = 0; i < count; ++i) {
        const GLOB_Object element = array.GetAt(i);
        if (!CPDF_OptContentGroup::Validate(element, &local)) {
            Throw(kGroupArrayErrorCode, "OCG Array has an invalid entry( " + std::to_string(i) + " ): " + local,
                  __FILE__, __LINE__);
        }
        groups.emplace_back(element);
    }
    return groups;
}

CPDF_OptContentGroupList CPDF_ReadGroupArrayFromKey(const GLOB_Object& dict, const std::string& key,
                                                    const std::string& context)
{
    if (!Has(dict, key))
        return {};
    const GLOB_Object value = dict.Get(key);
    if (!IsArray(value)) {
        Throw(kErrorCode, kErrorReading + context + "->" + key + ": Value must be an Array, got: " + KindName(value),
              __FILE__, __LINE__);
    }
    try {
        return CPDF_ReadGroupArray(value);
    } catch (const CPDF_Exception& e) {
        Throw(kErrorCode, kErrorReading + context + "->" + key + e.GetNarrowMessage(), __FILE__, __LINE__);
    }
}

void CPDF_WriteGroupArrayToKey(const CPDF_OptContentGroupList& groups, const std::string& key,
                               const GLOB_Object& dict)
{
    if (groups.empty()) {
        Remove(dict, key);
        return;
    }
    Put(dict, key, CPDF_MakeGroupArray(groups, dict.GetDoc()));
}
