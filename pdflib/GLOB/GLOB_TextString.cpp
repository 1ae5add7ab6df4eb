#include "GLOB/GLOB_TextString.h"

#include <algorithm>
#include <cstdint>

#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Impl.h"

namespace {

bool HasUTF16BEMark(const std::string& text)
{
    return text.size() >= 2 && static_cast<uint8_t>(text[0]) == 0xFE && static_cast<uint8_t>(text[1]) == 0xFF;
}

}  // namespace

std::wstring GLOB_DecodeUTF16(const std::string& bytes, size_t offset, bool bigEndian)
{
    std::wstring out;
    const auto unitAt = [&](size_t at) {
        const auto b0 = static_cast<uint8_t>(bytes[at]);
        const auto b1 = static_cast<uint8_t>(bytes[at + 1]);
        return bigEndian ? static_cast<uint32_t>(b0 << 8 | b1) : static_cast<uint32_t>(b1 << 8 | b0);
    };
    for (size_t at = offset; at + 1 < bytes.size(); at += 2) {
        const uint32_t unit = unitAt(at);
        if (unit >= 0xD800 && unit < 0xDC00 && at + 3 < bytes.size()) {
            const uint32_t low = unitAt(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                out += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                at += 2;
                continue;
            }
        }
        out += static_cast<wchar_t>(unit);
    }
    return out;
}

std::string GLOB_EncodeUTF16BE(const std::wstring& text)
{
    std::string out;
    const auto put = [&out](uint32_t unit) {
        out += static_cast<char>(unit >> 8);
        out += static_cast<char>(unit & 0xFF);
    };
    for (const wchar_t ch : text) {
        const auto c = static_cast<uint32_t>(ch);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            put(c > 0x10FFFF ? 0xFFFD : c);
        }
    }
    return out;
}

std::string GLOB_TextStringFromWide(const wchar_t* text)
{
    if (!text || !*text)
        return std::string();
    return GLOB_TextStringFromWide(std::wstring(text));
}

std::string GLOB_TextStringFromWide(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    return std::string("\xFE\xFF") + GLOB_EncodeUTF16BE(text);
}

std::wstring GLOB_TextStringToWide(const std::string& text)
{
    if (HasUTF16BEMark(text))
        return GLOB_DecodeUTF16(text, 2, true);
    return GLIB_NarrowToWide(text);
}

int GLOB_CompareTextStrings(const std::string& a, const std::string& b)
{
    if (a.size() < 2 && b.size() < 2)
        return a.compare(b);
    const std::wstring wa = GLOB_TextStringToWide(a);
    const std::wstring wb = GLOB_TextStringToWide(b);
    const size_t common = std::min(wa.size(), wb.size());
    for (size_t i = 0; i < common; ++i) {
        if (wa[i] != wb[i])
            return static_cast<uint32_t>(wa[i]) < static_cast<uint32_t>(wb[i]) ? -1 : 1;
    }
    if (wa.size() == wb.size())
        return 0;
    return wa.size() < wb.size() ? -1 : 1;
}

bool GLOB_IsMatrix(const GLOB_Object& object)
{
    if (object.GetType() != GLOB_TypeArray || object.GetImpl()->ArrayLength(object) != 6)
        return false;
    for (int32_t i = 0; i < 6; ++i) {
        const GLOB_ObjectType kind = object.GetAt(i).GetType();
        if (kind != GLOB_TypeInteger && kind != GLOB_TypeReal)
            return false;
    }
    return true;
}
