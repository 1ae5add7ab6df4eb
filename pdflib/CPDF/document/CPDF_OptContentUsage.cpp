#include "CPDF/document/CPDF_OptContentUsage.h"

#include <cmath>
#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/document/iCPDF_OCSupport.h"
#include "GLOB/GLOB_Doc.h"

using namespace iCPDF_OC;

namespace {

const std::string kContext = "Usage Dictionary";
const std::string kValidationContext = "Usage dictionary";

const std::string& kCreatorInfo = CPDF_PdfKeyCreatorInfo;
const std::string& kLanguage = CPDF_PdfKeyLanguage;
const std::string& kExport = CPDF_PdfKeyExport;
const std::string& kZoom = CPDF_PdfKeyZoom;
const std::string& kPrint = CPDF_PdfKeyPrint;
const std::string& kView = CPDF_PdfKeyView;
const std::string& kUser = CPDF_PdfKeyUser;
const std::string& kPageElement = CPDF_PdfKeyPageElement;

const std::string& kCreator = CPDF_PdfKeyCreator;
const std::string& kSubtype = CPDF_PdfKeySubtype;
const std::string& kLang = CPDF_PdfKeyLang;
const std::string& kPreferred = CPDF_PdfKeyPreferred;
const std::string& kExportState = CPDF_PdfKeyExportState;
const std::string& kMin = CPDF_PdfKeymin;
const std::string& kMax = CPDF_PdfKeymax;
const std::string& kPrintState = CPDF_PdfKeyPrintState;
const std::string& kViewState = CPDF_PdfKeyViewState;
const std::string& kType = CPDF_PdfKeyType;
const std::string& kName = CPDF_PdfKeyName;
const std::string& kOn = CPDF_PdfKeyON;
const std::string& kOff = CPDF_PdfKeyOFF;

const char* const kUserTypes[] = {"", "Ind", "Ttl", "Org"};
const char* const kPageElements[] = {"", "HF", "FG", "BG", "L"};

constexpr double kAbsent = -2.0;
constexpr double kTolerance = 1.0 / 65535.0;
constexpr double kLargest = 1.7976931348623157e308;

[[noreturn]] void ThrowReading(const std::string& tail, int line)
{
    Throw(kErrorCode, kErrorReading + kContext + "->" + tail, __FILE__, line);
}

const char* OnOff(bool on)
{
    return on ? "On" : "Off";
}

} // namespace

CPDF_OptContentUsage::CPDF_OptContentUsage(const GLOB_Doc* doc) : m_Dict(NewDict(doc, 0)) {}

CPDF_OptContentUsage::CPDF_OptContentUsage(const GLOB_Object& dict) : m_Dict(dict) {}

// ---- category access ----

GLOB_Object CPDF_OptContentUsage::GetCategoryEntry(const std::string& category, const std::string& key) const
{
    if (!Has(m_Dict, category))
        return GLOB_Object();
    const GLOB_Object sub = m_Dict.Get(category);
    if (!IsDict(sub))
        ThrowReading(category + ": Value must be a Dict, found: " + KindName(sub), __LINE__);
    return GetIfKnown(sub, key);
}

std::string CPDF_OptContentUsage::GetCategoryString(const std::string& category, const std::string& key) const
{
    const GLOB_Object entry = GetCategoryEntry(category, key);
    if (entry.IsEmpty() || entry.GetType() == GLOB_TypeNull)
        return std::string();
    if (!IsString(entry))
        ThrowReading(category + "->" + key + ": Value must be a String, found: " + KindName(entry), __LINE__);
    return entry.GetText();
}

std::string CPDF_OptContentUsage::GetCategoryName(const std::string& category, const std::string& key) const
{
    const GLOB_Object entry = GetCategoryEntry(category, key);
    if (entry.IsEmpty() || entry.GetType() == GLOB_TypeNull)
        return std::string();
    if (!IsName(entry))
        ThrowReading(category + "->" + key + ": Value must be a Name, found: " + KindName(entry), __LINE__);
    return entry.GetNameValue();
}

