#include "GLOB/GLOB_PreferencesValidator.h"

#include <sstream>
#include <stdexcept>

#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {
const char kValidatorSource[] = "GLOB_PreferencesValidator";
constexpr uint32_t kParseIndirectAll = 0x33;
// Nesting deeper than this is refused: a recursive type over a cyclic object
// would otherwise descend for ever.
constexpr int kMaxDepth = 256;

// The specification of specifications.
const char kMetaSpecificationText[] =
    "<</UserDefinedType<</Types[/Dict]/Values<</Dict<<"
    "/Types<</Required false/Types[/TypesSpecType]>>"
    "/Values<</Required false/Types[/ValuesSpecType]>>"
    "/ValueBasedRequirements<</Required false/Types[/ValueBasedRequirementsSpecType]>>>>>>>>"
    "/TypesSpecType<</Types[/Array]/Values<</Array<</*<</Required true/Types[/Name]>>>>>>>>"
    "/ValuesSpecType<</Types[/Dict]/Values<</Dict<<"
    "/Array<</Required false/Types[/EmbeddedValueListSpec]>>"
    "/Dict<</Required false/Types[/EmbeddedValueListSpec]>>"
    "/Stream<</Required false/Types[/EmbeddedValueListSpec]>>"
    "/Integer<</Required false/Types[/Dict]/Values<</Dict<<"
    "/Minimum<</Required false/Types[/Integer]>>/Maximum<</Required false/Types[/Integer]>>>>>>>>"
    "/Name<</Required false/Types[/Array]/Values<</Array<</*<</Required true/Types[/Name]>>>>>>>>"
    "/Real<</Required false/Types[/Dict]/Values<</Dict<<"
    "/Minimum<</Required false/Types[/Real]>>/Maximum<</Required false/Types[/Real]>>>>>>>>"
    "/String<</Required false/Types[/Array]/Values<</Array<</*<</Required true/Types[/String]>>>>>>>>"
    ">>>>>>"
    "/ValueBasedRequiresSpecType<</Types[/Array]/Values<</Array<</*<</Required true/Types[/Name/String]>>>>>>>>"
    "/ValueBasedBooleanSpecType<</Types[/Dict]/Values<</Dict<</Value<</Required true/Types[/Boolean]>>"
    "/Requires<</Required true/Types[/ValueBasedRequiresSpecType]>>>>>>>>"
    "/ValueBasedIntegerSpecType<</Types[/Dict]/Values<</Dict<</Value<</Required true/Types[/Integer]>>"
    "/Requires<</Required true/Types[/ValueBasedRequiresSpecType]>>>>>>>>"
    "/ValueBasedNameSpecType<</Types[/Dict]/Values<</Dict<</Value<</Required true/Types[/Name]>>"
    "/Requires<</Required true/Types[/ValueBasedRequiresSpecType]>>>>>>>>"
    "/ValueBasedRealSpecType<</Types[/Dict]/Values<</Dict<</Value<</Required true/Types[/Real]>>"
    "/Requires<</Required true/Types[/ValueBasedRequiresSpecType]>>>>>>>>"
    "/ValueBasedStringSpecType<</Types[/Dict]/Values<</Dict<</Value<</Required true/Types[/String]>>"
    "/Requires<</Required true/Types[/ValueBasedRequiresSpecType]>>>>>>>>"
    "/ValueBasedRequirementsSpecType<</Types[/Dict]/Values<</Dict<<"
    "/Boolean<</Required false/Types[/Array]/Values<</Array<<"
    "/0<</Required true/Types[/ValueBasedBooleanSpecType]>>"
    "/1<</Required false/Types[/ValueBasedBooleanSpecType]>>>>>>>>"
    "/Integer<</Required false/Types[/Array]/Values<</Array<<"
    "/*<</Required true/Types[/ValueBasedIntegerSpecType]>>>>>>>>"
    "/Name<</Required false/Types[/Array]/Values<</Array<<"
    "/*<</Required true/Types[/ValueBasedNameSpecType]>>>>>>>>"
    "/Real<</Required false/Types[/Array]/Values<</Array<<"
    "/*<</Required true/Types[/ValueBasedRealSpecType]>>>>>>>>"
    "/String<</Required false/Types[/Array]/Values<</Array<<"
    "/*<</Required true/Types[/ValueBasedStringSpecType]>>>>>>>>"
    ">>>>>>"
    "/EmbeddedValueListSpec<</Types[/Dict]/Values<</Dict<</*<</Required false/Types[/EmbeddedValueSpec]>>>>>>>>"
    "/EmbeddedValueSpec<</Types[/Dict]/Values<</Dict<<"
    "/Required<</Required true/Types[/Boolean]>>"
    "/Types<</Required false/Types[/TypesSpecType]>>"
    "/Values<</Required false/Types[/ValuesSpecType]>>"
    "/ValueBasedRequirements<</Required false/Types[/ValueBasedRequirementsSpecType]>>>>>>>>"
    "/ValidationSpecType<</Types[/Dict]/Values<</Dict<</*<</Required true/Types[/UserDefinedType]>>>>>>>>"
    ">>";

