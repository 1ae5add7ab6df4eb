#include "CPDF/document/CPDF_OptContentProperties.h"

#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/document/iCPDF_OCSupport.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"

using namespace iCPDF_OC;

namespace {

const std::string kContext = "Properties Dictionary";
const std::string& kOCGs = CPDF_PdfKeyOCGs;
const std::string& kD = CPDF_PdfKeyD;
const std::string& kConfigs = CPDF_PdfKeyConfigs;
const std::string& kOCProperties = CPDF_PdfKeyOCProperties;

} // namespace

CPDF_OptContentProperties::CPDF_OptContentProperties(const CPDF_OptContentGroupList& groups,
                                                     const CPDF_OptContentConfig& defaultConfig,
                                                     const GLOB_Doc* doc)
    : m_Dict(NewDict(doc, 2))
{
    SetGroups(groups);
    SetDefaultConfig(defaultConfig);
}

CPDF_OptContentProperties::CPDF_OptContentProperties(const GLOB_Object& dict) : m_Dict(dict) {}

bool CPDF_OptContentProperties::Validate(const GLOB_Object& object, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    if (!IsDict(object)) {
        report.AddMessage(kContext) << "is not a dict";
        return false;
    }
    std::string local;
    if (!Has(object, kOCGs)) {
        report.AddMessage(kContext) << "->" << " is missing required key: " << kOCGs;
    } else {
        const GLOB_Object groups = object.Get(kOCGs);
        if (!IsArray(groups)) {
            report.AddMessage(kContext) << "->" << kOCGs << " value must be an array";
        } else {
            const int32_t count = groups.GetImpl()->ArrayLength(groups);
            for (int32_t i = 0; i < count; ++i) {
                if (!CPDF_OptContentGroup::Validate(groups.GetAt(i), &local))
                    report.AddMessage(kContext) << "->" << kOCGs << " value has an invalid array entry: " << local;
            }
        }
    }
    if (!Has(object, kD)) {
        report.AddMessage(kContext) << "->" << " is missing required key: " << kD;
    } else {
        const GLOB_Object config = object.Get(kD);
        if (!IsDict(config)) {
            report.AddMessage(kContext) << "->" << kD << " value must be a dictionary";
        } else if (!CPDF_OptContentConfig::ValidateDefault(config, &local)) {
            report.AddMessage(kContext) << "->" << kD << " key is not a valid default: " << local;
        }
    }
    if (Has(object, kConfigs)) {
        const GLOB_Object configs = object.Get(kConfigs);
        if (!IsArray(configs)) {
            report.AddMessage(kContext) << "->" << kConfigs << " value must be an array";
        } else {
            const int32_t count = configs.GetImpl()->ArrayLength(configs);
            for (int32_t i = 0; i < count; ++i) {
                if (!CPDF_OptContentConfig::Validate(configs.GetAt(i), &local))
                    report.AddMessage(kContext) << "->" << kConfigs << " key has an invalid array entry: " << local;
            }
        }
    }
    return report.IsEmpty();
}

CPDF_OptContentGroupList CPDF_OptContentProperties::GetGroups() const
{
    return CPDF_ReadGroupArrayFromKey(m_Dict, kOCGs, kContext);
}

CPDF_OptContentGroup CPDF_OptContentProperties::GetGroup(int index) const
{
    if (!Has(m_Dict, kOCGs))
        return CPDF_OptContentGroup(std::string(), nullptr);
    const GLOB_Object groups = m_Dict.Get(kOCGs);
    if (!IsArray(groups)) {
        Throw(kErrorCode,
              kErrorReading + kContext + "->" + kOCGs + ": Value must be an Array, got: " + KindName(groups),
              __FILE__, __LINE__);
    }
    const GLOB_Object element = groups.GetAt(index);
    std::string local;
    if (!CPDF_OptContentGroup::Validate(element, &local)) {
        Throw(kErrorCode,
              kErrorReading + kContext + "->" + kOCGs + "(" + std::to_string(index) + ") is invalid: " + local,
              __FILE__, __LINE__);
    }
    return CPDF_OptContentGroup(element);
}

void CPDF_OptContentProperties::SetGroups(const CPDF_OptContentGroupList& groups)
{
    Put(m_Dict, kOCGs, CPDF_MakeGroupArray(groups, m_Dict.GetDoc()));
}

CPDF_OptContentConfig CPDF_OptContentProperties::GetDefaultConfig() const
{
    return CPDF_OptContentConfig(m_Dict.Get(kD));
}

void CPDF_OptContentProperties::SetDefaultConfig(const CPDF_OptContentConfig& config)
{
    Put(m_Dict, kD, config.GetDict());
}

bool CPDF_OptContentProperties::HasConfigs() const
{
    return Has(m_Dict, kConfigs);
}

CPDF_OptContentConfigList CPDF_OptContentProperties::GetConfigs() const
{
    CPDF_OptContentConfigList configs;
    if (!Has(m_Dict, kConfigs))
        return configs;
    const GLOB_Object array = m_Dict.Get(kConfigs);
    const int32_t count = array.GetImpl()->ArrayLength(array);
    for (int32_t i = 0; i < count; ++i)
        configs.emplace_back(array.GetAt(i));
    return configs;
}

void CPDF_OptContentProperties::SetConfigs(const CPDF_OptContentConfigList& configs)
{
    if (configs.empty()) {
        Remove(m_Dict, kConfigs);
        return;
    }
    const GLOB_Object array = NewArrayBeside(m_Dict, static_cast<int>(configs.size()));
    for (size_t i = 0; i < configs.size(); ++i)
        PutAt(array, static_cast<int>(i), configs[i].GetDict());
    Put(m_Dict, kConfigs, array);
}

void CPDF_OptContentProperties::RemoveConfigs()
{
    Remove(m_Dict, kConfigs);
}

void CPDF_OptContentProperties::Print(std::ostream& out) const
{
    GLIB_OStringStream text;
    text << "\n******* CPDF_OptContentProperties *********\n";
    text << "Default... " << GetDefaultConfig() << "\n";
    text << "Configs... " << GetConfigs() << "\n";
    text << "OCGs... " << GetGroups() << "\n";
    out << text.str();
}

bool CPDF_HasOptContentProperties(const GLOB_Doc& doc)
{
    return Has(doc.GetRoot(), kOCProperties);
}

CPDF_OptContentProperties CPDF_GetOptContentProperties(const GLOB_Doc& doc)
{
    const GLOB_Object root = doc.GetRoot();
    if (Has(root, kOCProperties))
        return CPDF_OptContentProperties(root.Get(kOCProperties));
    return CPDF_OptContentProperties(CPDF_OptContentGroupList(), CPDF_OptContentConfig(nullptr), nullptr);
}

void CPDF_SetOptContentProperties(const GLOB_Doc& doc, const CPDF_OptContentProperties& properties)
{
    Put(doc.GetRoot(), kOCProperties, properties.GetDict());
}

void CPDF_RemoveOptContentProperties(const GLOB_Doc& doc)
{
    Remove(doc.GetRoot(), kOCProperties);
}

void CPDF_CopyOptContentProperties(const GLOB_Doc& doc, const GLOB_Doc& other)
{
    if (CPDF_HasOptContentProperties(other))
        CPDF_SetOptContentProperties(doc, CPDF_GetOptContentProperties(other));
    else
        CPDF_RemoveOptContentProperties(doc);
}
