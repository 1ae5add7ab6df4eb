#include "GLIB/GLIB_TextConversion.h"

#include <algorithm>
#include <ostream>

namespace {

// Windows-1252 bytes 0x80..0x9F. The five bytes that the code page leaves
// undefined map to the C1 control of the same value, both ways.
constexpr wchar_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A base letter followed by a combining mark that the code page holds as one
// precomposed character.
struct Composition
{
    unsigned char base;
    wchar_t mark;
    unsigned char byte;
};

constexpr Composition kCompositions[] = {
    {0x41, 0x0300, 0xC0}, {0x41, 0x0301, 0xC1}, {0x41, 0x0302, 0xC2}, {0x41, 0x0303, 0xC3},
    {0x41, 0x0308, 0xC4}, {0x41, 0x030A, 0xC5}, {0x43, 0x0327, 0xC7}, {0x45, 0x0300, 0xC8},
    {0x45, 0x0301, 0xC9}, {0x45, 0x0302, 0xCA}, {0x45, 0x0308, 0xCB}, {0x49, 0x0300, 0xCC},
    {0x49, 0x0301, 0xCD}, {0x49, 0x0302, 0xCE}, {0x49, 0x0308, 0xCF}, {0x4E, 0x0303, 0xD1},
    {0x4F, 0x0300, 0xD2}, {0x4F, 0x0301, 0xD3}, {0x4F, 0x0302, 0xD4}, {0x4F, 0x0303, 0xD5},
    {0x4F, 0x0308, 0xD6}, {0x53, 0x030C, 0x8A}, {0x55, 0x0300, 0xD9}, {0x55, 0x0301, 0xDA},
    {0x55, 0x0302, 0xDB}, {0x55, 0x0308, 0xDC}, {0x59, 0x0301, 0xDD}, {0x59, 0x0308, 0x9F},
    {0x5A, 0x030C, 0x8E}, {0x61, 0x0300, 0xE0}, {0x61, 0x0301, 0xE1}, {0x61, 0x0302, 0xE2},
    {0x61, 0x0303, 0xE3}, {0x61, 0x0308, 0xE4}, {0x61, 0x030A, 0xE5}, {0x63, 0x0327, 0xE7},
    {0x65, 0x0300, 0xE8}, {0x65, 0x0301, 0xE9}, {0x65, 0x0302, 0xEA}, {0x65, 0x0308, 0xEB},
    {0x69, 0x0300, 0xEC}, {0x69, 0x0301, 0xED}, {0x69, 0x0302, 0xEE}, {0x69, 0x0308, 0xEF},
    {0x6E, 0x0303, 0xF1}, {0x6F, 0x0300, 0xF2}, {0x6F, 0x0301, 0xF3}, {0x6F, 0x0302, 0xF4},
    {0x6F, 0x0303, 0xF5}, {0x6F, 0x0308, 0xF6}, {0x73, 0x030C, 0x9A}, {0x75, 0x0300, 0xF9},
    {0x75, 0x0301, 0xFA}, {0x75, 0x0302, 0xFB}, {0x75, 0x0308, 0xFC}, {0x79, 0x0301, 0xFD},
    {0x79, 0x0308, 0xFF}, {0x7A, 0x030C, 0x9E},
};

wchar_t ByteToWide(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80];
    return static_cast<wchar_t>(byte);
}

// The byte for one wide unit, or -1 when the code page has none.
int WideToByte(wchar_t unit)
{
    const auto value = static_cast<unsigned long>(unit);
    if (value < 0x80 || (value >= 0xA0 && value <= 0xFF))
        return static_cast<int>(value);
    for (int i = 0; i < 32; ++i)
        if (static_cast<unsigned long>(kHighControls[i]) == value)
            return 0x80 + i;
    return -1;
}