double CPDF_OptContentUsage::GetCategoryReal(const std::string& category, const std::string& key) const
{
    const GLOB_Object entry = GetCategoryEntry(category, key);
    if (entry.IsEmpty() || entry.GetType() == GLOB_TypeNull)
        return kAbsent;
    const GLOB_ObjectType kind = entry.GetType();
    if (kind != GLOB_TypeInteger && kind != GLOB_TypeReal)
        ThrowReading(category + "->" + key + ": Value must be a Real Number, found: " + KindName(entry), __LINE__);
    return entry.GetImpl()->RealValue(entry);
}

void CPDF_OptContentUsage::SetCategoryEntry(const std::string& category, const std::string& key,
                                            const GLOB_Object& value)
{
    const bool isNull = value.IsEmpty() || value.GetType() == GLOB_TypeNull;
    if (!Has(m_Dict, category)) {
        if (!isNull) {
            Throw(kErrorCode, kErrorWriting + kContext + "->" + category + ": Dictionary not defined", __FILE__,
                  __LINE__);
        }
        return;
    }
    const GLOB_Object sub = m_Dict.Get(category);
    if (!IsDict(sub))
        ThrowReading(category + ": Value must be a Dict, found: " + KindName(sub), __LINE__);
    if (isNull)
        Remove(sub, key);
    else
        Put(sub, key, value);
}

GLOB_Object CPDF_OptContentUsage::CategoryForWriting(const std::string& category, int sizeHint)
{
    if (Has(m_Dict, category)) {
        const GLOB_Object sub = m_Dict.Get(category);
        if (!IsDict(sub))
            ThrowReading(category + ": Value must be a Dict, found: " + KindName(sub), __LINE__);
        return sub;
    }
    return m_Dict.GetDoc().NewDict(sizeHint, true);
}

void CPDF_OptContentUsage::StoreCategory(const std::string& category, const GLOB_Object& sub)
{
    Put(m_Dict, category, sub);
}

bool CPDF_OptContentUsage::GetCategoryOn(const std::string& category, const std::string& key) const
{
    return GetCategoryName(category, key) == kOn;
}

// ---- categories ----

bool CPDF_OptContentUsage::HasCreatorInfo() const { return Has(m_Dict, kCreatorInfo); }
void CPDF_OptContentUsage::RemoveCreatorInfo() { Remove(m_Dict, kCreatorInfo); }
std::string CPDF_OptContentUsage::GetCreator() const { return GetCategoryString(kCreatorInfo, kCreator); }
std::string CPDF_OptContentUsage::GetContentType() const { return GetCategoryName(kCreatorInfo, kSubtype); }

GLOB_Object CPDF_OptContentUsage::GetCreatorInfoEntry(const std::string& key) const
{
    return GetCategoryEntry(kCreatorInfo, key);
}

void CPDF_OptContentUsage::SetCreatorInfo(const std::string& creator, const std::string& subtype)
{
    const GLOB_Object sub = CategoryForWriting(kCreatorInfo, 2);
    sub.PutText(kCreator, creator);
    PutName(sub, kSubtype, subtype);
    StoreCategory(kCreatorInfo, sub);
}

void CPDF_OptContentUsage::SetCreatorInfoEntry(const std::string& key, const GLOB_Object& value)
{
    SetCategoryEntry(kCreatorInfo, key, value);
}

bool CPDF_OptContentUsage::HasLanguage() const { return Has(m_Dict, kLanguage); }
void CPDF_OptContentUsage::RemoveLanguage() { Remove(m_Dict, kLanguage); }
std::string CPDF_OptContentUsage::GetLanguage() const { return GetCategoryString(kLanguage, kLang); }
bool CPDF_OptContentUsage::IsLanguagePreferred() const { return GetCategoryOn(kLanguage, kPreferred); }

void CPDF_OptContentUsage::SetLanguage(const std::string& language, bool preferred)
{
    const GLOB_Object sub = CategoryForWriting(kLanguage, 2);
    sub.PutText(kLang, language);
    PutName(sub, kPreferred, preferred ? kOn : kOff);
    StoreCategory(kLanguage, sub);
}

bool CPDF_OptContentUsage::HasExport() const { return Has(m_Dict, kExport); }
void CPDF_OptContentUsage::RemoveExport() { Remove(m_Dict, kExport); }
bool CPDF_OptContentUsage::GetExportState() const { return GetCategoryOn(kExport, kExportState); }

