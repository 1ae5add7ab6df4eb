#include "CPDF/gstate/CPDF_Type5Halftone.h"

#include <algorithm>
#include <ostream>

#include "CPDF/function/CPDF_Function.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/gstate/CPDF_Type1Halftone.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLIB/GLIB_Exception.h"

namespace {

const std::string kDefault = "Default";

// Type 5 halftones may name each other; dumps deeper than this stop.
constexpr int kMaxDumpDepth = 8;
int g_DumpDepth = 0;

class DumpDepthGuard {
public:
    DumpDepthGuard() { ++g_DumpDepth; }
    ~DumpDepthGuard() { --g_DumpDepth; }
    DumpDepthGuard(const DumpDepthGuard&) = delete;
    DumpDepthGuard& operator=(const DumpDepthGuard&) = delete;
};

const char* KindName(const GLOB_Object& object)
{
    return GLOB_GetTypeName(object.GetType());
}

bool IsDictOrStream(const GLOB_Object& object)
{
    const GLOB_ObjectType kind = object.GetType();
    return kind == GLOB_TypeDict || kind == GLOB_TypeStream;
}

// The colorant halftones: entries holding a dictionary or stream, other than Default.
GLOB_KeyValueList ComponentEntries(const GLOB_Object& dict)
{
    GLOB_KeyValueList pairs;
    dict.GetImpl()->DictGetKeyValues(dict, pairs, true);
    GLOB_KeyValueList components;
    for (const auto& pair : pairs)
        if (pair.first != kDefault && IsDictOrStream(pair.second))
            components.push_back(pair);
    return components;
}

// The component check without building a body, so checking changes nothing.
bool IsValidComponentObject(const GLOB_Object& halftone, CPDF_ValidationReport& messages)
{
    if (CPDF_Halftone::ReadHalftoneType(halftone) != 1)
        return false;
    std::string text;
    const bool valid = CPDF_Type1Halftone::ValidateObject(halftone, &text);
    if (!text.empty())
        messages.AddMessage(text);
    return valid;
}

} // namespace

CPDF_Type5Halftone::CPDF_Type5Halftone(const GLOB_Object& object)
{
    ReadColorants(object);
    SetObject(object);
}

CPDF_Type5Halftone::CPDF_Type5Halftone(const GLOB_Doc& doc, const CPDF_Halftone& defaultHalftone,
                                       const std::string& halftoneName,
                                       const std::map<std::string, CPDF_Halftone>& colorants)
{
    const GLOB_Object dict = doc.NewDict(10, true);
    dict.PutCopied(CPDF_PdfKeyType, doc.NewName(CPDF_PdfKeyHalftone));
    dict.PutInteger(CPDF_PdfKeyHalftoneType, 5);
    SetObject(dict);
    SetDefault(defaultHalftone);
    SetHalftoneName(halftoneName);
    for (const auto& [name, halftone] : colorants)
        SetColorantHalftone(name, halftone);
}

std::ostream& CPDF_Type5Halftone::Dump(std::ostream& out) const
{
    if (g_DumpDepth >= kMaxDumpDepth)
        return out << "Type 5 Halftone: [ nested too deeply ] ";
    const DumpDepthGuard guard;
    out << "Type 5 Halftone: [ Colorants ( ";
    for (const std::string& name : m_Colorants) {
        out << " " << name << " ( ";
        GetColorantHalftone(name).Dump(out);
        out << " ) ";
    }
    out << " Default ( ";
    GetDefault().Dump(out);
    return out << " ) ) Name " << GetHalftoneName() << " ] ";
}

bool CPDF_Type5Halftone::Validate(const GLOB_Object& object, std::string* report) const
{
    CPDF_ValidationReport messages(report);
    std::string text;
    const bool valid = ValidateObject(object, &text);
    if (!text.empty())
        messages.AddMessage(text);
    if (!valid)
        return false;
    if (m_Colorants.empty()) {
        messages.AddMessage("Type 5 Halftone must have Colorant Halftones, none found");
        return false;
    }
    return true;
}

CPDF_Halftone CPDF_Type5Halftone::GetDefault() const
{
    return CPDF_Halftone(GetObject().Get(kDefault));
}

CPDF_Halftone CPDF_Type5Halftone::GetColorantHalftone(const std::string& name) const
{
    return CPDF_Halftone(GetObject().Get(name));
}

void CPDF_Type5Halftone::SetHalftoneName(const std::string& name) const
{
    GetObject().PutText(CPDF_PdfKeyHalftoneName, name);
}

void CPDF_Type5Halftone::SetDefault(const CPDF_Halftone& halftone) const
{
    SetDefault(halftone.GetObject());
}

void CPDF_Type5Halftone::SetDefault(const GLOB_Object& halftone) const
{
    EnsureTransferFunction(halftone);
    GetObject().PutCopied(kDefault, halftone);
}

void CPDF_Type5Halftone::SetColorantHalftone(const std::string& name, const CPDF_Halftone& halftone)
{
    SetColorantHalftone(name, halftone.GetObject());
}

void CPDF_Type5Halftone::SetColorantHalftone(const std::string& name, const GLOB_Object& halftone)
{
    EnsureTransferFunction(halftone);
    if (std::find(m_Colorants.begin(), m_Colorants.end(), name) == m_Colorants.end())
        m_Colorants.push_back(name);
    GetObject().PutCopied(name, halftone);
}

