#include "CPDF/document/CPDF_OptContentAppUsage.h"

#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/document/iCPDF_OCSupport.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"

using namespace iCPDF_OC;

namespace {

const std::string kContext = "Application Usage Dictionary";
const std::string& kEvent = CPDF_PdfKeyEvent;
const std::string& kOCGs = CPDF_PdfKeyOCGs;
const std::string& kCategory = CPDF_PdfKeyCategory;

const char* const kCategories[] = {"", "", "View", "Print", "Export", "Zoom", "User", "Language"};

} // namespace

CPDF_OptContentAppUsage::CPDF_OptContentAppUsage(CPDF_OptContentCategory event, uint32_t categories,
                                                 const GLOB_Doc* doc)
    : m_Dict(doc ? doc->NewDict(2, true) : GLOB_MakeDict(2, false))
{
    SetEvent(event);
    SetCategories(categories);
}

CPDF_OptContentAppUsage::CPDF_OptContentAppUsage(const GLOB_Object& dict) : m_Dict(dict) {}

CPDF_OptContentCategory CPDF_OptContentAppUsage::GetEvent() const
{
    if (!Has(m_Dict, kEvent))
        Throw(kErrorCode, kContext + "->" + kEvent + ": Missing required key", __FILE__, __LINE__);
    const GLOB_Object value = m_Dict.Get(kEvent);
    if (!IsName(value)) {
        Throw(kErrorCode,
              kErrorReading + kContext + "->" + kEvent + ": Value must be a Name, found: " + KindName(value),
              __FILE__, __LINE__);
    }
    const CPDF_OptContentCategory event = ParseCategory(value.GetNameValue());
    if (event == CPDF_OCCategoryInvalid) {
        Throw(kErrorCode,
              kErrorReading + kContext + "->" + kEvent + ": Value is an invalid event type: " + value.GetNameValue(),
              __FILE__, __LINE__);
    }
    return event;
}

void CPDF_OptContentAppUsage::SetEvent(CPDF_OptContentCategory event)
{
    PutName(m_Dict, kEvent, CategoryName(event));
}

bool CPDF_OptContentAppUsage::HasGroups() const
{
    return Has(m_Dict, kOCGs);
}

CPDF_OptContentGroupList CPDF_OptContentAppUsage::GetGroups() const
{
    return CPDF_ReadGroupArrayFromKey(m_Dict, kOCGs, kContext);
}

void CPDF_OptContentAppUsage::SetGroups(const CPDF_OptContentGroupList& groups)
{
    CPDF_WriteGroupArrayToKey(groups, kOCGs, m_Dict);
}

void CPDF_OptContentAppUsage::RemoveGroups()
{
    Remove(m_Dict, kOCGs);
}

uint32_t CPDF_OptContentAppUsage::GetCategories() const
{
    if (!Has(m_Dict, kCategory))
        return 0;
    const std::string prefix = kErrorReading + kContext + "->" + kCategory;
    const GLOB_Object value = m_Dict.Get(kCategory);
    if (!IsArray(value))
        Throw(kErrorCode, prefix + ": Key must be an Array, found: " + KindName(value), __FILE__, __LINE__);
    uint32_t flags = 0;
    const int32_t count = value.GetImpl()->ArrayLength(value);
    for (int32_t i = 0; i < count; ++i) {
        const GLOB_Object element = value.GetAt(i);
        if (!IsName(element)) {
            Throw(kErrorCode,
                  prefix + ": Array entry (" + std::to_string(i) + ") must be a Name, found: " + KindName(element),
                  __FILE__, __LINE__);
        }
        const CPDF_OptContentCategory category = ParseCategory(element.GetNameValue());
        if (category == CPDF_OCCategoryInvalid) {
            Throw(kErrorCode,
                  prefix + "(" + std::to_string(i) + ") is not a valid category: " + element.GetNameValue(),
                  __FILE__, __LINE__);
        }
        flags |= 1u << category;
    }
    return flags;
}

