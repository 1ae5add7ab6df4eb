#include "GLOB/preferences/GLOB_PreferencesValidator.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string_view>

#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"

// Named rather than anonymous, so that unity batches meet no second kValidatorSource.
namespace iGLOB_PrefsCheck {

const char kValidatorSource[] = "GLOB_PreferencesValidator";
// Arrays and dictionaries become indirect, as the preference readers make them.
constexpr uint32_t kParseFlags = 0x33;

// The schema of schemas. Every schema is checked as a
// value of its type "ValidationSpecType" before it validates anything.
const char kMetaSpecification[] = R"(<<
/UserDefinedType << /Types [/Dict] /Values << /Dict <<
  /Types << /Required false /Types [/TypesSpecType] >>
  /Values << /Required false /Types [/ValuesSpecType] >>
  /ValueBasedRequirements << /Required false /Types [/ValueBasedRequirementsSpecType] >>
>> >> >>
/TypesSpecType << /Types [/Array] /Values << /Array << /* << /Required true /Types [/Name] >> >> >> >>
/ValuesSpecType << /Types [/Dict] /Values << /Dict <<
  /Array << /Required false /Types [/EmbeddedValueListSpec] >>
  /Dict << /Required false /Types [/EmbeddedValueListSpec] >>
  /Stream << /Required false /Types [/EmbeddedValueListSpec] >>
  /Integer << /Required false /Types [/Dict] /Values << /Dict <<
    /Minimum << /Required false /Types [/Integer] >>
    /Maximum << /Required false /Types [/Integer] >> >> >> >>
  /Name << /Required false /Types [/Array] /Values << /Array << /* << /Required true /Types [/Name] >> >> >> >>
  /Real << /Required false /Types [/Dict] /Values << /Dict <<
    /Minimum << /Required false /Types [/Real] >>
    /Maximum << /Required false /Types [/Real] >> >> >> >>
  /String << /Required false /Types [/Array] /Values << /Array << /* << /Required true /Types [/String] >> >> >> >>
>> >> >>
/ValueBasedRequiresSpecType << /Types [/Array] /Values << /Array << /* << /Required true /Types [/Name /String] >> >> >> >>
/ValueBasedBooleanSpecType << /Types [/Dict] /Values << /Dict <<
  /Value << /Required true /Types [/Boolean] >>
  /Requires << /Required true /Types [/ValueBasedRequiresSpecType] >> >> >> >>
/ValueBasedIntegerSpecType << /Types [/Dict] /Values << /Dict <<
  /Value << /Required true /Types [/Integer] >>
  /Requires << /Required true /Types [/ValueBasedRequiresSpecType] >> >> >> >>
/ValueBasedNameSpecType << /Types [/Dict] /Values << /Dict <<
  /Value << /Required true /Types [/Name] >>
  /Requires << /Required true /Types [/ValueBasedRequiresSpecType] >> >> >> >>
/ValueBasedRealSpecType << /Types [/Dict] /Values << /Dict <<
  /Value << /Required true /Types [/Real] >>
  /Requires << /Required true /Types [/ValueBasedRequiresSpecType] >> >> >> >>
/ValueBasedStringSpecType << /Types [/Dict] /Values << /Dict <<
  /Value << /Required true /Types [/String] >>
  /Requires << /Required true /Types [/ValueBasedRequiresSpecType] >> >> >> >>
/ValueBasedRequirementsSpecType << /Types [/Dict] /Values << /Dict <<
  /Boolean << /Required false /Types [/Array] /Values << /Array <<
    /0 << /Required true /Types [/ValueBasedBooleanSpecType] >>
    /1 << /Required false /Types [/ValueBasedBooleanSpecType] >> >> >> >>
  /Integer << /Required false /Types [/Array] /Values << /Array << /* << /Required true /Types [/ValueBasedIntegerSpecType] >> >> >> >>
  /Name << /Required false /Types [/Array] /Values << /Array << /* << /Required true /Types [/ValueBasedNameSpecType] >> >> >> >>
  /Real << /Required false /Types [/Array] /Values << /Array << /* << /Required true /Types [/ValueBasedRealSpecType] >> >> >> >>
  /String << /Required false /Types [/Array] /Values << /Array << /* << /Required true /Types [/ValueBasedStringSpecType] >> >> >> >>
>> >> >>
/EmbeddedValueListSpec << /Types [/Dict] /Values << /Dict << /* << /Required false /Types [/EmbeddedValueSpec] >> >> >> >>
/EmbeddedValueSpec << /Types [/Dict] /Values << /Dict <<
  /Required << /Required true /Types [/Boolean] >>
  /Types << /Required false /Types [/TypesSpecType] >>
  /Values << /Required false /Types [/ValuesSpecType] >>
  /ValueBasedRequirements << /Required false /Types [/ValueBasedRequirementsSpecType] >>
>> >> >>
/ValidationSpecType << /Types [/Dict] /Values << /Dict << /* << /Required true /Types [/UserDefinedType] >> >> >> >>
>>)";

// Parsed once, at first use, into a memory document of its own and kept for
// the life of the process: held in the default document, it would keep that
// document's back end alive after the default document is reset.
const GLOB_Object& MetaSpecification()
{
    static const GLOB_Object meta = GLOB_NewMemoryDoc().ParseObject(kMetaSpecification, kParseFlags);
    return meta;
}

// Codes and messages.
enum : int {
    kRequiredAbsent = 1151024,
    kConditionallyAbsent = 1151025,
    kWrongType = 1151026,
    kInvalidValue = 1151027,
    kTooManyElements = 1151028,
    kUnexpectedKey = 1151029,
    kMixedUserType = 1151030,
    kUndefinedUserType = 1151031,
    kUserTypeWithValues = 1151032,
    kUserTypeWithRequirements = 1151033,
    kMinimumAboveMaximum = 1151034,
    kIndexLeadingZero = 1151035,
    kIndexNotDigits = 1151036,
    // A fault of a schema found by the check against the
    // schema of schemas moves up by this much.
    kSpecificationShift = 1151037 - 1151024
};

const char* const kBuiltInTypes[] = {"Null",  "Boolean", "Integer", "Real",  "Name",
                                     "String", "Array",  "Dict",    "Stream"};

bool IsBuiltInType(const std::string& name)
{
    return std::find(std::begin(kBuiltInTypes), std::end(kBuiltInTypes), name) != std::end(kBuiltInTypes);
}

std::string TypeNameOf(const GLOB_Object& object) { return GLOB_GetTypeName(object.GetType()); }

std::string NameOf(const GLOB_Object& object)
{
    return object.GetType() == GLOB_TypeName ? object.GetNameValue() : std::string();
}

std::string Printed(const GLOB_Object& object)
{
    GLIB_OStringStream text;
    object.Print(text);
    return text.str();
}

// A key written as a PDF name token, with the object writer's escapes.
std::string WrittenName(std::string_view name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "/";
    for (const char ch : name) {
        const auto c = static_cast<uint8_t>(ch);
        const bool escape = c <= 32 || c >= 127 || std::string_view("#%()/<>[]{}").find(ch) != std::string_view::npos;
        if (escape) {
            out += '#';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

bool IsDictLike(GLOB_ObjectType kind) { return kind == GLOB_TypeDict || kind == GLOB_TypeStream; }

// The dictionary of a dictionary or stream object; empty for any other kind.
GLOB_Object DictionaryOf(const GLOB_Object& object)
{
    const GLOB_ObjectType kind = object.GetType();
    if (kind == GLOB_TypeDict)
        return object;
    if (kind == GLOB_TypeStream)
        return object.GetStreamDict();
    return GLOB_Object();
}

// The entry under a key of a schema dictionary.
bool SpecEntry(const GLOB_Object& spec, const std::string& key, GLOB_Object& out)
{
    if (spec.GetType() != GLOB_TypeDict)
        return false;
    return spec.GetImpl()->DictGetIfKnown(spec, key, out);
}

bool IsRequired(const GLOB_Object& elementSpec)
{
    GLOB_Object required;
    return SpecEntry(elementSpec, "Required", required) && required.GetType() == GLOB_TypeBoolean &&
           required.GetImpl()->BooleanValue(required);
}

GLOB_KeyValueList EntriesOf(const GLOB_Object& dict)
{
    GLOB_KeyValueList entries;
    if (dict.GetType() == GLOB_TypeDict)
        dict.GetImpl()->DictGetKeyValues(dict, entries, true);
    return entries;
}

int32_t LengthOf(const GLOB_Object& array)
{
    return array.GetType() == GLOB_TypeArray ? array.GetImpl()->ArrayLength(array) : 0;
}

GLOB_Object ElementOf(const GLOB_Object& array, int32_t index)
{
    GLOB_Object element;
    array.GetImpl()->ArrayGet(element, array, index);
    return element;
}

bool IsNumber(const GLOB_Object& object)
{
    const GLOB_ObjectType kind = object.GetType();
    return kind == GLOB_TypeInteger || kind == GLOB_TypeReal;
}

double SpecNumberOf(const GLOB_Object& object)
{
    if (object.GetType() == GLOB_TypeInteger)
        return static_cast<double>(object.GetImpl()->IntegerValue(object));
    return object.GetImpl()->RealValue(object);
}

std::string JoinedOr(const std::vector<std::string>& texts)
{
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            out += " or ";
        out += texts[i];
    }
    return out;
}

bool IsDigits(const std::string& key)
{
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The decimal value of a digit key, held below 2^62 so that adding one never overflows.
uint64_t IndexOf(const std::string& key)
{
    constexpr uint64_t kCap = uint64_t(1) << 62;
    uint64_t value = 0;
    for (const char c : key) {
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value >= kCap)
            return kCap;
    }
    return value;
}

// One run of checks: one value against one type, or one schema
// against the schema of schemas.
class Checker {
public:
    Checker(std::vector<GLIB_Exception>& errors, const GLOB_Object& root, const GLOB_Object& types,
            bool checkingSpecification)
        : m_Errors(errors), m_Root(root), m_Types(types), m_CheckingSpecification(checkingSpecification)
    {
    }

    void CheckValue(const std::string& path, const GLOB_Object& value, const GLOB_Object& typeSpec);

    void Record(int code, const std::string& message, std::initializer_list<std::string> parameters, int line)
    {
        if (m_CheckingSpecification && code >= kRequiredAbsent && code <= kUnexpectedKey)
            code += kSpecificationShift;
        GLIB_Exception error(code, message, kValidatorSource, line);
        unsigned index = 0;
        for (const std::string& parameter : parameters)
            error.SetParameter(index++, parameter);
        m_Errors.push_back(error);
    }

private:
    void CheckTypes(const std::string& path, const GLOB_Object& value, const GLOB_Object& types,
                    GLOB_Object* resolved);
    void CheckValues(const std::string& path, const GLOB_Object& value, const GLOB_Object& rules);
    void CheckNumber(const std::string& path, const GLOB_Object& value, const GLOB_Object& rules);
    void CheckChoice(const std::string& path, const GLOB_Object& value, const GLOB_Object& allowed);
    void CheckArray(const std::string& path, const GLOB_Object& array, const GLOB_Object& elements);
    void CheckDict(const std::string& path, const GLOB_Object& dict, const GLOB_Object& entries, const char* kind);
    void CheckRequirements(const std::string& path, const GLOB_Object& value, const GLOB_Object& list);
    bool IsPresent(const std::string& target) const;

    std::vector<GLIB_Exception>& m_Errors;
    GLOB_Object m_Root;
    GLOB_Object m_Types;
    bool m_CheckingSpecification;
    int m_Depth = 0;
    // User-defined types being resolved, innermost last.
    std::vector<std::string> m_Resolving;
};

void Checker::CheckValue(const std::string& path, const GLOB_Object& value, const GLOB_Object& typeSpec)
{
    if (m_Depth >= GLOB_PreferencesValidator::kMaxDepth) {
        Record(kInvalidValue, "A preference has an invalid value.", {path, Printed(value), "nested too deeply"},
               __LINE__);
        return;
    }
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
    } guard(m_Depth);

    const size_t start = m_Errors.size();
    GLOB_Object resolved;
    GLOB_Object entry;
    if (SpecEntry(typeSpec, "Types", entry)) {
        CheckTypes(path, value, entry, &resolved);
        if (m_Errors.size() != start)
            return;
    }
    GLOB_Object working = typeSpec;
    if (!resolved.IsEmpty()) {
        if (SpecEntry(typeSpec, "Values", entry))
            Record(kUserTypeWithValues, "When a user-defined type is referenced in /Types there must be no /Values spec.",
                   {path}, __LINE__);
        if (SpecEntry(typeSpec, "ValueBasedRequirements", entry))
            Record(kUserTypeWithRequirements,
                   "When a user-defined type is referenced in /Types there must be no /ValueBasedRequirements spec.",
                   {path}, __LINE__);
        working = resolved;
        if (m_Errors.size() != start)
            return;
    }
    const std::string kind = TypeNameOf(value);
    GLOB_Object section;
    if (SpecEntry(working, "Values", section) && SpecEntry(section, kind, entry)) {
        CheckValues(path, value, entry);
        if (m_Errors.size() != start)
            return;
    }
    if (SpecEntry(working, "ValueBasedRequirements", section) && SpecEntry(section, kind, entry))
        CheckRequirements(path, value, entry);
}

void Checker::CheckTypes(const std::string& path, const GLOB_Object& value, const GLOB_Object& types,
                         GLOB_Object* resolved)
{
    const int32_t count = LengthOf(types);
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        names.push_back(NameOf(ElementOf(types, i)));
    if (count > 1 && !std::all_of(names.begin(), names.end(), IsBuiltInType)) {
        Record(kMixedUserType,
               "Multiple types cannot be specified if a user-defined type is specified for a preference.",
               {path, JoinedOr(names)}, __LINE__);
        return;
    }
    const std::string kind = TypeNameOf(value);
    for (const std::string& name : names) {
        if (name == kind)
            return;
        if (IsBuiltInType(name))
            continue;
        GLOB_Object userType;
        if (!SpecEntry(m_Types, name, userType)) {
            Record(kUndefinedUserType,
                   "The preferences validation schema references a user-defined type that is not defined "
                   "in the schema.",
                   {path, name}, __LINE__);
            return;
        }
        // A type met again on its own chain of resolution adds nothing: stop there.
        if (std::find(m_Resolving.begin(), m_Resolving.end(), name) == m_Resolving.end()) {
            GLOB_Object nested;
            if (SpecEntry(userType, "Types", nested)) {
                m_Resolving.push_back(name);
                CheckTypes(path, value, nested, nullptr);
                m_Resolving.pop_back();
            }
        }
        if (resolved)
            *resolved = userType;
        return;
    }
    Record(kWrongType, "A supplied preference is of the wrong type.", {path, kind, JoinedOr(names)}, __LINE__);
}

void Checker::CheckValues(const std::string& path, const GLOB_Object& value, const GLOB_Object& rules)
{
    switch (value.GetType()) {
    case GLOB_TypeInteger:
    case GLOB_TypeReal:
        CheckNumber(path, value, rules);
        return;
    case GLOB_TypeName:
    case GLOB_TypeString:
        CheckChoice(path, value, rules);
        return;
    case GLOB_TypeArray:
        CheckArray(path, value, rules);
        return;
    case GLOB_TypeDict:
        CheckDict(path, value, rules, "Dict");
        return;
    case GLOB_TypeStream:
        CheckDict(path, value.GetStreamDict(), rules, "Stream");
        return;
    case GLOB_TypeNull:
    case GLOB_TypeBoolean:
        return;
    default:
        GLIB_LogMessage(GLIB_LOG_FATAL, "Invalid preference type.", kValidatorSource, __LINE__);
        return;
    }
}

void Checker::CheckNumber(const std::string& path, const GLOB_Object& value, const GLOB_Object& rules)
{
    GLOB_Object minimum, maximum;
    const bool hasMinimum = SpecEntry(rules, "Minimum", minimum) && IsNumber(minimum);
    const bool hasMaximum = SpecEntry(rules, "Maximum", maximum) && IsNumber(maximum);
    if (hasMinimum && hasMaximum && SpecNumberOf(maximum) < SpecNumberOf(minimum)) {
        Record(kMinimumAboveMaximum, "The minimum exceeds the maximum specified for this preference specification.",
               {path, Printed(minimum), Printed(maximum)}, __LINE__);
        return;
    }
    // Integer values against integer bounds compare exactly; doubles hold every 32-bit integer.
    const double number = SpecNumberOf(value);
    const bool bad = (hasMinimum && number < SpecNumberOf(minimum)) || (hasMaximum && number > SpecNumberOf(maximum));
    if (!bad)
        return;
    std::string range;
    if (hasMinimum)
        range += Printed(minimum) + "<=";
    range += "x";
    if (hasMaximum)
        range += "<=" + Printed(maximum);
    Record(kInvalidValue, "A preference has an invalid value.", {path, Printed(value), range}, __LINE__);
}

void Checker::CheckChoice(const std::string& path, const GLOB_Object& value, const GLOB_Object& allowed)
{
    const GLOB_ObjectType kind = value.GetType();
    const std::string text = kind == GLOB_TypeName ? value.GetNameValue() : value.GetText();
    const int32_t count = LengthOf(allowed);
    std::vector<std::string> printed;
    for (int32_t i = 0; i < count; ++i) {
        const GLOB_Object choice = ElementOf(allowed, i);
        if (choice.GetType() == kind) {
            if ((kind == GLOB_TypeName ? choice.GetNameValue() : choice.GetText()) == text)
                return;
        }
        printed.push_back(Printed(choice));
    }
    Record(kInvalidValue, "A preference has an invalid value.", {path, Printed(value), JoinedOr(printed)},
           __LINE__);
}

void Checker::CheckArray(const std::string& path, const GLOB_Object& array, const GLOB_Object& elements)
{
    const GLOB_KeyValueList entries = EntriesOf(elements);
    const int32_t length = LengthOf(array);
    std::set<std::string> named;
    for (const auto& entry : entries)
        named.insert(entry.first);
    bool hasStar = false;
    uint64_t allowed = 0;  // highest index key plus one
    for (const auto& [key, spec] : entries) {
        if (key == "*") {
            hasStar = true;
            bool checked = false;
            for (int32_t i = 0; i < length; ++i) {
                const std::string index = std::to_string(i);
                if (named.count(index))
                    continue;
                CheckValue(path + "[" + index + "]", ElementOf(array, i), spec);
                checked = true;
            }
            if (!checked && IsRequired(spec))
                Record(kRequiredAbsent, "A required preference is absent from the preferences doc.", {path + "[*]"},
                       __LINE__);
            continue;
        }
        if (key.size() >= 2 && key[0] == '0')
            Record(kIndexLeadingZero,
                   "An Array preference value specification uses an index key having a leading zero.", {path, key},
                   __LINE__);
        if (!IsDigits(key)) {
            Record(kIndexNotDigits,
                   "An Array preference value specification uses an index key composed of non-digit characters.",
                   {path, key}, __LINE__);
            return;
        }
        const uint64_t index = IndexOf(key);
        allowed = std::max(allowed, index + 1);
        const std::string elementPath = path + "[" + key + "]";
        if (index < static_cast<uint64_t>(length))
            CheckValue(elementPath, ElementOf(array, static_cast<int32_t>(index)), spec);
        else if (IsRequired(spec))
            Record(kRequiredAbsent, "A required preference is absent from the preferences doc.", {elementPath},
                   __LINE__);
    }
    if (!hasStar && static_cast<uint64_t>(length) > allowed)
        Record(kTooManyElements, "A preference of type Array has too many elements.",
               {path, std::to_string(length), std::to_string(allowed)}, __LINE__);
}

void Checker::CheckDict(const std::string& path, const GLOB_Object& dict, const GLOB_Object& entries,
                        const char* kind)
{
    const GLOB_KeyValueList rules = EntriesOf(entries);
    std::set<std::string> named;
    for (const auto& rule : rules)
        named.insert(rule.first);
    GLOB_KeyValueList values;
    if (IsDictLike(dict.GetType()))
        dict.GetImpl()->DictGetKeyValues(dict, values, true);
    bool hasStar = false;
    for (const auto& [key, spec] : rules) {
        if (key == "*") {
            hasStar = true;
            bool checked = false;
            for (const auto& [valueKey, entry] : values) {
                if (named.count(valueKey))
                    continue;
                CheckValue(path + WrittenName(valueKey), entry, spec);
                checked = true;
            }
            if (!checked && IsRequired(spec))
                Record(kRequiredAbsent, "A required preference is absent from the preferences doc.", {path + "/*"},
                       __LINE__);
            continue;
        }
        const std::string entryPath = path + WrittenName(key);
        GLOB_Object entry;
        if (IsDictLike(dict.GetType()) && dict.GetImpl()->DictGetIfKnown(dict, key, entry))
            CheckValue(entryPath, entry, spec);
        else if (IsRequired(spec))
            Record(kRequiredAbsent, "A required preference is absent from the preferences doc.", {entryPath},
                   __LINE__);
    }
    if (hasStar)
        return;
    for (const auto& value : values) {
        if (!named.count(value.first))
            Record(kUnexpectedKey, std::string("A preference of type ") + kind + " has an unexpected key.",
                   {path + WrittenName(value.first)}, __LINE__);
    }
}

void Checker::CheckRequirements(const std::string& path, const GLOB_Object& value, const GLOB_Object& list)
{
    const int32_t count = LengthOf(list);
    for (int32_t i = 0; i < count; ++i) {
        const GLOB_Object condition = ElementOf(list, i);
        GLOB_Object expected, requiredPaths;
        if (!SpecEntry(condition, "Value", expected) || !GLOB_Object::CompareDeep(expected, value))
            continue;
        if (!SpecEntry(condition, "Requires", requiredPaths))
            continue;
        const int32_t items = LengthOf(requiredPaths);
        for (int32_t k = 0; k < items; ++k) {
            const GLOB_Object item = ElementOf(requiredPaths, k);
            std::string target;
            if (item.GetType() == GLOB_TypeString) {
                target = item.GetText();
            } else if (item.GetType() == GLOB_TypeName) {
                if (!path.empty() && path.back() == ']') {
                    target = path.substr(0, path.rfind('[') + 1) + item.GetNameValue() + "]";
                } else {
                    const size_t slash = path.rfind('/');
                    target = (slash == std::string::npos ? std::string() : path.substr(0, slash)) +
                             WrittenName(item.GetNameValue());
                }
            } else {
                const std::string text = "Invalid type " + TypeNameOf(item) + " for Requires entry";
                GLIB_LogMessage(GLIB_LOG_FATAL, text.c_str(), kValidatorSource, __LINE__);
                return;
            }
            if (!IsPresent(target))
                Record(kConditionallyAbsent, "A conditionally required preference is absent from the preferences doc.",
                       {target, path, Printed(value)}, __LINE__);
        }
    }
}

// Whether the root holds something at the target path. A target that names no
// place in the root (a path that does not parse, or that walks through a value
// of another kind) holds nothing.
bool Checker::IsPresent(const std::string& target) const
{
    if (m_Root.IsEmpty())
        return false;
    const bool keyPath = !target.empty() && (target[0] == '/' || target[0] == '[');
    if (!keyPath && !IsDictLike(m_Root.GetType()))
        return false;
    try {
        return m_Root.KnownPath(target.c_str());
    } catch (const GLIB_Exception&) {
        return false;
    }
}

}  // namespace iGLOB_PrefsCheck

using iGLOB_PrefsCheck::Checker;

GLOB_PreferencesValidator::GLOB_PreferencesValidator(const GLOB_Object& specification)
    : m_Specification(specification)
{
}

GLOB_PreferencesValidator::GLOB_PreferencesValidator(const std::string& specificationText)
    : GLOB_PreferencesValidator(specificationText.c_str())
{
}

GLOB_PreferencesValidator::GLOB_PreferencesValidator(const char* specificationText)
    : m_Specification(GLOB_GetDefaultDoc().ParseObject(specificationText, iGLOB_PrefsCheck::kParseFlags))
{
}

bool GLOB_PreferencesValidator::Validate(const GLOB_Object& value, const std::string& typeName)
{
    m_Errors.clear();
    if (!m_SpecificationChecked) {
        const GLOB_Object& meta = iGLOB_PrefsCheck::MetaSpecification();
        GLOB_Object specType;
        iGLOB_PrefsCheck::SpecEntry(meta, "ValidationSpecType", specType);
        Checker(m_Errors, m_Specification, meta, true).CheckValue(std::string(), m_Specification, specType);
        m_SpecificationChecked = m_Errors.empty();
        if (!m_SpecificationChecked)
            return false;
    }
    GLOB_Object typeSpec;
    Checker checker(m_Errors, value, m_Specification, false);
    if (iGLOB_PrefsCheck::SpecEntry(m_Specification, typeName, typeSpec))
        checker.CheckValue(std::string(), value, typeSpec);
    else
        checker.Record(iGLOB_PrefsCheck::kUndefinedUserType,
                       "The preferences validation schema references a user-defined type that is not defined "
                       "in the schema.",
                       {std::string(), typeName}, __LINE__);
    return m_Errors.empty();
}

GLIB_Exception GLOB_PreferencesValidator::GetError(size_t n) const
{
    if (n >= m_Errors.size())
        throw std::out_of_range("invalid vector<T> subscript");
    return m_Errors[n];
}