void CPDF_Type5Halftone::RemoveColorantHalftone(const std::string& name)
{
    const GLOB_Object& dict = GetObject();
    if (!dict.GetImpl()->DictKnown(dict, name))
        return;
    dict.GetImpl()->DictRemove(dict, name);
    m_Colorants.erase(std::remove(m_Colorants.begin(), m_Colorants.end(), name), m_Colorants.end());
}

void CPDF_Type5Halftone::RemoveAllColorantHalftones()
{
    const GLOB_Object& dict = GetObject();
    for (const std::string& name : m_Colorants)
        dict.GetImpl()->DictRemove(dict, name);
    m_Colorants.clear();
}

void CPDF_Type5Halftone::ReadColorants()
{
    ReadColorants(GetObject());
}

void CPDF_Type5Halftone::ReadColorants(const GLOB_Object& object)
{
    if (object.GetType() != GLOB_TypeDict)
        return;
    for (const auto& [name, halftone] : ComponentEntries(object)) {
        m_Colorants.push_back(name);
        EnsureTransferFunction(halftone);
    }
}

void CPDF_Type5Halftone::EnsureTransferFunction(const GLOB_Object& halftone)
{
    if (!IsDictOrStream(halftone) || halftone.GetImpl()->DictKnown(halftone, CPDF_PdfKeyTransferFunction))
        return;
    halftone.PutCopied(CPDF_PdfKeyTransferFunction, halftone.GetDoc().NewName("Identity"));
}

bool CPDF_Type5Halftone::ValidateObject(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    if (object.GetType() != GLOB_TypeDict) {
        messages.AddMessage("Type 5 Halftone must be type Dict, found ") << KindName(object);
        return false;
    }
    GLOB_Impl* impl = object.GetImpl();
    GLOB_Object entry;
    if (!impl->DictGetIfKnown(object, CPDF_PdfKeyHalftoneType, entry)) {
        messages.AddMessage("Type 5 Halftone HalftoneType must be int, not found");
        return false;
    }
    if (entry.GetType() != GLOB_TypeInteger) {
        messages.AddMessage("Type 5 Halftone HalftoneType must be int, found ") << KindName(entry);
        return false;
    }
    if (const int32_t type = entry.GetImpl()->IntegerValue(entry); type != 5) {
        messages.AddMessage("Type 5 Halftone has invalid HalftoneType: ") << type;
        return false;
    }
    if (impl->DictGetIfKnown(object, CPDF_PdfKeyType, entry) &&
        !(entry.GetType() == GLOB_TypeName && entry.GetNameValue() == CPDF_PdfKeyHalftone)) {
        entry.Print(messages.AddMessage("Type 5 Halftone has invalid Type: "));
        return false;
    }
    if (impl->DictGetIfKnown(object, CPDF_PdfKeyHalftoneName, entry) && entry.GetType() != GLOB_TypeString) {
        messages.AddMessage("Type 5 Halftone has invalid HalftoneName: ") << KindName(entry);
        return false;
    }
    GLOB_Object defaultHalftone;
    if (!impl->DictGetIfKnown(object, kDefault, defaultHalftone)) {
        messages.AddMessage("Type 5 Halftone must have Default value, not found");
        return false;
    }
    if (!IsDictOrStream(defaultHalftone)) {
        messages.AddMessage("Type 5 Halftone Default must be Dict or Stream, found ") << KindName(defaultHalftone);
        return false;
    }
    if (defaultHalftone.GetImpl()->DictGetIfKnown(defaultHalftone, CPDF_PdfKeyTransferFunction, entry)) {
        if (entry.GetType() == GLOB_TypeName) {
            if (entry.GetNameValue() != "Identity") {
                messages.AddMessage("Type 5 Halftone sub halftone transfer function as name must be ")
                    << "\"Identity\"" << ", found " << entry.GetNameValue();
                return false;
            }
        } else {
            try {
                CPDF_Function::GetTypeOfObject(entry);
            } catch (const GLIB_Exception& e) {
                if (e.GetCode() != 1128008)
                    throw;
                messages.AddMessage("Type 5 Halftone Transfer Function must be name or function, found ")
                    << KindName(entry);
                return false;
            }
        }
    }
    if (!IsValidComponentObject(defaultHalftone, messages))
        return false;
    for (const auto& [name, halftone] : ComponentEntries(object)) {
        if (!halftone.GetImpl()->DictKnown(halftone, CPDF_PdfKeyTransferFunction)) {
            messages.AddMessage("Type 5 Halftone sub halftone must have a transfer function");
            return false;
        }
        if (!IsValidComponentObject(halftone, messages))
            return false;
    }
    return messages.IsEmpty();
}

bool CPDF_Type5Halftone::IsValidComponentHalftone(const CPDF_Halftone& halftone, std::string* report)
{
    if (halftone.GetHalftoneType() != 1)
        return false;
    return CPDF_Type1Halftone::ValidateObject(halftone.GetObject(), report);
}

GLOB_Object CPDF_Type5Halftone::GetTransferFunctionOf(const GLOB_Object& halftone)
{
    return halftone.Get(CPDF_PdfKeyTransferFunction);
}

GLOB_Object CPDF_Type5Halftone::GetComponentTransferFunction(const CPDF_Halftone& halftone)
{
    if (halftone.GetHalftoneType() != 1)
        return GLOB_Object();
    return GetTransferFunctionOf(halftone.GetObject());
}