const GLOB_Object& MetaSpecification()
{
    static const GLOB_Object meta = GLOB_GetDefaultDoc().ParseObject(kMetaSpecificationText, kParseIndirectAll);
    return meta;
}

bool IsBuiltInType(const std::string& name)
{
    static const char* const kBuiltIn[] = {"Null",  "Boolean", "Integer", "Real",  "Name",
                                           "String", "Array",  "Dict",    "Stream"};
    for (const char* builtIn : kBuiltIn)
        if (name == builtIn)
            return true;
    return false;
}

// A key written as a PDF name token, as the object writer writes it.
std::string WrittenName(const std::string& name)
{
    static const char kHexDigits[] = "0123456789ABCDEF";
    std::string out = "/";
    for (const char ch : name) {
        const unsigned char c = static_cast<unsigned char>(ch);
        bool escape = c <= 32 || c >= 127;
        for (const char delimiter : {'#', '%', '(', ')', '/', '<', '>', '[', ']', '{', '}'})
            escape = escape || ch == delimiter;
        if (escape) {
            out += '#';
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string Printed(const GLOB_Object& object)
{
    std::ostringstream out;
    object.Print(out);
    return out.str();
}

// One run of checks; errors are appended to the list it was given.
class iGLOB_ValueChecker {
public:
    iGLOB_ValueChecker(const GLOB_Object& root, const GLOB_Object& types, std::vector<GLIB_Exception>& errors)
        : m_Root(root), m_Types(types), m_Errors(errors)
    {
    }

    void CheckValue(const std::string& path, const GLOB_Object& value, const GLOB_Object& typeSpec, int depth);

private:
    static bool Entry(const GLOB_Object& dict, const std::string& key, GLOB_Object& out)
    {
        const int32_t type = dict.GetType();
        if (type != GLOB_TypeDict && type != GLOB_TypeStream)
            return false;
        const GLOB_Object body = type == GLOB_TypeStream ? dict.GetStreamDict() : dict;
        return body.GetImpl()->DictGetIfKnown(body, key, out);
    }
    static std::string TypeName(const GLOB_Object& object) { return GLOB_GetTypeName(object.GetType()); }
    static std::string JoinedNames(const GLOB_Object& array);
    static bool IsRequired(const GLOB_Object& elementSpec);

    void Record(int code, const std::string& message, std::initializer_list<std::string> parameters, int line);
    bool CheckTypes(const std::string& path, const GLOB_Object& value, const GLOB_Object& types, GLOB_Object* resolved,
                    int depth);
    void CheckValues(const std::string& path, const GLOB_Object& value, const GLOB_Object& rules, int depth);
    void CheckNumber(const std::string& path, const GLOB_Object& value, const GLOB_Object& rules);
    void CheckArray(const std::string& path, const GLOB_Object& value, const GLOB_Object& list, int depth);
    void CheckDict(const std::string& path, const GLOB_Object& value, const GLOB_Object& list, int depth);
    void CheckRequirements(const std::string& path, const GLOB_Object& value, const GLOB_Object& list);

    GLOB_Object m_Root;
    GLOB_Object m_Types;
    std::vector<GLIB_Exception>& m_Errors;
};

void iGLOB_ValueChecker::Record(int code, const std::string& message, std::initializer_list<std::string> parameters,
                                int line)
{
    GLIB_Exception error(code, message, kValidatorSource, line);
    unsigned index = 0;
    for (const std::string& parameter : parameters)
        error.SetParameter(index++, parameter);
    m_Errors.push_back(error);
}

std::string iGLOB_ValueChecker::JoinedNames(const GLOB_Object& array)
{
    std::string out;
    if (array.GetType() != GLOB_TypeArray)
        return out;
    const int32_t count = array.GetImpl()->ArrayLength(array);
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0)
            out += " or ";
        out += array.GetAt(i).GetNameValue();
    }
    return out;
}

bool iGLOB_ValueChecker::IsRequired(const GLOB_Object& elementSpec)
{
    GLOB_Object required;
    return Entry(elementSpec, "Required", required) && required.GetType() == GLOB_TypeBoolean &&
           required.GetImpl()->BooleanValue(required);
}

void iGLOB_ValueChecker::CheckValue(const std::string& path, const GLOB_Object& value, const GLOB_Object& typeSpec,
                                    int depth)
{
    const size_t start = m_Errors.size();
    if (depth > kMaxDepth) {
        Record(1151026, "A supplied preference is of the wrong type.",
               {path, TypeName(value), "a value nested less deeply"}, __LINE__);
        return;
    }
    GLOB_Object spec = typeSpec;
    GLOB_Object types;
    GLOB_Object resolved;
    if (Entry(typeSpec, "Types", types)) {
        CheckTypes(path, value, types, &resolved, depth);
        if (m_Errors.size() > start)
            return;
    }
    if (!resolved.IsEmpty()) {
        GLOB_Object unused;
        if (Entry(typeSpec, "Values", unused))
            Record(1151032, "When a user-defined type is referenced in /Types there must be no /Values spec.", {path},
                   __LINE__);
        if (Entry(typeSpec, "ValueBasedRequirements", unused))
            Record(1151033,
                   "When a user-defined type is referenced in /Types there must be no /ValueBasedRequirements spec.",
                   {path}, __LINE__);
        spec = resolved;
        if (m_Errors.size() > start)
            return;
    }
    GLOB_Object values, rules;
    if (Entry(spec, "Values", values) && Entry(values, TypeName(value), rules)) {
        CheckValues(path, value, rules, depth);
        if (m_Errors.size() > start)
            return;
    }
    GLOB_Object requirements, list;
    if (Entry(spec, "ValueBasedRequirements", requirements) && Entry(requirements, TypeName(value), list))
        CheckRequirements(path, value, list);
}

bool iGLOB_ValueChecker::CheckTypes(const std::string& path, const GLOB_Object& value, const GLOB_Object& types,
                                    GLOB_Object* resolved, int depth)
{
    if (types.GetType() != GLOB_TypeArray)
        return false;
    const int32_t count = types.GetImpl()->ArrayLength(types);
    if (count > 1) {
        for (int32_t i = 0; i < count; ++i) {
            if (!IsBuiltInType(types.GetAt(i).GetNameValue())) {
                Record(1151030, "Multiple types cannot be specified if a user-defined type is specified for a preference.",
                       {path, JoinedNames(types)}, __LINE__);
                return false;
            }
        }
    }
    const std::string valueType = TypeName(value);
    for (int32_t i = 0; i < count; ++i) {
        const std::string name = types.GetAt(i).GetNameValue();
        if (name == valueType)
            return true;
        if (IsBuiltInType(name))
            continue;
        GLOB_Object userType;
        if (!Entry(m_Types, name, userType)) {
            Record(1151031,
                   "The preferences validation specification references a user-defined type that is not defined in the "
                   "specification.",
                   {path, name}, __LINE__);
            return false;
        }
        GLOB_Object innerTypes;
        if (Entry(userType, "Types", innerTypes)) {
            if (depth > kMaxDepth) {
                Record(1151026, "A supplied preference is of the wrong type.",
                       {path, valueType, "a value nested less deeply"}, __LINE__);
                return false;
            }
            CheckTypes(path, value, innerTypes, nullptr, depth + 1);
        }
        if (resolved)
            *resolved = userType;
        return true;
    }
    Record(1151026, "A supplied preference is of the wrong type.", {path, valueType, JoinedNames(types)}, __LINE__);
    return false;
}

void iGLOB_ValueChecker::CheckValues(const std::string& path, const GLOB_Object& value, const GLOB_Object& rules,
                                     int depth)
{
    GLOB_Impl* impl = value.GetImpl();
    switch (value.GetType()) {
    case GLOB_TypeInteger:
    case GLOB_TypeReal:
        CheckNumber(path, value, rules);
        return;
    case GLOB_TypeName:
    case GLOB_TypeString: {
        const bool isName = value.GetType() == GLOB_TypeName;
        std::string text;
        if (isName)
            impl->NameValue(text, value);
        else
            impl->StringValue(text, value);
        std::string allowed;
        const int32_t count = rules.GetType() == GLOB_TypeArray ? rules.GetImpl()->ArrayLength(rules) : 0;
        for (int32_t i = 0; i < count; ++i) {
            const GLOB_Object candidate = rules.GetAt(i);
            if (candidate.GetType() == value.GetType()) {
                std::string candidateText;
                if (isName)
                    candidate.GetImpl()->NameValue(candidateText, candidate);
                else
                    candidate.GetImpl()->StringValue(candidateText, candidate);
                if (candidateText == text)
                    return;
            }
            if (i > 0)
                allowed += " or ";
            allowed += Printed(candidate);
        }
        Record(1151027, "A preference has an invalid value.", {path, Printed(value), allowed}, __LINE__);
        return;
    }
    case GLOB_TypeArray:
        CheckArray(path, value, rules, depth);
        return;
    case GLOB_TypeDict:
    case GLOB_TypeStream:
        CheckDict(path, value, rules, depth);
        return;
    case GLOB_TypeNull:
    case GLOB_TypeBoolean:
        return;
    default:
        GLIB_LogMessage(GLIB_LOG_FATAL, "Invalid preference type.", kValidatorSource, __LINE__);
    }
}

void iGLOB_ValueChecker::CheckNumber(const std::string& path, const GLOB_Object& value, const GLOB_Object& rules)
{
    GLOB_Object minimum, maximum;
    const bool hasMinimum = Entry(rules, "Minimum", minimum);
    const bool hasMaximum = Entry(rules, "Maximum", maximum);
    const bool isInteger = value.GetType() == GLOB_TypeInteger;
    auto number = [](const GLOB_Object& o) {
        return o.GetType() == GLOB_TypeInteger ? static_cast<double>(o.GetImpl()->IntegerValue(o))
                                               : o.GetImpl()->RealValue(o);
    };
    bool bad = false;
    if (isInteger) {
        auto integer = [](const GLOB_Object& o) {
            return o.GetType() == GLOB_TypeInteger ? static_cast<int64_t>(o.GetImpl()->IntegerValue(o))
                                                   : static_cast<int64_t>(o.GetImpl()->RealValue(o));
        };
        const int64_t v = integer(value);
        if (hasMinimum && hasMaximum && integer(maximum) < integer(minimum)) {
            Record(1151034, "The minimum exceeds the maximum specified for this preference specification.",
                   {path, Printed(minimum), Printed(maximum)}, __LINE__);
            return;
        }
        bad = (hasMinimum && v < integer(minimum)) || (hasMaximum && v > integer(maximum));
    } else {
        const double v = number(value);
        if (hasMinimum && hasMaximum && number(maximum) < number(minimum)) {
            Record(1151034, "The minimum exceeds the maximum specified for this preference specification.",
                   {path, Printed(minimum), Printed(maximum)}, __LINE__);
            return;
        }
        // A NaN lies in no range.
        bad = (hasMinimum && !(v >= number(minimum))) || (hasMaximum && !(v <= number(maximum)));
    }
    if (!bad)
        return;
    std::string range;
    if (hasMinimum)
        range += Printed(minimum) + "<=";
    range += "x";
    if (hasMaximum)
        range += "<=" + Printed(maximum);
    Record(1151027, "A preference has an invalid value.", {path, Printed(value), range}, __LINE__);
}

void iGLOB_ValueChecker::CheckArray(const std::string& path, const GLOB_Object& value, const GLOB_Object& list,
                                    int depth)
{
    if (list.GetType() != GLOB_TypeDict)
        return;
    GLOB_Impl* impl = value.GetImpl();
    const int32_t length = impl->ArrayLength(value);
    GLOB_KeyValueList entries;
    list.GetImpl()->DictGetKeyValues(list, entries, true);
    bool hasStar = false;
    int64_t highest = -1;
    for (const auto& [key, elementSpec] : entries) {
        if (key == "*") {
            hasStar = true;
            int32_t checked = 0;
            for (int32_t i = 0; i < length; ++i) {
                GLOB_Object named;
                if (list.GetImpl()->DictGetIfKnown(list, std::to_string(i), named))
                    continue;
                ++checked;
                CheckValue(path + "[" + std::to_string(i) + "]", value.GetAt(i), elementSpec, depth + 1);
            }
            if (IsRequired(elementSpec) && checked == 0)
                Record(1151024, "A required preference is absent from the preferences doc.", {path + "[*]"},
                       __LINE__);
            continue;
        }
        if (key.size() >= 2 && key[0] == '0')
            Record(1151035, "An Array preference value specification uses an index key having a leading zero.",
                   {path, key}, __LINE__);
        if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos) {
            Record(1151036,
                   "An Array preference value specification uses an index key composed of non-digit characters.",
                   {path, key}, __LINE__);
            return;
        }
        int64_t index = 0;
        for (const char digit : key)
            index = std::min<int64_t>(index * 10 + (digit - '0'), INT32_MAX);
        highest = std::max(highest, index);
        const std::string elementPath = path + "[" + key + "]";
        if (index < length)
            CheckValue(elementPath, value.GetAt(static_cast<int32_t>(index)), elementSpec, depth + 1);
        else if (IsRequired(elementSpec))
            Record(1151024, "A required preference is absent from the preferences doc.", {elementPath}, __LINE__);
    }
    if (!hasStar && length > highest + 1)
        Record(1151028, "A preference of type Array has too many elements.",
               {path, std::to_string(length), std::to_string(highest + 1)}, __LINE__);
}