void CPDF_OptContentUsage::SetExportState(bool on)
{
    const GLOB_Object sub = CategoryForWriting(kExport, 1);
    PutName(sub, kExportState, on ? kOn : kOff);
    StoreCategory(kExport, sub);
}

bool CPDF_OptContentUsage::HasZoom() const { return Has(m_Dict, kZoom); }
void CPDF_OptContentUsage::RemoveZoom() { Remove(m_Dict, kZoom); }

double CPDF_OptContentUsage::GetMinZoom() const
{
    const double value = GetCategoryReal(kZoom, kMin);
    return std::fabs(value - kAbsent) <= kTolerance ? -1.0 : value;
}

double CPDF_OptContentUsage::GetMaxZoom() const
{
    const double value = GetCategoryReal(kZoom, kMax);
    return std::fabs(value - kAbsent) <= kTolerance ? kLargest : value;
}

void CPDF_OptContentUsage::SetZoom(double minimum, double maximum)
{
    const GLOB_Object sub = CategoryForWriting(kZoom, 2);
    sub.PutReal(kMin, minimum);
    sub.PutReal(kMax, maximum);
    StoreCategory(kZoom, sub);
}

bool CPDF_OptContentUsage::HasPrint() const { return Has(m_Dict, kPrint); }
void CPDF_OptContentUsage::RemovePrint() { Remove(m_Dict, kPrint); }
std::string CPDF_OptContentUsage::GetPrintType() const { return GetCategoryName(kPrint, kSubtype); }
bool CPDF_OptContentUsage::GetPrintState() const { return GetCategoryOn(kPrint, kPrintState); }

void CPDF_OptContentUsage::SetPrint(const std::string& subtype, bool on)
{
    const GLOB_Object sub = CategoryForWriting(kPrint, 2);
    PutName(sub, kSubtype, subtype);
    PutName(sub, kPrintState, on ? kOn : kOff);
    StoreCategory(kPrint, sub);
}

bool CPDF_OptContentUsage::HasView() const { return Has(m_Dict, kView); }
void CPDF_OptContentUsage::RemoveView() { Remove(m_Dict, kView); }
bool CPDF_OptContentUsage::GetViewState() const { return GetCategoryOn(kView, kViewState); }

void CPDF_OptContentUsage::SetViewState(bool on)
{
    const GLOB_Object sub = CategoryForWriting(kView, 1);
    PutName(sub, kViewState, on ? kOn : kOff);
    StoreCategory(kView, sub);
}

bool CPDF_OptContentUsage::HasUser() const { return Has(m_Dict, kUser); }
void CPDF_OptContentUsage::RemoveUser() { Remove(m_Dict, kUser); }

std::vector<std::string> CPDF_OptContentUsage::GetUserNames() const
{
    std::vector<std::string> names;
    if (!Has(m_Dict, kUser))
        return names;
    const GLOB_Object sub = m_Dict.Get(kUser);
    if (!IsDict(sub))
        ThrowReading(kUser + ": Value must be a Dict, found: " + KindName(sub), __LINE__);
    const GLOB_Object value = sub.Get(kName);
    if (IsString(value)) {
        names.push_back(value.GetText());
    } else if (IsArray(value)) {
        const int32_t count = value.GetImpl()->ArrayLength(value);
        for (int32_t i = 0; i < count; ++i)
            names.push_back(value.GetAt(i).GetText());
    } else {
        ThrowReading(kUser + "->" + kName + ": Value must be a String or Srray of Strings, found: " + KindName(value),
                     __LINE__);
    }
    return names;
}

CPDF_OptContentUserType CPDF_OptContentUsage::GetUserType() const
{
    if (!Has(m_Dict, kUser))
        return CPDF_OCUserInvalid;
    return ParseUserType(GetCategoryName(kUser, kType));
}

void CPDF_OptContentUsage::SetUser(const std::vector<std::string>& names, CPDF_OptContentUserType type)
{
    const GLOB_Object sub = CategoryForWriting(kUser, 2);
    PutName(sub, kType, UserTypeName(type));
    if (names.size() == 1) {
        sub.PutText(kName, names.front());
    } else if (names.size() > 1) {
        const GLOB_Object array = NewArrayBeside(sub, static_cast<int>(names.size()));
        for (size_t i = 0; i < names.size(); ++i) {
            GLOB_Object text;
            array.GetImpl()->NewString(text, names[i], false);
            array.GetImpl()->ArrayPut(array, static_cast<int32_t>(i), text);
        }
        Put(sub, kName, array);
    }
    StoreCategory(kUser, sub);
}