int Compose(wchar_t base, wchar_t mark)
{
    // Every mark of the table is a combining diacritical mark: text without
    // one is narrowed without a look at the table.
    if (mark < 0x0300 || mark > 0x036F)
        return -1;
    for (const Composition& c : kCompositions)
        if (c.mark == mark && static_cast<wchar_t>(c.base) == base)
            return c.byte;
    return -1;
}

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Narrows [text, text + length) into out, stopping at the first zero unit.
void Narrow(const wchar_t* text, std::size_t length, std::string& out)
{
    out.clear();
    out.reserve(length);
    for (std::size_t i = 0; i < length && text[i] != 0; ++i)
    {
        const wchar_t unit = text[i];
        if (i + 1 < length && text[i + 1] != 0)
        {
            const int composed = unit < 0x80 ? Compose(unit, text[i + 1]) : -1;
            if (composed >= 0)
            {
                out.push_back(static_cast<char>(composed));
                ++i;
                continue;
            }
            if (IsHighSurrogate(unit) && IsLowSurrogate(text[i + 1]))
            {
                out.push_back('?');
                ++i;
                continue;
            }
        }
        const int byte = WideToByte(unit);
        out.push_back(byte >= 0 ? static_cast<char>(byte) : '?');
    }
}

void Widen(const char* text, std::size_t length, std::wstring& out)
{
    out.clear();
    out.reserve(length);
    for (std::size_t i = 0; i < length && text[i] != 0; ++i)
        out.push_back(ByteToWide(static_cast<unsigned char>(text[i])));
}

const wchar_t kEmptyWide[1] = {0};
const char kEmptyNarrow[1] = {0};

} // namespace

std::wstring GLIB_NarrowToWide(const std::string& text)
{
    std::wstring out;
    Widen(text.data(), text.size(), out);
    return out;
}

std::wstring GLIB_NarrowToWide(const char* text)
{
    std::wstring out;
    if (text)
        Widen(text, std::char_traits<char>::length(text), out);
    return out;
}

std::string GLIB_WideToNarrow(const std::wstring& text)
{
    std::string out;
    Narrow(text.data(), text.size(), out);
    return out;
}

std::string GLIB_WideToNarrow(const wchar_t* text)
{
    std::string out;
    if (text)
        Narrow(text, std::char_traits<wchar_t>::length(text), out);
    return out;
}

void GLIB_StringToWide(const std::string& text, std::wstring& out)
{
    Widen(text.data(), text.size(), out);
}

void GLIB_WStringToNarrow(const std::wstring& text, std::string& out)
{
    Narrow(text.data(), text.size(), out);
}

const wchar_t* GLIB_MultiByteToWide(wchar_t* buffer, const char* text, std::size_t size)
{
    if (size == 0 || !buffer)
        return kEmptyWide;
    const std::wstring wide = GLIB_NarrowToWide(text);
    const std::size_t count = std::min(wide.size(), size - 1);
    std::copy_n(wide.data(), count, buffer);
    buffer[count] = 0;
    return buffer;
}

const char* GLIB_WideToMultiByte(char* buffer, const wchar_t* text, std::size_t size)
{
    if (size == 0 || !buffer)
        return kEmptyNarrow;
    const std::string narrow = GLIB_WideToNarrow(text);
    const std::size_t count = std::min(narrow.size(), size - 1);
    std::copy_n(narrow.data(), count, buffer);
    buffer[count] = 0;
    return buffer;
}

std::wostream& GLIB_WriteStringWide(std::wostream& out, const std::string& text)
{
    if (!text.empty())
        out << GLIB_NarrowToWide(text);
    return out;
}

std::ostream& GLIB_WriteWideString(std::ostream& out, const std::wstring& text)
{
    if (!text.empty())
        out << GLIB_WideToNarrow(text);
    return out;
}

std::wostream& GLIB_WriteCStringWide(std::wostream& out, const char* text)
{
    if (text)
        out << GLIB_NarrowToWide(text);
    return out;
}

std::ostream& GLIB_WriteWideCString(std::ostream& out, const wchar_t* text)
{
    if (text)
        out << GLIB_WideToNarrow(text);
    return out;
}