void iGLOB_ValueChecker::CheckDict(const std::string& path, const GLOB_Object& value, const GLOB_Object& list,
                                   int depth)
{
    if (list.GetType() != GLOB_TypeDict)
        return;
    const bool isStream = value.GetType() == GLOB_TypeStream;
    const GLOB_Object dict = isStream ? value.GetStreamDict() : value;
    GLOB_Impl* impl = dict.GetImpl();
    GLOB_KeyValueList entries;
    list.GetImpl()->DictGetKeyValues(list, entries, true);
    GLOB_KeyValueList valueEntries;
    impl->DictGetKeyValues(dict, valueEntries, true);
    auto named = [&list](const std::string& key) { return key != "*" && list.GetImpl()->DictKnown(list, key); };
    bool hasStar = false;
    for (const auto& [key, elementSpec] : entries) {
        if (key == "*") {
            hasStar = true;
            int32_t checked = 0;
            for (const auto& [valueKey, entry] : valueEntries) {
                if (named(valueKey))
                    continue;
                ++checked;
                CheckValue(path + WrittenName(valueKey), entry, elementSpec, depth + 1);
            }
            if (IsRequired(elementSpec) && checked == 0)
                Record(1151024, "A required preference is absent from the preferences doc.", {path + "/*"}, __LINE__);
            continue;
        }
        const std::string entryPath = path + WrittenName(key);
        GLOB_Object entry;
        if (impl->DictGetIfKnown(dict, key, entry))
            CheckValue(entryPath, entry, elementSpec, depth + 1);
        else if (IsRequired(elementSpec))
            Record(1151024, "A required preference is absent from the preferences doc.", {entryPath}, __LINE__);
    }
    if (hasStar)
        return;
    const std::string message =
        std::string("A preference of type ") + (isStream ? "Stream" : "Dict") + " has an unexpected key.";
    for (const auto& [valueKey, entry] : valueEntries)
        if (!named(valueKey))
            Record(1151029, message, {path + WrittenName(valueKey)}, __LINE__);
}