void CPDF_OptContentAppUsage::SetCategories(uint32_t categories)
{
    const GLOB_Object array = m_Dict.GetDoc().NewArray(0, true);
    int32_t index = 0;
    for (int32_t value = 2; value <= 7; ++value) {
        if (categories & (1u << value)) {
            GLOB_Object name;
            array.GetImpl()->NewName(name, kCategories[value], false);
            array.GetImpl()->ArrayPut(array, index++, name);
        }
    }
    Put(m_Dict, kCategory, array);
}

bool CPDF_OptContentAppUsage::Validate(const GLOB_Object& object, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    if (!IsDict(object)) {
        report.AddMessage(kContext) << " must be a dictionary, found: " << KindName(object);
        return false;
    }
    if (!Has(object, kEvent)) {
        report.AddMessage(kContext) << " is missing required key: " << kEvent;
    } else {
        const GLOB_Object event = object.Get(kEvent);
        if (!IsName(event))
            report.AddMessage(kContext) << "->" << kEvent << " key must be a name, found: " << KindName(event);
    }
    std::string local;
    if (Has(object, kOCGs)) {
        const GLOB_Object groups = object.Get(kOCGs);
        if (!IsArray(groups)) {
            report.AddMessage(kContext) << kOCGs << " key must be an array";
        } else {
            const int32_t count = groups.GetImpl()->ArrayLength(groups);
            for (int32_t i = 0; i < count; ++i) {
                if (!CPDF_OptContentGroup::Validate(groups.GetAt(i), &local))
                    report.AddMessage(kContext) << "->" << kOCGs << " array has a value that is not"
                                                << " a valid OC Group: " << local;
            }
        }
    }
    if (!Has(object, kCategory)) {
        report.AddMessage(kContext) << " is missing a required key: " << kCategory;
    } else {
        const GLOB_Object categories = object.Get(kCategory);
        if (!IsArray(categories)) {
            report.AddMessage(kContext) << kCategory << " key must be an array";
        } else {
            const int32_t count = categories.GetImpl()->ArrayLength(categories);
            for (int32_t i = 0; i < count; ++i) {
                if (!ValidateCategoryEntry(categories.GetAt(i), &local))
                    report.AddMessage(kContext) << "->" << kCategory << "(" << i << ") " << local;
            }
        }
    }
    return report.IsEmpty();
}

bool CPDF_OptContentAppUsage::ValidateCategoryEntry(const GLOB_Object& object, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    if (!IsName(object))
        report.AddMessage("must be a Name, found: ") << KindName(object);
    else if (ParseCategory(object.GetNameValue()) == CPDF_OCCategoryInvalid)
        report.AddMessage("is not a valid category");
    return report.IsEmpty();
}

CPDF_OptContentCategory CPDF_OptContentAppUsage::ParseCategory(const std::string& name)
{
    for (int32_t value = 2; value <= 7; ++value) {
        if (name == kCategories[value])
            return static_cast<CPDF_OptContentCategory>(value);
    }
    return CPDF_OCCategoryInvalid;
}

std::string CPDF_OptContentAppUsage::CategoryName(int32_t category)
{
    return category >= 2 && category <= 7 ? kCategories[category] : "";
}

std::string CPDF_OptContentAppUsage::CategoryText(uint32_t categories)
{
    std::string text;
    for (int32_t value = 2; value <= 7; ++value) {
        if (categories & (1u << value)) {
            if (!text.empty())
                text += ", ";
            text += kCategories[value];
        }
    }
    return text;
}

void CPDF_OptContentAppUsage::Print(std::ostream& out) const
{
    const CPDF_OptContentGroupList groups = GetGroups();
    const uint32_t categories = GetCategories();
    const CPDF_OptContentCategory event = GetEvent();
    out << "\n******* CPDF_OptContentAppUsage *********\n";
    out << "Event           : " << CategoryName(event) << "\n";
    out << "Category        : " << CategoryText(categories) << "\n";
    out << "OCGs... " << groups << "\n";
}

std::ostream& operator<<(std::ostream& out, const CPDF_OptContentAppUsageList& entries)
{
    out << "\n******* CPDF_OptContentAppUsage Vector *********\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        out << "Entry: " << i << "\n";
        entries[i].Print(out);
    }
    return out;
}
