#include "CPDF/document/CPDF_OptContentConfig.h"

#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/document/iCPDF_OCSupport.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"

using namespace iCPDF_OC;

namespace {

const std::string kContext = "Config Dictionary";
const std::string& kName = CPDF_PdfKeyName;
const std::string& kCreator = CPDF_PdfKeyCreator;
const std::string& kBaseState = CPDF_PdfKeyBaseState;
const std::string& kOn = CPDF_PdfKeyON;
const std::string& kOff = CPDF_PdfKeyOFF;
const std::string& kIntent = CPDF_PdfKeyIntent;
const std::string& kAS = CPDF_PdfKeyAS;
const std::string& kOrder = CPDF_PdfKeyOrder;
const std::string& kListMode = CPDF_PdfKeyListMode;
const std::string& kRBGroups = CPDF_PdfKeyRBGroups;
const std::string& kD = CPDF_PdfKeyD;
const std::string& kAllPages = CPDF_PdfKeyAllPages;
const std::string& kVisiblePages = CPDF_PdfKeyVisiblePages;

const char* const kBaseStates[] = {"", "ON", "OFF", "Unchanged"};
const char* const kIntents[] = {"", "", "View", "Design", "All"};

constexpr uint32_t kViewFlag = 1u << CPDF_OCIntentView;

[[noreturn]] void ThrowReading(const std::string& key, const std::string& tail, int line)
{
    Throw(kErrorCode, kErrorReading + kContext + "->" + key + tail, __FILE__, line);
}

std::string ReadText(const GLOB_Object& dict, const std::string& key)
{
    if (!Has(dict, key))
        return std::string();
    const GLOB_Object value = dict.Get(key);
    if (!IsString(value))
        ThrowReading(key, ": Value must be a String, found: " + KindName(value), __LINE__);
    return value.GetText();
}

int32_t Length(const GLOB_Object& array)
{
    return array.GetImpl()->ArrayLength(array);
}

} // namespace

CPDF_OptContentConfig::CPDF_OptContentConfig(const GLOB_Doc* doc) : m_Dict(NewDict(doc, 0)) {}

CPDF_OptContentConfig::CPDF_OptContentConfig(const GLOB_Object& dict) : m_Dict(dict) {}

bool CPDF_OptContentConfig::HasName() const { return Has(m_Dict, kName); }
void CPDF_OptContentConfig::RemoveName() { Remove(m_Dict, kName); }
std::string CPDF_OptContentConfig::GetName() const { return ReadText(m_Dict, kName); }
void CPDF_OptContentConfig::SetName(const std::string& name) { m_Dict.PutText(kName, name); }

bool CPDF_OptContentConfig::HasCreator() const { return Has(m_Dict, kCreator); }
void CPDF_OptContentConfig::RemoveCreator() { Remove(m_Dict, kCreator); }
std::string CPDF_OptContentConfig::GetCreator() const { return ReadText(m_Dict, kCreator); }
void CPDF_OptContentConfig::SetCreator(const std::string& creator) { m_Dict.PutText(kCreator, creator); }

bool CPDF_OptContentConfig::HasBaseState() const { return Has(m_Dict, kBaseState); }
void CPDF_OptContentConfig::RemoveBaseState() { Remove(m_Dict, kBaseState); }

CPDF_OptContentBaseState CPDF_OptContentConfig::GetBaseState() const
{
    if (!Has(m_Dict, kBaseState))
        return CPDF_OCBaseStateOn;
    const GLOB_Object value = m_Dict.Get(kBaseState);
    if (!IsName(value))
        ThrowReading(kBaseState, ": Value must be a Name, found: " + KindName(value), __LINE__);
    const CPDF_OptContentBaseState state = ParseBaseState(value.GetNameValue());
    if (state == CPDF_OCBaseStateInvalid)
        ThrowReading(kBaseState, ": Value is not a valid base state: " + value.GetNameValue(), __LINE__);
    return state;
}

