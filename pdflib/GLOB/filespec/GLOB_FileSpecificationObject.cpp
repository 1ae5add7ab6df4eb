// GLOB_FileSpecification: the file specification object (declared in
// GLOB_FileSpecification.h beside the path functions).
#include <algorithm>
#include <cstdint>

#include "GFIL/GFIL_FileSystem.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/filespec/GLOB_FileSpecification.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/GLOB_TextString.h"

namespace {

const char kFileSpecSource[] = "GLOB_FileSpecification";
constexpr int kInvalidFileSpecification = 1151044;

[[noreturn]] void ThrowInvalidPath(const char* text, const std::string& pathString, int line)
{
    throw GLIB_Exception(kInvalidFileSpecification, std::string(text) + pathString, kFileSpecSource, line);
}

bool IsNullValue(const GLOB_Object& value) { return value.IsEmpty() || value.GetType() == GLOB_TypeNull; }

GLOB_Doc DocOrDefault(const GLOB_Doc* doc) { return doc && doc->IsValid() ? *doc : GLOB_GetDefaultDoc(); }

bool HasMark(const std::string& text, uint8_t first, uint8_t second)
{
    return text.size() >= 2 && static_cast<uint8_t>(text[0]) == first && static_cast<uint8_t>(text[1]) == second;
}

// The string check of one path entry.
bool CheckPathEntry(const std::string& key, const GLOB_Object& value, GLIB_OStringStream& out)
{
    if (value.GetType() == GLOB_TypeString) {
        if (!value.GetText().empty())
            return true;
        out << "Empty " << key << " string.\n";
        return false;
    }
    out << "Invalid " << key << " object of type: " << GLOB_GetTypeName(value.GetType()) << ".\n";
    return false;
}

bool IsTwoStrings(const GLOB_Object& array)
{
    return array.GetType() == GLOB_TypeArray && array.GetImpl()->ArrayLength(array) == 2 &&
           array.GetAt(0).GetType() == GLOB_TypeString && array.GetAt(1).GetType() == GLOB_TypeString;
}

}  // namespace

const char* const GLOB_FileSpecification::kPlatformKey = "DOS";

GLOB_FileSpecification::GLOB_FileSpecification(const GLOB_Doc* doc)
    : m_Specification(DocOrDefault(doc).NewString(std::string(), true))
{
}

GLOB_FileSpecification::GLOB_FileSpecification(const GFIL_FileSpec& file, bool absolute, const GLOB_Doc* doc)
    : GLOB_FileSpecification(doc)
{
    SetPath("F", file, absolute ? GFIL_FileSpec() : DocOrDefault(doc).GetFileSysPath());
}

GLOB_FileSpecification::GLOB_FileSpecification(const GLOB_Object& specification) : m_Specification(specification)
{
}

bool GLOB_FileSpecification::Validate(const GLOB_Object& object, std::string* messages)
{
    GLIB_OStringStream out;
    bool valid = true;
    if (object.GetType() != GLOB_TypeDict) {
        valid = CheckPathEntry("F", object, out);
    } else {
        GLOB_Impl* impl = object.GetImpl();
        GLOB_Object entry;
        if (impl->DictGetIfKnown(object, "Type", entry) &&
            !(entry.GetType() == GLOB_TypeName && entry.GetNameValue() == "Filespec")) {
            out << "Type" << " must be the name " << "Filespec" << "\n";
            valid = false;
        }
        if (impl->DictGetIfKnown(object, "FS", entry) && entry.GetType() != GLOB_TypeName) {
            out << "Invalid file system name of type " << GLOB_GetTypeName(entry.GetType()) << "\n";
            valid = false;
        }
        if (impl->DictGetIfKnown(object, "ID", entry) && !IsTwoStrings(entry)) {
            out << "Invalid file identifier\n";
            valid = false;
        }
        if (impl->DictGetIfKnown(object, "V", entry) && entry.GetType() != GLOB_TypeBoolean) {
            out << "Invalid volatile flag of type: " << GLOB_GetTypeName(entry.GetType()) << "\n";
            valid = false;
        }
        bool anyPath = false;
        for (const char* key : {"F", "Mac", "DOS", "Unix"}) {
            if (!impl->DictGetIfKnown(object, key, entry))
                continue;
            if (CheckPathEntry(key, entry, out))
                anyPath = true;
            else
                valid = false;
        }
        if (!anyPath) {
            out << "File specification string is not defined.\n";
            valid = false;
        }
    }
    if (messages)
        *messages += out.str();
    return valid;
}

GLOB_Object GLOB_FileSpecification::GetEntry(const std::string& key) const
{
    const GLOB_ObjectType kind = m_Specification.GetType();
    GLOB_Object entry;
    if (kind == GLOB_TypeDict)
        m_Specification.GetImpl()->DictGetIfKnown(m_Specification, key, entry);
    else if (kind == GLOB_TypeString && key == "F")
        entry = m_Specification;
    return entry;
}