void iGLOB_ValueChecker::CheckRequirements(const std::string& path, const GLOB_Object& value, const GLOB_Object& list)
{
    if (list.GetType() != GLOB_TypeArray)
        return;
    const int32_t count = list.GetImpl()->ArrayLength(list);
    for (int32_t i = 0; i < count; ++i) {
        const GLOB_Object requirement = list.GetAt(i);
        GLOB_Object expected, requiredPaths;
        if (!Entry(requirement, "Value", expected) || !GLOB_Object::CompareDeep(expected, value))
            continue;
        if (!Entry(requirement, "Requires", requiredPaths) || requiredPaths.GetType() != GLOB_TypeArray)
            continue;
        const int32_t items = requiredPaths.GetImpl()->ArrayLength(requiredPaths);
        for (int32_t j = 0; j < items; ++j) {
            const GLOB_Object item = requiredPaths.GetAt(j);
            std::string target;
            if (item.GetType() == GLOB_TypeString) {
                item.GetImpl()->StringValue(target, item);
            } else if (item.GetType() == GLOB_TypeName) {
                const std::string name = item.GetNameValue();
                if (!path.empty() && path.back() == ']') {
                    target = path.substr(0, path.rfind('[') + 1) + name + "]";
                } else {
                    const size_t slash = path.rfind('/');
                    target = (slash == std::string::npos ? std::string() : path.substr(0, slash)) + WrittenName(name);
                }
            } else {
                const std::string text = "Invalid type " + TypeName(item) + " for Requires entry";
                GLIB_LogMessage(GLIB_LOG_FATAL, text.c_str(), kValidatorSource, __LINE__);
                continue;
            }
            bool known = false;
            try {
                known = m_Root.KnownPath(target.c_str());
            } catch (const GLIB_Exception&) {
                known = false;  // a path that cannot be walked finds nothing
            }
            if (!known)
                Record(1151025, "A conditionally required preference is absent from the preferences doc.",
                       {target, path, Printed(value)}, __LINE__);
        }
    }
}
}  // namespace