void CPDF_OptContentConfig::SetBaseState(CPDF_OptContentBaseState state)
{
    PutName(m_Dict, kBaseState, BaseStateName(state));
}

bool CPDF_OptContentConfig::HasOnGroups() const { return Has(m_Dict, kOn); }
void CPDF_OptContentConfig::RemoveOnGroups() { Remove(m_Dict, kOn); }

CPDF_OptContentGroupList CPDF_OptContentConfig::GetOnGroups() const
{
    return CPDF_ReadGroupArrayFromKey(m_Dict, kOn, kContext);
}

void CPDF_OptContentConfig::SetOnGroups(const CPDF_OptContentGroupList& groups)
{
    CPDF_WriteGroupArrayToKey(groups, kOn, m_Dict);
}

bool CPDF_OptContentConfig::HasOffGroups() const { return Has(m_Dict, kOff); }
void CPDF_OptContentConfig::RemoveOffGroups() { Remove(m_Dict, kOff); }

CPDF_OptContentGroupList CPDF_OptContentConfig::GetOffGroups() const
{
    return CPDF_ReadGroupArrayFromKey(m_Dict, kOff, kContext);
}

void CPDF_OptContentConfig::SetOffGroups(const CPDF_OptContentGroupList& groups)
{
    CPDF_WriteGroupArrayToKey(groups, kOff, m_Dict);
}

bool CPDF_OptContentConfig::HasIntent() const { return Has(m_Dict, kIntent); }
void CPDF_OptContentConfig::RemoveIntent() { Remove(m_Dict, kIntent); }

uint32_t CPDF_OptContentConfig::GetIntent() const
{
    if (!Has(m_Dict, kIntent))
        return kViewFlag;
    const GLOB_Object value = m_Dict.Get(kIntent);
    if (IsName(value)) {
        const CPDF_OptContentIntent intent = ParseIntent(value.GetNameValue());
        return intent == CPDF_OCIntentInvalid ? 0u : 1u << intent;
    }
    if (IsArray(value)) {
        uint32_t flags = 0;
        const int32_t count = Length(value);
        for (int32_t i = 0; i < count; ++i) {
            const GLOB_Object element = value.GetAt(i);
            if (!IsName(element))
                ThrowReading(kIntent, ": Array entry must be a Name, found: " + KindName(element), __LINE__);
            const CPDF_OptContentIntent intent = ParseIntent(element.GetNameValue());
            if (intent != CPDF_OCIntentInvalid)
                flags |= 1u << intent;
        }
        return flags;
    }
    ThrowReading(kIntent, ": Value must be a name or an array, found: " + KindName(value), __LINE__);
}

void CPDF_OptContentConfig::SetIntent(uint32_t intents)
{
    std::vector<std::string> names;
    for (int32_t value = CPDF_OCIntentView; value <= CPDF_OCIntentAll; ++value) {
        if (intents & (1u << value))
            names.push_back(kIntents[value]);
    }
    if (names.empty()) {
        Remove(m_Dict, kIntent);
    } else if (names.size() == 1) {
        PutName(m_Dict, kIntent, names.front());
    } else {
        const GLOB_Object array = NewArrayBeside(m_Dict, static_cast<int>(names.size()));
        for (size_t i = 0; i < names.size(); ++i) {
            GLOB_Object name;
            array.GetImpl()->NewName(name, names[i], false);
            array.GetImpl()->ArrayPut(array, static_cast<int32_t>(i), name);
        }
        Put(m_Dict, kIntent, array);
    }
}

bool CPDF_OptContentConfig::HasAppUsages() const { return Has(m_Dict, kAS); }
void CPDF_OptContentConfig::RemoveAppUsages() { Remove(m_Dict, kAS); }