void GLOB_FileSpecification::PutEntry(const std::string& key, const GLOB_Object& value)
{
    GLOB_Doc doc = m_Specification.GetDoc();
    if (m_Specification.GetType() != GLOB_TypeDict) {
        if (key == "F" && (IsNullValue(value) || value.GetType() == GLOB_TypeString)) {
            // The string itself is the "F" entry.
            m_Specification = doc.NewString(IsNullValue(value) ? std::string() : value.GetText(), true);
            return;
        }
        if (IsNullValue(value))
            return;
        GLOB_Object dict = doc.NewDict(0, true);
        dict.GetImpl()->DictPut(dict, "Type", doc.NewName("Filespec"));
        if (m_Specification.GetType() == GLOB_TypeString)
            dict.GetImpl()->DictPut(dict, "F", m_Specification);
        m_Specification = dict;
    }
    GLOB_Impl* impl = m_Specification.GetImpl();
    if (IsNullValue(value)) {
        if (impl->DictKnown(m_Specification, key))
            impl->DictRemove(m_Specification, key);
        return;
    }
    m_Specification.PutCopied(key, value);
}

std::string GLOB_FileSpecification::GetPathString() const
{
    GLOB_Object entry = GetEntry(kPlatformKey);
    if (entry.GetType() != GLOB_TypeString)
        entry = GetEntry("F");
    return entry.GetType() == GLOB_TypeString ? entry.GetText() : std::string();
}

bool GLOB_FileSpecification::IsAbsolute() const
{
    const std::string path = GetPathString();
    if (!path.empty() && path[0] == '/')
        return true;
    return (HasMark(path, 0xFE, 0xFF) || HasMark(path, 0xFF, 0xFE)) && path.size() > 2 && path[2] == '/';
}

std::wstring GLOB_FileSpecification::GetFileName() const
{
    std::vector<std::wstring> components;
    bool absolute = false;
    SplitPathString(GetPathString(), components, absolute);
    return components.empty() ? std::wstring() : components.back();
}

GFIL_FileSpec GLOB_FileSpecification::GetFile() const
{
    return ToFile(GetPathString(), m_Specification.GetDoc());
}

void GLOB_FileSpecification::SplitPathString(const std::string& pathString, std::vector<std::wstring>& components,
                                             bool& absolute)
{
    components.clear();
    size_t at = 0;
    int utf16 = 0;  // 0: 8-bit, 1: big-endian, 2: little-endian
    if (HasMark(pathString, 0xFE, 0xFF))
        utf16 = 1;
    else if (HasMark(pathString, 0xFF, 0xFE))
        utf16 = 2;
    if (utf16)
        at = 2;
    absolute = at < pathString.size() && pathString[at] == '/';
    if (absolute)
        ++at;
    std::string bytes;
    const auto finish = [&]() {
        if (bytes.empty())
            return;
        if (utf16) {
            components.push_back(GLOB_DecodeUTF16(bytes, 0, utf16 == 1));
        } else {
            std::wstring component;
            for (const char c : bytes)
                component += static_cast<wchar_t>(static_cast<uint8_t>(c));
            components.push_back(component);
        }
        bytes.clear();
    };
    for (; at < pathString.size(); ++at) {
        const char c = pathString[at];
        if (c == '\\' && at + 1 < pathString.size() && pathString[at + 1] == '/') {
            bytes += '/';
            ++at;
        } else if (c == '/') {
            finish();
        } else {
            bytes += c;
        }
    }
    finish();
}

std::string GLOB_FileSpecification::MakePathString(const std::vector<std::wstring>& components, bool absolute)
{
    const bool narrow = std::all_of(components.begin(), components.end(), [](const std::wstring& component) {
        return std::all_of(component.begin(), component.end(),
                           [](wchar_t c) { return static_cast<uint32_t>(c) < 0x80; });
    });
    std::string out;
    if (!narrow)
        out = "\xFE\xFF";
    if (absolute)
        out += '/';
    for (size_t i = 0; i < components.size(); ++i) {
        if (i > 0)
            out += '/';
        if (narrow) {
            out += GLIB_WideToNarrow(components[i]);
            continue;
        }
        for (const char byte : GLOB_EncodeUTF16BE(components[i])) {
            if (byte == '/')
                out += '\\';
            out += byte;
        }
    }
    return out;
}

