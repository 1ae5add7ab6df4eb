#include "CPDF/document/CPDF_OptContentMembership.h"

#include <ostream>

#include "CPDF/CPDF_ObjectArray.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/document/iCPDF_OCSupport.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"

namespace {

const std::string kMembershipContext = "Membership Dictionary";
const std::string& kMembershipOCGs = CPDF_PdfKeyOCGs;
const std::string& kMembershipPolicy = CPDF_PdfKeyP;

const char* const kPolicyNames[] = {"AllOn", "AnyOn", "AnyOff", "AllOff"};

[[noreturn]] void ThrowMembership(const std::string& text, int line)
{
    iCPDF_OC::Throw(iCPDF_OC::kErrorCode, iCPDF_OC::kErrorReading + kMembershipContext + "->" + text,
                    "CPDF_OptContentMembership", line);
}

bool IsNullOrAbsent(const GLOB_Object& value) { return value.IsEmpty() || value.GetType() == GLOB_TypeNull; }

} // namespace

CPDF_OptContentMembership::CPDF_OptContentMembership(const GLOB_Doc* doc) : m_Dict(iCPDF_OC::NewDict(doc, 3))
{
    iCPDF_OC::PutName(m_Dict, CPDF_PdfKeyType, CPDF_PdfKeyOCMD);
}

CPDF_OptContentMembership::CPDF_OptContentMembership(const GLOB_Object& dict) : m_Dict(dict) {}

bool CPDF_OptContentMembership::HasOCGs() const { return iCPDF_OC::Has(m_Dict, kMembershipOCGs); }

void CPDF_OptContentMembership::RemoveOCGs() { iCPDF_OC::Remove(m_Dict, kMembershipOCGs); }

CPDF_OptContentGroupList CPDF_OptContentMembership::GetOCGs() const
{
    CPDF_OptContentGroupList groups;
    const GLOB_Object value = iCPDF_OC::GetIfKnown(m_Dict, kMembershipOCGs);
    if (IsNullOrAbsent(value))
        return groups;
    if (iCPDF_OC::IsDict(value)) {
        groups.emplace_back(value);
        return groups;
    }
    if (!iCPDF_OC::IsArray(value))
        ThrowMembership(kMembershipOCGs + ": Value must be a Dict or an Array, found: " + iCPDF_OC::KindName(value),
                        __LINE__);
    GLOB_ObjectVector elements;
    CPDF_GetObjectArray(m_Dict, kMembershipOCGs, kMembershipContext, elements);
    for (const GLOB_Object& element : elements)
        groups.emplace_back(element);
    return groups;
}

void CPDF_OptContentMembership::SetOCGs(const GLOB_ObjectVector& groups)
{
    if (groups.empty()) {
        RemoveOCGs();
        return;
    }
    if (groups.size() == 1) {
        iCPDF_OC::Put(m_Dict, kMembershipOCGs, groups.front());
        return;
    }
    const GLOB_Object array = iCPDF_OC::NewArrayBeside(m_Dict, static_cast<int>(groups.size()));
    for (size_t i = 0; i < groups.size(); ++i)
        array.GetImpl()->ArrayInsert(array, static_cast<int32_t>(i), iCPDF_OC::InBackEnd(array, groups[i]));
    m_Dict.GetImpl()->DictPut(m_Dict, kMembershipOCGs, array);
}

void CPDF_OptContentMembership::SetOCGs(const CPDF_OptContentGroupList& groups)
{
    GLOB_ObjectVector dicts;
    for (const CPDF_OptContentGroup& group : groups)
        dicts.push_back(group.GetDict());
    SetOCGs(dicts);
}

bool CPDF_OptContentMembership::HasVisibilityPolicy() const { return iCPDF_OC::Has(m_Dict, kMembershipPolicy); }

void CPDF_OptContentMembership::RemoveVisibilityPolicy() { iCPDF_OC::Remove(m_Dict, kMembershipPolicy); }