CPDF_OptContentAppUsageList CPDF_OptContentConfig::GetAppUsages() const
{
    CPDF_OptContentAppUsageList entries;
    if (!Has(m_Dict, kAS))
        return entries;
    const GLOB_Object value = m_Dict.Get(kAS);
    if (!IsArray(value))
        ThrowReading(kAS, ": value must be an Array, found: " + KindName(value), __LINE__);
    const int32_t count = Length(value);
    for (int32_t i = 0; i < count; ++i)
        entries.emplace_back(value.GetAt(i));
    return entries;
}

void CPDF_OptContentConfig::SetAppUsages(const CPDF_OptContentAppUsageList& entries)
{
    if (entries.empty()) {
        Remove(m_Dict, kAS);
        return;
    }
    const GLOB_Object array = NewArrayBeside(m_Dict, static_cast<int>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
        PutAt(array, static_cast<int>(i), entries[i].GetDict());
    Put(m_Dict, kAS, array);
}

bool CPDF_OptContentConfig::HasOrder() const { return Has(m_Dict, kOrder); }
void CPDF_OptContentConfig::RemoveOrder() { Remove(m_Dict, kOrder); }

GLOB_Object CPDF_OptContentConfig::GetOrder() const
{
    if (!Has(m_Dict, kOrder))
        return GLOB_Object();
    const GLOB_Object value = m_Dict.Get(kOrder);
    if (!IsArray(value))
        ThrowReading(kOrder, ": Value must be an Array, found: " + KindName(value), __LINE__);
    return value;
}

void CPDF_OptContentConfig::SetOrder(const GLOB_Object& order)
{
    // An empty handle is what GetOrder gives for an absent "Order".
    if (order.IsEmpty()) {
        RemoveOrder();
        return;
    }
    const GLOB_Doc doc = m_Dict.GetDoc();
    const int32_t count = Length(order);
    const GLOB_Object rebuilt = doc.NewArray(count, true);
    for (int32_t i = 0; i < count; ++i) {
        const GLOB_Object element = order.GetAt(i);
        if (IsDict(element)) {
            PutAt(rebuilt, i, element);
        } else if (IsArray(element)) {
            const int32_t length = Length(element);
            const GLOB_Object nested = doc.NewArray(length, true);
            // Every element keeps its index; a leading label is a string.
            for (int32_t j = 0; j < length; ++j)
                PutAt(nested, j, element.GetAt(j));
            PutAt(rebuilt, i, nested);
        }
    }
    m_Dict.PutCopied(kOrder, rebuilt);
}

bool CPDF_OptContentConfig::HasListMode() const { return Has(m_Dict, kListMode); }
void CPDF_OptContentConfig::RemoveListMode() { Remove(m_Dict, kListMode); }

CPDF_OptContentListMode CPDF_OptContentConfig::GetListMode() const
{
    if (!Has(m_Dict, kListMode))
        return CPDF_OCListModeAllPages;
    const GLOB_Object value = m_Dict.Get(kListMode);
    if (!IsName(value))
        ThrowReading(kListMode, ": Value must be a Name, found: " + KindName(value), __LINE__);
    const std::string name = value.GetNameValue();
    if (name == kVisiblePages)
        return CPDF_OCListModeVisiblePages;
    if (name == kAllPages)
        return CPDF_OCListModeAllPages;
    ThrowReading(kListMode, ": Invalid list mode value: " + Printed(value), __LINE__);
}

void CPDF_OptContentConfig::SetListMode(CPDF_OptContentListMode mode)
{
    const std::string name = mode == CPDF_OCListModeVisiblePages ? kVisiblePages
                             : mode == CPDF_OCListModeAllPages   ? kAllPages
                                                                 : std::string();
    PutName(m_Dict, kListMode, name);
}

bool CPDF_OptContentConfig::HasRBGroups() const { return Has(m_Dict, kRBGroups); }
void CPDF_OptContentConfig::RemoveRBGroups() { Remove(m_Dict, kRBGroups); }

CPDF_OptContentRBGroupList CPDF_OptContentConfig::GetRBGroups() const
{
    CPDF_OptContentRBGroupList groups;
    if (!Has(m_Dict, kRBGroups))
        return groups;
    const GLOB_Object value = m_Dict.Get(kRBGroups);
    if (!IsArray(value))
        ThrowReading(kRBGroups, ": key has an invalid entry: Must be an array", __LINE__);
    const int32_t count = Length(value);
    for (int32_t i = 0; i < count; ++i) {
        const GLOB_Object element = value.GetAt(i);
        if (!IsArray(element))
            ThrowReading(kRBGroups, ": Array has an invalid entry(" + std::to_string(i) + "): Must be an array",
                         __LINE__);
        groups.push_back(CPDF_ReadGroupArray(element));
    }
    return groups;
}

void CPDF_OptContentConfig::SetRBGroups(const CPDF_OptContentRBGroupList& groups)
{
    if (groups.empty()) {
        Remove(m_Dict, kRBGroups);
        return;
    }
    const GLOB_Doc doc = m_Dict.GetDoc();
    const GLOB_Object outer = doc.NewArray(static_cast<int32_t>(groups.size()), true);
    for (size_t i = 0; i < groups.size(); ++i)
        PutAt(outer, static_cast<int>(i), CPDF_MakeGroupArray(groups[i], doc));
    Put(m_Dict, kRBGroups, outer);
}

// ---- validation ----

bool CPDF_OptContentConfig::Validate(const GLOB_Object& object, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    if (!IsDict(object)) {
        report.AddMessage(kContext) << " key is not a dictionary";
        return false;
    }
    for (const std::string* key : {&kName, &kCreator}) {
        if (Has(object, *key) && !IsString(object.Get(*key)))
            report.AddMessage(kContext) << "->" << *key << " key must be a string";
    }
    if (Has(object, kBaseState)) {
        const GLOB_Object value = object.Get(kBaseState);
        if (!IsName(value))
            report.AddMessage(kContext) << "->" << kBaseState << " key must be a name";
        else if (ParseBaseState(value.GetNameValue()) == CPDF_OCBaseStateInvalid)
            report.AddMessage(kContext) << "->" << kBaseState << " value is not a valid base state: "
                                        << value.GetNameValue();
    }
    std::string local;
    const std::pair<const std::string*, const char*> lists[] = {
        {&kOn, " array has an invalid entry: "},
        {&kOff, " key has an invalid array entry: "},
    };
    for (const auto& [key, text] : lists) {
        if (!Has(object, *key))
            continue;
        const GLOB_Object value = object.Get(*key);
        if (!IsArray(value)) {
            report.AddMessage(kContext) << "->" << *key << " key must be an array";
            continue;
        }
        const int32_t count = Length(value);
        for (int32_t i = 0; i < count; ++i) {
            if (!CPDF_OptContentGroup::Validate(value.GetAt(i), &local))
                report.AddMessage(kContext) << "->" << *key << text << local;
        }
    }
    if (Has(object, kIntent)) {
        const GLOB_Object value = object.Get(kIntent);
        if (IsName(value)) {
            if (ParseIntent(value.GetNameValue()) == CPDF_OCIntentInvalid)
                report.AddMessage(kContext) << "->" << kIntent << " is not a valid intent";
        } else if (IsArray(value)) {
            const int32_t count = Length(value);
            for (int32_t k = 0; k < count; ++k) {
                const GLOB_Object element = value.GetAt(k);
                if (!IsName(element))
                    report.AddMessage(kContext) << "->" << kIntent << " array entry must be a name.";
                else if (ParseIntent(element.GetNameValue()) == CPDF_OCIntentInvalid)
                    report.AddMessage(kContext) << "->" << kIntent << "(" << k << ") is not a valid intent";
            }
        } else {
            report.AddMessage(kContext) << "->" << kIntent << " key must be a name or array";
        }
    }
    if (Has(object, kAS)) {
        const GLOB_Object value = object.Get(kAS);
        if (!IsArray(value)) {
            report.AddMessage(kContext) << "->" << kAS << " value must be an array";
        } else {
            const int32_t count = Length(value);
            for (int32_t i = 0; i < count; ++i) {
                if (!CPDF_OptContentAppUsage::Validate(value.GetAt(i), &local))
                    report.AddMessage(kContext) << "->" << kAS << " key has an invalid array entry: " << local;
            }
        }
    }
    if (Has(object, kOrder)) {
        const GLOB_Object value = object.Get(kOrder);
        if (!IsArray(value)) {
            report.AddMessage(kContext) << "->" << kOrder << " value must be an array";
        } else {
            const int32_t count = Length(value);
            for (int32_t i = 0; i < count; ++i) {
                const GLOB_Object element = value.GetAt(i);
                if (IsDict(element)) {
                    if (!CPDF_OptContentGroup::Validate(element, &local))
                        report.AddMessage(kContext) << "->" << kOrder << " key has an invalid array entry: " << local;
                } else if (IsArray(element)) {
                    const int32_t length = Length(element);
                    for (int32_t j = 0; j < length; ++j) {
                        const GLOB_Object inner = element.GetAt(j);
                        if (!IsDict(inner))
                            report.AddMessage(kContext) << "->" << kOrder << " key is not a dictonary";
                        else if (!CPDF_OptContentGroup::Validate(inner, &local))
                            report.AddMessage(kContext) << "->" << kOrder << " key has an invalid nested array"
                                                        << " entry: " << local;
                    }
                } else {
                    report.AddMessage(kContext) << "->" << kOrder << " key is not a dictionary or array";
                }
            }
        }
    }
    if (Has(object, kListMode)) {
        const GLOB_Object value = object.Get(kListMode);
        if (!IsName(value))
            report.AddMessage(kContext) << "->" << kListMode << " value must be a name";
        else if (value.GetNameValue() != kAllPages && value.GetNameValue() != kVisiblePages)
            report.AddMessage(kContext) << "->" << kListMode << " value is invalid";
    }
    if (Has(object, kRBGroups)) {
        const GLOB_Object value = object.Get(kRBGroups);
        if (!IsArray(value)) {
            report.AddMessage(kContext) << "->" << kRBGroups << " value must be an array";
        } else {
            const int32_t count = Length(value);
            for (int32_t h = 0; h < count; ++h) {
                const GLOB_Object group = value.GetAt(h);
                if (!IsArray(group)) {
                    report.AddMessage(kContext) << "->" << kRBGroups << "[" << h << "] must be an array";
                    continue;
                }
                const int32_t length = Length(group);
                for (int32_t j = 0; j < length; ++j) {
                    const GLOB_Object member = group.GetAt(j);
                    if (!IsDict(member))
                        report.AddMessage(kContext) << "->" << kRBGroups << "[" << h << "][" << j << "] must be a dict";
                    else if (!CPDF_OptContentGroup::Validate(member, &local))
                        report.AddMessage(kContext) << "->" << kRBGroups << "[" << h << "][" << j
                                                    << "] has an invalid entry: " << local;
                }
            }
        }
    }
    return report.IsEmpty();
}

bool CPDF_OptContentConfig::ValidateDefault(const GLOB_Object& object, std::string* messages)
{
    std::string local;
    const bool valid = Validate(object, &local);
    CPDF_ValidationReport report(messages);
    if (!valid)
        report.AddMessage(local);
    if (!valid && !IsDict(object))
        return false;
    const CPDF_OptContentConfig config(object);
    if (config.HasBaseState() && config.GetBaseState() != CPDF_OCBaseStateOn)
        report.AddMessage(kContext) << "->" << kD << ": Key is invalid for a default Config," << " BaseState must be On";
    if (!(config.GetIntent() & kViewFlag))
        report.AddMessage(kContext) << "->" << kD << ": Key is invalid for a default Config," << " Intent must be View";
    return report.IsEmpty();
}

// ---- names ----

CPDF_OptContentBaseState CPDF_OptContentConfig::ParseBaseState(const std::string& name)
{
    for (int32_t i = 1; i <= 3; ++i) {
        if (name == kBaseStates[i])
            return static_cast<CPDF_OptContentBaseState>(i);
    }
    return CPDF_OCBaseStateInvalid;
}

std::string CPDF_OptContentConfig::BaseStateName(int32_t state)
{
    return state >= 1 && state <= 3 ? kBaseStates[state] : "";
}

CPDF_OptContentIntent CPDF_OptContentConfig::ParseIntent(const std::string& name)
{
    for (int32_t i = CPDF_OCIntentView; i <= CPDF_OCIntentAll; ++i) {
        if (name == kIntents[i])
            return static_cast<CPDF_OptContentIntent>(i);
    }
    return CPDF_OCIntentInvalid;
}

std::string CPDF_OptContentConfig::IntentName(int32_t intent)
{
    return intent >= CPDF_OCIntentView && intent <= CPDF_OCIntentAll ? kIntents[intent] : "";
}

std::string CPDF_OptContentConfig::ListModeName(int32_t mode)
{
    if (mode == CPDF_OCListModeAllPages)
        return kAllPages;
    if (mode == CPDF_OCListModeVisiblePages)
        return kVisiblePages;
    return "Invalid ListMode";
}

std::string CPDF_OptContentConfig::IntentText(uint32_t intents)
{
    std::string text;
    for (int32_t value = CPDF_OCIntentView; value <= CPDF_OCIntentAll; ++value) {
        if (intents & (1u << value)) {
            if (!text.empty())
                text += ", ";
            text += kIntents[value];
        }
    }
    return text;
}

// ---- dumps ----

std::ostream& operator<<(std::ostream& out, const CPDF_OptContentConfig& config)
{
    // Read everything first so that a malformed entry writes nothing.
    const CPDF_OptContentRBGroupList radio = config.GetRBGroups();
    const GLOB_Object order = config.GetOrder();
    const CPDF_OptContentAppUsageList usages = config.GetAppUsages();
    const CPDF_OptContentGroupList off = config.GetOffGroups();
    const CPDF_OptContentGroupList on = config.GetOnGroups();
    const CPDF_OptContentBaseState baseState = config.GetBaseState();
    const std::string creator = config.GetCreator();
    const std::string name = config.GetName();
    const CPDF_OptContentListMode listMode = config.GetListMode();
    const uint32_t intent = config.GetIntent();
    GLIB_OStringStream text;
    text << "\n******* CPDF_OptContentConfig *********\n";
    text << "Name        : " << name << "\n";
    text << "Creator     : " << creator << "\n";
    text << "BaseState   : " << CPDF_OptContentConfig::BaseStateName(baseState) << "\n";
    text << "Intent      : " << CPDF_OptContentConfig::IntentText(intent) << "\n";
    text << "ListMode    : " << CPDF_OptContentConfig::ListModeName(listMode) << "\n";
    text << "On OCGs...    " << on << "\n";
    text << "Off OCGs...   " << off << "\n";
    text << "AppUsage...   " << usages << "\n";
    text << "Order...      ";
    order.Print(text);
    text << "\n";
    text << "Radio OCGs... " << radio << "\n";
    return out << text.str();
}

std::ostream& operator<<(std::ostream& out, const CPDF_OptContentConfigList& configs)
{
    out << "\n******* CPDF_OptContentConfig Vector *********\n";
    for (size_t i = 0; i < configs.size(); ++i)
        out << "Entry: " << i << "\n" << configs[i];
    return out;
}

std::ostream& operator<<(std::ostream& out, const CPDF_OptContentRBGroupList& groups)
{
    out << "\n******* CPDF_OptContentRBGroup Vector *********\n";
    for (size_t i = 0; i < groups.size(); ++i)
        out << "Entry: " << i << groups[i];
    return out;
}
