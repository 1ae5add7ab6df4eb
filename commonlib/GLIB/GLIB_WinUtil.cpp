#include "GLIB/GLIB_WinUtil.h"

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_TextConversion.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sstream>

namespace {

constexpr wchar_t kEscapeFirst = 0xDC80;
constexpr wchar_t kEscapeLast = 0xDCFF;

// Appends the UTF-8 form of one code point; false when it has none.
bool AppendUtf8(std::string& out, wchar_t wc)
{
    const auto c = static_cast<std::uint32_t>(wc);
    if (c >= static_cast<std::uint32_t>(kEscapeFirst) && c <= static_cast<std::uint32_t>(kEscapeLast)) {
        out.push_back(static_cast<char>(c - 0xDC00));
        return true;
    }
    if (c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return false;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return true;
}

[[noreturn]] void ThrowConversion(const char* message, int line, const std::wstring& p0,
                                  const std::wstring& p1, const std::wstring* p2)
{
    GLIB_Exception e(1125006, message, __FILE__, line);
    e.SetParameter(0, p0);
    e.SetParameter(1, p1);
    if (p2)
        e.SetParameter(2, *p2);
    throw e;
}

} // namespace

bool GLIB_WideToPath(const std::wstring& path, std::string& out, std::size_t* badIndex)
{
    out.clear();
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (!AppendUtf8(out, path[i])) {
            if (badIndex)
                *badIndex = i;
            return false;
        }
    }
    return true;
}

std::wstring GLIB_PathToWide(const std::string& path)
{
    std::wstring out;
    out.reserve(path.size());
    const auto* s = reinterpret_cast<const unsigned char*>(path.data());
    const std::size_t n = path.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        std::uint32_t cp = 0;
        std::size_t len = 0;
        if (b < 0x80) {
            cp = b;
            len = 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            cp = b & 0x1F;
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            cp = b & 0x0F;
            len = 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            cp = b & 0x07;
            len = 4;
        }
        bool ok = len != 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Refuse overlong forms, surrogates and values past U+10FFFF.
        if (ok && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                   (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (b != 0 && ok) {
            out.push_back(static_cast<wchar_t>(cp));
            i += len;
        } else {
            out.push_back(static_cast<wchar_t>(0xDC00 + b));
            ++i;
        }
    }
    return out;
}

void GLIB_PathToMultiByte(char* buffer, const wchar_t* path, std::size_t size)
{
    if (buffer && size > 0)
        buffer[0] = '\0';
    const std::wstring full = path ? path : L"";
    std::string out;
    std::size_t start = 0;
    if (!full.empty() && full[0] == L'/') {
        out = "/";
        start = 1;
    }
    while (start <= full.size()) {
        std::size_t end = full.find(L'/', start);
        if (end == std::wstring::npos)
            end = full.size();
        const std::wstring component = full.substr(start, end - start);
        std::string converted;
        if (!GLIB_WideToPath(component, converted)) {
            // A name that has no narrow form cannot exist on this file system,
            // and there is no short name to use in its place.
            const std::wstring upTo = full.substr(0, end);
            const std::wstring text = GLIB_GetWin32ErrorStringWide(EILSEQ);
            ThrowConversion("FindFirstFileW() failed", __LINE__, full, upTo, &text);
        }
        out += converted;
        if (end < full.size())
            out.push_back('/');
        if (buffer == nullptr || out.size() + 1 > size) {
            const std::wstring text = GLIB_GetWin32ErrorStringWide(ENAMETOOLONG);
            ThrowConversion("WideCharToMultiByte() failed", __LINE__, full, component, &text);
        }
        std::memcpy(buffer, out.data(), out.size());
        buffer[out.size()] = '\0';
        if (end == full.size())
            break;
        start = end + 1;
    }
}

void GLIB_PathToMultiByte(const wchar_t* path, char* buffer, std::size_t size)
{
    GLIB_PathToMultiByte(buffer, path, size);
}

std::wstring GLIB_GetWin32ErrorStringWide(int code)
{
    std::wostringstream s;
    const char* text = strerrordesc_np(code);
    if (text)
        s << GLIB_NarrowToWide(std::string(text));
    else
        s << L"The error string could not be translated";
    s << L" (code: " << code << L")";
    return s.str();
}

std::string GLIB_GetWin32ErrorString(int code)
{
    return GLIB_WideToNarrow(GLIB_GetWin32ErrorStringWide(code));
}

int GLIB_AnsiToWide(wchar_t* buffer, const char* text, int size)
{
    if (!text || size < 0)
        return 0;
    const std::wstring wide = GLIB_NarrowToWide(std::string(text));
    const int needed = static_cast<int>(wide.size()) + 1;
    if (size == 0)
        return needed;
    if (!buffer || needed > size)
        return 0;
    std::memcpy(buffer, wide.c_str(), sizeof(wchar_t) * static_cast<std::size_t>(needed));
    return needed;
}

int GLIB_WideToAnsi(const wchar_t* text, char* buffer, int size)
{
    if (!text || size < 0)
        return 0;
    const std::string narrow = GLIB_WideToNarrow(std::wstring(text));
    const int needed = static_cast<int>(narrow.size()) + 1;
    if (size == 0)
        return needed;
    if (!buffer || needed > size)
        return 0;
    std::memcpy(buffer, narrow.c_str(), static_cast<std::size_t>(needed));
    return needed;
}