int CPDF_OptContentMembership::GetVisibilityPolicy() const
{
    const GLOB_Object value = iCPDF_OC::GetIfKnown(m_Dict, kMembershipPolicy);
    if (value.IsEmpty())
        return kAnyOn;
    if (!iCPDF_OC::IsName(value))
        ThrowMembership(kMembershipPolicy + ": Value must be a Name, found: " + iCPDF_OC::KindName(value), __LINE__);
    const int policy = PolicyFromName(value.GetNameValue());
    if (policy == kInvalidPolicy)
        ThrowMembership(kMembershipPolicy + " value is not a valid visibility policy: " + value.GetNameValue(),
                        __LINE__);
    return policy;
}

void CPDF_OptContentMembership::SetVisibilityPolicy(int policy)
{
    iCPDF_OC::PutName(m_Dict, kMembershipPolicy, PolicyName(policy));
}

GLOB_Object CPDF_OptContentMembership::Get(const std::string& key) const { return iCPDF_OC::GetIfKnown(m_Dict, key); }

void CPDF_OptContentMembership::Put(const std::string& key, const GLOB_Object& value)
{
    if (IsNullOrAbsent(value))
        iCPDF_OC::Remove(m_Dict, key);
    else
        iCPDF_OC::Put(m_Dict, key, value);
}

std::string CPDF_OptContentMembership::PolicyName(int policy)
{
    return policy >= kAllOn && policy <= kAllOff ? kPolicyNames[policy - 1] : std::string();
}

int CPDF_OptContentMembership::PolicyFromName(const std::string& name)
{
    for (int policy = kAllOn; policy <= kAllOff; ++policy) {
        if (name == kPolicyNames[policy - 1])
            return policy;
    }
    return kInvalidPolicy;
}

bool CPDF_OptContentMembership::Validate(const GLOB_Object& object, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    if (!iCPDF_OC::IsDict(object)) {
        report.AddMessage(kMembershipContext) << " key must be a dictionary.";
        return false;
    }
    const GLOB_Object type = iCPDF_OC::GetIfKnown(object, CPDF_PdfKeyType);
    if (type.IsEmpty())
        report.AddMessage(kMembershipContext) << " missing required key: " << CPDF_PdfKeyType;
    else if (!(iCPDF_OC::IsName(type) && type.GetNameValue() == CPDF_PdfKeyOCMD))
        report.AddMessage(kMembershipContext) << "->" << CPDF_PdfKeyType << " key must be " << CPDF_PdfKeyOCMD;

    const GLOB_Object groups = iCPDF_OC::GetIfKnown(object, kMembershipOCGs);
    std::string local;
    if (iCPDF_OC::IsDict(groups)) {
        if (!CPDF_OptContentGroup::Validate(groups, &local))
            report.AddMessage(kMembershipContext) << "->" << kMembershipOCGs << " key is not a valid OC Group: " << local;
    } else if (iCPDF_OC::IsArray(groups)) {
        const int32_t count = groups.GetImpl()->ArrayLength(groups);
        for (int32_t i = 0; i < count; ++i) {
            if (!CPDF_OptContentGroup::Validate(groups.GetAt(i), &local))
                report.AddMessage(kMembershipContext) << "->" << kMembershipOCGs << " array has an entry that is "
                                                      << "not a valid OC Group: " << local;
        }
    } else if (!IsNullOrAbsent(groups)) {
        report.AddMessage(kMembershipContext) << "->" << kMembershipOCGs << " key must be a "
                                              << "dictionary or an array.";
    }

    const GLOB_Object policy = iCPDF_OC::GetIfKnown(object, kMembershipPolicy);
    if (iCPDF_OC::IsName(policy)) {
        if (PolicyFromName(policy.GetNameValue()) == kInvalidPolicy)
            report.AddMessage(kMembershipContext) << "-> " << kMembershipPolicy
                                                  << " value is not a valid visibility policy: "
                                                  << policy.GetNameValue();
    } else if (!policy.IsEmpty()) {
        report.AddMessage(kMembershipContext) << "->" << kMembershipPolicy << " key must be a name";
    }
    return report.IsEmpty();
}

void CPDF_OptContentMembership::Print(std::ostream& out) const
{
    // Read everything first so that a malformed entry writes nothing.
    const std::string policy = PolicyName(GetVisibilityPolicy());
    GLIB_OStringStream groups;
    groups << GetOCGs();
    out << "\n******* CPDF_OptContentMembership *********\n";
    out << "VisibilityPolicy : " << policy << "\n";
    out << "OCGs... " << groups.str() << "\n";
}
