#include "GLOB/filespec/GLOB_FileSpecification.h"

#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_Names.h"

namespace {

const char kSource[] = "GLOB_FileSpecification";
constexpr size_t kNone = std::string::npos;

// Reads the component at pos up to the separator; pos moves past it, to the
// end of the text for the last component, and to none once the text is used up.
std::string ReadComponent(const std::string& text, char separator, size_t& pos)
{
    if (pos == kNone || pos >= text.size()) {
        pos = kNone;
        return std::string();
    }
    const size_t at = text.find(separator, pos);
    std::string component;
    if (at != kNone) {
        component.assign(text, pos, at - pos);
        pos = at + 1;
    } else {
        component.assign(text, pos, kNone);
        pos = text.size();
    }
    return component;
}

// A component of a file specification string: an escaped '/' joins the next
// part to it.
std::string ReadSpecComponent(const std::string& text, size_t& pos)
{
    std::string component = ReadComponent(text, '/', pos);
    while (!component.empty() && component.back() == '\\' && pos != kNone) {
        component.back() = '/';
        if (pos < text.size())
            component += ReadComponent(text, '/', pos);
        else
            break;
    }
    return component;
}

}  // namespace

std::string GLOB_GetFileSpecString(const GLOB_Object& fileSpec)
{
    const GLOB_ObjectType kind = fileSpec.GetType();
    if (kind == GLOB_TypeString)
        return fileSpec.GetText();
    if (kind != GLOB_TypeDict) {
        GLIB_OStringStream text;
        text << "Unexpected file specification object type: " << GLOB_GetTypeName(kind)
             << ", must be string or dictionary";
        GLIB_LogMessage(3, text.str().c_str(), kSource, __LINE__);
        return std::string();
    }
    if (!fileSpec.HasType(GLOB_KeyFilespec)) {
        GLIB_LogMessage(3, "Dictionary is not a valid file specification dictionary", kSource, __LINE__);
        return std::string();
    }
    GLOB_Impl* impl = fileSpec.GetImpl();
    GLOB_Object entry;
    if (impl->DictGetIfKnown(fileSpec, GLOB_KeyDOS, entry) && entry.GetType() == GLOB_TypeString)
        return entry.GetText();
    if (impl->DictGetIfKnown(fileSpec, GLOB_KeyFileSpecF, entry) && entry.GetType() == GLOB_TypeString)
        return entry.GetText();
    GLIB_LogMessage(3,
                    "File specification dictionary defines neither "
                    "a valid platform-dependent or platform-independent path",
                    kSource, __LINE__);
    return std::string();
}

std::string GLOB_FileSpecStringToPath(const std::string& text)
{
    size_t pos = 0;
    std::string component = ReadSpecComponent(text, pos);
    std::string path;
    if (pos == kNone)
        return path;
    if (!text.empty() && text[0] == '/')
        path.push_back('/');
    bool first = true;
    for (;;) {
        if (!component.empty()) {
            if (!first)
                path += '/';
            path += component;
            first = false;
        }
        if (pos == kNone)
            break;
        component = ReadSpecComponent(text, pos);
    }
    return path;
}

std::string GLOB_FileSpecStringToPath(const char* text)
{
    return GLOB_FileSpecStringToPath(std::string(text ? text : ""));
}

std::string GLOB_FileSpecToPath(const GLOB_Object& fileSpec)
{
    return GLOB_FileSpecStringToPath(GLOB_GetFileSpecString(fileSpec));
}

std::string GLOB_PathToFileSpecString(const std::string& path)
{
    std::string result;
    if (path.empty())
        return result;
    if (path[0] == '/')
        result.push_back('/');
    size_t pos = 0;
    bool first = true;
    while (pos != kNone) {
        const std::string component = ReadComponent(path, '/', pos);
        if (component.empty())
            continue;
        if (!first)
            result += '/';
        result += component;
        first = false;
    }
    return result;
}

std::string GLOB_FileSpecStringFileName(const std::string& text)
{
    std::string name;  // built backwards
    size_t i = text.size();
    while (i > 0) {
        const char c = text[i - 1];
        if (c == '/') {
            if (i >= 2 && text[i - 2] == '\\') {
                name += '/';
                i -= 2;
                continue;
            }
            break;
        }
        name += c;
        --i;
    }
    return std::string(name.rbegin(), name.rend());
}