GLOB_PreferencesValidator::GLOB_PreferencesValidator(const GLOB_Object& specification) : m_Specification(specification)
{
}

GLOB_PreferencesValidator::GLOB_PreferencesValidator(const std::string& specificationText)
    : m_Specification(GLOB_GetDefaultDoc().ParseObject(specificationText.c_str(), kParseIndirectAll))
{
}

GLOB_PreferencesValidator::GLOB_PreferencesValidator(const char* specificationText)
    : m_Specification(GLOB_GetDefaultDoc().ParseObject(specificationText ? specificationText : "", kParseIndirectAll))
{
}

bool GLOB_PreferencesValidator::Validate(const GLOB_Object& value, const std::string& typeName)
{
    m_Errors.clear();
    if (!m_SpecificationChecked) {
        std::vector<GLIB_Exception> found;
        const GLOB_Object& meta = MetaSpecification();
        GLOB_Object metaType;
        meta.GetImpl()->DictGetIfKnown(meta, "ValidationSpecType", metaType);
        iGLOB_ValueChecker(m_Specification, meta, found).CheckValue("", m_Specification, metaType, 0);
        for (GLIB_Exception& error : found) {
            const int code = error.GetCode();
            GLIB_Exception mapped(code >= 1151024 && code <= 1151029 ? code + 13 : code, error.GetMessage(),
                                  kValidatorSource, error.GetLine());
            const GLIB_WStringArray parameters = error.GetParameters();
            for (unsigned i = 0; i < parameters.size(); ++i)
                mapped.SetParameter(i, parameters[i]);
            m_Errors.push_back(mapped);
        }
        m_SpecificationChecked = found.empty();
        if (!m_SpecificationChecked)
            return false;
    }
    GLOB_Object typeSpec;
    if (m_Specification.GetType() == GLOB_TypeDict)
        m_Specification.GetImpl()->DictGetIfKnown(m_Specification, typeName, typeSpec);
    iGLOB_ValueChecker(value, m_Specification, m_Errors).CheckValue("", value, typeSpec, 0);
    return m_Errors.empty();
}

GLIB_Exception GLOB_PreferencesValidator::GetError(size_t n) const
{
    if (n >= m_Errors.size())
        throw std::out_of_range("invalid vector<T> subscript");
    return m_Errors[n];
}