bool CPDF_OptContentUsage::HasPageElement() const { return Has(m_Dict, kPageElement); }
void CPDF_OptContentUsage::RemovePageElement() { Remove(m_Dict, kPageElement); }

CPDF_OptContentPageElement CPDF_OptContentUsage::GetPageElementType() const
{
    if (!Has(m_Dict, kPageElement))
        return CPDF_OCPageElementInvalid;
    const std::string name = GetCategoryName(kPageElement, kSubtype);
    const CPDF_OptContentPageElement type = ParsePageElement(name);
    if (type == CPDF_OCPageElementInvalid) {
        ThrowReading(kPageElement + "->" + kSubtype + ": Value is not a valid" + " artifact type: " + name,
                     __LINE__);
    }
    return type;
}

void CPDF_OptContentUsage::SetPageElementType(CPDF_OptContentPageElement type)
{
    const GLOB_Object sub = CategoryForWriting(kPageElement, 1);
    PutName(sub, kSubtype, PageElementName(type));
    StoreCategory(kPageElement, sub);
}

// ---- names ----

CPDF_OptContentUserType CPDF_OptContentUsage::ParseUserType(const std::string& name)
{
    for (int32_t i = 1; i < 4; ++i) {
        if (name == kUserTypes[i])
            return static_cast<CPDF_OptContentUserType>(i);
    }
    return CPDF_OCUserInvalid;
}

std::string CPDF_OptContentUsage::UserTypeName(int32_t type)
{
    return type >= 1 && type <= 3 ? kUserTypes[type] : "";
}

CPDF_OptContentPageElement CPDF_OptContentUsage::ParsePageElement(const std::string& name)
{
    for (int32_t i = 1; i < 5; ++i) {
        if (name == kPageElements[i])
            return static_cast<CPDF_OptContentPageElement>(i);
    }
    return CPDF_OCPageElementInvalid;
}

std::string CPDF_OptContentUsage::PageElementName(int32_t type)
{
    return type >= 1 && type <= 4 ? kPageElements[type] : "";
}

// ---- validation ----