std::vector<std::wstring> GLOB_FileSpecification::FileComponents(const GFIL_FileSpec& file)
{
    std::vector<std::wstring> components;
    if (!file || !file->HasPath())
        return components;
    const std::wstring& path = file->GetPath();
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(L'/', start);
        if (end == std::wstring::npos)
            end = path.size();
        if (end > start)
            components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

GFIL_FileSpec GLOB_FileSpecification::ToFile(const std::string& pathString, const GLOB_Doc& base)
{
    std::vector<std::wstring> components;
    bool absolute = false;
    SplitPathString(pathString, components, absolute);
    if (components.empty())
        ThrowInvalidPath("Invalid file specification ", pathString, __LINE__);
    // No file name here holds a "/" or a zero character: such a component
    // would split into other components, or end the path early, and so name
    // another file than the one written.
    for (const std::wstring& component : components) {
        if (component.find_first_of(std::wstring(L"/\0", 2)) != std::wstring::npos)
            ThrowInvalidPath("Invalid file specification ", pathString, __LINE__);
    }
    if (!absolute) {
        const GFIL_FileSpec baseFile = base.IsValid() ? base.GetFileSysPath() : GFIL_FileSpec();
        std::vector<std::wstring> folder = FileComponents(baseFile);
        if (folder.empty())
            ThrowInvalidPath("Invalid relative file specification ", pathString, __LINE__);
        folder.pop_back();
        components.insert(components.begin(), folder.begin(), folder.end());
    }
    if (components.front() == L".." || components.back() == L"..")
        ThrowInvalidPath("Invalid relative file specification ", pathString, __LINE__);
    std::vector<std::wstring> resolved;
    for (const std::wstring& component : components) {
        if (component != L"..") {
            resolved.push_back(component);
            continue;
        }
        if (resolved.empty())  // above the root
            ThrowInvalidPath("Invalid relative file specification ", pathString, __LINE__);
        resolved.pop_back();
    }
    if (resolved.empty())
        ThrowInvalidPath("Invalid relative file specification ", pathString, __LINE__);
    std::wstring path;
    for (const std::wstring& component : resolved)
        path += L"/" + component;
    return GFIL_FileSpecFromPath(path);
}

void GLOB_FileSpecification::SetPath(const std::string& key, const GFIL_FileSpec& file, const GFIL_FileSpec& base)
{
    std::vector<std::wstring> components = FileComponents(file);
    if (components.empty()) {
        PutEntry(key, GLOB_Object());
        return;
    }
    const std::vector<std::wstring> baseComponents = FileComponents(base);
    const bool relative = !baseComponents.empty();
    if (relative) {
        const size_t limit = std::min(components.size(), baseComponents.size()) - 1;
        size_t common = 0;
        while (common < limit && components[common] == baseComponents[common])
            ++common;
        components.erase(components.begin(), components.begin() + static_cast<std::ptrdiff_t>(common));
        // One ".." for every folder of the base below the shared part.
        const size_t up = baseComponents.size() - common - 1;
        components.insert(components.begin(), up, L"..");
    }
    const std::string pathString = MakePathString(components, !relative);
    // The syntax cannot hold a component whose bytes end in a backslash before
    // a separator: it would read as an escaped "/" and name another file.
    std::vector<std::wstring> readBack;
    bool absolute = false;
    SplitPathString(pathString, readBack, absolute);
    if (readBack != components)
        ThrowInvalidPath("Invalid file specification ", pathString, __LINE__);
    PutEntry(key, m_Specification.GetDoc().NewString(pathString));
}

bool GLOB_FileSpecification::GetFileSystem(std::string& name) const
{
    const GLOB_Object entry = GetEntry("FS");
    if (entry.GetType() != GLOB_TypeName)
        return false;
    name = entry.GetNameValue();
    return true;
}

void GLOB_FileSpecification::SetFileSystem(const std::string& name)
{
    PutEntry("FS", name.empty() ? GLOB_Object() : m_Specification.GetDoc().NewName(name));
}

bool GLOB_FileSpecification::IsVolatile() const
{
    const GLOB_Object entry = GetEntry("V");
    return entry.GetType() == GLOB_TypeBoolean && entry.GetImpl()->BooleanValue(entry);
}

void GLOB_FileSpecification::SetVolatile(bool flag)
{
    PutEntry("V", flag ? m_Specification.GetDoc().NewBoolean(true) : GLOB_Object());
}

bool GLOB_FileSpecification::GetID(std::string& first, std::string& second) const
{
    const GLOB_Object entry = GetEntry("ID");
    if (!IsTwoStrings(entry))
        return false;
    first = entry.GetAt(0).GetText();
    second = entry.GetAt(1).GetText();
    return true;
}

void GLOB_FileSpecification::SetID(const std::string& first, const std::string& second)
{
    if (first.empty() || second.empty())
        return;
    const GLOB_Doc doc = m_Specification.GetDoc();
    GLOB_Object array = doc.NewArray(2);
    array.GetImpl()->ArrayInsert(array, 0, doc.NewString(first));
    array.GetImpl()->ArrayInsert(array, 1, doc.NewString(second));
    PutEntry("ID", array);
}
