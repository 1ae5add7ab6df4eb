#include "CPDF/document/CPDF_SeparationInfo.h"

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/GLOB_ObjectType.h"

namespace {

constexpr int kInvalidSeparationInfoCode = 1128014;
const std::string kPagesKey = "Pages";
const std::string kDeviceColorantKey = "DeviceColorant";
const std::string kColorSpaceKey = "ColorSpace";

std::ostream& MissingKey(CPDF_ValidationReport& report, const std::string& key)
{
    return report.AddMessage("SeparationInfo dicts must have a \"" + key + "\" key/value pair");
}

std::ostream& BadValue(CPDF_ValidationReport& report, const std::string& key)
{
    return report.AddMessage("SeparationInfo/" + key);
}

}  // namespace

CPDF_SeparationInfo::CPDF_SeparationInfo()
{
    MakeNew(GLOB_GetDefaultDoc());
}

CPDF_SeparationInfo::CPDF_SeparationInfo(const GLOB_Doc& doc)
{
    MakeNew(doc);
}

CPDF_SeparationInfo::CPDF_SeparationInfo(const GLOB_Object& object)
{
    std::string report;
    if (!Validate(object, report))
        throw CPDF_Exception(kInvalidSeparationInfoCode, "Invalid SeparationInfo object " + report,
                             "CPDF_SeparationInfo", __LINE__);
    m_Dict = object;
}

void CPDF_SeparationInfo::MakeNew(const GLOB_Doc& doc)
{
    m_Dict = doc.NewDict(2, true);
    m_Dict.GetImpl()->DictPut(m_Dict, kPagesKey, doc.NewArray(0, false));
    m_Dict.GetImpl()->DictPut(m_Dict, kDeviceColorantKey, doc.NewName("Black"));
}

bool CPDF_SeparationInfo::Validate(const GLOB_Object& object, std::string& text)
{
    CPDF_ValidationReport report(&text);
    if (object.GetType() != GLOB_TypeDict) {
        report.AddMessage("SeparationInfo objects must always be a dictionary; got type ")
            << GLOB_GetTypeName(object.GetType());
        return false;
    }
    GLOB_Impl* impl = object.GetImpl();
    GLOB_Object pages;
    if (!impl->DictGetIfKnown(object, kPagesKey, pages)) {
        MissingKey(report, kPagesKey);
        return false;
    }
    if (pages.GetType() != GLOB_TypeArray) {
        BadValue(report, kPagesKey) << " objects must always be an array; got type "
                                    << GLOB_GetTypeName(pages.GetType());
        return false;
    }
    if (pages.GetImpl()->ArrayLength(pages) == 0) {
        BadValue(report, kPagesKey) << " must never be empty";
        return false;
    }
    GLOB_Object colorant;
    if (!impl->DictGetIfKnown(object, kDeviceColorantKey, colorant)) {
        MissingKey(report, kDeviceColorantKey);
        return false;
    }
    const GLOB_ObjectType kind = colorant.GetType();
    if (kind != GLOB_TypeName && kind != GLOB_TypeString) {
        BadValue(report, kDeviceColorantKey) << " objects must be either a name or string; got type "
                                             << GLOB_GetTypeName(kind);
        return false;
    }
    if (kind == GLOB_TypeName && colorant.GetNameValue().empty()) {
        BadValue(report, kDeviceColorantKey) << " names must not be zero length";
        return false;
    }
    if (kind == GLOB_TypeString && colorant.GetText().empty()) {
        BadValue(report, kDeviceColorantKey) << " strings must not be zero length";
        return false;
    }
    GLOB_Object space;
    if (impl->DictGetIfKnown(object, kColorSpaceKey, space)) {
        std::string reason;
        if (!CPDF_ColorSpace::IsValid(space, &reason)) {
            BadValue(report, kColorSpaceKey) << " is not a valid colorspace: " << reason;
            return false;
        }
        const CPDF_ColorSpace read(space);
        if (read.GetFamily() != CPDF_CST_Separation && read.GetFamily() != CPDF_CST_DeviceN) {
            BadValue(report, kColorSpaceKey) << " must be either Separation or DeviceN, found "
                                             << read.GetFamilyName();
            return false;
        }
    }
    return true;
}

GLOB_Object CPDF_SeparationInfo::GetPages() const
{
    return m_Dict.Get(kPagesKey);
}

void CPDF_SeparationInfo::SetPages(const GLOB_Object& pages) const
{
    m_Dict.PutCopied(kPagesKey, pages);
}

std::string CPDF_SeparationInfo::GetDeviceColorant() const
{
    const GLOB_Object colorant = m_Dict.Get(kDeviceColorantKey);
    return colorant.GetType() == GLOB_TypeName ? colorant.GetNameValue() : colorant.GetText();
}

void CPDF_SeparationInfo::SetDeviceColorant(const std::string& colorant) const
{
    m_Dict.PutCopied(kDeviceColorantKey, m_Dict.GetDoc().NewString(colorant));
}

void CPDF_SeparationInfo::SetDeviceColorant(const char* colorant) const
{
    m_Dict.PutCopied(kDeviceColorantKey, m_Dict.GetDoc().NewName(colorant));
}

CPDF_ColorSpace CPDF_SeparationInfo::GetColorSpace() const
{
    GLOB_Object space;
    if (!m_Dict.GetImpl()->DictGetIfKnown(m_Dict, kColorSpaceKey, space))
        return CPDF_ColorSpace();
    return CPDF_ColorSpace(space);
}

void CPDF_SeparationInfo::SetColorSpace(const CPDF_ColorSpace& space) const
{
    const GLOB_Doc doc = m_Dict.GetDoc();
    m_Dict.PutCopied(kColorSpaceKey, space.MakeObject(&doc));
}