namespace {

enum class iKind { String, Name, Real, UserType, UserName, PageElement };

struct iEntryRule {
    const std::string* category;
    const std::string* key;
    bool required;
    iKind kind;
    const char* text; // message for a value of the wrong kind
};

const iEntryRule kRules[] = {
    {&kCreatorInfo, &kCreator, true, iKind::String, " key must be a string"},
    {&kCreatorInfo, &kSubtype, true, iKind::Name, " key must be a name"},
    {&kLanguage, &kLang, true, iKind::String, " key must be a string"},
    {&kLanguage, &kPreferred, false, iKind::Name, " key must be a name"},
    {&kExport, &kExportState, true, iKind::Name, " key must be a name"},
    {&kZoom, &kMax, false, iKind::Real, " key must be a real num"},
    {&kZoom, &kMin, false, iKind::Real, " key must be a real num"},
    {&kPrint, &kSubtype, false, iKind::Name, " key must be a real num"},
    {&kPrint, &kPrintState, false, iKind::Name, " key must be a real num"},
    {&kView, &kViewState, true, iKind::Name, " key must be a name"},
    {&kUser, &kType, true, iKind::UserType, " key must be a name"},
    {&kUser, &kName, true, iKind::UserName, " key must be a string or an array of strings"},
    {&kPageElement, &kSubtype, true, iKind::PageElement, " key must be a name"},
};

const std::string* const kCategoryOrder[] = {&kCreatorInfo, &kLanguage, &kExport, &kZoom,
                                             &kPrint,       &kView,     &kUser,   &kPageElement};

void CheckEntry(CPDF_ValidationReport& report, const GLOB_Object& sub, const iEntryRule& rule)
{
    const std::string& category = *rule.category;
    const std::string& key = *rule.key;
    if (!Has(sub, key)) {
        if (rule.required)
            report.AddMessage(kValidationContext) << " missing required key: " << category << "->" << key;
        return;
    }
    const GLOB_Object value = sub.Get(key);
    const std::string where = category + "->" + key;
    switch (rule.kind) {
    case iKind::String:
        if (!IsString(value))
            report.AddMessage(kValidationContext) << where << rule.text;
        break;
    case iKind::Name:
        if (!IsName(value))
            report.AddMessage(kValidationContext) << where << rule.text;
        break;
    case iKind::Real:
        if (value.GetType() != GLOB_TypeReal)
            report.AddMessage(kValidationContext) << where << rule.text;
        break;
    case iKind::UserType:
        if (!IsName(value))
            report.AddMessage(kValidationContext) << where << rule.text;
        else if (CPDF_OptContentUsage::ParseUserType(value.GetNameValue()) == CPDF_OCUserInvalid)
            report.AddMessage(kValidationContext) << where << " is not a valid user name type: "
                                                  << value.GetNameValue();
        break;
    case iKind::UserName:
        if (IsArray(value)) {
            const int32_t count = value.GetImpl()->ArrayLength(value);
            for (int32_t i = 0; i < count; ++i) {
                if (!IsString(value.GetAt(i)))
                    report.AddMessage(kValidationContext) << where << " key has an array entry that is not"
                                                          << " a string";
            }
        } else if (!IsString(value)) {
            report.AddMessage(kValidationContext) << where << rule.text;
        }
        break;
    case iKind::PageElement:
        if (!IsName(value))
            report.AddMessage(kValidationContext) << where << rule.text;
        else if (CPDF_OptContentUsage::ParsePageElement(value.GetNameValue()) == CPDF_OCPageElementInvalid)
            report.AddMessage(kValidationContext) << where << ": Value is not a valid artifact type: "
                                                  << value.GetNameValue();
        break;
    }
}

} // namespace

bool CPDF_OptContentUsage::Validate(const GLOB_Object& object, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    if (!IsDict(object)) {
        report.AddMessage(kValidationContext) << " key is not a dictionary";
        return false;
    }
    for (const std::string* category : kCategoryOrder) {
        if (!Has(object, *category))
            continue;
        const GLOB_Object sub = object.Get(*category);
        if (!IsDict(sub)) {
            report.AddMessage(kValidationContext) << *category << " key must be a dictionary";
            continue;
        }
        for (const iEntryRule& rule : kRules) {
            if (rule.category == category)
                CheckEntry(report, sub, rule);
        }
    }
    return report.IsEmpty();
}

// ---- dump ----

void CPDF_OptContentUsage::Print(std::ostream& out) const
{
    const std::string creator = GetCreator();
    const std::string contentType = GetContentType();
    const std::string language = GetLanguage();
    const bool exportState = GetExportState();
    const double minZoom = GetMinZoom();
    const double maxZoom = GetMaxZoom();
    const std::string printType = GetPrintType();
    const bool printState = GetPrintState();
    const bool viewState = GetViewState();
    const std::vector<std::string> userNames = GetUserNames();
    const bool hasUser = HasUser();
    const std::string userType = hasUser ? UserTypeName(GetUserType()) : "No Name";
    const std::string pageElement = HasPageElement() ? PageElementName(GetPageElementType()) : "No Artifact";
    std::string names;
    for (size_t i = 0; i < userNames.size(); ++i) {
        if (i)
            names += ", ";
        names += userNames[i];
    }
    out << "\n******* CPDF_OptContentUsage *********\n";
    out << "Creator         : " << creator << "\n";
    out << "ContentType     : " << contentType << "\n";
    out << "Language        : " << language << "\n";
    out << "ExportState     : " << OnOff(exportState) << "\n";
    out << "Min Zoom        : " << minZoom << "\n";
    out << "Max Zoom        : " << maxZoom << "\n";
    out << "PrintType       : " << printType << "\n";
    out << "PrintState      : " << OnOff(printState) << "\n";
    out << "ViewState       : " << OnOff(viewState) << "\n";
    out << "UserNames       : " << names << "\n";
    out << "UserType        : " << userType << "\n";
    out << "PageElementType : " << pageElement << "\n";
}
